// How fast the bank statement import is with a generated statement of
// 100,000 lines on a sample household of 100,000 actual transactions (plus
// its budgets) and a rule for most payees:
// - reading and matching: the file decoded, split and mapped, then matched
//   against the rules, the accounts last used and the stored transactions
//   for duplicates; against the bare parse (libcsv splitting the text);
// - storing: every line as a transaction with its batch row, in one database
//   transaction; against bare prepared INSERTs of the same rows into
//   TFinTrans in one transaction.
// Each stored run is undone (untimed) so every iteration starts alike.
#include "BareInsert.h"
#include "BenchStatement.h"

#include "bankimport/StatementFile.h"
#include "database/DBManager.h"
#include "persistence/SqlObjectContainer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int Transactions = 100000;
const int StatementLines = 100000;
QString StatementPath;

TImportLines ReadAndMatch()
{
    const TStatementFile file = OpenStatementFile(StatementPath);
    TImportLines lines = ReadImportLines(file, file.Layout);
    TImportMatcher().Match(lines);
    return lines;
}

void BM_BareParse(benchmark::State &state)
{
    QFile file(StatementPath);
    file.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(file.readAll());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCsvTable(text, ',').Rows.size());
    state.counters["lines"] = StatementLines;
}

void BM_ReadAndMatch(benchmark::State &state)
{
    int suggested = 0;
    for (auto _ : state) {
        const TImportLines lines = ReadAndMatch();
        suggested = int(std::count_if(lines.begin(), lines.end(), [](const TImportLine &l) { return l.AccountId > 0; }));
    }
    state.counters["lines"] = StatementLines;
    state.counters["suggested"] = suggested;
}

void BM_Store(benchmark::State &state)
{
    TImportLines lines = ReadAndMatch();
    const int fallback = BankImport::OfferedAccounts().first().AccountId;
    for (TImportLine &line : lines) {
        line.AccountId = line.AccountId > 0 ? line.AccountId : fallback;
        line.Ticked = true;
    }
    int stored = 0;
    for (auto _ : state) {
        stored = BankImport::StoreLines(lines, StatementPath, nullptr);
        state.PauseTiming();
        BankImport::UndoLastImport();
        state.ResumeTiming();
    }
    state.counters["rows"] = stored;
}

void BM_BareInserts(benchmark::State &state)
{
    TSqliteDatabase *database = GetObjectContainer()->Database();
    const int account = GroceriesAccountId();
    const std::unique_ptr<TSqliteStatement> insert = PrepareBareTransactionInsert();
    const auto last = database->Prepare(QStringLiteral("SELECT max(ObjectId) FROM TFinTrans"));
    last->Step();
    const qint64 before = last->Value(0).toLongLong();
    // The statement's own rows, so that the indexes see the same keys.
    const TImportLines lines = ReadAndMatch();
    for (auto _ : state) {
        database->Begin();
        for (const TImportLine &line : lines) {
            insert->Bind(1, line.Line.Amount);
            insert->Bind(2, line.Line.Date);
            insert->Bind(3, line.Line.Description);
            insert->BindInteger(4, line.AccountId > 0 ? line.AccountId : account);
            insert->Step();
            insert->Reset();
        }
        database->Commit();
        state.PauseTiming();
        database->Execute(QStringLiteral("DELETE FROM TFinTrans WHERE ObjectId > %1").arg(before));
        state.ResumeTiming();
    }
    state.counters["rows"] = StatementLines;
}

} // namespace

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Store)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("QUENBY_TALLOWBY_HOME", QFile::encodeName(home.path()));
    QCoreApplication app(argc, argv);
    StatementPath = PrepareStatementHousehold(home.path(), Transactions, StatementLines);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeDBManager();
    return 0;
}
