// Backups of a database and their restore, the checks at open (a database
// left open by a crash, another program's file) and the files a crash
// leaves behind.
#include "support/DatabaseFixtures.h"

#include "database/DBManager.h"
#include "database/DatabaseBackup.h"
#include "database/LeftoverFiles.h"
#include "domain/BusObj.h"
#include "foundation/Configuration.h"
#include "foundation/DataTree.h"
#include "foundation/Errors.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "persistence/SqlObjectContainer.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sqlite3.h>

namespace {

void AddTransactions(int count, const QString &description = "Groceries")
{
    TTransactionGuard all(GetObjectContainer());
    for (int i = 0; i < count; ++i) {
        TFinTrans transaction;
        transaction.SetDescription(description);
        transaction.SetAmount(10 + i);
        transaction.SetDateTime(45000 + i);
        GetObjectContainer()->Save(&transaction);
    }
    all.Commit();
}

QString DatabaseFile()
{
    return GetObjectContainer()->DatabasePath();
}

// A database of the given transactions, closed again, as the user left it.
QString ClosedDatabase(int transactions)
{
    QString message;
    if (!GetDBManager()->CreateDatabase("Smith Family", message))
        qFatal("%s", qPrintable(message));
    AddTransactions(transactions);
    const QString path = DatabaseFile();
    GetDBManager()->CloseDatabase();
    return path;
}

bool Reopen(QString &message)
{
    return GetDBManager()->OpenDatabase("DB1", message);
}

// Overwrites the pages after the first two with bytes no page holds.
void Damage(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    QVERIFY(size > 4 * 4096);
    file.seek(2 * 4096);
    file.write(QByteArray(size - 2 * 4096, '\xA5'));
}

void WriteSqlite(const QString &path, const char *sql)
{
    sqlite3 *handle = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &handle), SQLITE_OK);
    QCOMPARE(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
}

TBackupEntry Backup(const QString &taken, TBackupReason reason = TBackupReason::StatementImport)
{
    TBackupEntry entry;
    entry.Path = taken;
    entry.Taken = QDateTime::fromString(taken, "yyyy-MM-dd HH:mm");
    entry.Reason = reason;
    return entry;
}

QStringList Paths(const QList<TBackupEntry> &backups)
{
    QStringList paths;
    for (const TBackupEntry &backup : backups)
        paths << backup.Path;
    return paths;
}

// Answers the damaged-database question and remembers it.
struct TQuestionRecorder
{
    bool Answer = true;
    QStringList Questions;
};

} // namespace

class TestDatabaseBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterBusinessClasses(); }
    void init();
    void cleanup() { ResetProgramState(); }

    void backupIsListedAndRestoreCanBeUndone();
    void newDatabaseIsNotBackedUp();
    void firstOpenOfTheDayIsBackedUpOnce();
    void importIsBackedUpFirst();
    void failedBackupStopsTheImport();
    void retentionKeepsTheLastAndOnePerMonth_data();
    void retentionKeepsTheLastAndOnePerMonth();
    void retentionSettingsApply();
    void damagedBackupIsNotRestored();
    void damagedDatabaseOffersTheNewestSoundBackup_data();
    void damagedDatabaseOffersTheNewestSoundBackup();
    void cleanCloseSkipsTheCheck();
    void otherProgramsFileIsNotOpened_data();
    void otherProgramsFileIsNotOpened();
    void linkedInfoFileIsReplacedNotWrittenThrough();
    void leftoverTemporaryFilesAreRemoved();
};

void TestDatabaseBackup::init()
{
    ResetProgramState();
    QVERIFY(QDir().mkpath(GetDBManager()->DataDirectory()));
}

