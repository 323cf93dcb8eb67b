// The three report layouts produced into the page model over small
// households: what each page prints (headings, lines, empty and zero
// amounts, totals, percentages, property blocks, pie slices), and that a
// second production prints the same.
#include "ReportFixture.h"

#include "foundation/DataTree.h"
#include "foundation/Settings.h"
#include "reports/rpBudget.h"
#include "reports/rpBudgetVActual.h"
#include "reports/rtInvestSummary.h"
#include "reports/rtPropertySchedule.h"

#include <QtTest>

namespace {

QStringList PageTexts(const TQRPageSet &pages, int index)
{
    return pages.Page(index).Texts();
}

QStringList AllTexts(const TQRPageSet &pages)
{
    QStringList texts;
    for (const TQRPage &page : pages.Pages())
        texts += page.Texts();
    return texts;
}

// The texts of a page from the first that equals caption on, count of them.
QStringList Row(const QStringList &texts, const QString &caption, int count)
{
    const int start = int(texts.indexOf(caption));
    return start < 0 ? QStringList() : texts.mid(start, count);
}

// What a row prints in each column: the texts on the caption's line whose
// left edge is at one of the column edges (in millimetres from the paper's
// edge); an empty text where a column prints nothing.
QStringList Cells(const TQRPage &page, const QString &caption, const std::vector<double> &lefts)
{
    QStringList cells(int(lefts.size()));
    const TQRTextItem *found = nullptr;
    for (const TQRItem &item : page.Items)
        if (const auto *text = std::get_if<TQRTextItem>(&item); text && text->Text == caption && !found)
            found = text;
    if (!found)
        return {QStringLiteral("no row ") + caption};
    for (const TQRItem &item : page.Items) {
        const auto *text = std::get_if<TQRTextItem>(&item);
        if (!text || qAbs(text->Rect.top() - found->Rect.top()) > 0.1)
            continue;
        for (size_t column = 0; column < lefts.size(); ++column)
            if (qAbs(text->Rect.left() - lefts[column]) < 0.3)
                cells[int(column)] = text->Text;
    }
    return cells;
}

// The first page holding the caption.
const TQRPage &PageWith(const TQRPageSet &pages, const QString &caption)
{
    for (int index = 0; index < pages.PageCount(); ++index)
        if (pages.Page(index).Texts().contains(caption))
            return pages.Page(index);
    return pages.Page(0);
}

// Column edges of the three layouts.
std::vector<double> MonthColumns(int count)
{
    const double width = (297 - 2 * 12.7 - 68) / 12;
    std::vector<double> lefts;
    for (int column = 0; column < count; ++column)
        lefts.push_back(12.7 + 68 + column * width);
    return lefts;
}
const std::vector<double> InvestColumns{12.7 + 104, 12.7 + 146};
// Actual, its share, budget, its share, difference.
const std::vector<double> BudgetColumns{30 + 62, 30 + 90, 30 + 102, 30 + 130, 30 + 142};

std::vector<TQRPieItem> Pies(const TQRPageSet &pages)
{
    std::vector<TQRPieItem> pies;
    for (const TQRPage &page : pages.Pages())
        for (const TQRItem &item : page.Items)
            if (const auto *pie = std::get_if<TQRPieItem>(&item))
                pies.push_back(*pie);
    return pies;
}

QStringList SliceLabels(const TQRPieItem &pie)
{
    QStringList labels;
    for (const TQRPieSlice &slice : pie.Slices)
        labels << slice.Label;
    return labels;
}

// Jane earns 60,000 in 2001 - 2002, taxed at the rates (from value, rate),
// and owns the share of a flat with the rent and loan interest; the
// parameters of her investment summary.
void SaveInvestor(TReportFixture &db, TDataTreeNode &parameters, double owned, double rentAmount,
                  double interestAmount, std::initializer_list<std::pair<double, double>> rates)
{
    TFinancialYear *year = db.Year(EncodeDate(2001, 7, 1), EncodeDate(2002, 6, 30));
    TGLAccountType *wagesType = db.AccountType("Wages", acIncome);
    TGLAccount *wages = db.Account("Salary", wagesType);
    TGLAccount *rent = db.Account("Rent A", db.AccountType("Rent", acIncome));
    TGLAccount *interest = db.Account("Loan", db.AccountType("Interest", acExpense));
    TTaxType *tax = db.TaxType("Income Tax", wagesType);
    for (const auto &[from, rate] : rates)
        db.TaxRate(tax, year, from, rate);
    TPerson *person = db.Person("Jane", wages);
    TRealEstate *flat = db.Property("Flat");
    db.Ownership(flat, person, owned);
    db.Transaction(wages, EncodeDate(2001, 9, 1), 60000, false);
    db.Transaction(rent, EncodeDate(2001, 9, 1), rentAmount, false, QString(), flat);
    db.Transaction(interest, EncodeDate(2001, 9, 1), interestAmount, false, QString(), flat);
    Settings::ReportPersonId.Set(person->ObjectId(), &parameters);
    Settings::ReportFinancialYearId.Set(year->ObjectId(), &parameters);
}

} // namespace

