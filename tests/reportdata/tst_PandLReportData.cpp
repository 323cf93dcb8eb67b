// The budget-versus-actual data over a small household: the lines a report
// gets in summary and in detail, per kind shown and property chosen, the two
// half-year passes, the running totals, producing the report again, the
// transactions left out (tax account type, asset accounts) and years that
// give no or unusual periods.
#include "ReportFixture.h"

#include "reportdata/PandLReportData.h"

#include <QtTest>

namespace {

QString Amounts(const TPeriodList &list)
{
    QStringList parts;
    for (const TPeriod &period : list.Items()) {
        // Zero periods are skipped, so an all-zero line gives an empty string, as in the "B " of
        // many expected lines.
        if (period.Amount != 0)
            parts << period.Name + " " + FormatPeriodAmount(&period);
    }
    return parts.join(", ");
}

// A line as the report shows it: heading lines carry no amounts.
QString Printed(const TPandLReportData &data)
{
    if (data.LineKind() != lkAmountLine)
        return data.LineText();
    // For example, "Rent | A Jul-01 1,500.00 | B Jul-01 950.00".
    return data.LineText() + " | A " + Amounts(data.ActualLine()) + " | B " + Amounts(data.BudgetLine());
}

// Every pass with its income lines, then its expense lines.
QStringList Walk(TPandLReportData &data)
{
    QStringList lines;
    while (data.NextPass()) {
        // The pass header is recorded even when the pass has no lines, as yearWithoutStart
        // expects.
        lines << QString("pass %1").arg(data.PassNumber());
        // Income lines are drained before expense lines are asked for, so each pass lists income
        // first.
        while (data.NextLine(acIncome))
            lines << Printed(data);
        while (data.NextLine(acExpense))
            lines << Printed(data);
    }
    return lines;
}

QString Totals(const TPandLReportData &data)
{
    // Each list is rendered by Amounts, so only nonzero periods appear.
    return QString("income A %1 B %2; expense A %3 B %4; net A %5 B %6")
        .arg(Amounts(data.ActualIncomeTotals()), Amounts(data.BudgetIncomeTotals()),
             Amounts(data.ActualExpenseTotals()), Amounts(data.BudgetExpenseTotals()),
             Amounts(data.ActualNetTotals()), Amounts(data.BudgetNetTotals()));
}

// Rows of the year 1 July 2001 to 30 June 2002. Account identities follow
// the order of creation, which is the order lines come in.
struct THousehold
{
    TFinancialYear *Year = nullptr;
    TGLAccountType *Wages = nullptr;
    TRealEstate *Flat = nullptr;
};

// Without incomeTax the wages' account type has no tax type.
THousehold SaveHousehold(TReportFixture &db, bool incomeTax = true)
{
    THousehold household;
    household.Year = db.Year(EncodeDate(2001, 7, 1), EncodeDate(2002, 6, 30));
    household.Flat = db.Property("Flat");
    TGLAccountType *rent = db.AccountType("Rent", acIncome);
    // Rent A and Rent B share one account type, so the summary adds them into one Rent line.
    TGLAccount *rentHouse = db.Account("Rent A", rent);
    TGLAccount *rentFlat = db.Account("Rent B", rent);
    TGLAccount *interest = db.Account("Interest", db.AccountType("Interest", acIncome));
    TGLAccount *repairs = db.Account("Repairs", db.AccountType("Repairs", acExpense));
    TGLAccount *food = db.Account("Food", db.AccountType("Food", acExpense));
    // An asset account: its 10000 must appear in no line.
    TGLAccount *bank = db.Account("Bank", db.AccountType("Bank", acAsset));
    household.Wages = db.AccountType("Wages", acIncome);
    // Wages is created last. Lines sort by base type, then account identity, so when shown it
    // comes after Interest among the income lines.
    TGLAccount *wages = db.Account("Wages", household.Wages);

    db.Transaction(rentHouse, EncodeDate(2001, 7, 15), 1000, false, "July rent");
    db.Transaction(rentHouse, EncodeDate(2001, 7, 1), 950, true, "Budget July");
    db.Transaction(rentHouse, EncodeDate(2002, 1, 15), 1000, false, "January rent");
    db.Transaction(rentHouse, EncodeDate(2002, 1, 1), 950, true, "Budget January");
    // Dated 1 July 2002, after the year, so it appears nowhere.
    db.Transaction(rentHouse, EncodeDate(2002, 7, 1), 999, false, "Next year's rent");
    // The only row on a property. Choosing the flat gives a single Rent line of 500, and excluding
    // properties drops it from July's 1500.
    db.Transaction(rentFlat, EncodeDate(2001, 7, 20), 500, false, "Flat rent", household.Flat);
    db.Transaction(interest, EncodeDate(2001, 9, 30), 7.25, false, "Quarterly interest");
    // Half a second after the last period of December ends: in no month.
    db.Transaction(interest, EncodeDate(2001, 12, 31) + EncodeTime(23, 59, 59, 500), 12.5, false, "Late interest");
    db.Transaction(repairs, EncodeDate(2002, 1, 10), 300, false, "Gutters");
    db.Transaction(repairs, EncodeDate(2002, 1, 1), 200, true, "Budget repairs");
    db.Transaction(food, EncodeDate(2001, 8, 5), 150, false, "Groceries");
    // A zero amount still makes a detail line, with no amount shown.
    db.Transaction(food, EncodeDate(2001, 8, 6), 0, false, "Voucher");
    // An asset row sorts before every income row.
    db.Transaction(bank, EncodeDate(2001, 7, 1), 10000, false, "Opening balance");
    db.Transaction(wages, EncodeDate(2001, 7, 1), 5000, false, "Salary");
    // Income tax on the wages' account type keeps the wages out of every line.
    if (incomeTax)
        db.TaxType("Income Tax", household.Wages);
    return household;
}

void Choose(TPandLReportData &data, const TFinancialYear *year, bool showActual, bool showBudget, bool detail)
{
    // No year passes identity 0.
    data.SetFinancialYear(year ? year->ObjectId() : 0);
    data.SetShowActual(showActual);
    data.SetShowBudget(showBudget);
    data.SetDetail(detail);
}

} // namespace

