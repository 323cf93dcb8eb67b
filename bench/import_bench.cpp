// How fast the object importer fills a database: a generated file of 10,000
// items (accounts, people, properties, ownerships) and the initial template,
// each into a fresh database, against a raw-SQLite baseline that inserts the
// same rows into the same tables with one prepared INSERT per table.
#include "database/InitialTemplate.h"
#include "database/ObjectImporter.h"
#include "domain/BusObj.h"
#include "persistence/SqlObjectContainer.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>

namespace {

// Four classes of 2,500 each make the 10,000 items; with the three chart items the file holds
// 10,003, the figure the "items" counter reports.
const int ItemsPerClass = 2500;

QString Item(const QString &className, const QString &properties)
{
    // The two-argument arg substitutes both strings in one pass, so the properties text is not
    // searched again for placeholders.
    return QStringLiteral("<Object><ClassName>%1</ClassName><Properties>%2</Properties></Object>").arg(className, properties);
}

QString Value(const char *key, const QString &value)
{
    // The key names both the opening and the closing tag, so each property is one element whose
    // tag is the property name.
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(key), value);
}

// A small chart, then ItemsPerClass each of accounts, people (with an income
// account), properties and ownerships: the look-ups hit tables that grow.
QString GeneratedFile()
{
    // The chart comes first because later items name it: Income.Wages names Income as its parent,
    // and every account names Income.Wages as its type.
    QString body = Item("TGLBaseAccountType", Value("Name", "Income") + Value("BaseTypeName", "Income"))
        + Item("TGLAccountType", Value("FullName", "Income") + Value("BaseTypeName", "Income") + Value("Name", "Income")
                                     + Value("IsCash", "True"))
        + Item("TGLAccountType", Value("FullName", "Income.Wages") + Value("BaseTypeName", "Income")
                                     + Value("ParentFullName", "Income") + Value("Name", "Wages") + Value("IsCash", "True"));
    // For i = 7 this adds account "Wages 7", person First7 Last7 with "Wages 7" as income account,
    // property "7 Long Street", and an ownership linking that property to First7 Last7 at 50
    // percent.
    for (int i = 0; i < ItemsPerClass; ++i) {
        const QString n = QString::number(i);
        body += Item("TGLAccount", Value("FullName", "Wages " + n) + Value("AccountTypeFullName", "Income.Wages")
                                       + Value("Name", "Wages " + n) + Value("Description", "Wages of person " + n));
        body += Item("TPerson", Value("FirstName", "First" + n) + Value("LastName", "Last" + n) + Value("Title", "Ms")
                                    + Value("IncomeAccountFullName", "Wages " + n));
        body += Item("TRealEstate", Value("Description", n + " Long Street") + Value("PurchaseDate", "1/07/2004"));
        body += Item("TRealEstateOwnership", Value("RealEstateDescription", n + " Long Street")
                                                 + Value("PersonFirstName", "First" + n) + Value("PersonLastName", "Last" + n)
                                                 + Value("OwnedPercent", "50"));
    }
    // The whole file is built in memory as one string, with every item inside a single Import
    // element under Root.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><Root><Import>%1</Import></Root>").arg(body);
}

struct TFixture
{
    QTemporaryDir dir;
    QString generatedPath;
    QString referencePath; // a database the importer filled, for the baseline
    // Stays 0 until the baseline has run; x_raw divides by it, so that ratio only means something
    // when the baseline ran earlier in the same process.
    double rawSeconds = 0;
};

// Made on first use, which is in main before any benchmark, so the temporary folder and its files
// last until the process ends.
TFixture &Fixture()
{
    static TFixture fixture;
    return fixture;
}

QString WriteGeneratedFile()
{
    const QString path = Fixture().dir.filePath("generated.xml");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(GeneratedFile().toUtf8());
    return path;
}

// Removes any earlier file so each import starts on an empty database, and times only the Import
// call, not the open or the close. The container is closed before a failure is reported, and a
// failed import ends the process.
double ImportIntoFreshDatabase(const QString &importPath, const QString &databasePath)
{
    QFile::remove(databasePath);
    GetObjectContainer()->Open(databasePath);
    TObjectImporter importer;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = importer.Import(importPath);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    GetObjectContainer()->Close();
    if (!ok)
        qFatal("import failed: %s", qPrintable(importer.ErrorText()));
    return elapsed.count();
}

// Any error ends the process, printing the statement and SQLite's message.
void Exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
}

