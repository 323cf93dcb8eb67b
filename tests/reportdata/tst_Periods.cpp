// Report months: names and bounds of the twelve periods (also for a year
// starting after the 28th), which dates fall in a period, and how a period's
// amount prints on a line and in a total.
#include "reportdata/Periods.h"

#include <QtTest>

namespace {

// The format has two sections split by the semicolon: the first prints positive amounts with
// thousands separators and two decimals, the second prints negatives in parentheses, so -5000
// becomes "(5,000.00)" in printedAmounts.
const QString Money = QStringLiteral("#,###,###,##0.00;(#,###,###,##0.00)");

// Sets the format before the start date. printedAmounts sets them the other way round and still
// gets formatted amounts, so the periods pick up the format in either order.
TPeriodList ListFrom(TDateTime start)
{
    TPeriodList list;
    list.SetFormat(Money);
    list.SetStartDate(start);
    return list;
}

// Collects the names in the order Items() holds them, which the tests take as month order from the
// start.
QStringList Names(const TPeriodList &list)
{
    QStringList names;
    for (const TPeriod &period : list.Items())
        names << period.Name;
    return names;
}

} // namespace

class TestPeriods : public QObject
{
    Q_OBJECT

private slots:
    void financialYearGivesTwelveMonths();
    void startAfterThe28th_data();
    void startAfterThe28th();
    void noStartGivesNoPeriods();
    void amountsByDate_data();
    void amountsByDate();
    void setAmountClearsOtherMonths();
    void printedAmounts_data();
    void printedAmounts();
};

// Expects twelve calendar months from the start, each named "MMM-yy" and each ending at
// 23:59:59.099 of its last day, since EncodeTime's last argument is milliseconds.
void TestPeriods::financialYearGivesTwelveMonths()
{
    // A start with a time of day still starts the first period at midnight.
    const TPeriodList list = ListFrom(EncodeDate(2001, 7, 1) + 0.75);
    QCOMPARE(list.Count(), 12);
    QCOMPARE(Names(list), QStringList({"Jul-01", "Aug-01", "Sep-01", "Oct-01", "Nov-01", "Dec-01", "Jan-02",
                                       "Feb-02", "Mar-02", "Apr-02", "May-02", "Jun-02"}));
    QCOMPARE(list.GetPeriod(0)->StartDate, EncodeDate(2001, 7, 1));
    QCOMPARE(list.GetPeriod(0)->EndDate, EncodeDate(2001, 7, 31) + EncodeTime(23, 59, 59, 99));
    // Index 6 is the seventh month, where the year rolls over to 2002.
    QCOMPARE(list.GetPeriod(6)->StartDate, EncodeDate(2002, 1, 1));
    QCOMPARE(list.GetPeriod(11)->EndDate, EncodeDate(2002, 6, 30) + EncodeTime(23, 59, 59, 99));
    // Every period carries the list's format string, which decides how printedAmounts' cases
    // print.
    QCOMPARE(list.GetPeriod(11)->Format, Money);
    // GetPeriod returns null for an index outside 0 to 11, on either side, instead of failing.
    QVERIFY(!list.GetPeriod(12));
    QVERIFY(!list.GetPeriod(-1));
}

// Each start day is one that some later month lacks: 31 January 2001 meets a 28-day February, 30
// January 2004 a 29-day one, 29 August 2001 the February of 2002, and 31 August 2001 the 30-day
// months as well.
void TestPeriods::startAfterThe28th_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::newRow("31 January") << 2001 << 1 << 31;
    QTest::newRow("30 January, leap year") << 2004 << 1 << 30;
    QTest::newRow("29 August") << 2001 << 8 << 29;
    QTest::newRow("31 August") << 2001 << 8 << 31;
}

void TestPeriods::startAfterThe28th()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    const TPeriodList list = ListFrom(EncodeDate(year, month, day));
    const QDate first(year, month, day);
    QCOMPARE(int(list.Items().size()), 12);
    for (int k = 0; k < 12; ++k) {
        const TPeriod &period = list.Items()[k];
        // The start day in each month, or the month's last day when it lacks
        // that day; never carried into the following month.
        const QDate inMonth = first.addMonths(k);
        // Months are added to the first date, not to the previous period's start, and qMin takes
        // the row's day rather than the clamped one. So for 31 January the February period starts
        // on the 28th and the March one on the 31st again.
        QCOMPARE(ToQDate(period.StartDate), QDate(inMonth.year(), inMonth.month(), qMin(day, inMonth.daysInMonth())));
        QCOMPARE(period.Name, inMonth.toString("MMM-yy"));
        // Adjoining: each ends on the day before the next starts.
        const TDateTime nextStart = k < 11 ? list.Items()[k + 1].StartDate : ToDateTime(first.addYears(1));
        // TDateTime counts whole days, so subtracting 1 steps back one day before the end time is
        // added.
        QCOMPARE(period.EndDate, nextStart - 1 + EncodeTime(23, 59, 59, 99));
    }
}