class TestPandLReportData : public QObject
{
    Q_OBJECT

private slots:
    void summaryLines_data();
    void summaryLines();
    void detailLinesAndTotals();
    void zeroAmounts();
    void producedAgainAfterReset();
    void taxAccountTypeLeftOut_data();
    void taxAccountTypeLeftOut();
    void noTransactions();
    void yearWithoutStart();
    void yearStartingOnThe31st();
};

void TestPandLReportData::summaryLines_data()
{
    QTest::addColumn<bool>("showActual");
    QTest::addColumn<bool>("showBudget");
    QTest::addColumn<int>("property"); // 0 all, 1 the flat, -1 excluding properties
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("lines");
    // Rent A and Rent B are adjacent accounts of one type: one line.
    QTest::newRow("both kinds: two half years")
        << true << true << 0 << ""
        << QStringList{"pass 1", "Rent | A Jul-01 1,500.00 | B Jul-01 950.00", "Interest | A Sep-01 7.25 | B ",
                       "Food | A Aug-01 150.00 | B ", "pass 2", "Rent | A Jan-02 1,000.00 | B Jan-02 950.00",
                       "Repairs | A Jan-02 300.00 | B Jan-02 200.00"};
    // One kind alone is one pass over the whole year, with the query filtering on IsBudget.
    QTest::newRow("actual only")
        << true << false << 0 << " AND +FT.IsBudget <> 1"
        << QStringList{"pass 1", "Rent | A Jul-01 1,500.00, Jan-02 1,000.00 | B ", "Interest | A Sep-01 7.25 | B ",
                       "Repairs | A Jan-02 300.00 | B ", "Food | A Aug-01 150.00 | B "};
    QTest::newRow("budget only")
        << false << true << 0 << " AND +FT.IsBudget = 1"
        << QStringList{"pass 1", "Rent | A  | B Jul-01 950.00, Jan-02 950.00", "Repairs | A  | B Jan-02 200.00"};
    // Showing neither kind filters nothing, giving actual and budget in one pass.
    QTest::newRow("neither: both kinds in one pass")
        << false << false << 0 << ""
        << QStringList{"pass 1", "Rent | A Jul-01 1,500.00, Jan-02 1,000.00 | B Jul-01 950.00, Jan-02 950.00",
                       "Interest | A Sep-01 7.25 | B ", "Repairs | A Jan-02 300.00 | B Jan-02 200.00",
                       "Food | A Aug-01 150.00 | B "};
    QTest::newRow("one property")
        << true << false << 1 << " AND +FT.RealEstate_Class_ID = "
        << QStringList{"pass 1", "Rent | A Jul-01 500.00 | B "};
    QTest::newRow("excluding properties")
        << true << false << -1 << " AND ((+FT.RealEstate_Class_ID < 1) or (FT.RealEstate_Class_ID IS NULL))"
        << QStringList{"pass 1", "Rent | A Jul-01 1,000.00, Jan-02 1,000.00 | B ", "Interest | A Sep-01 7.25 | B ",
                       "Repairs | A Jan-02 300.00 | B ", "Food | A Aug-01 150.00 | B "};
}