class TestReportLayouts : public QObject
{
    Q_OBJECT

private slots:
    void budgetVersusActualBothKinds();
    void budgetVersusActualDetail();
    void investmentSummary();
    void investmentPersonWithoutProperty();
    void investmentPieSharesOfTheWhole();
    void propertySchedule();
    void propertyScheduleOfAllOwners();
    void propertyScheduleOfAYearBeforeEveryPurchase();
    void budgetReport();
    void budgetReportWithoutIncome();
    void budgetReportOverPages();
    void everyPageRepeatsItsHeader_data();
    void everyPageRepeatsItsHeader();
};

// Both kinds: two parts of six months, each on its own page, the Actual and
// Budget columns paired by month; an empty month prints nothing on a line
// and 0.00 in a total; "Total" is income less expense.
void TestReportLayouts::budgetVersusActualBothKinds()
{
    TReportFixture db;
    TFinancialYear *year = db.Year(EncodeDate(2001, 7, 1), EncodeDate(2002, 6, 30));
    TGLAccount *rent = db.Account("Rent A", db.AccountType("Rent", acIncome));
    TGLAccount *rates = db.Account("Rates", db.AccountType("Property", acExpense));
    db.Transaction(rent, EncodeDate(2001, 7, 3), 1000, false);
    db.Transaction(rent, EncodeDate(2001, 7, 3), 900, true);
    db.Transaction(rates, EncodeDate(2001, 7, 9), 250, false);
    db.Transaction(rent, EncodeDate(2002, 1, 5), 1200, false);
    // The last instant of the year falls in no period.
    db.Transaction(rent, EncodeDate(2002, 6, 30) + EncodeTime(23, 59, 59, 500), 77, false);

    TDataTreeNode parameters("Report");
    Settings::ReportFinancialYearId.Set(year->ObjectId(), &parameters);
    Settings::ReportRealEstateDescription.Set("All Properties", &parameters);
    Settings::ReportShowActual.Set(true, &parameters);
    Settings::ReportShowBudget.Set(true, &parameters);
    TrpBudgetVActual report(&parameters);
    report.Prepare();
    const TQRPageSet &pages = *report.PageSet();
    QCOMPARE(pages.PageCount(), 2);
    QCOMPARE(report.ReportTitle, QString("All Properties 2001 - 2002"));

    const QStringList first = PageTexts(pages, 0);
    QCOMPARE(first.mid(1, 4), QStringList({"Actual\nJul-01", "Budget\nJul-01", "Actual\nAug-01", "Budget\nAug-01"}));
    QCOMPARE(first.at(12), QString("Budget\nDec-01"));
    QCOMPARE(Cells(pages.Page(0), "Rent", MonthColumns(4)), QStringList({"1,000.00", "900.00", "", ""}));
    QCOMPARE(Cells(pages.Page(0), "Total Income", MonthColumns(4)), QStringList({"1,000.00", "900.00", "0.00", "0.00"}));
    QCOMPARE(Cells(pages.Page(0), "Total", MonthColumns(3)), QStringList({"750.00", "900.00", "0.00"}));

    const QStringList second = PageTexts(pages, 1);
    QCOMPARE(second.mid(1, 2), QStringList({"Actual\nJan-02", "Budget\nJan-02"}));
    QCOMPARE(Cells(pages.Page(1), "Rent", MonthColumns(2)), QStringList({"1,200.00", ""}));
    QVERIFY(!AllTexts(pages).contains("77.00"));

    // Printing from the preview produces the report again: the same pages.
    const std::vector<TQRPage> before = pages.Pages();
    report.Prepare();
    QCOMPARE(report.PageSet()->PageCount(), 2);
    QCOMPARE(report.PageSet()->Page(0).Texts(), before.at(0).Texts());
    QCOMPARE(report.PageSet()->Page(1).Texts(), before.at(1).Texts());
}

