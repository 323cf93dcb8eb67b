// The investment summary's data: the stepped tax of a tax type's brackets,
// the pie slices, a person's properties with their income and expenses of
// the year merged by account type, the owner's share, the taxable income
// with the tax of every applicable tax type, and the published figures of
// the shipped tax-rate file.
#include "ReportFixture.h"

#include "database/InitialTemplate.h"
#include "foundation/NumberFormat.h"
#include "persistence/DataSet.h"
#include "reportdata/InvestReportData.h"
#include "reportdata/ReportData.h"
#include "reportdata/StepCalc.h"
#include "reportdata/datGraph.h"

#include <QtTest>

namespace {

// "from:to:rate" per bracket, comma separated.
TStepCalcList Brackets(const QString &text)
{
    // Each bracket needs all three fields. "6001:20000.99:0.17" gives FromValue 6001, ToValue
    // 20000.99 and TaxPercent 0.17, a fraction rather than a percent.
    TStepCalcList list;
    for (const QString &bracket : text.split(',')) {
        const QStringList parts = bracket.split(':');
        TStepCalcItem &item = list.Items(list.AddItem());
        item.FromValue = parts[0].toDouble();
        item.ToValue = parts[1].toDouble();
        item.TaxPercent = parts[2].toDouble();
    }
    return list;
}

QString Rows(const TAmountTable &table)
{
    QStringList rows;
    for (const TAmountRow &row : table.Rows())
        rows << QString("%1 %2/%3").arg(row.Description).arg(row.AmountActual).arg(row.AmountBudget);
    return rows.join("; ");
}

QString TaxFilePath()
{
    // The shipped file is found under the folder named by the environment variable. If it is
    // unset, the path starts at the root.
    return qEnvironmentVariable("QUENBY_TEST_DATA") + "/tax/AustralianResidentTaxRates_2022-2025.xml";
}

// Ann owns half of a house, a third of a shop and all of a sold (inactive)
// unit; Bob owns nothing. Ann's wages carry an income tax of two brackets
// and a levy of one in the year 1 July 2001 to 30 June 2002.
struct TInvestors
{
    TFinancialYear *Year = nullptr;
    TPerson *Ann = nullptr;
    TPerson *Bob = nullptr;
    TGLAccountType *WagesType = nullptr;
};

TInvestors SaveInvestors(TReportFixture &db)
{
    TInvestors investors;
    investors.Year = db.Year(EncodeDate(2001, 7, 1), EncodeDate(2002, 6, 30));
    // The next year only holds rows that must be left out: rent, salary and tax rates dated after
    // 30 June 2002.
    TFinancialYear *nextYear = db.Year(EncodeDate(2002, 7, 1), EncodeDate(2003, 6, 30));
    investors.WagesType = db.AccountType("Wages", acIncome);
    TGLAccount *wages = db.Account("Ann's wages", investors.WagesType);
    TGLAccount *rent = db.Account("Rent", db.AccountType("Rent", acIncome));
    // This account type differs from "Rent" only in case, so the two merge into one income row for
    // the shop: 100 + 200 = 300.
    TGLAccount *shopRent = db.Account("Shop rent", db.AccountType("RENT", acIncome));
    TGLAccount *repairs = db.Account("Repairs", db.AccountType("Repairs", acExpense));
    // It is not cash, so depreciation goes to the non-cash expense table rather than the cash one.
    TGLAccount *depreciation = db.Account("Depreciation", db.AccountType("Depreciation", acExpense, false));
    investors.Ann = db.Person("Ann", wages);
    investors.Bob = db.Person("Bob", nullptr);

    TRealEstate *house = db.Property("House");
    TRealEstate *shop = db.Property("Shop");
    TRealEstate *unit = db.Property("Unit", false);
    db.Ownership(house, investors.Ann, 50);
    // A third, which shows as 33.33% and makes OwnerShare(100) 33.33.
    db.Ownership(shop, investors.Ann, 100.0 / 3);
    // Ann owns all of the unit, but the property is inactive, so its 50000 rent never shows.
    db.Ownership(unit, investors.Ann, 100);

    // House budget rent is 4000 + 5000 = 9000 against an actual 10000. The 7777 on 15 July 2002
    // falls in the next year.
    db.Transaction(rent, EncodeDate(2001, 7, 1), 4000, true, "Budget rent", house);
    db.Transaction(rent, EncodeDate(2002, 1, 1), 5000, true, "Budget rent", house);
    db.Transaction(rent, EncodeDate(2001, 9, 1), 10000, false, "Rent", house);
    db.Transaction(rent, EncodeDate(2002, 7, 15), 7777, false, "Next year's rent", house);
    db.Transaction(repairs, EncodeDate(2001, 10, 1), 800, false, "Roof", house);
    db.Transaction(repairs, EncodeDate(2001, 10, 1), 500, true, "Budget repairs", house);
    // Dated on the year's last day, so the end date counts as inside the year.
    db.Transaction(depreciation, EncodeDate(2002, 6, 30), 1200, false, "Building", house);
    db.Transaction(rent, EncodeDate(2001, 9, 1), 100, false, "Shop rent", shop);
    db.Transaction(shopRent, EncodeDate(2001, 9, 2), 200, false, "Shop rent", shop);
    db.Transaction(rent, EncodeDate(2001, 9, 1), 50000, false, "Unit rent", unit);

    db.Transaction(wages, EncodeDate(2001, 8, 1), 15000, false, "Salary");
    // Actual income is 15000 and budget income 30000. The 99999 of August 2002 is outside the
    // year.
    db.Transaction(wages, EncodeDate(2001, 7, 1), 30000, true, "Budget salary");
    db.Transaction(wages, EncodeDate(2002, 8, 1), 99999, false, "Next year's salary");

    TTaxType *incomeTax = db.TaxType("Income Tax", investors.WagesType);
    // With the next line: 17% above 6001 and 30% above 20001. The next year's 0.9 rate must not
    // apply.
    db.TaxRate(incomeTax, investors.Year, 6001, 0.17);
    db.TaxRate(incomeTax, investors.Year, 20001, 0.30);
    db.TaxRate(incomeTax, nextYear, 1, 0.9);
    // The levy has one open bracket: 1.5% once income reaches 10000.
    db.TaxRate(db.TaxType("Levy", investors.WagesType), investors.Year, 10000, 0.015);
    // A tax type with rates only in the next year, so it adds nothing this year.
    db.TaxRate(db.TaxType("Other tax", investors.WagesType), nextYear, 0, 0.5);
    return investors;
}

} // namespace