void TestDatabaseBackup::backupIsListedAndRestoreCanBeUndone()
{
    const QString path = ClosedDatabase(30);
    QString message;
    QVERIFY(Reopen(message)); // the day's first open: one backup
    GetDBManager()->BackUp(TBackupReason::StatementImport);
    AddTransactions(5, "Imported");

    QList<TBackupEntry> backups = ListBackups(path);
    QCOMPARE(backups.size(), 2);
    QCOMPARE(backups[0].Reason, TBackupReason::StatementImport);
    QCOMPARE(backups[1].Reason, TBackupReason::DailyOpen);
    QCOMPARE(TransactionCount(backups[0].Path), 30);
    QVERIFY(backups[0].Size > 0);
    QCOMPARE(backups[0].Taken.date(), QDate::currentDate());
    QVERIFY(QFileInfo(backups[0].Path).fileName().contains("_StatementImport"));

    GetDBManager()->RestoreBackup(backups[0].Path);
    QVERIFY(GetDBManager()->IsDatabaseOpen());
    QCOMPARE(RowCount("TFinTrans"), 30);
    // The state the restore replaced is the newest backup: restoring it undoes the restore.
    backups = ListBackups(path);
    QCOMPARE(backups.size(), 3);
    QCOMPARE(backups[0].Reason, TBackupReason::BeforeRestore);
    QCOMPARE(TransactionCount(backups[0].Path), 35);
    GetDBManager()->RestoreBackup(backups[0].Path);
    QCOMPARE(RowCount("TFinTrans"), 35);
    QCOMPARE(RowCount("TFinTrans", "Description = 'Imported'"), 5);
    // No temporary file is left beside the database or the backups.
    const QStringList left = QDir(QFileInfo(path).path()).entryList(QDir::Files) + QDir(BackupFolder(path)).entryList(QDir::Files);
    QCOMPARE(left.filter(".tmp"), QStringList());
}

void TestDatabaseBackup::newDatabaseIsNotBackedUp()
{
    QString message;
    QVERIFY(GetDBManager()->CreateDatabase("Smith Family", message));
    GetDBManager()->BackUp(TBackupReason::ObjectImport);
    QCOMPARE(ListBackups(DatabaseFile()).size(), 0);
}

void TestDatabaseBackup::firstOpenOfTheDayIsBackedUpOnce()
{
    const QString path = ClosedDatabase(3);
    QString message;
    QVERIFY(Reopen(message));
    GetDBManager()->CloseDatabase();
    QVERIFY(Reopen(message));
    const QList<TBackupEntry> backups = ListBackups(path);
    QCOMPARE(backups.size(), 1);
    QCOMPARE(backups[0].Reason, TBackupReason::DailyOpen);
    QVERIFY(!DailyBackupDue(path, QDate::currentDate()));
    QVERIFY(DailyBackupDue(path, QDate::currentDate().addDays(1)));
}

void TestDatabaseBackup::importIsBackedUpFirst()
{
    const QString path = ClosedDatabase(3);
    QString message;
    QVERIFY(Reopen(message));
    const QString file = WriteImportFile(ProgramFolder(), "people.xml",
                                         ImportItem("TPerson", {{"FirstName", "Ann"}, {"LastName", "Lee"}}));
    QVERIFY(GetDBManager()->ImportFile(file, message, TEngineFailure::UndoFile, TBackupReason::TaxRateImport));
    const QList<TBackupEntry> backups = ListBackups(path);
    QCOMPARE(backups.size(), 2);
    QCOMPARE(backups[0].Reason, TBackupReason::TaxRateImport);
    QCOMPARE(TransactionCount(backups[0].Path), 3);
}

void TestDatabaseBackup::failedBackupStopsTheImport()
{
    const QString path = ClosedDatabase(3);
    QString message;
    QVERIFY(Reopen(message));
    // A file where the backup folder belongs: no copy can be made.
    QVERIFY(QDir(BackupFolder(path)).removeRecursively());
    WriteTextFile(BackupFolder(path), "in the way");
    const QString file = WriteImportFile(ProgramFolder(), "people.xml",
                                         ImportItem("TPerson", {{"FirstName", "Ann"}, {"LastName", "Lee"}}));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, GetDBManager()->ImportFile(file, message));
    QCOMPARE(RowCount("TPerson"), 0);
}