// Budget only in detail: one part of twelve "Budget" columns, a heading line
// per type and account without amounts, a line per transaction in its
// month's column.
void TestReportLayouts::budgetVersusActualDetail()
{
    TReportFixture db;
    TFinancialYear *year = db.Year(EncodeDate(2001, 7, 1), EncodeDate(2002, 6, 30));
    TGLAccount *rent = db.Account("Rent A", db.AccountType("Rent", acIncome));
    db.Transaction(rent, EncodeDate(2001, 8, 2), 450, true, "August rent");

    TDataTreeNode parameters("Report");
    Settings::ReportFinancialYearId.Set(year->ObjectId(), &parameters);
    Settings::ReportShowBudget.Set(true, &parameters);
    Settings::ReportType.Set("Detail", &parameters);
    TrpBudgetVActual report(&parameters);
    report.Prepare();
    const QStringList texts = PageTexts(*report.PageSet(), 0);
    QCOMPARE(report.PageSet()->PageCount(), 1);
    QCOMPARE(texts.at(1), QString("Budget\nJul-01"));
    QCOMPARE(texts.at(12), QString("Budget\nJun-02"));
    const TQRPage &page = report.PageSet()->Page(0);
    QCOMPARE(Cells(page, "Rent", MonthColumns(3)), QStringList({"", "", ""}));
    QCOMPARE(Cells(page, " - Rent A", MonthColumns(3)), QStringList({"", "", ""}));
    const int line = int(texts.indexOf(QRegularExpression("^    - .*August rent$")));
    QVERIFY(line > 0);
    QCOMPARE(Cells(page, texts.at(line), MonthColumns(3)), QStringList({"", "450.00", ""}));
}

// A property owned half with rent of 10,000 prints 5,000.00; a property
// without non-cash expenses prints that heading and zero sums; expenses
// above income give a deficit in parentheses, and the summary's tax after
// investing falls.
void TestReportLayouts::investmentSummary()
{
    TReportFixture db;
    TDataTreeNode parameters("Report");
    SaveInvestor(db, parameters, 50, 10000, 14000, {{0, 0}, {6001, 0.17}});
    TrtInvestSummary report(&parameters);
    QCOMPARE(report.ReportTitle, QString("Investment Summary 2001 - 2002 for Jane Citizen"));
    report.Prepare();
    const QStringList texts = AllTexts(*report.PageSet());
    QVERIFY(texts.contains("Property: Flat"));
    QVERIFY(texts.contains("Ownership: 50.0%"));
    const TQRPage &page = report.PageSet()->Page(0);
    QCOMPARE(Cells(page, "Rent", InvestColumns), QStringList({"5,000.00", "0.00"}));
    QCOMPARE(Cells(page, "Interest", InvestColumns), QStringList({"7,000.00", "0.00"}));
    const int nonCash = int(texts.indexOf("Non-Cash Expenses"));
    QCOMPARE(texts.mid(nonCash + 1, 2), QStringList({"0.00", "0.00"}));
    QCOMPARE(Cells(page, "Property Excess/Deficit", InvestColumns), QStringList({"(2,000.00)", "0.00"}));
    // 60,000 taxed at 17% above 6,000: 9,179.83; after the deficit 8,839.83.
    QCOMPARE(Row(texts, "Tax and Medicare", 2).at(1), QString("9,179.83"));
    QCOMPARE(Row(texts.mid(texts.indexOf("After Investment Income")), "Tax and Medicare", 2).at(1), QString("8,839.83"));
    QVERIFY(texts.contains("*Total Tax Saving $340.00"));
    // Rent 5,000 of 7,000 to be met, the tax saving 340, the owner the rest.
    const std::vector<TQRPieItem> pies = Pies(*report.PageSet());
    QCOMPARE(int(pies.size()), 2);
    QCOMPARE(pies.at(0).Title, QString("Repayment/Expense Summary (Actual)"));
    QCOMPARE(SliceLabels(pies.at(0)), QStringList({"Rent ($5000) 71%", "Tax Saving ($340) 5%", "Owner ($1660) 24%"}));
    // No budget figures at all: the budget pie says so instead of showing
    // a whole pie of nothing.
    QVERIFY(pies.at(1).Slices.empty());
    QVERIFY(texts.contains("No budget figures for this year"));
    QVERIFY(!texts.contains("No actual figures for this year"));
    // Every page opens with the title and the column headings.
    QVERIFY(report.PageSet()->PageCount() > 1);
    for (const TQRPage &each : report.PageSet()->Pages())
        QCOMPARE(each.Texts().mid(0, 3), QStringList({report.ReportTitle, "Actual Amount", "Budget Amount"}));
}

