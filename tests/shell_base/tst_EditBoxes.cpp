// The date and number boxes of the edit windows: dates typed as people write
// them, the date box's keys, its calendar's first page, and what the number
// and amount boxes take from typing and show when the user leaves them.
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

    // One typed date into a box that held the date given.
    void TypedDate(const QString &typed, const QDate &held, const QDate &date, const QString &why)
    {
        auto *box = new TDateEdit;
        box->setDate(held);
        TWindow window(box);
        QTRY_COMPARE(box->findChild<QLineEdit *>()->selectedText(), box->text());
        if (typed.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->findChild<QLineEdit *>()->text(), typed);
        window.Other->setFocus();
        QCOMPARE(box->date(), date);
        QCOMPARE(box->HasTypingError(), !why.isEmpty());
        QVERIFY2(box->toolTip().contains(why), qPrintable(box->toolTip()));
        QCOMPARE(box->UnreadableText(), why.isEmpty() ? QString() : typed);
        if (!why.isEmpty())
            QCOMPARE(box->text(), typed);
        else
            QCOMPARE(box->text(), date == ToQDate(0) ? QStringLiteral(" ") : date.toString("d/MM/yyyy"));
    }

private slots:
    void typedDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("why");
        const QDate held(2024, 1, 1);
        const QDate ides(2025, 3, 15);
        QTest::newRow("slashes") << "15/3/2025" << ides << "";
        QTest::newRow("two-digit year") << "15/03/25" << ides << "";
        QTest::newRow("digits only") << "15032025" << ides << "";
        QTest::newRow("six digits") << "150325" << ides << "";
        QTest::newRow("dots") << "15.3.2025" << ides << "";
        QTest::newRow("no year") << "15/3" << QDate(QDate::currentDate().year(), 3, 15) << "";
        QTest::newRow("emptied") << "" << ToQDate(0) << "";
        QTest::newRow("year 0000") << "1/12/0000" << held << "year must lie between";
        QTest::newRow("no such day") << "31/02/2025" << held << "has no day 31";
        QTest::newRow("no such month") << "15/13/2025" << held << "no month 13";
        QTest::newRow("five digits") << "15032" << held << "type it as day/month/year";
        QTest::newRow("three parts, three-digit year") << "1/2/202" << held << "type it as";
    }

    // Focus selects the whole date, so typing replaces it; the text is read
    // on leaving the box, and an unreadable one keeps the last date, stays
    // shown as typed, marks the box and says why in its tooltip. So does it
    // in an empty box.
    void typedDates()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, why);
        for (const QDate &held : {QDate(2024, 1, 1), ToQDate(0)}) {
            if (held == ToQDate(0) && why.isEmpty())
                continue;
            TypedDate(typed, held, why.isEmpty() ? date : held, why);
        }
    }

    // A two-digit year falls within the eighty years before today and the
    // nineteen after it.
    void twoDigitYears()
    {
        QString why;
        const QDate today(2026, 6, 1);
        QCOMPARE(TDateEdit::ReadTyped("1/1/45", today, &why), QDate(2045, 1, 1));
        QCOMPARE(TDateEdit::ReadTyped("1/1/46", today, &why), QDate(1946, 1, 1));
        QCOMPARE(TDateEdit::ReadTyped("010100", today, &why), QDate(2000, 1, 1));
    }

    // "t" gives today, "+" and "-" step a day (from today in an empty box),
    // Enter reads the typed text without leaving the box, and a readable
    // date clears the mark of an earlier unreadable one.
    void dateKeys()
    {
        auto *box = new TDateEdit;
        TWindow window(box);
        QSignalSpy changed(box, &QDateEdit::dateChanged);
        QTest::keyClick(box, '+');
        QCOMPARE(box->date(), QDate::currentDate().addDays(1));
        QTest::keyClick(box, '-');
        QTest::keyClick(box, '-');
        QCOMPARE(box->date(), QDate::currentDate().addDays(-1));
        QTest::keyClick(box, 't');
        QCOMPARE(box->date(), QDate::currentDate());
        QCOMPARE(changed.count(), 4);
        QTest::keyClicks(box, "99/99/9999");
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(box->HasTypingError());
        QCOMPARE(box->date(), QDate::currentDate());
        box->findChild<QLineEdit *>()->selectAll();
        QTest::keyClicks(box, "2.1.2026");
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(box->date(), QDate(2026, 1, 2));
        QVERIFY(!box->HasTypingError());
        QVERIFY(box->toolTip().isEmpty());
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