class TestInvestReportData : public QObject
{
    Q_OBJECT

private slots:
    void steppedTax_data();
    void steppedTax();
    void pieSlices_data();
    void pieSlices();
    void propertiesOfTheYear();
    void personWithoutProperty();
    void taxableIncomeAndTax();
    void noTaxRatesGiveNoTax();
    void shippedTaxRates_data();
    void shippedTaxRates();
};

void TestInvestReportData::steppedTax_data()
{
    QTest::addColumn<QString>("brackets");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("tax");
    const QString example = "6001:20000.99:0.17,20001:0:0.30";
    // (15000 − 6001) × 0.17 = 8999 × 0.17 = 1529.83.
    QTest::newRow("inside the first bracket") << example << 15000.0 << 1529.83;
    // The first bracket taxes 20000.99 − 6001 = 13999.99 at 0.17, giving 2379.9983. The second
    // taxes 30000 − 20001 = 9999 at 0.30. The cent between 20000.99 and 20001 is taxed by neither.
    QTest::newRow("first bracket full, one cent short") << example << 30000.0 << 2379.9983 + 9999 * 0.30;
    QTest::newRow("at the first bound") << example << 6001.0 << 0.0;
    QTest::newRow("below every bracket") << example << 5000.0 << 0.0;
    QTest::newRow("no income") << example << 0.0 << 0.0;
    // A sole open bracket taxes the whole income once reached: 30000 × 0.015 = 450, and exactly
    // 150 at 10000. The example's first bracket, by contrast, taxes only the part above its
    // FromValue.
    QTest::newRow("levy on the whole income") << "10000:0:0.015" << 30000.0 << 450.0;
    QTest::newRow("levy at its threshold") << "10000:0:0.015" << 10000.0 << 150.0;
    QTest::newRow("levy below its threshold") << "10000:0:0.015" << 9999.99 << 0.0;
    // Zero rates give zero tax whatever the income.
    QTest::newRow("rate 0") << "0:1000:0,1000:0:0" << 5000.0 << 0.0;
}

