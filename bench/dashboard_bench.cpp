// What filling the home view costs on the sample household with 1,000,000
// actual transactions (QUENBY_BENCH_TRANSACTIONS for another size) over ten
// financial years: the figures of one year for all owners and for the first
// owner, and the whole refresh of the view (choices, figures, charts; not
// painted); against the statements that read transactions (the
// budget-versus-actual walk's, the budget report's sums and accounts, the
// property sums and the cash months) run bare through the SQLite C API,
// which runs first: the others print their ratio to it ("x bare SQL").
#include "BareSql.h"
#include "BenchHousehold.h"

#include "dashboard/HomeView.h"
#include "reportdata/DashboardData.h"
#include "reportdata/PandLReportData.h"
#include "reportdata/ReportStatements.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

// The bare statements' wall time per iteration, once measured.
double BareSeconds = 0;

// Runs the body for every iteration and gives the wall time per iteration.
template <class Body> double Timed(benchmark::State &state, Body body)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return state.iterations() ? elapsed.count() / double(state.iterations()) : 0;
}

void ReportRatio(benchmark::State &state, double seconds)
{
    if (BareSeconds > 0)
        state.counters["x bare SQL"] = seconds / BareSeconds;
}

TBenchHousehold &Household()
{
    static TBenchHousehold household(qEnvironmentVariableIsSet("QUENBY_BENCH_TRANSACTIONS")
                                         ? qEnvironmentVariableIntValue("QUENBY_BENCH_TRANSACTIONS")
                                         : 1000000);
    return household;
}

// The year's last day: the whole year is so far.
TDateTime YearEnd()
{
    TDashboardData data;
    data.Load(Household().YearId, 0, Today());
    return std::floor(data.Year().End);
}

void BM_HomeFigures(benchmark::State &state)
{
    const int personId = state.range(0) ? Household().OwnerId : 0;
    const TDateTime day = YearEnd();
    size_t properties = 0;
    ReportRatio(state, Timed(state, [&] {
                    TDashboardData data;
                    data.Load(Household().YearId, personId, day);
                    properties = data.Properties().size();
                }));
    state.counters["properties"] = double(properties);
}

void BM_HomeViewRefresh(benchmark::State &state)
{
    Household();
    THomeView view;
    view.Refresh();
    // The benchmark's year rather than the latest one.
    auto *years = view.findChild<QComboBox *>(QStringLiteral("cboYear"));
    years->setCurrentIndex(years->findData(Household().YearId));
    ReportRatio(state, Timed(state, [&view] { view.Refresh(); }));
}

void BM_HomeBareSql(benchmark::State &state)
{
    Household();
    TDashboardData data;
    data.Load(Household().YearId, 0, YearEnd());
    const TDateTime from = data.Year().Start;
    const TDateTime to = data.Year().End;
    TPandLReportData months;
    months.SetFinancialYear(Household().YearId);
    months.SetShowActual(true);
    months.SetShowBudget(true);
    months.GetQuery();
    TPeriodList cashMonths;
    cashMonths.SetStartDate(data.Cash().front().Start);
    QVariantList cashValues;
    const QString cash = CashInOutSql(cashMonths, cashValues);
    const std::vector<QString> statements{cash, months.SQLText(), BudgetAccountsSql(from, to),
                                          PropertyAmountsSql(from, to)};
    qint64 rows = 0;
    BareSeconds = Timed(state, [&] { rows = RunBare(statements, {cashValues}); });
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK(BM_HomeBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeFigures)->ArgName("person")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeViewRefresh)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the view's widgets
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