void TestReportLayouts::investmentPersonWithoutProperty()
{
    TReportFixture db;
    TFinancialYear *year = db.Year(EncodeDate(2001, 7, 1), EncodeDate(2002, 6, 30));
    TGLAccount *wages = db.Account("Salary", db.AccountType("Wages", acIncome));
    TPerson *person = db.Person("Tom", wages);
    db.Ownership(db.Property("Flat"), db.Person("Ann", wages), 100);
    TDataTreeNode parameters("Report");
    Settings::ReportPersonId.Set(person->ObjectId(), &parameters);
    Settings::ReportFinancialYearId.Set(year->ObjectId(), &parameters);
    TrtInvestSummary report(&parameters);
    report.Prepare();
    const QStringList texts = AllTexts(*report.PageSet());
    QVERIFY(texts.contains("Property: "));
    QVERIFY(texts.contains("Ownership: 00.0%"));
    QCOMPARE(Cells(PageWith(*report.PageSet(), "Total Property Excess/Deficit"), "Total Property Excess/Deficit",
                   InvestColumns),
             QStringList({"0.00", "0.00"}));
    QVERIFY(texts.contains("*Total Tax Saving $0.00"));
}

// Rent 7,340 of 10,000 to be met, a tax saving and the owner 1,330 each: the
// whole shares 73, 13 and 13 add up to 99, and each slice prints its own.
void TestReportLayouts::investmentPieSharesOfTheWhole()
{
    TReportFixture db;
    TDataTreeNode parameters("Report");
    SaveInvestor(db, parameters, 100, 7340, 10000, {{0, 0.5}});
    TrtInvestSummary report(&parameters);
    report.Prepare();
    QCOMPARE(SliceLabels(Pies(*report.PageSet()).at(0)), QStringList({"Rent ($7340) 73%", "Tax Saving ($1330) 13%", "Owner ($1330) 13%"}));
}

