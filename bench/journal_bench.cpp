// What the undo history costs, on a sample household of 100,000 actual
// transactions (plus its budgets): the periodic window storing 520 weekly
// transactions, and the bank statement import storing 100,000 lines, each
// with the history recording (argument 1) and without it (0, the engine's
// row hook taken off: the store as it was before the history). Also the
// undo of the 100,000-line import. Every stored run is taken away again
// (untimed) so every iteration starts alike.
#include "BenchStatement.h"
#include "WeeklyRun.h"

#include "persistence/SqlObjectContainer.h"
#include "screens/ScreenForms.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>

namespace {

const int Transactions = 100000;
const int StatementLines = 100000;
QString StatementPath;

TJournal *Journal()
{
    return GetObjectContainer()->Journal();
}

void Record(bool on)
{
    if (on)
        Journal()->Attach();
    else
        sqlite3_preupdate_hook(GetObjectContainer()->Database()->Handle(), nullptr, nullptr);
}

qint64 LastTransactionId()
{
    const auto last = GetObjectContainer()->Database()->Prepare(QStringLiteral("SELECT max(ObjectId) FROM TFinTrans"));
    last->Step();
    return last->Value(0).toLongLong();
}

// Takes away the transactions after the identity, the import's own rows
// and the history, outside any step.
void TakeAway(qint64 lastKept)
{
    TSqliteDatabase *database = GetObjectContainer()->Database();
    database->Execute(QStringLiteral("DELETE FROM TFinTrans WHERE ObjectId > ?"), {lastKept});
    if (GetObjectContainer()->TableExists(QStringLiteral("BankImportLine")))
        database->Execute(QStringLiteral("DELETE FROM BankImportLine; DELETE FROM BankImportBatch"));
    Journal()->Clear();
}

void BM_PeriodicRun520(benchmark::State &state)
{
    Record(state.range(0) == 1);
    TfmFinTransMultiEdit *window = OpenWeeklyRun();
    const qint64 lastKept = LastTransactionId();
    for (auto _ : state) {
        window->SaveObject();
        state.PauseTiming();
        TakeAway(lastKept);
        state.ResumeTiming();
    }
    state.counters["rows"] = WeeklyRunLength;
    window->close();
    Record(true);
}

void BM_StatementImport100000(benchmark::State &state)
{
    Record(state.range(0) == 1);
    const TImportLines lines = SampleStatementLines(StatementPath);
    const qint64 lastKept = LastTransactionId();
    int stored = 0;
    for (auto _ : state) {
        stored = BankImport::StoreLines(lines, StatementPath, nullptr);
        state.PauseTiming();
        TakeAway(lastKept);
        state.ResumeTiming();
    }
    state.counters["rows"] = stored;
    Record(true);
}

void BM_UndoStatementImport100000(benchmark::State &state)
{
    const TImportLines lines = SampleStatementLines(StatementPath);
    const qint64 lastKept = LastTransactionId();
    for (auto _ : state) {
        state.PauseTiming();
        BankImport::StoreLines(lines, StatementPath, nullptr);
        state.ResumeTiming();
        Journal()->Undo();
        state.PauseTiming();
        TakeAway(lastKept);
        state.ResumeTiming();
    }
    state.counters["rows"] = StatementLines;
}

} // namespace

BENCHMARK(BM_PeriodicRun520)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementImport100000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoStatementImport100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("QUENBY_TALLOWBY_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    RegisterScreenForms();
    StatementPath = PrepareStatementHousehold(home.path(), Transactions, StatementLines);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeDBManager();
    return 0;
}
