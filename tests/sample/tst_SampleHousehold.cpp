// The sample household: a generated database of 2,000 actual transactions
// read back table by table (people, properties and shares, years, rates,
// budget and actual transactions), the same seed giving the same household,
// and the quenby-sample program's arguments.
#include "SampleHousehold.h"

#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/Configuration.h"
#include "foundation/DataTree.h"
#include "foundation/Errors.h"
#include "foundation/ProgramFolder.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "support/DatabaseFixtures.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

// Number of actual (non-budget) transactions asked for; the per-year check expects a tenth of it,
// 200, in each of the ten years.
const int Transactions = 2000;
// Fixed seed, so runs repeat; theSeedAloneDecidesTheTransactions compares it with this seed plus
// one.
const quint32 Seed = 7;

// Counts rows of from, which may hold aliases and several tables joined in where; the default
// condition "1 = 1" counts every row, and an empty result reads as 0.
int Count(const QString &from, const QString &where = "1 = 1")
{
    return Rows(QString("SELECT COUNT(*) FROM %1 WHERE %2").arg(from, where)).value(0).toInt();
}

// Every transaction field except its id, one row per line in ObjectId order, so two databases give
// the same string only if they made the same rows in the same order.
QString TransactionRows()
{
    return Rows("SELECT Amount, DateTime, Description, GLAccount_Class_ID, IsBudget, RealEstate_Class_ID"
                " FROM TFinTrans ORDER BY ObjectId").join('\n');
}

// Each rate row of the named year as type name, lower bound and percent (Rows joins fields with
// '|'), sorted so that two years compare equal exactly when their brackets match.
QString Brackets(const QString &year)
{
    return Rows(QString("SELECT TT.Name, TR.FromValue, TR.TaxPercent FROM TTaxRate TR, TTaxType TT, TFinancialYear FY"
                        " WHERE TR.TaxType_Class_ID = TT.ObjectId AND TR.FinancialYear_Class_ID = FY.ObjectId"
                        " AND FY.Name = '%1' ORDER BY TT.Name, TR.FromValue").arg(year)).join('\n');
}

// Reads a setting from the config file another process wrote under home, into a node of its own,
// because GetConfig() holds this test's settings.
QString ConfigValueIn(const QString &home, const QString &path)
{
    TDataTreeNode config("Config");
    config.LoadFromFile(home + "/QuenbyTallowby_Config.xml");
    return config.NodeByPath(path)->AsString();
}

} // namespace

class TestSampleHousehold : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void peopleEachHaveAWagesAccount();
    void everyPropertyIsOwnedInSharesOf100();
    void financialYearsFollowEachOther();
    void everyYearHasTheNearestShippedRates();
    void transactionsSpreadEvenlyOverTheTenYears();
    void transactionsUseOnlyLeafIncomeAndExpenseAccounts();
    void amountsAreWholeCentsAndDatesWholeDays();
    void theSeedAloneDecidesTheTransactions();
    void aFailureLeavesTheNewDatabaseEmpty();

    void programRefusesBadArguments_data();
    void programRefusesBadArguments();
    void programMakesTheCurrentDatabase();
    void programKeepsItsFilesPrivate();

private:
    QTemporaryDir m_home;
    // Folder of the first database, "DB1"; the tests that create more databases open it again at
    // their end.
    QString m_folder;
};

// Builds the one household that every check up to theSeedAloneDecidesTheTransactions reads: 2,000
// actuals from seed 7, named so that the name can be read back from the database info.
void TestSampleHousehold::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Passes the temporary folder as --home, the way a command line would, so the database and the
    // settings are made under it and not under the user's real home.
    InitProgramFolder({"test", "--home", m_home.path()});
    RegisterBusinessClasses();
    TSampleHouseholdOptions options;
    options.Name = "Test Household";
    options.Transactions = Transactions;
    options.Seed = Seed;
    QList<int> percents;
    // Records every progress report, so the order can be checked once creation ends.
    options.OnProgress = [&percents](int percent) { percents << percent; };
    m_folder = CreateSampleHousehold(options);

    QCOMPARE(m_folder, QString("DB1"));
    QCOMPARE(GetConfig()->NodeByPath("Database.CurrentDatabase")->AsString(), m_folder);
    QCOMPARE(GetDBManager()->DBInfo()->NodeByPath("DatabaseName")->AsString(), QString("Test Household"));
    // Each percentage once, rising to 100.
    QCOMPARE(percents.last(), 100);
    // adjacent_find with greater_equal stops at the first pair whose first value is not below the
    // second. Reaching the end therefore means the values strictly rise. For example, 10, 20, 20
    // would stop at the repeated 20.
    QVERIFY(std::adjacent_find(percents.begin(), percents.end(), std::greater_equal<int>()) == percents.end());
}