void TestInvestReportData::steppedTax()
{
    QFETCH(QString, brackets);
    QFETCH(double, income);
    QFETCH(double, tax);
    // Compared within 1e-9, since the expected sums are floating point.
    QVERIFY(qAbs(Brackets(brackets).Calculate(income) - tax) < 1e-9);
    // The description's example bracket on its own.
    QVERIFY(qAbs(Brackets("6001:20000.99:0.17").Items(0).Calculate(30000) - 2379.9983) < 1e-9);
}

void TestInvestReportData::pieSlices_data()
{
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("cash");
    QTest::addColumn<double>("nonCash");
    QTest::addColumn<double>("saving");
    QTest::addColumn<QStringList>("slices");
    // Rent must meet cash less non-cash: 10000 − 2000 = 8000. The 12000 income covers it, so rent
    // takes the whole pie, labelled with the 8000.
    QTest::newRow("rent covers") << 12000.0 << 10000.0 << 2000.0 << 500.0 << QStringList{"Rent ($8000) 100"};
    // 1200 − 200 = 1000 to meet: rent 600 (60%), saving 300 (30%), and the owner the last 100
    // (10%).
    QTest::newRow("rent, saving and owner") << 600.0 << 1200.0 << 200.0 << 300.0
                                            << QStringList{"Rent ($600) 60", "Tax Saving ($300) 30", "Owner ($100) 10"};
    // Saving is capped at what rent leaves, 1000 − 600 = 400, and the owner's zero slice is left
    // out.
    QTest::newRow("saving beyond the rest") << 600.0 << 1000.0 << 0.0 << 700.0
                                            << QStringList{"Rent ($600) 60", "Tax Saving ($400) 40"};
    // A negative saving gives no slice, so the owner pays the 400 left.
    QTest::newRow("tax paid instead") << 600.0 << 1000.0 << 0.0 << -50.0
                                      << QStringList{"Rent ($600) 60", "Owner ($400) 40"};
    // 62.5 and 187.5 round half to even in the labels, to 62 and 188, while the shares stay 25 and
    // 75.
    QTest::newRow("halves to even") << 62.5 << 250.0 << 0.0 << 0.0 << QStringList{"Rent ($62) 25", "Owner ($188) 75"};
    // The label is cut to 20 characters, losing its closing bracket. Rent's 1 of 10000001 rounds
    // to 0%.
    QTest::newRow("label cut to 20") << 1.0 << 10000001.0 << 0.0 << 2500000.0
                                     << QStringList{"Rent ($1) 0", "Tax Saving ($2500000 25", "Owner ($7500000) 75"};
    QTest::newRow("nothing to meet") << 0.0 << 0.0 << 0.0 << 0.0 << QStringList{"Rent ($0) 100"};
    // The need is 100 − 300 = −200. A need of zero or below gives rent the whole pie, whatever the
    // income.
    QTest::newRow("non-cash above cash, income lower still") << -500.0 << 100.0 << 300.0 << 0.0
                                                             << QStringList{"Rent ($-200) 100"};
}

void TestInvestReportData::pieSlices()
{
    QFETCH(double, income);
    QFETCH(double, cash);
    QFETCH(double, nonCash);
    QFETCH(double, saving);
    QFETCH(QStringList, slices);
    TdmGraph graph;
    // A slice seeded before the fill is absent from every expected list, which shows the fill
    // replaces what the table held.
    graph.tblGraphBudget.push_back({"left over", 1});
    FillRepaymentPie(graph.tblGraphBudget, {income, cash, nonCash, saving});
    QStringList filled;
    for (const TGraphSlice &slice : graph.tblGraphBudget)
        filled << QString("%1 %2").arg(slice.Source).arg(slice.Percentage);
    QCOMPARE(filled, slices);
}