void TestDatabaseBackup::retentionKeepsTheLastAndOnePerMonth_data()
{
    QTest::addColumn<QStringList>("taken"); // newest first
    QTest::addColumn<int>("keepLast");
    QTest::addColumn<int>("keepMonths");
    QTest::addColumn<QStringList>("removed");
    const QStringList days{"2026-12-13 09:00", "2026-12-12 09:00", "2026-12-01 09:00", "2026-11-30 09:00",
                           "2026-11-02 09:00", "2026-10-15 09:00", "2025-12-20 09:00", "2025-11-20 09:00"};
    QTest::newRow("few backups: all kept") << days.mid(0, 3) << 20 << 12 << QStringList{};
    QTest::newRow("last two and the oldest of each month of this year")
        << days << 2 << 12 << QStringList{"2026-11-30 09:00", "2025-12-20 09:00", "2025-11-20 09:00"};
    QTest::newRow("thirteen months reach last December") << days << 2 << 13
                                                         << QStringList{"2026-11-30 09:00", "2025-11-20 09:00"};
    QTest::newRow("no months: only the last") << days << 3 << 0 << days.mid(3);
    QTest::newRow("one month: the current month's oldest")
        << days << 1 << 1 << QStringList{"2026-12-12 09:00", "2026-11-30 09:00", "2026-11-02 09:00",
                                         "2026-10-15 09:00", "2025-12-20 09:00", "2025-11-20 09:00"};
    QTest::newRow("two a month: the newer goes") << QStringList{"2026-11-30 09:00", "2026-11-02 09:00"} << 1 << 12
                                                  << QStringList{};
    QTest::newRow("two a month, older than the last")
        << QStringList{"2026-12-13 09:00", "2026-11-30 09:00", "2026-11-02 09:00"} << 1 << 12
        << QStringList{"2026-11-30 09:00"};
}

void TestDatabaseBackup::retentionKeepsTheLastAndOnePerMonth()
{
    QFETCH(QStringList, taken);
    QFETCH(int, keepLast);
    QFETCH(int, keepMonths);
    QFETCH(QStringList, removed);
    QList<TBackupEntry> backups;
    for (const QString &time : taken)
        backups << Backup(time);
    QCOMPARE(Paths(BackupsToRemove(backups, QDate(2026, 12, 13), keepLast, keepMonths)), removed);
}

void TestDatabaseBackup::retentionSettingsApply()
{
    const QString path = ClosedDatabase(3);
    Settings::BackupKeepLast.Set(2);
    Settings::BackupKeepMonths.Set(0);
    QString message;
    QVERIFY(Reopen(message));
    for (int i = 0; i < 4; ++i)
        GetDBManager()->BackUp(TBackupReason::PeriodicRun);
    const QList<TBackupEntry> backups = ListBackups(path);
    QCOMPARE(backups.size(), 2);
    QCOMPARE(backups[0].Reason, TBackupReason::PeriodicRun);
    QCOMPARE(backups[1].Reason, TBackupReason::PeriodicRun);
}

void TestDatabaseBackup::damagedBackupIsNotRestored()
{
    const QString path = ClosedDatabase(300);
    QString message;
    QVERIFY(Reopen(message));
    const QString backup = ListBackups(path).first().Path;
    Damage(backup);
    AddTransactions(1);
    try {
        GetDBManager()->RestoreBackup(backup);
        QFAIL("a damaged backup was restored");
    } catch (const EDatabaseError &error) {
        QVERIFY2(error.message().contains("cannot be restored"), qPrintable(error.message()));
    }
    QVERIFY(GetDBManager()->IsDatabaseOpen());
    QCOMPARE(RowCount("TFinTrans"), 301);
    QCOMPARE(ListBackups(path).size(), 1); // and no backup of the state before
}

void TestDatabaseBackup::damagedDatabaseOffersTheNewestSoundBackup_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("restored") << true;
    QTest::newRow("declined") << false;
}

void TestDatabaseBackup::damagedDatabaseOffersTheNewestSoundBackup()
{
    QFETCH(bool, answer);
    const QString path = ClosedDatabase(300);
    QString message;
    QVERIFY(Reopen(message)); // the sound backup
    GetDBManager()->CloseDatabase();
    // A crash: the database stays marked open, and is damaged.
    WriteTextFile(path + ".open", "");
    Damage(path);
    QStringList questions;
    GetDBManager()->SetRestoreQuestion([&](const QString &question) {
        questions << question;
        return answer;
    });

    QCOMPARE(Reopen(message), answer);
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions[0].contains("is damaged") && questions[0].contains("First open of the day"),
             qPrintable(questions[0]));
    if (answer) {
        QCOMPARE(RowCount("TFinTrans"), 300);
        const QList<TBackupEntry> backups = ListBackups(path);
        QCOMPARE(backups[0].Reason, TBackupReason::BeforeRestore); // the damaged file, kept
        QCOMPARE(QFileInfo(backups[0].Path).size(), QFileInfo(path).size());
    } else {
        QVERIFY(!GetDBManager()->IsDatabaseOpen());
        QVERIFY2(message.contains("is damaged") && message.contains("Backups"), qPrintable(message));
    }
}

