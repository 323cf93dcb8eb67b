// What the object store costs over SQLite itself: saving N new transactions
// through the container inside one transaction against a raw prepared INSERT
// of the same rows into the same table (same indexes), and loading N
// transactions by identity against raw prepared SELECTs. Each transaction
// refers to one stored account, so a store Load also loads that account;
// the raw load reads the account row as well. Loads run once as the program
// runs them (each statement on its own, taking the file's lock) and once
// inside one read transaction, which leaves the engine's bare cost.
#include "domain/BusObj.h"
#include "persistence/SqlObjectContainer.h"
#include "persistence/SqlStatements.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

// The values of one row, built by RowAt for both the store save and the raw INSERT, so that the
// two paths write identical data.
struct TRow
{
    QString Description;
    double Amount;
    double DateTime;
    bool IsBudget;
};

// The row depends only on its index. For example, index 400 gives "Transaction 400", amount
// 410.25, DateTime 38353 + 35 = 38388 and IsBudget true. DateTime cycles through 365 consecutive
// values, and every second row is a budget row.
TRow RowAt(int index)
{
    return {QStringLiteral("Transaction %1").arg(index), 10.25 + index, 38353.0 + index % 365, index % 2 == 0};
}

// A new database with the account (identity 1) that every row refers to.
struct TBenchDatabase
{
    // Each TBenchDatabase gets its own temporary folder, and QTemporaryDir removes it with the
    // struct, so every instance starts from a new file.
    QTemporaryDir Folder;
    TSqlObjectContainer Container;
    TGLAccount Account;

    // The classes are registered before the container opens the file. The account is saved first,
    // so each transaction built later can refer to a stored object.
    TBenchDatabase()
    {
        RegisterBusinessClasses();
        Container.Open(Folder.filePath(QStringLiteral("Data.add")));
        Account.SetName(QStringLiteral("Rent"));
        Container.Save(&Account);
    }

    // All N objects are built before the guard opens. The saves then run inside one transaction
    // with one commit. The unique_ptrs keep every object alive until after Commit.
    void SaveThroughStore(int count)
    {
        std::vector<std::unique_ptr<TFinTrans>> objects;
        for (int i = 0; i < count; ++i) {
            const TRow row = RowAt(i);
            auto trans = std::make_unique<TFinTrans>();
            trans->SetDescription(row.Description);
            trans->SetAmount(row.Amount);
            trans->SetDateTime(row.DateTime);
            trans->SetIsBudget(row.IsBudget);
            trans->SetGLAccount(&Account);
            objects.push_back(std::move(trans));
        }
        TTransactionGuard transaction(&Container);
        for (auto &trans : objects)
            Container.Save(trans.get());
        transaction.Commit();
    }