// Copies the schema of the reference database into a fresh file and inserts
// its rows again with one prepared statement per table, in one transaction.
double RawInsert(const QString &targetPath)
{
    QFile::remove(targetPath);
    sqlite3 *source = nullptr;
    sqlite3 *target = nullptr;
    sqlite3_open(Fixture().referencePath.toUtf8().constData(), &source);
    sqlite3_open(targetPath.toUtf8().constData(), &target);
    sqlite3_stmt *schema = nullptr;
    // Sorting by type in descending order puts 'table' before 'index', so each index is created
    // after the table it belongs to.
    sqlite3_prepare_v2(source, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%'"
                               " ORDER BY type DESC", -1, &schema, nullptr);
    while (sqlite3_step(schema) == SQLITE_ROW)
        Exec(target, reinterpret_cast<const char *>(sqlite3_column_text(schema, 0)));
    sqlite3_finalize(schema);

    // The clock starts after the schema copy, so only the inserts and the commit are measured.
    const auto start = std::chrono::steady_clock::now();
    Exec(target, "BEGIN");
    // Only these tables are copied; a table the importer fills that is not listed here would be
    // left empty in the copy.
    for (const char *table : {"TGLBaseAccountType", "TGLAccountType", "TGLAccount", "TPerson", "TAddress",
                              "TRealEstate", "TRealEstateOwnership"}) {
        sqlite3_stmt *rows = nullptr;
        sqlite3_prepare_v2(source, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)).toUtf8().constData(), -1, &rows, nullptr);
        const int columns = sqlite3_column_count(rows);
        QString placeholders;
        // One placeholder per column: for three columns this builds "?,?,?".
        for (int c = 0; c < columns; ++c)
            placeholders += c ? ",?" : "?";
        sqlite3_stmt *insert = nullptr;
        // An INSERT without a column list works because the schema was copied verbatim, so the
        // target's columns are in the same order as the source's SELECT *.
        sqlite3_prepare_v2(target, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(QLatin1String(table), placeholders).toUtf8().constData(),
                           -1, &insert, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                sqlite3_bind_value(insert, c + 1, sqlite3_column_value(rows, c));
            if (sqlite3_step(insert) != SQLITE_DONE)
                qFatal("insert into %s: %s", table, sqlite3_errmsg(target));
            // Resetting lets the same prepared insert run again; the next row's bindings replace
            // every parameter.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_finalize(rows);
    }
    Exec(target, "COMMIT");
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    sqlite3_close(source);
    sqlite3_close(target);
    return elapsed.count();
}

void BM_RawSqliteBaseline(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        // With manual time, each iteration reports only the measured inserts, not the file removal
        // or the schema copy.
        const double seconds = RawInsert(Fixture().dir.filePath("raw.db"));
        state.SetIterationTime(seconds);
        total += seconds;
    }
    // The mean seconds per iteration, kept as the divisor for the importer's x_raw ratio.
    Fixture().rawSeconds = total / double(state.iterations());
}

void BM_ImportGenerated10000(benchmark::State &state)
{
    double total = 0;
    for (auto _ : state) {
        const double seconds = ImportIntoFreshDatabase(Fixture().generatedPath, Fixture().dir.filePath("bench.add"));
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["items"] = 4 * ItemsPerClass + 3;
    // For example, 0.9 s per import against a 0.06 s baseline gives 15.
    state.counters["x_raw"] = total / double(state.iterations()) / Fixture().rawSeconds;
}

void BM_ImportTemplate(benchmark::State &state)
{
    for (auto _ : state)
        state.SetIterationTime(ImportIntoFreshDatabase(InitialTemplatePath(), Fixture().dir.filePath("template.add")));
}

} // namespace

// Benchmarks run in the order they are registered, so the baseline sets rawSeconds before the
// generated import reads it.
BENCHMARK(BM_RawSqliteBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportGenerated10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportTemplate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    // The home folder is set before anything reads it, and the business classes are registered
    // before the first import.
    qputenv("QUENBY_TALLOWBY_HOME", Fixture().dir.path().toUtf8());
    RegisterBusinessClasses();
    Fixture().generatedPath = WriteGeneratedFile();
    Fixture().referencePath = Fixture().dir.filePath("reference.add");
    // Filled once and untimed; this database is the source the baseline copies its schema and rows
    // from.
    ImportIntoFreshDatabase(Fixture().generatedPath, Fixture().referencePath);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeObjectContainer();
    return 0;
}