void TestDatabaseBackup::cleanCloseSkipsTheCheck()
{
    const QString path = ClosedDatabase(3);
    QString message;
    QVERIFY(Reopen(message));
    QVERIFY(QFileInfo::exists(path + ".open"));
    GetDBManager()->CloseDatabase();
    QVERIFY(!QFileInfo::exists(path + ".open"));
}

void TestDatabaseBackup::otherProgramsFileIsNotOpened_data()
{
    QTest::addColumn<QByteArray>("schema");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a table of the same name, other columns")
        << QByteArray("CREATE TABLE TPerson (ObjectId INTEGER, FirstName TEXT, LastName TEXT)")
        << "its table TPerson has no column";
    QTest::newRow("tables of its own") << QByteArray("CREATE TABLE moz_places (id INTEGER, url TEXT)")
                                       << "it holds none of this program's tables";
}

void TestDatabaseBackup::otherProgramsFileIsNotOpened()
{
    QFETCH(QByteArray, schema);
    QFETCH(QString, reason);
    const QString path = ClosedDatabase(0);
    QVERIFY(QFile::remove(path));
    WriteSqlite(path, schema.constData());
    QString message;
    QVERIFY(!Reopen(message));
    QVERIFY2(message.contains("is not a database of this program") && message.contains(reason), qPrintable(message));
    QVERIFY(!GetDBManager()->IsDatabaseOpen());
    QCOMPARE(Settings::CurrentDatabase.Get(), QString());
}

void TestDatabaseBackup::linkedInfoFileIsReplacedNotWrittenThrough()
{
    const QString path = ClosedDatabase(0);
    const QString info = QFileInfo(path).path() + "/DBInfo.xml";
    const QString outside = ProgramFolder() + "/elsewhere.xml";
    QVERIFY(QFile::rename(info, outside));
    QVERIFY(QFile::link(outside, info));
    const QByteArray before = [&] { QFile file(outside); file.open(QIODevice::ReadOnly); return file.readAll(); }();

    QString message;
    QVERIFY(Reopen(message));
    GetDBManager()->DBInfo()->NodeByPath("DatabaseName")->SetAsString("Jones Family");
    GetDBManager()->SaveDBInfo();

    QFile outsideFile(outside);
    QVERIFY(outsideFile.open(QIODevice::ReadOnly));
    QCOMPARE(outsideFile.readAll(), before);
    QVERIFY(!QFileInfo(info).isSymLink());
    TDataTreeNode saved("Config");
    saved.LoadFromFile(info);
    QCOMPARE(saved.NodeByPath("DatabaseName")->AsString(), QString("Jones Family"));
}

void TestDatabaseBackup::leftoverTemporaryFilesAreRemoved()
{
    const QString path = ClosedDatabase(0);
    const QString database = QFileInfo(path).path();
    const QString program = ProgramFolder();
    QVERIFY(QDir().mkpath(BackupFolder(path)));
    const QStringList leftovers{program + "/QuenbyTallowby_Config.xml.a1B2c3", program + "/Budget Report.QRP.x9Y8z7",
                                database + "/DBInfo.xml.Q1w2E3", database + "/Data.add.tmp",
                                BackupFolder(path) + "/2026-12-13_061700_Reindex.add.tmp"};
    const QStringList kept{program + "/QuenbyTallowby_Config.xml", program + "/notes.xml.backup1",
                           database + "/DBInfo.xml", path, program + "/Budget Report.QRP"};
    for (const QString &file : leftovers + kept.mid(1, 1) + kept.mid(4))
        WriteTextFile(file, "x");
    SaveConfig(); // the configuration file exists as at any start

    // Another copy of the program may be writing its files right now.
    RemoveLeftoverFiles(QDateTime::currentDateTime().addSecs(60));
    for (const QString &file : leftovers)
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    RemoveLeftoverFiles(QDateTime::currentDateTime().addSecs(600));
    for (const QString &file : leftovers)
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
    for (const QString &file : kept)
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
}

QTEST_GUILESS_MAIN(TestDatabaseBackup)
#include "tst_DatabaseBackup.moc"
