// How fast the transaction windows are on a sample household of 100,000
// actual transactions over ten years (plus its budgets;
// QUENBY_BENCH_TRANSACTIONS for another size): the list window filling one
// month and one financial year (query, rows, texts and totals, as the
// window does it) against the bare list query; the find bar's text over one
// financial year and over all years, against the same filtered query bare;
// and the periodic window storing 520 weekly transactions against 520
// prepared INSERTs of the same rows in one transaction.
#include "BareInsert.h"
#include "WeeklyRun.h"
#include "SampleHousehold.h"
#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/Settings.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/ScreenForms.h"
#include "screens/frmFinTransList.h"
#include "screens/frmFinTransMultiEdit.h"
#include "shell/DateEdit.h"
#include "shell/FormFactory.h"
#include "shell/RowModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

int Transactions()
{
    const int count = qEnvironmentVariableIntValue("QUENBY_BENCH_TRANSACTIONS");
    return count > 0 ? count : 100000;
}

struct TRange
{
    TDateTime From;
    TDateTime To;
};
const TRange Month{EncodeDate(2020, 3, 1), EncodeDate(2020, 3, 31)};
const TRange Year{EncodeDate(2019, 7, 1), EncodeDate(2020, 6, 30)};
const TRange AllYears{EncodeDate(2015, 7, 1), EncodeDate(2025, 6, 30)};
// A shop among the groceries: a few per cent of the transactions.
const QString FindText = QStringLiteral("coles");

int ListedRows(const TfmFinTransList &window)
{
    int rows = 0;
    for (const char *name : {"ListIncome", "ListExpense"})
        rows += window.findChild<QTreeView *>(name)->model()->rowCount();
    return rows;
}

void FillListWindow(benchmark::State &state, const TRange &range)
{
    Settings::FinTransListDateFrom.Set(range.From);
    Settings::FinTransListDateTo.Set(range.To);
    TfmFinTransList window;
    for (auto _ : state)
        window.FillList();
    state.counters["rows"] = ListedRows(window);
}

// The list's fill with the find bar's text over a range, once the window
// knows how many transactions the range holds (as after the window showed
// the range unfiltered, or after the first fill with the text).
void FilterListWindow(benchmark::State &state, const TRange &range)
{
    Settings::FinTransListDateFrom.Set(Month.From);
    Settings::FinTransListDateTo.Set(Month.To);
    TfmFinTransList window;
    window.findChild<QLineEdit *>(QStringLiteral("edtFind"))->setText(FindText);
    window.findChild<TDateEdit *>(QStringLiteral("deFrom"))->SetValue(range.From);
    window.findChild<TDateEdit *>(QStringLiteral("deTo"))->SetValue(range.To);
    window.FillList();
    for (auto _ : state)
        window.FillList();
    state.counters["rows"] = ListedRows(window);
}

void ListQuery(benchmark::State &state, const TRange &range, const QString &text = QString())
{
    TTransactionFilter filter;
    filter.From = range.From;
    filter.To = range.To;
    filter.Text = text;
    const TBoundSql query = TransactionListQuery(filter, true, true);
    int rows = 0;
    for (auto _ : state) {
        const std::unique_ptr<TSqliteStatement> result = PrepareBound(GetObjectContainer()->Database(), query);
        for (rows = 0; result->Step(); ++rows)
            for (int column = 0; column < result->ColumnCount(); ++column)
                benchmark::DoNotOptimize(result->Value(column));
    }
    state.counters["rows"] = rows;
}

void BM_ListWindowMonth(benchmark::State &state) { FillListWindow(state, Month); }
void BM_ListQueryMonth(benchmark::State &state) { ListQuery(state, Month); }
void BM_ListWindowYear(benchmark::State &state) { FillListWindow(state, Year); }
void BM_ListQueryYear(benchmark::State &state) { ListQuery(state, Year); }
void BM_FilterWindowYear(benchmark::State &state) { FilterListWindow(state, Year); }
void BM_FilterQueryYear(benchmark::State &state) { ListQuery(state, Year, FindText); }
void BM_FilterWindowAllYears(benchmark::State &state) { FilterListWindow(state, AllYears); }
void BM_FilterQueryAllYears(benchmark::State &state) { ListQuery(state, AllYears, FindText); }

void BM_PeriodicWindowStores520(benchmark::State &state)
{
    TfmFinTransMultiEdit *window = OpenWeeklyRun();
    for (auto _ : state)
        window->SaveObject();
    state.counters["rows"] = WeeklyRunLength;
    window->close();
}

void BM_Insert520(benchmark::State &state)
{
    TSqliteDatabase *database = GetObjectContainer()->Database();
    const int account = GroceriesAccountId();
    const std::unique_ptr<TSqliteStatement> insert = PrepareBareTransactionInsert();
    for (auto _ : state) {
        database->Begin();
        TDateTime date = EncodeDate(2015, 7, 1);
        for (int i = 0; i < WeeklyRunLength; ++i, date += 7) {
            insert->Bind(1, 100.0);
            insert->Bind(2, date);
            insert->Bind(3, QStringLiteral("Weekly shop"));
            insert->BindInteger(4, account);
            insert->Step();
            insert->Reset();
        }
        database->Commit();
    }
    state.counters["rows"] = WeeklyRunLength;
}

} // namespace

BENCHMARK(BM_ListWindowMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListQueryMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWindowYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListQueryYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterWindowYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterQueryYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterWindowAllYears)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterQueryAllYears)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeriodicWindowStores520)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert520)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUENBY_TALLOWBY_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    RegisterBusinessClasses();
    RegisterScreenForms();
    QDir().mkpath(GetDBManager()->DataDirectory());
    TSampleHouseholdOptions household;
    household.Transactions = Transactions();
    CreateSampleHousehold(household);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeDBManager();
    return 0;
}
