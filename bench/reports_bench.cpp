// What producing each of the three reports costs for one financial year on
// the sample household (100,000 actual transactions over ten years by
// default; QUENBY_BENCH_TRANSACTIONS=1000000 for the large one): all pages
// into the page model, and the same written as a PDF. Each report is set
// against two baselines run bare through the SQLite C API, and the ratios
// are counters: "x GROUP BY", the least SQL that gives the report's figures
// (the period's transactions summed by one GROUP BY), and "x own SQL", the
// report's own main statements. The peak memory of each benchmark is a
// counter too.
#include "BareSql.h"
#include "BenchHousehold.h"

#include "domain/BusObj.h"
#include "foundation/DataTree.h"
#include "foundation/Settings.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "persistence/SqlText.h"
#include "reportdata/PandLReportData.h"
#include "reportdata/ReportStatements.h"
#include "reports/rpBudget.h"
#include "reports/rpBudgetVActual.h"
#include "reports/rtInvestSummary.h"
#include "reportview/ReportRenderer.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <ctime>
#include <memory>

namespace {

TBenchHousehold &Household()
{
    static TBenchHousehold household([] {
        const int count = qEnvironmentVariableIntValue("QUENBY_BENCH_TRANSACTIONS");
        return count > 0 ? count : 100000;
    }());
    return household;
}

// The peak memory from here on: the making of the household (with its
// large page cache) does not count against a report.
void ResetPeakMemory()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double PeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

double CpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// The report's period: the financial year 2020 - 2021.
const TDateTime From = EncodeDate(2020, 7, 1);
const TDateTime To = EncodeDate(2021, 6, 30);

// The least SQL that gives the report's figures: budget, the sums per
// account and kind; budget-versus-actual, per account, kind and month;
// investment, per property, account and kind.
QString GroupByBaseline(int kind)
{
    const QString period = QStringLiteral(" FROM TFinTrans FT WHERE FT.DateTime >= %1 AND FT.DateTime <= %2")
                               .arg(SqlFloat(From), SqlFloat(To));
    switch (kind) {
    case 0:
        return QStringLiteral("SELECT FT.GLAccount_Class_ID, FT.IsBudget, SUM(FT.Amount)") + period
            + QStringLiteral(" GROUP BY 1, 2");
    case 1:
        // Day numbers count from 30 December 1899, Julian day 2415018.5.
        return QStringLiteral("SELECT FT.GLAccount_Class_ID, FT.IsBudget,"
                              " strftime('%Y-%m', FT.DateTime + 2415018.5), SUM(FT.Amount)")
            + period + QStringLiteral(" GROUP BY 1, 2, 3");
    default:
        return QStringLiteral("SELECT FT.RealEstate_Class_ID, FT.GLAccount_Class_ID, FT.IsBudget, SUM(FT.Amount)")
            + period + QStringLiteral(" AND FT.RealEstate_Class_ID > 0 GROUP BY 1, 2, 3");
    }
}

QString BudgetVersusActualSql()
{
    TPandLReportData data;
    data.SetFinancialYear(Household().YearId);
    data.SetShowActual(true);
    data.SetShowBudget(true);
    data.GetQuery();
    return data.SQLText();
}

// The report's main statements: those that read its transactions.
std::vector<QString> OwnStatements(int kind)
{
    switch (kind) {
    case 0:
        return {BudgetAccountsSql(From, To)};
    case 1:
        return {BudgetVersusActualSql()};
    default:
        return {PropertyAmountsSql(From, To)};
    }
}

// The least processor time of a few bare runs of the statements.
double BareCpuSeconds(const std::vector<QString> &statements)
{
    double least = 0;
    for (int run = 0; run < 5; ++run) {
        const double start = CpuSeconds();
        RunBare(statements);
        const double seconds = CpuSeconds() - start;
        least = run == 0 ? seconds : qMin(least, seconds);
    }
    return least;
}

std::unique_ptr<TQuickRep> MakeReport(int kind, TDataTreeNode *parameters)
{
    switch (kind) {
    case 0:
        Settings::ReportDateFrom.Set(From, parameters);
        Settings::ReportDateTo.Set(To, parameters);
        return std::make_unique<TrpBudget>(parameters);
    case 1:
        Settings::ReportFinancialYearId.Set(Household().YearId, parameters);
        Settings::ReportShowActual.Set(true, parameters);
        Settings::ReportShowBudget.Set(true, parameters);
        Settings::ReportType.Set("Summary", parameters);
        return std::make_unique<TrpBudgetVActual>(parameters);
    default:
        Settings::ReportFinancialYearId.Set(Household().YearId, parameters);
        Settings::ReportPersonId.Set(Household().OwnerId, parameters);
        return std::make_unique<TrtInvestSummary>(parameters);
    }
}

// range(0): 0 budget, 1 budget-versus-actual, 2 investment; range(1): 1 adds the PDF.
void BM_Report(benchmark::State &state)
{
    Household();
    const int kind = int(state.range(0));
    const double groupBy = BareCpuSeconds({GroupByBaseline(kind)});
    const double own = BareCpuSeconds(OwnStatements(kind));
    const QString pdf = Household().Home.filePath("out.pdf");
    int pages = 0;
    ResetPeakMemory();
    const double start = CpuSeconds();
    for (auto _ : state) {
        TDataTreeNode parameters("Report");
        const std::unique_ptr<TQuickRep> report = MakeReport(int(state.range(0)), &parameters);
        report->Prepare();
        pages = report->PageSet()->PageCount();
        if (state.range(1))
            ExportPdf(*report->PageSet(), pdf);
    }
    const double perReport = (CpuSeconds() - start) / double(state.iterations());
    state.counters["pages"] = pages;
    state.counters["peak MB"] = PeakMegabytes();
    state.counters["GROUP BY ms"] = groupBy * 1000;
    state.counters["x GROUP BY"] = perReport / groupBy;
    state.counters["own SQL ms"] = own * 1000;
    state.counters["x own SQL"] = perReport / own;
}

// range(0): the report as in BM_Report; the GROUP BY baseline alone.
void BM_GroupByBaseline(benchmark::State &state)
{
    Household();
    const QString sql = GroupByBaseline(int(state.range(0)));
    qint64 rows = 0;
    for (auto _ : state)
        rows = RunBare({sql});
    state.counters["rows"] = double(rows);
}

// The budget-versus-actual data's own statement alone.
void BM_BudgetVersusActualBareSql(benchmark::State &state)
{
    Household();
    const QString sql = BudgetVersusActualSql();
    qint64 rows = 0;
    for (auto _ : state)
        rows = RunBare({sql});
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK(BM_Report)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupByBaseline)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BudgetVersusActualBareSql)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the PDF
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