void TestSampleHousehold::cleanupTestCase()
{
    FreeDBManager();
    FreeObjectContainer();
    FreeConfig();
}

void TestSampleHousehold::peopleEachHaveAWagesAccount()
{
    QCOMPARE(Count("TPerson"), 2);
    QCOMPARE(Count("TPerson P", "EXISTS (SELECT 1 FROM TGLAccount A, TGLAccountType T"
                                   " WHERE A.ObjectId = P.IncomeAccount_Class_ID AND T.ObjectId = A.AccountType_Class_ID"
                                   " AND T.FullName = 'Income.Personal(Gross)')"),
             2);
    // Pairs each two people once, with the lower id first, and never a person with itself. Any
    // pair with the same income account would count here.
    QCOMPARE(Count("TPerson P1, TPerson P2", "P1.ObjectId < P2.ObjectId"
                                                " AND P1.IncomeAccount_Class_ID = P2.IncomeAccount_Class_ID"),
             0);
}

void TestSampleHousehold::everyPropertyIsOwnedInSharesOf100()
{
    QCOMPARE(Count("TRealEstate"), 4);
    // The LEFT JOIN with the IS NULL test also catches a property with no ownership rows, whose
    // sum is NULL and so never "<> 100".
    QCOMPARE(Rows("SELECT RE.ObjectId, SUM(O.OwnedPercent) FROM TRealEstate RE LEFT JOIN TRealEstateOwnership O"
                  " ON O.RealEstate_Class_ID = RE.ObjectId GROUP BY RE.ObjectId HAVING SUM(O.OwnedPercent) <> 100"
                  " OR SUM(O.OwnedPercent) IS NULL"),
             QStringList());
    // Shared and sole ownership both occur, and each earner owns something.
    QCOMPARE(Count("TRealEstateOwnership", "OwnedPercent < 100"), 4);
    QCOMPARE(Rows("SELECT COUNT(DISTINCT Owner_Class_ID) FROM TRealEstateOwnership"), QStringList("2"));
    // One filled-in address for each of the four properties.
    QCOMPARE(Count("TAddress", "Street <> '' AND Place <> '' AND PostCode <> ''"), 4);
}

void TestSampleHousehold::financialYearsFollowEachOther()
{
    // Ordered by start date, so row i belongs to the year beginning in 2015 + i.
    const QStringList years = Rows("SELECT Name, DateStart, DateEnd, Periods FROM TFinancialYear ORDER BY DateStart");
    QCOMPARE(years.size(), 10);
    for (int i = 0; i < years.size(); ++i) {
        const int start = 2015 + i;
        const QStringList fields = years[i].split('|');
        QCOMPARE(fields[0], QString("%1 - %2").arg(start).arg(start + 1));
        // Dates are stored as numbers. For i = 0 the year is "2015 - 2016" and runs from
        // EncodeDate(2015, 7, 1) to EncodeDate(2016, 6, 30) in 12 periods.
        QCOMPARE(fields[1].toDouble(), EncodeDate(start, 7, 1));
        QCOMPARE(fields[2].toDouble(), EncodeDate(start + 1, 6, 30));
        QCOMPARE(fields[3], QString("12"));
    }
}

void TestSampleHousehold::everyYearHasTheNearestShippedRates()
{
    // 2022 - 2023 serves as the reference: four income tax brackets and two Medicare Levy rows.
    // Every earlier year must match it exactly, while 2023 and 2024 carry rates of their own.
    const QString shipped2022 = Brackets("2022 - 2023");
    QCOMPARE(shipped2022.count("Income Tax"), 4);
    QCOMPARE(shipped2022.count("Medicare Levy"), 2);
    for (int start = 2015; start < 2022; ++start)
        QCOMPARE(Brackets(QString("%1 - %2").arg(start).arg(start + 1)), shipped2022);
    QVERIFY(Brackets("2023 - 2024").contains("Medicare Levy|26000|"));
    QVERIFY(Brackets("2024 - 2025").contains("Income Tax|135000|0.37"));
}