// Income 1,000 and expenses 250: 25% beside the expense total, 750.00 and
// 75% as excess. A type outside the statement's pattern is not listed but
// counts in the totals; an account with budget only prints 0.00 actual.
// Jane owns 60% of a flat bought in the year; a garage account has no
// schedule label and prints apart, outside the totals.
void TestReportLayouts::propertySchedule()
{
    TReportFixture db;
    TFinancialYear *year = db.Year(EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30));
    year->SetName("2023 - 2024");
    db.Container()->Save(year);
    TGLAccount *rent = db.Account("Rent Received", db.AccountType("Rent", acIncome));
    TGLAccount *rates = db.Account("Council Rates", db.AccountType("Property", acExpense));
    TGLAccount *garage = db.Account("Garage", db.AccountType("Misc", acExpense));
    TPerson *person = db.Person("Jane", nullptr);
    TRealEstate *flat = db.Property("Flat");
    flat->SetPurchaseDate(EncodeDate(2024, 4, 1));
    db.Container()->Save(flat);
    db.Ownership(flat, person, 60);
    db.Transaction(rent, EncodeDate(2024, 5, 1), 5000, false, QString(), flat);
    db.Transaction(rates, EncodeDate(2024, 5, 1), 1234.56, false, QString(), flat);
    db.Transaction(garage, EncodeDate(2024, 5, 1), 100, false, QString(), flat);

    TDataTreeNode parameters("Report");
    Settings::ReportPersonId.Set(person->ObjectId(), &parameters);
    Settings::ReportFinancialYearId.Set(year->ObjectId(), &parameters);
    TrtPropertySchedule report(&parameters);
    QCOMPARE(report.ReportTitle, QString("Rental Property Schedule 2023 - 2024 for Jane Citizen"));
    report.Prepare();
    const QStringList texts = AllTexts(*report.PageSet());
    QVERIFY(texts.contains("Property: Flat"));
    QVERIFY(texts.contains("Ownership: 60.0%"));
    QVERIFY(texts.contains("Owned 91 of 366 days of the year"));
    const TQRPage &page = PageWith(*report.PageSet(), "Net rent");
    QCOMPARE(Cells(page, "Gross rent", InvestColumns), QStringList({"5,000.00", "3,000.00"}));
    QCOMPARE(Cells(page, "Council rates", InvestColumns), QStringList({"1,234.56", "740.74"}));
    QCOMPARE(Cells(page, "Land tax", InvestColumns), QStringList({"0.00", "0.00"}));
    QCOMPARE(Cells(page, "Total deductions", InvestColumns), QStringList({"1,234.56", "740.74"}));
    QCOMPARE(Cells(page, "Net rent", InvestColumns), QStringList({"3,765.44", "2,259.26"}));
    const TQRPage &apart = PageWith(*report.PageSet(), "Garage");
    QCOMPARE(Cells(apart, "Garage", InvestColumns), QStringList({"(100.00)", "(60.00)"}));
    QVERIFY(texts.contains("Not on the schedule (not in the totals)"));
    QCOMPARE(Row(texts, "Net rent of all properties for Jane Citizen", 2).at(1), QString("2,259.26"));
}

// A house 50/50 by Alice and Bob; Pine Court has shares adding to 150%.
void TestReportLayouts::propertyScheduleOfAllOwners()
{
    TReportFixture db;
    TFinancialYear *year = db.Year(EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30));
    TGLAccount *rent = db.Account("Rent Received", db.AccountType("Rent", acIncome));
    db.Transaction(rent, EncodeDate(2024, 5, 1), 5000, false, QString(), db.SharedOwnership().House);

    TDataTreeNode parameters("Report");
    Settings::ReportFinancialYearId.Set(year->ObjectId(), &parameters);
    TrtPropertySchedule report(&parameters);
    report.Prepare();
    const QStringList texts = AllTexts(*report.PageSet());
    QVERIFY(texts.contains("Ownership: Alice Citizen 50.0%, Bob Citizen 50.0%"));
    QVERIFY(texts.contains("Ownership: Alice Citizen 100.0%, Bob Citizen 50.0%"));
    QCOMPARE(texts.count("The owners' shares of this property add up to 150.0%, not 100%."), 1);
}

// Every property bought after the year: no property block, a word why.
void TestReportLayouts::propertyScheduleOfAYearBeforeEveryPurchase()
{
    TReportFixture db;
    TFinancialYear *year = db.Year(EncodeDate(2010, 7, 1), EncodeDate(2011, 6, 30));
    TPerson *person = db.Person("Jane", nullptr);
    for (const char *name : {"Flat", "House"}) {
        TRealEstate *property = db.Property(name);
        property->SetPurchaseDate(EncodeDate(2020, 1, 1));
        db.Container()->Save(property);
        db.Ownership(property, person, 100);
    }
    for (int personId : {0, person->ObjectId()}) {
        TDataTreeNode parameters("Report");
        Settings::ReportPersonId.Set(personId, &parameters);
        Settings::ReportFinancialYearId.Set(year->ObjectId(), &parameters);
        TrtPropertySchedule report(&parameters);
        report.Prepare();
        const QStringList texts = AllTexts(*report.PageSet());
        QVERIFY(!texts.contains("Income"));
        QVERIFY(texts.contains("No property to report: none was owned in this financial year and none has "
                               "figures in it."));
        QCOMPARE(Row(texts, "Net rent of all properties for " + report.Data().PersonName(), 2).at(1), QString("0.00"));
    }
}