void TestPandLReportData::summaryLines()
{
    QFETCH(bool, showActual);
    QFETCH(bool, showBudget);
    QFETCH(int, property);
    QFETCH(QString, condition);
    QFETCH(QStringList, lines);
    TReportFixture db;
    const THousehold household = SaveHousehold(db);
    TPandLReportData data;
    Choose(data, household.Year, showActual, showBudget, false);
    // A property of 1 picks the flat and any other value none; -1 also excludes rows on a
    // property.
    data.SetRealEstateId(property > 0 ? household.Flat->ObjectId() : 0);
    data.SetExcludeProperties(property < 0);
    QCOMPARE(Walk(data), lines);
    // The message prints the query so a failed match can be read.
    QVERIFY2(data.SQLText().contains(condition), qPrintable(data.SQLText()));
    // Lines come in this order: base type, then account identity, then date.
    QVERIFY(data.SQLText().endsWith(" ORDER BY BAT.BaseType, A.ObjectID, FT.DateTime"));
}

void TestPandLReportData::detailLinesAndTotals()
{
    TReportFixture db;
    const THousehold household = SaveHousehold(db);
    TPandLReportData data;
    Choose(data, household.Year, true, true, true);
    // Each pass starts afresh: its first row makes one line, not two.
    QCOMPARE(Walk(data), QStringList({"pass 1",
                                      "Rent",
                                      " - Rent A",
                                      "    - 01/07/01 Budget July | A  | B Jul-01 950.00",
                                      "    - 15/07/01 July rent | A Jul-01 1,000.00 | B ",
                                      " - Rent B",
                                      "    - 20/07/01 Flat rent | A Jul-01 500.00 | B ",
                                      "Interest",
                                      " - Interest",
                                      "    - 30/09/01 Quarterly interest | A Sep-01 7.25 | B ",
                                      "    - 31/12/01 Late interest | A  | B ",
                                      "Food",
                                      " - Food",
                                      "    - 05/08/01 Groceries | A Aug-01 150.00 | B ",
                                      "    - 06/08/01 Voucher | A  | B ",
                                      "pass 2",
                                      "Rent",
                                      " - Rent A",
                                      "    - 01/01/02 Budget January | A  | B Jan-02 950.00",
                                      "    - 15/01/02 January rent | A Jan-02 1,000.00 | B ",
                                      "Repairs",
                                      " - Repairs",
                                      "    - 01/01/02 Budget repairs | A  | B Jan-02 200.00",
                                      "    - 10/01/02 Gutters | A Jan-02 300.00 | B "}));
    // "Total" is income less expense; the late interest is in no month.
    QCOMPARE(Totals(data), QString("income A Jul-01 1,500.00, Sep-01 7.25, Jan-02 1,000.00 B Jul-01 950.00, Jan-02 950.00;"
                                   " expense A Aug-01 150.00, Jan-02 300.00 B Jan-02 200.00;"
                                   " net A Jul-01 1,500.00, Aug-01 (150.00), Sep-01 7.25, Jan-02 700.00"
                                   " B Jul-01 950.00, Jan-02 750.00"));
}

void TestPandLReportData::zeroAmounts()
{
    TReportFixture db;
    const THousehold household = SaveHousehold(db);
    TPandLReportData data;
    Choose(data, household.Year, true, false, true);
    // Actual only, so there is one pass.
    QVERIFY(data.NextPass());
    while (data.NextLine(acIncome)) {}
    // QVERIFY returns from the test when the expense lines run out, so this loop cannot run past
    // the last line.
    while (data.LineText() != "    - 06/08/01 Voucher")
        QVERIFY(data.NextLine(acExpense));
    QCOMPARE(data.LineKind(), lkAmountLine);
    // Period 0 is July, so period 1 is August. A line's zero amount formats as empty text.
    QCOMPARE(FormatPeriodAmount(data.ActualLine().GetPeriod(1)), QString());
    // A total shows zero as "0.00" where a line shows nothing, as in October's expense total,
    // period 3.
    QCOMPARE(FormatPeriodTotal(data.ActualExpenseTotals().GetPeriod(1)), QString("150.00"));
    QCOMPARE(FormatPeriodTotal(data.ActualExpenseTotals().GetPeriod(3)), QString("0.00"));
}