void TestSampleHousehold::transactionsSpreadEvenlyOverTheTenYears()
{
    QCOMPARE(Count("TFinTrans", "IsBudget = 0"), Transactions);
    // Anything before 1 July 2015 or after 30 June 2025 lies outside the ten years.
    const QString outside = QString("DateTime < %1 OR DateTime > %2").arg(EncodeDate(2015, 7, 1)).arg(EncodeDate(2025, 6, 30));
    QCOMPARE(Count("TFinTrans", outside), 0);
    // Each row reads "start AND end", so appended to "DateTime BETWEEN " it forms an inclusive
    // range for that year.
    for (const QString &year : Rows("SELECT DateStart || ' AND ' || DateEnd FROM TFinancialYear")) {
        const QString within = "DateTime BETWEEN " + year;
        const int actuals = Count("TFinTrans", within + " AND IsBudget = 0");
        // 2000 / 10 = 200, and 198 to 202 passes.
        QVERIFY2(qAbs(actuals - Transactions / 10) <= 2, qPrintable(QString("%1 in %2").arg(actuals).arg(year)));
        QVERIFY(Count("TFinTrans", within + " AND IsBudget = 1") > 100);
    }
    // Budget and actual rows of every property, and household rows without one.
    QCOMPARE(Rows("SELECT COUNT(DISTINCT RealEstate_Class_ID) FROM TFinTrans WHERE IsBudget = 1 AND RealEstate_Class_ID > 0"),
             QStringList("4"));
    QCOMPARE(Rows("SELECT COUNT(DISTINCT RealEstate_Class_ID) FROM TFinTrans WHERE IsBudget = 0 AND RealEstate_Class_ID > 0"),
             QStringList("4"));
    // Household rows are those with a NULL or 0 property.
    QVERIFY(Count("TFinTrans", "IsBudget = 0 AND (RealEstate_Class_ID IS NULL OR RealEstate_Class_ID = 0)") > 0);
}

void TestSampleHousehold::transactionsUseOnlyLeafIncomeAndExpenseAccounts()
{
    // No transaction is posted to an account that is the parent of another account.
    QCOMPARE(Count("TFinTrans T", "EXISTS (SELECT 1 FROM TGLAccount C WHERE C.Parent_Class_ID = T.GLAccount_Class_ID)"),
             0);
    // The count of rows whose account's base type is 2 or 3 must equal the count of all rows,
    // budget rows included.
    QCOMPARE(Count("TFinTrans T, TGLAccount A, TGLAccountType AT, TGLBaseAccountType B",
                      "A.ObjectId = T.GLAccount_Class_ID AND AT.ObjectId = A.AccountType_Class_ID"
                      " AND B.ObjectId = AT.BaseAccountType_Class_ID AND B.BaseType IN (2, 3)"),
             Count("TFinTrans"));
    // Both sides of the household's books are there.
    QCOMPARE(Rows("SELECT DISTINCT B.BaseType FROM TFinTrans T, TGLAccount A, TGLAccountType AT, TGLBaseAccountType B"
                  " WHERE T.IsBudget = 0 AND A.ObjectId = T.GLAccount_Class_ID AND AT.ObjectId = A.AccountType_Class_ID"
                  " AND B.ObjectId = AT.BaseAccountType_Class_ID ORDER BY 1"),
             QStringList({"2", "3"}));
}

void TestSampleHousehold::amountsAreWholeCentsAndDatesWholeDays()
{
    QCOMPARE(Count("TFinTrans", "Amount <= 0"), 0);
    // Whole cents within float error: 12.34 gives 1234 against 1234 and passes, but 12.345 gives
    // 1234.5 against a rounded whole number, differs by 0.5 and fails.
    QCOMPARE(Count("TFinTrans", "ABS(Amount * 100 - ROUND(Amount * 100)) > 0.000001"), 0);
    QCOMPARE(Count("TFinTrans", "DateTime <> CAST(DateTime AS INTEGER)"), 0);
    QCOMPARE(Count("TFinTrans", "Description = ''"), 0);
}

// This and the next add databases, so they run after the checks of the
// first one and open it again.
void TestSampleHousehold::theSeedAloneDecidesTheTransactions()
{
    // Taken from the first database before another one is created; each CreateSampleHousehold
    // leaves its new database current, so the next call reads that one.
    const QString first = TransactionRows();
    TSampleHouseholdOptions options;
    options.Transactions = Transactions;
    options.Seed = Seed;
    // Same seed and count, no name given; the second folder is DB2 and holds identical rows.
    QCOMPARE(CreateSampleHousehold(options), QString("DB2"));
    QCOMPARE(TransactionRows(), first);
    options.Seed = Seed + 1;
    CreateSampleHousehold(options);
    QCOMPARE(Count("TFinTrans", "IsBudget = 0"), Transactions);
    QVERIFY(TransactionRows() != first);
    QString message;
    // Opens the first database again for the tests that follow.
    QVERIFY(GetDBManager()->OpenDatabase(m_folder, message));
}