void TestReportLayouts::budgetReport()
{
    TReportFixture db;
    TGLAccount *rent = db.Account("Rent Received", db.AccountType("Income Rent", acIncome));
    TGLAccount *gift = db.Account("Gifts", db.AccountType("Income Gifts", acIncome, false));
    TGLAccount *food = db.Account("Groceries", db.AccountType("Expense Food", acExpense));
    db.Transaction(rent, EncodeDate(2024, 7, 3), 600, false);
    db.Transaction(gift, EncodeDate(2024, 7, 4), 400, false);
    db.Transaction(food, EncodeDate(2024, 7, 5), 250, false);
    db.Transaction(food, EncodeDate(2024, 7, 6), 300, true);

    TDataTreeNode parameters("Report");
    Settings::ReportDateFrom.Set(EncodeDate(2024, 7, 1), &parameters);
    Settings::ReportDateTo.Set(EncodeDate(2024, 7, 31), &parameters);
    TrpBudget report(&parameters);
    QCOMPARE(report.ReportTitle, QString("Budget 01-07-2024 to 31-07-2024"));
    report.Prepare();
    const QStringList texts = AllTexts(*report.PageSet());
    QVERIFY(texts.contains("Income Rent"));
    QVERIFY(!texts.contains("Income Gifts"));
    const TQRPage &page = report.PageSet()->Page(0);
    QCOMPARE(Cells(page, "Rent Received", BudgetColumns), QStringList({"600.00", "", "0.00", "", "(600.00)"}));
    QCOMPARE(Cells(page, "Total Income", BudgetColumns), QStringList({"1,000.00", "", "0.00", "", "(1,000.00)"}));
    QCOMPARE(Cells(page, "Groceries", BudgetColumns), QStringList({"250.00", "", "300.00", "", "50.00"}));
    QCOMPARE(Cells(page, "Total Expenses", BudgetColumns), QStringList({"250.00", "25%", "300.00", "0%", "50.00"}));
    QCOMPARE(Cells(page, "Excess / (Shortfall)", BudgetColumns), QStringList({"750.00", "75%", "(300.00)", "0%", ""}));
}

void TestReportLayouts::budgetReportWithoutIncome()
{
    TReportFixture db;
    TGLAccount *food = db.Account("Groceries", db.AccountType("Expense Food", acExpense));
    db.Transaction(food, EncodeDate(2024, 7, 5), 250, false);
    TDataTreeNode parameters("Report");
    Settings::ReportDateFrom.Set(EncodeDate(2024, 7, 1), &parameters);
    Settings::ReportDateTo.Set(EncodeDate(2024, 7, 31), &parameters);
    TrpBudget report(&parameters);
    report.Prepare();
    const TQRPage &page = report.PageSet()->Page(0);
    QCOMPARE(Cells(page, "Sub Total", BudgetColumns), QStringList({"250.00", "0%", "0.00", "0%", "(250.00)"}));
    QCOMPARE(Cells(page, "Total Expenses", BudgetColumns), QStringList({"250.00", "0%", "0.00", "0%", "(250.00)"}));
    QCOMPARE(Cells(page, "Excess / (Shortfall)", BudgetColumns), QStringList({"(250.00)", "0%", "0.00", "0%", ""}));
}

// Enough accounts for two pages: each page repeats the title with its
// period and the three column headings. The range runs to the end of its
// last day, so an afternoon rent on that day counts. A type with no
// account, and one whose account has nothing posted in the range, print
// neither heading nor sub total.
void TestReportLayouts::budgetReportOverPages()
{
    TReportFixture db;
    TGLAccount *rent = db.Account("Rent Received", db.AccountType("Income Rent", acIncome));
    TGLAccount *interest = db.Account("Bank Interest", db.AccountType("Income Interest", acIncome));
    db.AccountType("Income Personal(Net)", acIncome);
    TGLAccountType *food = db.AccountType("Expense Food", acExpense);
    for (int shop = 1; shop <= 70; ++shop)
        db.Transaction(db.Account(QStringLiteral("Shop %1").arg(shop), food), EncodeDate(2024, 9, 2), 10, false);
    db.Transaction(rent, EncodeDate(2024, 9, 1), 1000, false);
    db.Transaction(rent, EncodeDate(2024, 9, 30) + EncodeTime(15, 30, 0, 0), 480, false);
    db.Transaction(interest, EncodeDate(2024, 10, 1), 5, false);

    TDataTreeNode parameters("Report");
    Settings::ReportDateFrom.Set(EncodeDate(2024, 9, 1), &parameters);
    Settings::ReportDateTo.Set(EncodeDate(2024, 9, 30), &parameters);
    TrpBudget report(&parameters);
    report.Prepare();
    const TQRPageSet &pages = *report.PageSet();
    QCOMPARE(pages.PageCount(), 2);
    for (const TQRPage &page : pages.Pages())
        QCOMPARE(page.Texts().mid(0, 4),
                 QStringList({"Budget 01-09-2024 to 30-09-2024", "Actual", "Budget", "Difference"}));
    QCOMPARE(Cells(pages.Page(0), "Rent Received", BudgetColumns), QStringList({"1,480.00", "", "0.00", "", "(1,480.00)"}));
    QCOMPARE(Cells(pages.Page(0), "Total Income", BudgetColumns), QStringList({"1,480.00", "", "0.00", "", "(1,480.00)"}));
    const QStringList texts = AllTexts(pages);
    QVERIFY(!texts.contains("Income Interest"));
    QVERIFY(!texts.contains("Income Personal(Net)"));
    QCOMPARE(texts.count("Sub Total"), 2);
    QVERIFY(texts.contains("Shop 70"));
}

