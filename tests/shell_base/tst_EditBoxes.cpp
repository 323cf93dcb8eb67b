// The date and number boxes of the edit windows: what typing gives, what the
// calendar gives, and what the boxes show when the user leaves them.
#include "foundation/DateTime.h"
#include "shell/DateEdit.h"
#include "shell/NumberEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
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
        TWindow(QWidget *box)
        {
            auto *layout = new QVBoxLayout(&Widget);
            layout->addWidget(box);
            layout->addWidget(Other);
            Widget.show();
            QApplication::setActiveWindow(&Widget);
            box->setFocus();
        }
        // The box's text replaced by typing, then the box left.
        void Retype(QLineEdit *box, const QString &typed)
        {
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, typed);
        }
        void Leave() { Other->setFocus(); }
    };

private slots:
    void typedDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<TDateTime>("value");
        QTest::addColumn<QString>("shownAfter");
        const TDateTime before = EncodeDate(2004, 3, 15);
        QTest::newRow("full date") << "1/02/2005" << EncodeDate(2005, 2, 1) << "1/02/2005";
        QTest::newRow("two-digit day, month and year") << "07/08/09" << EncodeDate(2009, 8, 7) << "7/08/2009";
        QTest::newRow("emptied") << "" << 0.0 << "";
        QTest::newRow("no such day") << "31/02/2005" << before << "15/03/2004";
        QTest::newRow("not finished") << "12/" << before << "15/03/2004";
    }

    // A date counts as soon as it reads as one; text that is no date gives
    // back the date from before, shown again when the box is left.
    void typedDates()
    {
        QFETCH(QString, typed);
        QFETCH(TDateTime, value);
        QFETCH(QString, shownAfter);
        auto *box = new TDateEdit;
        box->SetValue(EncodeDate(2004, 3, 15));
        TWindow window(box);
        QCOMPARE(box->text(), QString("15/03/2004"));
        window.Retype(box, typed);
        QCOMPARE(box->Value(), value);
        window.Leave();
        QCOMPARE(box->text(), shownAfter);
        QCOMPARE(box->Value(), value);
    }

    void letterRefused()
    {
        auto *box = new TDateEdit;
        TWindow window(box);
        QTest::keyClicks(box, "1a/2");
        QCOMPARE(box->text(), QString("1/2"));
    }

    void calendarPick()
    {
        auto *box = new TDateEdit;
        TWindow window(box);
        QSignalSpy changes(box, &TDateEdit::ValueChanged);
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(box->Calendar()->isVisible());
        QCOMPARE(box->Calendar()->selectedDate(), QDate::currentDate());
        emit box->Calendar()->clicked(QDate(2010, 6, 30));
        QVERIFY(!box->Calendar()->isVisible());
        QCOMPARE(box->Value(), EncodeDate(2010, 6, 30));
        QCOMPARE(box->text(), QString("30/06/2010"));
        QCOMPARE(changes.count(), 1);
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
        window.Retype(box, typed);
        QCOMPARE(box->Value(), value);
        window.Leave();
        QCOMPARE(box->text(), shownAfter);
        // Editing again starts from the whole value.
        box->setFocus();
        QCOMPARE(box->text(), QString::number(value));
    }
};

QTEST_MAIN(TestEditBoxes)
#include "tst_EditBoxes.moc"