void TestInvestReportData::propertiesOfTheYear()
{
    TReportFixture db;
    const TInvestors investors = SaveInvestors(db);
    TInvestReportData data;
    // Person and year are set by identity; the data reads the database itself.
    data.SetPerson(investors.Ann->ObjectId());
    data.SetFinancialYear(investors.Year->ObjectId());
    QMap<QString, QString> properties;
    for (bool more = data.FirstProperty(); more; more = data.NextProperty()) {
        const QString description = data.GetOwnershipQuery()->FieldByName("Description").AsString();
        // Keyed by description, so the comparison does not depend on the order properties come in.
        properties[description] = QString("%1%: %2 | %3 | %4")
                                      .arg(data.OwnedPercent(), 0, 'f', 2)
                                      .arg(Rows(data.IncomeTable()), Rows(data.CashExpenseTable()),
                                           Rows(data.NonCashExpenseTable()));
        if (description == "House") {
            // The description's example: half of 10000 is 5000.
            QCOMPARE(FormatFloat(DefaultCurrencyFormat(), data.OwnerShare(10000)), QString("5,000.00"));
            QCOMPARE(data.OwnerShare(-0.01), -0.01); // -0.005 rounds away from zero
        } else {
            // Only the shop reaches here: a third of 100 rounds to 33.33.
            QCOMPARE(data.OwnerShare(100), 33.33);
        }
    }
    // The unit is sold (inactive); next year's rent is not this year's.
    // "Rent" and "RENT" are one row, named as the first that came; budget
    // and actual merge into it.
    QCOMPARE(properties, (QMap<QString, QString>{
                             {"House", "50.00%: Rent 10000/9000 | Repairs 800/500 | Depreciation 1200/0"},
                             {"Shop", "33.33%: RENT 300/0 |  | "}}));
}

void TestInvestReportData::personWithoutProperty()
{
    TReportFixture db;
    const TInvestors investors = SaveInvestors(db);
    TInvestReportData data;
    data.SetPerson(investors.Bob->ObjectId());
    data.SetFinancialYear(investors.Year->ObjectId());
    QVERIFY(!data.FirstProperty());
    // NextProperty after a failed FirstProperty stays false.
    QVERIFY(!data.NextProperty());
    QCOMPARE(data.IncomeTable().RowCount() + data.CashExpenseTable().RowCount()
                 + data.NonCashExpenseTable().RowCount(), 0);
    QCOMPARE(data.OwnedPercent(), 0.0);
    QCOMPARE(data.OwnerShare(1000), 0.0);
    // No income account: no income, no tax.
    QCOMPARE(data.ActualIncome(), 0.0);
    QCOMPARE(data.BudgetTax(), 0.0);
}

void TestInvestReportData::taxableIncomeAndTax()
{
    TReportFixture db;
    const TInvestors investors = SaveInvestors(db);
    TInvestReportData data;
    data.SetPerson(investors.Ann->ObjectId());
    QCOMPARE(data.ActualIncome(), 0.0); // no year yet
    data.SetFinancialYear(investors.Year->ObjectId());
    // With the year set, only Ann's wages inside it count: actual 15000, budget 30000.
    QCOMPARE(data.ActualIncome(), 15000.0);
    QCOMPARE(data.BudgetIncome(), 30000.0);
    // Income tax and levy added; the other tax type has no rate this year.
    QVERIFY(qAbs(data.ActualTax() - (1529.83 + 225)) < 1e-6);
    // Budget 30000 gives income tax 2379.9983 + 2999.7 and a levy of 30000 × 0.015 = 450.
    QVERIFY(qAbs(data.BudgetTax() - (2379.9983 + 2999.7 + 450)) < 1e-6);
    // CalculateTax replaces both taxes. ActualTax follows the second argument, here (10000 − 6001)
    // × 0.17 + 10000 × 0.015; BudgetTax follows the first, here 0.
    data.CalculateTax(0, 10000);
    QVERIFY(qAbs(data.ActualTax() - (3999 * 0.17 + 150)) < 1e-6);
    QCOMPARE(data.BudgetTax(), 0.0);
    data.CalculateTax(0, 0);
    QCOMPARE(data.ActualTax(), 0.0);
    // CalculateIncome rereads the income from the database and recomputes the tax, giving 1529.83
    // + 225 = 1754.83 again.
    data.CalculateIncome();
    QVERIFY(qAbs(data.ActualTax() - 1754.83) < 1e-6);
}