    // The raw path still uses the store's own CREATE statements, so the table, its columns and its
    // indexes match what the store writes to.
    void SaveRaw(int count)
    {
        // The same table the store creates, indexes included.
        TSqliteDatabase *database = Container.Database();
        TFinTrans prototype;
        for (const QString &statement : CreateTableStatements(prototype.metaObject()))
            database->Execute(statement);
        sqlite3 *handle = nullptr;
        // The path comes through the container's database object, so the raw handle is opened
        // before Close and not after it.
        sqlite3_open_v2(QFile::encodeName(database->Path()).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        Container.Close(); // one writer at a time
        // BEGIN IMMEDIATE takes the write lock before the first insert, and every row is committed
        // together at the COMMIT below.
        sqlite3_exec(handle, "PRAGMA synchronous=FULL; BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(handle,
                           "INSERT INTO TFinTrans (Active,Amount,DateTime,Description,GLAccount_Class_ID,"
                           "GLAccount_Class,IsBudget,Name,Tag) VALUES (1,?,?,?,?,?,?,'',0)",
                           -1, &insert, nullptr);
        for (int i = 0; i < count; ++i) {
            const TRow row = RowAt(i);
            const QByteArray description = row.Description.toUtf8();
            sqlite3_bind_double(insert, 1, row.Amount);
            sqlite3_bind_double(insert, 2, row.DateTime);
            // SQLITE_TRANSIENT makes SQLite copy the text, because the description's buffer is
            // destroyed at the end of each loop pass.
            sqlite3_bind_text(insert, 3, description.constData(), int(description.size()), SQLITE_TRANSIENT);
            // Parameter 4 is the stored account's identity and parameter 5 its class name. Active,
            // Name and Tag are fixed literals in the statement.
            sqlite3_bind_int(insert, 4, 1);
            sqlite3_bind_text(insert, 5, "TGLAccount", -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 6, row.IsBudget);
            sqlite3_step(insert);
            // The reset lets the same prepared statement run for the next row. Every parameter is
            // bound again on each pass.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
    }
};

// Building the database (new file, account save) and destroying it (folder removal) are paused, so
// only the N saves are timed. Items processed is iterations × N, so the reported rate is per
// transaction.
void BM_SaveStore(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<TBenchDatabase>();
        state.ResumeTiming();
        database->SaveThroughStore(int(state.range(0)));
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Same shape as BM_SaveStore, but the timed part also includes running the CREATE statements,
// opening the raw connection and closing the container.
void BM_SaveRaw(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto database = std::make_unique<TBenchDatabase>();
        state.ResumeTiming();
        database->SaveRaw(int(state.range(0)));
        state.PauseTiming();
        database.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One database of stored rows, shared by both load benchmarks.
TBenchDatabase &LoadedDatabase(int count)
{
    static std::unique_ptr<TBenchDatabase> database;
    static int rows = 0;
    if (!database || rows != count) {
        database = std::make_unique<TBenchDatabase>();
        database->SaveThroughStore(count);
        rows = count;
    }
    return *database;
}

// One TFinTrans is reused: setting its identity and calling Load reads that row and, through it,
// the account. With range(1) non-zero, every load of every iteration runs inside a single
// BEGIN/COMMIT.
void BM_LoadStore(benchmark::State &state)
{
    const int count = int(state.range(0));
    TBenchDatabase &database = LoadedDatabase(count);
    const bool inTransaction = state.range(1) != 0;
    TFinTrans trans;
    if (inTransaction)
        database.Container.ExecSQL("BEGIN");
    for (auto _ : state) {
        for (int id = 1; id <= count; ++id) {
            trans.SetObjectId(id);
            database.Container.Load(&trans);
            benchmark::DoNotOptimize(trans.Amount());
        }
    }
    if (inTransaction)
        database.Container.ExecSQL("COMMIT");
    state.SetItemsProcessed(state.iterations() * count);
}

// The account columns the raw load copies out, standing in for the account that a store Load of
// the transaction also loads.
struct TRawAccount
{
    int Active;
    QString Description, FullName, Name;
    int Tag;
};

struct TRawTrans
{
    int Active;
    double Amount, DateTime;
    QString Description, GLAccountClass, Name;
    int GLAccountId, IsBudget, RealEstateId, Tag;
    QString RealEstateClass;
};

// The column's UTF-8 text is converted using its byte length.
QString Text(sqlite3_stmt *statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

// A second connection to the cached file. Both statements are prepared once, outside the timing
// loop. Resetting each statement after its step ends that statement's read, so without BEGIN every
// SELECT runs as its own implicit transaction.
void BM_LoadRaw(benchmark::State &state)
{
    const int count = int(state.range(0));
    TBenchDatabase &database = LoadedDatabase(count);
    sqlite3 *handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(database.Container.DatabasePath()).constData(), &handle, SQLITE_OPEN_READWRITE,
                    nullptr);
    sqlite3_stmt *selectTrans = nullptr;
    sqlite3_stmt *selectAccount = nullptr;
    sqlite3_prepare_v2(handle, "SELECT * FROM TFinTrans WHERE ObjectId = ?", -1, &selectTrans, nullptr);
    sqlite3_prepare_v2(handle, "SELECT * FROM TGLAccount WHERE ObjectId = ?", -1, &selectAccount, nullptr);
    TRawTrans trans;
    TRawAccount account;
    const bool inTransaction = state.range(1) != 0;
    if (inTransaction)
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        for (int id = 1; id <= count; ++id) {
            sqlite3_bind_int(selectTrans, 1, id);
            // Column 0 is not read. Positions 1 to 11 fill TRawTrans in its field order.
            if (sqlite3_step(selectTrans) == SQLITE_ROW) {
                trans.Active = sqlite3_column_int(selectTrans, 1);
                trans.Amount = sqlite3_column_double(selectTrans, 2);
                trans.DateTime = sqlite3_column_double(selectTrans, 3);
                trans.Description = Text(selectTrans, 4);
                trans.GLAccountId = sqlite3_column_int(selectTrans, 5);
                trans.GLAccountClass = Text(selectTrans, 6);
                trans.IsBudget = sqlite3_column_int(selectTrans, 7);
                trans.Name = Text(selectTrans, 8);
                trans.RealEstateId = sqlite3_column_int(selectTrans, 9);
                trans.RealEstateClass = Text(selectTrans, 10);
                trans.Tag = sqlite3_column_int(selectTrans, 11);
            }
            sqlite3_reset(selectTrans);
            // The account is looked up by the identity just read from the transaction row, as a
            // store Load follows the reference.
            sqlite3_bind_int(selectAccount, 1, trans.GLAccountId);
            if (sqlite3_step(selectAccount) == SQLITE_ROW) {
                account.Active = sqlite3_column_int(selectAccount, 3);
                account.Description = Text(selectAccount, 4);
                account.FullName = Text(selectAccount, 5);
                account.Name = Text(selectAccount, 6);
                account.Tag = sqlite3_column_int(selectAccount, 9);
            }
            sqlite3_reset(selectAccount);
            benchmark::DoNotOptimize(trans.Amount);
            benchmark::DoNotOptimize(account.Name);
        }
    }
    if (inTransaction)
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(selectTrans);
    sqlite3_finalize(selectAccount);
    sqlite3_close(handle);
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

// Each save benchmark runs once with 10,000 rows, reported in milliseconds.
BENCHMARK(BM_SaveStore)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRaw)->Arg(10000)->Unit(benchmark::kMillisecond);
// ArgsProduct gives two runs for each load benchmark: n=10000 with inTransaction 0, and with
// inTransaction 1.
BENCHMARK(BM_LoadStore)->ArgsProduct({{10000}, {0, 1}})->ArgNames({"n", "inTransaction"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRaw)->ArgsProduct({{10000}, {0, 1}})->ArgNames({"n", "inTransaction"})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