void TestPeriods::noStartGivesNoPeriods()
{
    // A start of zero counts as no start: the list stays empty, adding or setting amounts does
    // nothing, and formatting a null period gives an empty string.
    TPeriodList list = ListFrom(0);
    QVERIFY(list.Items().empty());
    QVERIFY(!list.GetPeriod(0));
    list.AddAmountAt(EncodeDate(2001, 7, 1), 5);
    list.SetAmountAt(EncodeDate(2001, 7, 1), 5);
    QVERIFY(list.Items().empty());
    QCOMPARE(FormatPeriodAmount(list.GetPeriod(0)), QString());
    QCOMPARE(FormatPeriodTotal(list.GetPeriod(0)), QString());
    // A later start builds them.
    list.SetStartDate(EncodeDate(2001, 7, 1));
    QCOMPARE(list.GetPeriod(0)->Name, QString("Jul-01"));
}

void TestPeriods::amountsByDate_data()
{
    QTest::addColumn<TDateTime>("date");
    QTest::addColumn<int>("period"); // -1: none
    const TDateTime lastOfJuly = EncodeDate(2001, 7, 31);
    QTest::newRow("first day") << EncodeDate(2001, 7, 1) << 0;
    // The end time is 23:59:59.099, so this is the last moment inside July.
    QTest::newRow("23:59:59.099 on the last day") << lastOfJuly + EncodeTime(23, 59, 59, 99) << 0;
    // Half a second before midnight lies after July's end time and before August's start, so it
    // falls in no period and the amount is dropped.
    QTest::newRow("23:59:59.5 on the last day") << lastOfJuly + EncodeTime(23, 59, 59, 500) << -1;
    QTest::newRow("next month's midnight") << EncodeDate(2001, 8, 1) << 1;
    QTest::newRow("last day of the year") << EncodeDate(2002, 6, 30) << 11;
    // 1 July 2002 would start a thirteenth month, which the list does not have.
    QTest::newRow("after the twelfth month") << EncodeDate(2002, 7, 1) << -1;
    QTest::newRow("before the start") << EncodeDate(2001, 6, 30) << -1;
}

void TestPeriods::amountsByDate()
{
    QFETCH(TDateTime, date);
    QFETCH(int, period);
    TPeriodList list = ListFrom(EncodeDate(2001, 7, 1));
    // Adding twice to one date accumulates 10 + 2.5 = 12.5 in the period that holds it. With
    // period -1 no index matches, so every period stays at zero.
    list.AddAmountAt(date, 10);
    list.AddAmountAt(date, 2.5);
    for (int k = 0; k < 12; ++k)
        QCOMPARE(list.GetPeriod(k)->Amount, k == period ? 12.5 : 0.0);
    // ClearAmounts keeps the periods and zeroes every amount.
    list.ClearAmounts();
    for (const TPeriod &each : list.Items())
        QCOMPARE(each.Amount, 0.0);
}

void TestPeriods::setAmountClearsOtherMonths()
{
    TPeriodList list = ListFrom(EncodeDate(2001, 7, 1));
    list.AddAmountAt(EncodeDate(2001, 9, 3), 7);
    // With a July start, August is period 1 and September period 2. SetAmountAt puts 40 into
    // August and zeroes every other period, so September's 7 is gone.
    list.SetAmountAt(EncodeDate(2001, 8, 15), 40);
    QCOMPARE(list.GetPeriod(1)->Amount, 40.0);
    QCOMPARE(list.GetPeriod(2)->Amount, 0.0);
    // A date outside the year still clears all twelve periods but sets none.
    list.SetAmountAt(EncodeDate(2003, 1, 1), 40);
    for (const TPeriod &each : list.Items())
        QCOMPARE(each.Amount, 0.0);
}

void TestPeriods::printedAmounts_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("onLine");
    QTest::addColumn<QString>("inTotal");
    // A zero amount prints blank on a line but as a figure in a total. Since 0.001 prints "0.00"
    // on a line, the blank comes from the amount being zero, not from its rounded text.
    QTest::newRow("zero") << Money << 0.0 << "" << "0.00";
    QTest::newRow("amount") << Money << 1234.5 << "1,234.50" << "1,234.50";
    QTest::newRow("negative") << Money << -5000.0 << "(5,000.00)" << "(5,000.00)";
    QTest::newRow("rounds to zero") << Money << 0.001 << "0.00" << "0.00";
    // Without a format the amount prints as a plain number with no separators or fixed decimals,
    // and a zero total prints "0".
    QTest::newRow("no format") << QString() << 1234.5 << "1234.5" << "1234.5";
    QTest::newRow("no format, zero") << QString() << 0.0 << "" << "0";
}

void TestPeriods::printedAmounts()
{
    QFETCH(QString, format);
    QFETCH(double, amount);
    QFETCH(QString, onLine);
    QFETCH(QString, inTotal);
    // Built without ListFrom, so the format is set after the periods exist.
    TPeriodList list;
    list.SetStartDate(EncodeDate(2001, 7, 1));
    list.SetFormat(format);
    list.AddAmountAt(EncodeDate(2001, 7, 1), amount);
    QCOMPARE(FormatPeriodAmount(list.GetPeriod(0)), onLine);
    QCOMPARE(FormatPeriodTotal(list.GetPeriod(0)), inTotal);
}

QTEST_GUILESS_MAIN(TestPeriods)
#include "tst_Periods.moc"