void TestInvestReportData::noTaxRatesGiveNoTax()
{
    TReportFixture db;
    TFinancialYear *year = db.Year(EncodeDate(2001, 7, 1), EncodeDate(2002, 6, 30));
    // This account type has no tax type, so the income shows but no tax does.
    TGLAccount *wages = db.Account("Wages", db.AccountType("Wages", acIncome));
    TPerson *person = db.Person("Ann", wages);
    db.Transaction(wages, EncodeDate(2001, 8, 1), 50000, false, "Salary");
    TInvestReportData data;
    data.SetPerson(person->ObjectId());
    data.SetFinancialYear(year->ObjectId());
    QCOMPARE(data.ActualIncome(), 50000.0);
    QCOMPARE(data.ActualTax(), 0.0);
}

void TestInvestReportData::shippedTaxRates_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("withLevy");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("published");
    QTest::addColumn<double>("within");
    // The ATO resident tables alone come out to the cent; the levy's
    // thresholds are published in whole dollars and cost a few cents.
    QTest::newRow("2024-25 50,000") << "2024 - 2025" << false << 50000.0 << 5788.0 << 0.01;
    QTest::newRow("2024-25 150,000") << "2024 - 2025" << false << 150000.0 << 36838.0 << 0.01;
    QTest::newRow("2024-25 200,000") << "2024 - 2025" << false << 200000.0 << 51638.0 + 4500 << 0.01;
    QTest::newRow("2022-23 tax-free") << "2022 - 2023" << false << 18200.0 << 0.0 << 0.01;
    QTest::newRow("2023-24 150,000") << "2023 - 2024" << false << 150000.0 << 40567.0 << 0.01;
    // With the levy added, 1000 and 3000 are 2% of 50000 and 150000.
    QTest::newRow("2024-25 50,000 with levy") << "2024 - 2025" << true << 50000.0 << 5788.0 + 1000 << 0.05;
    QTest::newRow("2024-25 150,000 with levy") << "2024 - 2025" << true << 150000.0 << 36838.0 + 3000 << 0.05;
    // 24000 − 18200 = 5800 is taxed at 0.19, and no levy is added at this income.
    QTest::newRow("2022-23 below the levy") << "2022 - 2023" << true << 24000.0 << 0.19 * 5800 << 0.01;
}

void TestInvestReportData::shippedTaxRates()
{
    QFETCH(QString, year);
    QFETCH(bool, withLevy);
    QFETCH(double, income);
    QFETCH(double, published);
    QFETCH(double, within);
    TReportFixture db;
    // Both imports must succeed before the lookups below, which find the account type and the year
    // by name in what they stored.
    db.Import(InitialTemplatePath());
    db.Import(TaxFilePath());
    // Deleting the levy's rates leaves the income tax's rates in place.
    if (!withLevy)
        db.Container()->ExecSQL("DELETE FROM TTaxRate WHERE TaxType_Class_ID IN"
                                " (SELECT ObjectID FROM TTaxType WHERE Name = 'Medicare Levy')");
    TPerson *person = db.Person("Ann", db.Account("Salary", db.StoredAccountType("Income.Personal(Gross)")));
    TInvestReportData data;
    data.SetPerson(person->ObjectId());
    // The year is picked by its stored name, such as "2024 - 2025".
    data.SetFinancialYear(db.Container()->FindObjectId("TFinancialYear", "Name", year));
    // The same income goes in for both kinds, so BudgetTax must equal ActualTax.
    data.CalculateTax(income, income);
    QVERIFY2(qAbs(data.ActualTax() - published) < within,
             qPrintable(QString("%1 instead of %2").arg(data.ActualTax(), 0, 'f', 4).arg(published)));
    QCOMPARE(data.BudgetTax(), data.ActualTax());
}

QTEST_GUILESS_MAIN(TestInvestReportData)
#include "tst_InvestReportData.moc"
