// What producing each of the three reports costs for one financial year on
// the sample household (100,000 actual transactions over ten years by
// default; QUENBY_BENCH_TRANSACTIONS=1000000 for the large one): all pages
// into the page model, and the same written as a PDF; against the
// budget-versus-actual statement run alone through the SQLite C API. The
// peak memory of the process is given as a counter.
#include "BenchHousehold.h"

#include "domain/BusObj.h"
#include "foundation/DataTree.h"
#include "foundation/Settings.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "reportdata/PandLReportData.h"
#include "reports/rpBudget.h"
#include "reports/rpBudgetVActual.h"
#include "reports/rtInvestSummary.h"
#include "reportview/ReportRenderer.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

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

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

std::unique_ptr<TQuickRep> MakeReport(int kind, TDataTreeNode *parameters)
{
    switch (kind) {
    case 0:
        Settings::ReportDateFrom.Set(EncodeDate(2020, 7, 1), parameters);
        Settings::ReportDateTo.Set(EncodeDate(2021, 6, 30), parameters);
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
    const QString pdf = Household().Home.filePath("out.pdf");
    int pages = 0;
    for (auto _ : state) {
        TDataTreeNode parameters("Report");
        const std::unique_ptr<TQuickRep> report = MakeReport(int(state.range(0)), &parameters);
        report->Prepare();
        pages = report->PageSet()->PageCount();
        if (state.range(1))
            ExportPdf(*report->PageSet(), pdf);
    }
    state.counters["pages"] = pages;
    state.counters["peak MB"] = PeakMegabytes();
}

void BM_BudgetVersusActualBareSql(benchmark::State &state)
{
    Household();
    TPandLReportData data;
    data.SetFinancialYear(Household().YearId);
    data.SetShowActual(true);
    data.SetShowBudget(true);
    data.GetQuery();
    const QByteArray sql = data.SQLText().toUtf8();
    qint64 rows = 0;
    for (auto _ : state) {
        sqlite3 *handle = nullptr;
        sqlite3_open_v2(QFile::encodeName(GetObjectContainer()->DatabasePath()).constData(), &handle,
                        SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr);
        rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
        }
        sqlite3_finalize(statement);
        sqlite3_close(handle);
    }
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK(BM_Report)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);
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