void TestPandLReportData::producedAgainAfterReset()
{
    TReportFixture db;
    const THousehold household = SaveHousehold(db);
    for (bool detail : {false, true}) {
        TPandLReportData data;
        Choose(data, household.Year, true, true, detail);
        const QStringList first = Walk(data);
        const QString firstTotals = Totals(data);
        // Reset goes back to before the first pass. The second walk must give the same lines and
        // totals, not totals counted twice.
        data.Reset();
        QCOMPARE(data.PassNumber(), 0);
        QCOMPARE(Walk(data), first);
        QCOMPARE(Totals(data), firstTotals);
    }
}

void TestPandLReportData::taxAccountTypeLeftOut_data()
{
    QTest::addColumn<bool>("withoutAccountType");
    QTest::addColumn<bool>("onWages");
    QTest::addColumn<bool>("wagesShown");
    QTest::newRow("no tax types at all") << false << false << true;
    QTest::newRow("a tax type without account type") << true << false << true;
    QTest::newRow("tax types with and without account type") << true << true << false;
}

void TestPandLReportData::taxAccountTypeLeftOut()
{
    QFETCH(bool, withoutAccountType);
    QFETCH(bool, onWages);
    QFETCH(bool, wagesShown);
    TReportFixture db;
    const THousehold household = SaveHousehold(db, false);
    if (withoutAccountType)
        db.TaxType("Levy", nullptr);
    if (onWages)
        db.TaxType("Income Tax", household.Wages);
    // The tax type table exists only once a tax type has been saved.
    QCOMPARE(db.Container()->TableExists("TTaxType"), withoutAccountType || onWages);
    TPandLReportData data;
    Choose(data, household.Year, true, false, false);
    const QStringList lines = Walk(data);
    // Only a tax type on the wages' account type hides the wages; one without an account type
    // hides nothing.
    QCOMPARE(lines.contains("Wages | A Jul-01 5,000.00 | B "), wagesShown);
    QVERIFY(lines.contains("Interest | A Sep-01 7.25 | B "));
}

void TestPandLReportData::noTransactions()
{
    TReportFixture db;
    SaveHousehold(db);
    TFinancialYear *empty = db.Year(EncodeDate(2005, 7, 1), EncodeDate(2006, 6, 30));
    TPandLReportData data;
    // Budget only gives one pass, which has no lines, and then no further pass.
    Choose(data, empty, false, true, false);
    QVERIFY(data.NextPass());
    QVERIFY(!data.NextLine(acIncome));
    QVERIFY(!data.NextLine(acExpense));
    QVERIFY(!data.NextPass());
    // The totals still have periods, each holding zero.
    QCOMPARE(FormatPeriodTotal(data.BudgetNetTotals().GetPeriod(0)), QString("0.00"));
}

void TestPandLReportData::yearWithoutStart()
{
    TReportFixture db;
    SaveHousehold(db);
    TPandLReportData data;
    // Without a year there are no rows, but showing both kinds still gives two empty passes.
    Choose(data, nullptr, true, true, false);
    QCOMPARE(Walk(data), QStringList({"pass 1", "pass 2"}));
    // With no year there are no periods: GetPeriod gives null, and FormatPeriodTotal of it gives
    // empty text.
    QVERIFY(!data.ActualLine().GetPeriod(0));
    QCOMPARE(FormatPeriodTotal(data.ActualNetTotals().GetPeriod(6)), QString());
}

void TestPandLReportData::yearStartingOnThe31st()
{
    // Period 6 starts on 28 February, February lacking the 31st; the first
    // half year ends the day before.
    TReportFixture db;
    TFinancialYear *year = db.Year(EncodeDate(2001, 8, 31), EncodeDate(2002, 8, 30));
    TGLAccount *rent = db.Account("Rent", db.AccountType("Rent", acIncome));
    db.Transaction(rent, EncodeDate(2002, 2, 27), 100, false, "Last of the first half");
    db.Transaction(rent, EncodeDate(2002, 2, 28), 200, false, "First of the second half");
    db.Transaction(rent, EncodeDate(2002, 8, 30), 300, false, "Last day");
    TPandLReportData data;
    Choose(data, year, true, true, true);
    // Periods are named by the month they start in, so 31 January to 27 February is "Jan-02". 30
    // August, the last day, falls in the last period, named "Jul-02".
    QCOMPARE(Walk(data), QStringList({"pass 1", "Rent", " - Rent", "    - 27/02/02 Last of the first half | A Jan-02 100.00 | B ",
                                      "pass 2", "Rent", " - Rent", "    - 28/02/02 First of the second half | A Feb-02 200.00 | B ",
                                      "    - 30/08/02 Last day | A Jul-02 300.00 | B "}));
}

QTEST_GUILESS_MAIN(TestPandLReportData)
#include "tst_PandLReportData.moc"