void TestSampleHousehold::aFailureLeavesTheNewDatabaseEmpty()
{
    TSampleHouseholdOptions options;
    options.Name = "Stopped Household";
    options.Transactions = Transactions;
    // Throwing from the progress callback at 50 percent stops creation half way.
    options.OnProgress = [](int percent) {
        if (percent == 50)
            throw EAbort("Stopped half way.");
    };
    try {
        CreateSampleHousehold(options);
        QFAIL("no failure reported");
    } catch (const EQuenbyError &error) {
        // The thrown text comes back first, followed by a line about the new database.
        QVERIFY2(error.message().startsWith("Stopped half way.\nThe new database \"Stopped Household\""),
                 qPrintable(error.message()));
    }
    // A database is still open, and it holds no tables at all.
    QVERIFY(GetDBManager()->IsDatabaseOpen());
    QStringList tables;
    GetObjectContainer()->GetTableNames(tables);
    QCOMPARE(tables, QStringList());
    QString message;
    QVERIFY(GetDBManager()->OpenDatabase(m_folder, message));
}

void TestSampleHousehold::programRefusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Each row gives the extra arguments and a fragment the program must print on standard error.
    QTest::newRow("too many") << QStringList{"--transactions", "1000001"}
                              << "--transactions must be a whole number from 0 to 1000000, not \"1000001\".";
    QTest::newRow("negative") << QStringList{"--transactions", "-5"} << "--transactions must be a whole number";
    QTest::newRow("no number") << QStringList{"--transactions", "many"} << "not \"many\"";
    // 4294967295 is the largest quint32, so one more is refused.
    QTest::newRow("seed") << QStringList{"--seed", "4294967296"} << "--seed must be a whole number from 0 to 4294967295";
    QTest::newRow("empty name") << QStringList{"--name", " "} << "--name must not be empty.";
    QTest::newRow("stray word") << QStringList{"1000"} << "Unexpected argument \"1000\".";
}

void TestSampleHousehold::programRefusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QTemporaryDir home;
    QProcess program;
    // Each run gets its own empty home.
    program.start(QUENBY_SAMPLE_PROGRAM, QStringList{"--home", home.path()} + arguments);
    QVERIFY(program.waitForFinished());
    // Exit code 2 and no Data folder: refused before anything is made.
    QCOMPARE(program.exitCode(), 2);
    QVERIFY2(program.readAllStandardError().contains(message.toUtf8()), qPrintable(message));
    QVERIFY(!QFileInfo::exists(home.path() + "/Data"));
}

void TestSampleHousehold::programMakesTheCurrentDatabase()
{
    const QTemporaryDir home;
    // An existing DB1 folder makes the program choose DB2.
    QVERIFY(QDir().mkpath(home.path() + "/Data/DB1")); // a folder in the way
    QProcess program;
    program.start(QUENBY_SAMPLE_PROGRAM, {"--home", home.path(), "--name", "Our House", "--transactions", "1000"});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(program.readAllStandardOutput().contains("Created \"Our House\""));
    QCOMPARE(ConfigValueIn(home.path(), "Database.CurrentDatabase"), QString("DB2"));
    TDataTreeNode info("Config");
    info.LoadFromFile(home.path() + "/Data/DB2/DBInfo.xml");
    QCOMPARE(info.NodeByPath("DatabaseName")->AsString(), QString("Our House"));
    QVERIFY(QFileInfo(home.path() + "/Data/DB2/Data.add").size() > 0);
}

// Started under the usual mask of a desktop session, the tool makes the
// program's folder, the database and the settings its user's alone.
void TestSampleHousehold::programKeepsItsFilesPrivate()
{
    const QTemporaryDir parent;
    const QString home = parent.path() + "/home";
    // The child started below inherits this mask; it is put back once the child has finished.
    const mode_t was = ::umask(022);
    QProcess program;
    program.start(QUENBY_SAMPLE_PROGRAM, {"--home", home, "--transactions", "10"});
    QVERIFY(program.waitForFinished(60000));
    ::umask(was);
    QCOMPARE(program.exitCode(), 0);
    // The home folder itself plus everything under it, hidden entries included; more than four
    // paths shows that files were made.
    QStringList made{home};
    QDirIterator found(home, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (found.hasNext())
        made << found.next();
    QVERIFY(made.size() > 4);
    for (const QString &path : made) {
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        // No permission bits for group or others.
        QVERIFY2((status.st_mode & 077) == 0, qPrintable(path));
    }
}

QTEST_GUILESS_MAIN(TestSampleHousehold)
#include "tst_SampleHousehold.moc"
