// The date and number boxes of the edit windows: a date typed into an empty
// date box, its calendar's first page, and what the number and amount boxes
// take from typing and show when the user leaves them.
#include "foundation/DateTime.h"
#include "shell/CurrencyEdit.h"
#include "shell/DateEdit.h"
#include "shell/NumberEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class TestEditBoxes : public QObject
{
    Q_OBJECT

private:
    // A window with the box under test and a second box to move the focus to.
    struct TWindow
    {
        QWidget Widget;
        QLineEdit *Other = new QLineEdit;
        explicit TWindow(QWidget *box)
        {
            auto *layout = new QVBoxLayout(&Widget);
            layout->addWidget(box);
            layout->addWidget(Other);
            Widget.show();
            QApplication::setActiveWindow(&Widget);
            box->setFocus();
        }
    };

private slots:
    void typedIntoTheEmptyDateBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("with separators") << "1/02/2005" << QDate(2005, 2, 1);
        QTest::newRow("digits only") << "01022005" << QDate(2005, 2, 1);
    }

    // The empty box has no sections to type into; typing starts from today.
    void typedIntoTheEmptyDateBox()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        auto *box = new TDateEdit;
        TWindow window(box);
        QCOMPARE(box->Value(), 0.0);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->Value(), ToDateTime(date));
    }

    void emptyDateBoxCalendarOpensOnToday()
    {
        auto *box = new TDateEdit;
        TWindow window(box);
        // A click on the drop-down arrow at the box's right end.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
        QTRY_VERIFY(box->calendarWidget()->isVisible());
        QCOMPARE(box->calendarWidget()->yearShown(), QDate::currentDate().year());
        QCOMPARE(box->calendarWidget()->monthShown(), QDate::currentDate().month());
        QCOMPARE(box->Value(), 0.0);
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("whole") << "100" << 100.0 << "100";
        QTest::newRow("one decimal, shown whole") << "33.3" << 33.3 << "33";
        QTest::newRow("second decimal refused") << "12.34" << 12.3 << "12";
        QTest::newRow("above the limit refused") << "101" << 10.0 << "10";
        QTest::newRow("minus refused") << "-5" << 5.0 << "5";
        QTest::newRow("emptied") << "" << 0.0 << "0";
    }

    // A percentage box: 0 to 100, one decimal, shown whole while not edited.
    void typedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, shownAfter);
        auto *box = new TNumberEdit;
        box->SetLimits(0, 100);
        box->SetDecimals(1);
        box->SetDisplayFormat("##0");
        box->SetValue(50);
        TWindow window(box);
        QCOMPARE(box->text(), QString("50"));
        QSignalSpy edits(box, &TNumberEdit::ValueEdited);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->Value(), value);
        QCOMPARE(edits.isEmpty(), value == 50);
        window.Other->setFocus();
        QCOMPARE(box->text(), shownAfter);
        // Editing again starts from the whole value.
        box->setFocus();
        QCOMPARE(box->text(), QString::number(value));
    }

    void amounts()
    {
        auto *box = new TCurrencyEdit;
        TWindow window(box);
        QSignalSpy edits(box, &TCurrencyEdit::ValueEdited);
        QTest::keyClicks(box, "-1234.567");
        QCOMPARE(box->Value(), -1234.56);
        window.Other->setFocus();
        QCOMPARE(box->text(), QString("(1,234.56)"));
        box->SetValue(0.125);
        QCOMPARE(box->Value(), 0.13);
        QCOMPARE(box->text(), QString("0.13"));
        QCOMPARE(edits.size(), 6);
    }
};

QTEST_MAIN(TestEditBoxes)
#include "tst_EditBoxes.moc"
