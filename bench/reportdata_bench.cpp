// What producing the two reports' data for one financial year costs over
// running their statements alone, on the sample household with 100,000
// actual transactions (plus its budget) over ten financial years, about a
// tenth of them in the year reported. Measured: the budget-versus-actual
// data walked to the end in summary and in detail (both kinds, two passes),
// and the investment data of the first owner (each property's tables, the
// taxable income and the tax before and after); each against the same
// statements run through the SQLite C API with every column read.
#include "BareSql.h"
#include "BenchHousehold.h"

#include "domain/BusObj.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "reportdata/InvestReportData.h"
#include "reportdata/PandLReportData.h"
#include "reportdata/ReportStatements.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int TransactionCount = 100000;

TBenchHousehold &Household()
{
    static TBenchHousehold household(TransactionCount);
    return household;
}

int ReportedYearId()
{
    return Household().YearId;
}

qint64 WalkBudgetVersusActual(bool detail, QString *sql = nullptr)
{
    TPandLReportData data;
    data.SetFinancialYear(ReportedYearId());
    data.SetShowActual(true);
    data.SetShowBudget(true);
    data.SetDetail(detail);
    qint64 lines = 0;
    while (data.NextPass()) {
        for (TGLBaseType baseType : {acIncome, acExpense}) {
            while (data.NextLine(baseType)) {
                ++lines;
                benchmark::DoNotOptimize(FormatPeriodAmount(data.ActualLine().GetPeriod(0)));
            }
        }
    }
    if (sql)
        *sql = data.SQLText();
    return lines;
}

void BM_BudgetVersusActual(benchmark::State &state)
{
    const bool detail = state.range(0) != 0;
    Household();
    qint64 lines = 0;
    for (auto _ : state)
        lines = WalkBudgetVersusActual(detail);
    state.counters["lines"] = double(lines);
}

void BM_BudgetVersusActualBareSql(benchmark::State &state)
{
    Household();
    QString sql;
    WalkBudgetVersusActual(false, &sql);
    qint64 rows = 0;
    for (auto _ : state)
        rows = RunBare({sql});
    state.counters["rows"] = double(rows);
}

qint64 WalkInvestment()
{
    TInvestReportData data;
    data.SetPerson(Household().OwnerId);
    data.SetFinancialYear(ReportedYearId());
    qint64 rows = 0;
    for (bool more = data.FirstProperty(); more; more = data.NextProperty())
        rows += data.IncomeTable().RowCount() + data.CashExpenseTable().RowCount()
            + data.NonCashExpenseTable().RowCount();
    data.CalculateTax(data.BudgetIncome() - 1000, data.ActualIncome() - 1000);
    return rows;
}

// The statements the investment data sends for the year: the ownership
// rows, the sums of every property, the taxable income and the tax rates
// (before and after).
std::vector<QString> InvestmentStatements()
{
    TInvestReportData data;
    data.SetPerson(Household().OwnerId);
    data.SetFinancialYear(ReportedYearId());
    const TFinancialYear *year = data.FinancialYear();
    const QString range = TransactionDateRange(year->DateStart(), year->DateEnd());
    std::vector<QString> statements{data.GetOwnershipQuery()->SQL(),
                                    PropertyAmountsSql(year->DateStart(), year->DateEnd())};
    const int incomeAccount = data.Person()->IncomeAccount()->ObjectId();
    statements.push_back(AmountsByAccountTypeSql(acIncome, QStringLiteral("AccountTypeName"),
                                                 QStringLiteral(" AND A.ObjectID = %1").arg(incomeAccount) + range));
    const QString rates = QStringLiteral(" SELECT TT.Name, TR.FromValue, TR.TaxPercent FROM TTaxRate TR, TTaxType TT,"
                                         " TGLAccount A WHERE TR.TaxType_Class_ID = TT.ObjectID"
                                         " AND TR.FinancialYear_Class_ID = %1"
                                         " AND TT.AccountType_Class_ID = A.AccountType_Class_ID AND A.ObjectID = %2"
                                         " ORDER BY TT.ObjectID, TR.FromValue")
                              .arg(year->ObjectId())
                              .arg(incomeAccount);
    statements.push_back(rates);
    statements.push_back(rates);
    return statements;
}

void BM_Investment(benchmark::State &state)
{
    Household();
    qint64 rows = 0;
    for (auto _ : state)
        rows = WalkInvestment();
    state.counters["table rows"] = double(rows);
}

void BM_InvestmentBareSql(benchmark::State &state)
{
    const std::vector<QString> statements = InvestmentStatements();
    qint64 rows = 0;
    for (auto _ : state)
        rows = RunBare(statements);
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK(BM_BudgetVersusActual)->ArgName("detail")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BudgetVersusActualBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Investment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvestmentBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