using TMakeReport = std::function<std::unique_ptr<TQuickRep>(TReportFixture &, TDataTreeNode &)>;
Q_DECLARE_METATYPE(TMakeReport)

void TestReportLayouts::everyPageRepeatsItsHeader_data()
{
    QTest::addColumn<TMakeReport>("make");
    QTest::addColumn<QStringList>("header"); // after the title
    // Both kinds: the second part's page heads the second half-year.
    QTest::newRow("budget-vs-actual") << TMakeReport([](TReportFixture &db, TDataTreeNode &parameters) {
        TFinancialYear *year = db.Year(EncodeDate(2001, 7, 1), EncodeDate(2002, 6, 30));
        db.Transaction(db.Account("Rent A", db.AccountType("Rent", acIncome)), EncodeDate(2001, 7, 3), 1000, false);
        Settings::ReportFinancialYearId.Set(year->ObjectId(), &parameters);
        Settings::ReportShowActual.Set(true, &parameters);
        Settings::ReportShowBudget.Set(true, &parameters);
        return std::unique_ptr<TQuickRep>(new TrpBudgetVActual(&parameters));
    }) << QStringList{"Actual\n", "Budget\n"};
    // Three properties fill more than a page.
    QTest::newRow("property schedule") << TMakeReport([](TReportFixture &db, TDataTreeNode &parameters) {
        TFinancialYear *year = db.Year(EncodeDate(2023, 7, 1), EncodeDate(2024, 6, 30));
        TGLAccount *rent = db.Account("Rent Received", db.AccountType("Rent", acIncome));
        TPerson *person = db.Person("Jane", nullptr);
        for (const char *name : {"Flat", "House", "Shop"}) {
            TRealEstate *property = db.Property(name);
            db.Ownership(property, person, 50);
            db.Transaction(rent, EncodeDate(2024, 5, 1), 5000, false, QString(), property);
        }
        Settings::ReportPersonId.Set(person->ObjectId(), &parameters);
        Settings::ReportFinancialYearId.Set(year->ObjectId(), &parameters);
        return std::unique_ptr<TQuickRep>(new TrtPropertySchedule(&parameters));
    }) << QStringList{"Whole Property", "Owner's Share"};
}

// Every page of a report opens with the title and the column headings, as
// its first page does.
void TestReportLayouts::everyPageRepeatsItsHeader()
{
    QFETCH(TMakeReport, make);
    QFETCH(QStringList, header);
    TReportFixture db;
    TDataTreeNode parameters("Report");
    const std::unique_ptr<TQuickRep> report = make(db, parameters);
    report->Prepare();
    QVERIFY(report->PageSet()->PageCount() > 1);
    for (const TQRPage &page : report->PageSet()->Pages()) {
        const QStringList texts = page.Texts();
        QCOMPARE(texts.value(0), report->ReportTitle);
        for (int column = 0; column < header.size(); ++column)
            QVERIFY2(texts.value(column + 1).startsWith(header.at(column)), qPrintable(texts.value(column + 1)));
    }
}

QTEST_MAIN(TestReportLayouts)
#include "tst_ReportLayouts.moc"
