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
#include "persistence/Journal.h"
#include "persistence/SqlObjectContainer.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sqlite3.h>


namespace {

// All saves share one transaction guard and commit together. Amount and date step by one per item,
// so no two rows are alike.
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
    // The data file of the open database; only meaningful while a database is open.
    return GetObjectContainer()->DatabasePath();
}

// A database of the given transactions, closed again, as the user left it.
QString ClosedDatabase(int transactions)
{
    // A helper that returns a value cannot use QVERIFY, which returns void, so a failed creation
    // stops the whole run with qFatal.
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
    // After the reset each test creates a single database, which the folder numbering makes DB1.
    return GetDBManager()->OpenDatabase("DB1", message);
}

// Overwrites pages after the first two (all of them, or so many) with bytes
// no page holds.
void Damage(const QString &path, int pages = -1)
{
    // A page is taken as 4096 bytes, the file must be over four pages and the span must fit. With
    // pages = 4, bytes 8192 to 24575 are overwritten. Tests that damage files add 300 transactions
    // to make them large enough.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    QVERIFY(size > 4 * 4096);
    const qint64 length = pages < 0 ? size - 2 * 4096 : pages * 4096;
    QVERIFY(2 * 4096 + length <= size);
    file.seek(2 * 4096);
    file.write(QByteArray(length, '\xA5'));
}

// Dates the database's backups a day back: the next open is the day's first.
void TakeBackupsBackADay(const QString &path)
{
    // Each backup file name must start with a stamp in the "yyyy-MM-dd_HHmmss" form. The first
    // stamp.size() characters are swapped for the stamp a day earlier and the rest, such as the
    // reason, is kept, so no backup from today remains.
    for (const TBackupEntry &backup : ListBackups(path)) {
        const QString name = QFileInfo(backup.Path).fileName();
        const QString stamp = backup.Taken.addDays(-1).toString("yyyy-MM-dd_HHmmss");
        QVERIFY(QFile::rename(backup.Path, BackupFolder(path) + "/" + stamp + name.mid(stamp.size())));
    }
}

QStringList DamagedBackups(const QString &path)
{
    // A backup counts as damaged when DatabaseDamage returns any text for it.
    QStringList damaged;
    for (const TBackupEntry &backup : ListBackups(path))
        if (!DatabaseDamage(backup.Path).isEmpty())
            damaged << backup.Path;
    return damaged;
}

// A disk under the engine that fails on the files whose names end so (the
// temporary copies): it is full, or it cannot write them back (fsync). The
// engine's own unix files do the rest; it is the default while the object
// lives (connections opened meanwhile keep it after).
class TFailingDisk
{
public:
    // With Full, each write to a matching file returns SQLITE_FULL. With FlushFails, writes go
    // through but each sync returns SQLITE_IOERR_FSYNC.
    enum TFailure { Full, FlushFails };

    // The constructor copies the current default VFS and renames the copy. It enlarges each file
    // slot to hold a TFile followed by the base VFS's own file, replaces only xOpen and registers
    // the copy as default. All state is static because the callbacks get no pointer to this
    // object, so one instance at a time can be in effect.
    TFailingDisk(TFailure failure, const QByteArray &ending)
    {
        Failure = failure;
        Ending = ending;
        Base = sqlite3_vfs_find(nullptr);
        Vfs = *Base;
        Vfs.zName = "failing-disk";
        Vfs.szOsFile = int(sizeof(TFile)) + Base->szOsFile;
        Vfs.xOpen = &Open;
        sqlite3_vfs_register(&Vfs, 1);
    }
    ~TFailingDisk()
    {
        // Unregistering the copy and registering Base as default again undoes the constructor.
        sqlite3_vfs_unregister(&Vfs);
        sqlite3_vfs_register(Base, 1);
    }
    // Copying is deleted because a second object would register and unregister the same static
    // VFS.
    TFailingDisk(const TFailingDisk &) = delete;
    TFailingDisk &operator=(const TFailingDisk &) = delete;

private:
    // Header must be the first member: SQLite treats the slot as a sqlite3_file, and Real and
    // Failing cast it back to a TFile. Real points to the base file stored right after this
    // struct; Copy marks a file whose name ends with Ending.
    struct TFile
    {
        sqlite3_file Header;
        sqlite3_file *Real;
        bool Copy;
    };

    static sqlite3_file *Real(sqlite3_file *file) { return reinterpret_cast<TFile *>(file)->Real; }
    static bool Failing(sqlite3_file *file, TFailure failure)
    {
        return reinterpret_cast<TFile *>(file)->Copy && Failure == failure;
    }

    static int Open(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
    {
        // own + 1 is the first byte after the TFile, the space szOsFile reserved for the base
        // file. The wrapper's pMethods is set only when the base open set its own, since SQLite
        // closes a file only when pMethods is set. A file the base never opened is thus never
        // closed through Methods.
        auto *own = reinterpret_cast<TFile *>(file);
        own->Real = reinterpret_cast<sqlite3_file *>(own + 1);
        own->Copy = name && QByteArray(name).endsWith(Ending);
        own->Header.pMethods = nullptr;
        const int opened = Base->xOpen(Base, name, own->Real, flags, outFlags);
        if (own->Real->pMethods)
            own->Header.pMethods = &Methods;
        return opened;
    }
    // Every method except Write and Sync passes straight through to the base file.
    static int Close(sqlite3_file *f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file *f, void *data, int amount, sqlite3_int64 offset)
    {
        return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
    }
    static int Write(sqlite3_file *f, const void *data, int amount, sqlite3_int64 offset)
    {
        // Only files whose name matched at open fail, and only while Failure is Full; every other
        // write goes through.
        if (Failing(f, Full))
            return SQLITE_FULL;
        return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    }
    static int Truncate(sqlite3_file *f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
    static int Sync(sqlite3_file *f, int flags)
    {
        // Same rule for syncs: only matching files fail, and only while Failure is FlushFails.
        if (Failing(f, FlushFails))
            return SQLITE_IOERR_FSYNC;
        return Real(f)->pMethods->xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file *f, sqlite3_int64 *size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
    static int Lock(sqlite3_file *f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file *f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file *f, int *out)
    {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file *f, int op, void *arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
    static int SectorSize(sqlite3_file *f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file *f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

    // Version 1: no shared memory and no memory map, which the program's
    // rollback-journal files never need.
    static inline const sqlite3_io_methods Methods = {
        1, &Close, &Read, &Write, &Truncate, &Sync, &FileSize, &Lock, &Unlock, &CheckReservedLock,
        &FileControl, &SectorSize, &DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    static inline sqlite3_vfs *Base = nullptr;
    static inline TFailure Failure = Full;
    static inline QByteArray Ending;
    static inline sqlite3_vfs Vfs{};
};

// Opens the file through SQLite directly, outside the program's container, to put in a schema or
// trigger the program never writes itself. A missing file is created.
void WriteSqlite(const QString &path, const char *sql)
{
    sqlite3 *handle = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &handle), SQLITE_OK);
    QCOMPARE(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
}

// The time text also serves as Path, so the paths BackupsToRemove returns can be compared with the
// expected time strings directly.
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
    // Answer is what each question gets back; Questions collects every text asked.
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
    void damageIsFoundAtTheDaysFirstOpen_data();
    void damageIsFoundAtTheDaysFirstOpen();
    void damagedCopyIsKeptAsideAndNotCounted();
    void failedCopyChangesNothing_data();
    void failedCopyChangesNothing();
    void failedHistoryClearingLeavesTheDatabase();
    void foreignFileIsRefusedBeforeReplacing();
    void otherProgramsFileIsNotOpened_data();
    void otherProgramsFileIsNotOpened();
    void linkedInfoFileIsReplacedNotWrittenThrough();
    void leftoverTemporaryFilesAreRemoved();
    void staleCopiesAreRemovedAtOpen();
};

void TestDatabaseBackup::init()
{
    // Only the data directory is made here; each test creates its own database.
    ResetProgramState();
    QVERIFY(QDir().mkpath(GetDBManager()->DataDirectory()));
}

void TestDatabaseBackup::backupIsListedAndRestoreCanBeUndone()
{
    // ClosedDatabase creates without a backup, so the first reopen takes the day's one DailyOpen
    // backup. The StatementImport backup comes before the five imported transactions, so it holds
    // 30. ListBackups returns the newest first.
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

    // Restoring replaces the open database and opens it again. It first backs up the current state
    // of 35 transactions as BeforeRestore, which then becomes the newest backup.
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
    // A database CreateDatabase has just made gets no backup, even when BackUp is called with a
    // reason.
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
    // A second open on the same day adds no backup. DailyBackupDue goes by the date: false for
    // today, true for tomorrow.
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
    // The reason passed to ImportFile is stored with the backup it takes. That backup holds the
    // three transactions from before the import.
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
    // The backup is taken before anything is imported, so when it fails ImportFile throws
    // EDatabaseError and no person is added.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, GetDBManager()->ImportFile(file, message));
    QCOMPARE(RowCount("TPerson"), 0);
}

void TestDatabaseBackup::retentionKeepsTheLastAndOnePerMonth_data()
{
    // Rows give backup times newest first, the two settings and the times to remove; today is
    // fixed to the newest row's day. In the second row the last two stay by count, and each month
    // of the twelve keeps its oldest. The later November backup and last year's two go; thirteen
    // months reach last December, so only last year's November goes.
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
    // With no months kept, only the newest keepLast remain, so every backup after the third is
    // removed.
    QTest::newRow("no months: only the last") << days << 3 << 0 << days.mid(3);
    QTest::newRow("one month: the current month's oldest")
        << days << 1 << 1 << QStringList{"2026-12-12 09:00", "2026-11-30 09:00", "2026-11-02 09:00",
                                         "2026-10-15 09:00", "2025-12-20 09:00", "2025-11-20 09:00"};
    // Two in one month with keepLast 1: the newer stays as the last and the older as the month's
    // oldest, so nothing goes. With a newer backup in front, the later November one is neither,
    // and it is removed.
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
    // BackupsToRemove decides from the list and the given day alone; no files are involved.
    QCOMPARE(Paths(BackupsToRemove(backups, QDate(2026, 12, 13), keepLast, keepMonths)), removed);
}

void TestDatabaseBackup::retentionSettingsApply()
{
    const QString path = ClosedDatabase(3);
    // The settings are set before the reopen, so they apply to its DailyOpen backup too. After
    // four PeriodicRun backups only the two newest remain, and the daily one is gone.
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
    // Three hundred transactions make the file large enough for Damage. The restore is refused
    // before anything is replaced, so the open database keeps 301 rows and no BeforeRestore backup
    // is added.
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
    // The callback gets the question text, and its return value is the answer: true restores the
    // newest sound backup, false leaves the database closed.
    QStringList questions;
    GetDBManager()->SetRestoreQuestion([&](const QString &question) {
        questions << question;
        return answer;
    });

    // Reopen returns the answer: a restore opens the database, while a refusal leaves it closed
    // with a message pointing at the backups. The question names the offered backup by its reason,
    // here the daily one.
    QCOMPARE(Reopen(message), answer);
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions[0].contains("is damaged") && questions[0].contains("First open of the day"),
             qPrintable(questions[0]));
    if (answer) {
        QCOMPARE(RowCount("TFinTrans"), 300);
        // The damaged file is kept aside, not among the backups.
        QCOMPARE(ListBackups(path).size(), 1);
        // The file set aside is compared with the restored file's size, which matches because
        // Damage changes no file size.
        const QFileInfoList aside = QDir(DamagedFolder(path)).entryInfoList(QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(aside[0].size(), QFileInfo(path).size());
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
    // The .open marker exists while the database is open and goes on a clean close. Only a
    // database not closed cleanly is checked at open for that reason.
    QVERIFY(QFileInfo::exists(path + ".open"));
    GetDBManager()->CloseDatabase();
    QVERIFY(!QFileInfo::exists(path + ".open"));
}

void TestDatabaseBackup::damageIsFoundAtTheDaysFirstOpen_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("restored") << true;
    QTest::newRow("gone on") << false;
}

// Closed cleanly yesterday and damaged since: today's first open finds it,
// and no damaged copy joins the backups.
void TestDatabaseBackup::damageIsFoundAtTheDaysFirstOpen()
{
    // No .open marker is left here; the check runs because the backups were dated back, which
    // makes this the day's first open. Only four pages are damaged, and Reopen succeeds with
    // either answer: declining opens the damaged database, which DatabaseDamage still reports.
    QFETCH(bool, answer);
    const QString path = ClosedDatabase(300);
    QString message;
    QVERIFY(Reopen(message));
    GetDBManager()->CloseDatabase();
    TakeBackupsBackADay(path);
    Damage(path, 4);
    QStringList questions;
    GetDBManager()->SetRestoreQuestion([&](const QString &question) {
        questions << question;
        return answer;
    });

    QVERIFY2(Reopen(message), qPrintable(message));
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions[0].contains("is damaged") && questions[0].contains("First open of the day"),
             qPrintable(questions[0]));
    QCOMPARE(DamagedBackups(path), QStringList());
    QCOMPARE(DatabaseDamage(path).isEmpty(), answer);
    if (answer)
        QCOMPARE(RowCount("TFinTrans"), 300);
}

// A backup of a database damaged while open fails its check: it is set
// aside, so it pushes no sound backup out, and the user is asked.
void TestDatabaseBackup::damagedCopyIsKeptAsideAndNotCounted()
{
    const QString path = ClosedDatabase(300);
    // With one backup kept and no months, a damaged copy counted among the backups would push the
    // sound one out. Instead the list stays the same and the copy lands in the Damaged subfolder.
    Settings::BackupKeepLast.Set(1);
    Settings::BackupKeepMonths.Set(0);
    QString message;
    QVERIFY(Reopen(message));
    const QStringList sound = Paths(ListBackups(path));
    QCOMPARE(sound.size(), 1);
    Damage(path, 4);
    QStringList questions;
    GetDBManager()->SetRestoreQuestion([&](const QString &question) {
        questions << question;
        return false;
    });

    // The damage is found when BackUp checks its copy, and the question is asked there.
    GetDBManager()->BackUp(TBackupReason::PeriodicRun);
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions[0].contains("is damaged"), qPrintable(questions[0]));
    QCOMPARE(Paths(ListBackups(path)), sound);
    QCOMPARE(QDir(BackupFolder(path) + "/Damaged").entryList(QDir::Files).size(), 1);
}

void TestDatabaseBackup::failedCopyChangesNothing_data()
{
    // failure holds the TFailure value as an int and is cast back; words is a part the error
    // message must contain.
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("words");
    const QString full = "The disk is full";
    QTest::newRow("backup, disk full") << int(TFailingDisk::Full) << false << full;
    QTest::newRow("restore, disk full") << int(TFailingDisk::Full) << true << full;
    QTest::newRow("backup, not written back") << int(TFailingDisk::FlushFails) << false << "Could not copy";
    QTest::newRow("restore, not written back") << int(TFailingDisk::FlushFails) << true << "Could not copy";
}

// A copy the disk could not hold or write back is never kept, and a restore
// that fails leaves the database as it was (with the backup it took first).
void TestDatabaseBackup::failedCopyChangesNothing()
{
    QFETCH(int, failure);
    QFETCH(bool, restore);
    QFETCH(QString, words);
    const QString path = ClosedDatabase(300);
    QString message;
    QVERIFY(Reopen(message));
    const QStringList before = Paths(ListBackups(path));
    AddTransactions(1);
    try {
        // The disk lives only inside the try block, so it is unregistered while the exception
        // unwinds, before the checks run. For a restore only a name ending "/Data.add.tmp" fails,
        // so the BeforeRestore backup taken first succeeds. For a backup any name ending
        // ".add.tmp" fails.
        const TFailingDisk disk(TFailingDisk::TFailure(failure), restore ? "/Data.add.tmp" : ".add.tmp");
        if (restore)
            GetDBManager()->RestoreBackup(before.first());
        else
            GetDBManager()->BackUp(TBackupReason::Reindex);
        QFAIL("the copy was kept");
    } catch (const EQuenbyError &error) {
        QVERIFY2(error.message().contains(words), qPrintable(error.message()));
        // The message must be the program's own wording, not SQLite's raw error text.
        QVERIFY2(!error.message().contains("database or disk is full"), qPrintable(error.message()));
    }
    QVERIFY(GetDBManager()->IsDatabaseOpen());
    QCOMPARE(RowCount("TFinTrans"), 301);
    // A failed restore still adds exactly one backup, the one it took first; a failed backup adds
    // none.
    QCOMPARE(ListBackups(path).size(), before.size() + (restore ? 1 : 0));
    QCOMPARE(DamagedBackups(path), QStringList());
    const QStringList left = QDir(QFileInfo(path).path()).entryList(QDir::Files) + QDir(BackupFolder(path)).entryList(QDir::Files);
    QCOMPARE(left.filter(".tmp"), QStringList());
}

// The undo history goes with the state it belongs to: a restore whose
// history cannot be cleared leaves the old database and its history.
void TestDatabaseBackup::failedHistoryClearingLeavesTheDatabase()
{
    ClosedDatabase(30);
    QString message;
    QVERIFY(Reopen(message));
    // earlier is the number of journal steps before the two made here.
    const int earlier = RowCount("JournalStep");
    {
        // Each TJournalStep records one step around the transactions added in its scope. The
        // backup is taken between the two steps.
        const TJournalStep step("First");
        AddTransactions(2, "First");
    }
    GetDBManager()->BackUp(TBackupReason::StatementImport);
    const QString backup = ListBackups(DatabaseFile()).first().Path;
    {
        const TJournalStep step("Second");
        AddTransactions(3, "Second");
    }
    QCOMPARE(RowCount("JournalStep"), earlier + 2);
    // The trigger written into the backup aborts any delete from JournalStep, so clearing the
    // history during the restore fails. The database must stay as it was: 35 = 30 + 2 + 3
    // transactions and both steps.
    WriteSqlite(backup, "CREATE TRIGGER Refuse BEFORE DELETE ON JournalStep BEGIN SELECT RAISE(ABORT, 'refused'); END");

    QVERIFY_THROWS_EXCEPTION(EQuenbyError, GetDBManager()->RestoreBackup(backup));
    QVERIFY(GetDBManager()->IsDatabaseOpen());
    QCOMPARE(RowCount("TFinTrans"), 35);
    QCOMPARE(RowCount("JournalStep"), earlier + 2);
}

void TestDatabaseBackup::foreignFileIsRefusedBeforeReplacing()
{
    const QString path = ClosedDatabase(30);
    QString message;
    QVERIFY(Reopen(message));
    const int backups = ListBackups(path).size();
    // A SQLite file whose only table is unrelated to the program.
    const QString foreign = ProgramFolder() + "/places.sqlite";
    WriteSqlite(foreign, "CREATE TABLE moz_places (id INTEGER, url TEXT); INSERT INTO moz_places VALUES (1, 'x')");
    // The refusal comes before the current state is backed up: the backup count is unchanged and
    // the 30 transactions stay.
    try {
        GetDBManager()->RestoreBackup(foreign);
        QFAIL("another program's file was restored");
    } catch (const EQuenbyError &error) {
        QVERIFY2(error.message().contains("is not a database of this program"), qPrintable(error.message()));
    }
    QVERIFY(GetDBManager()->IsDatabaseOpen());
    QCOMPARE(RowCount("TFinTrans"), 30);
    QCOMPARE(ListBackups(path).size(), backups);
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
    // ClosedDatabase(0) only supplies the DB1 folder, its information file and the configuration.
    // Its data file is then replaced by one with a foreign schema. The message names the check
    // that failed, and the current database setting is cleared.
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
    // The information file is moved out of the folder and a symbolic link to it is put in its
    // place.
    QVERIFY(QFile::rename(info, outside));
    QVERIFY(QFile::link(outside, info));
    // The outside file's bytes are kept, to show later that saving did not write through the link.
    const QByteArray before = [&] { QFile file(outside); file.open(QIODevice::ReadOnly); return file.readAll(); }();

    QString message;
    QVERIFY(Reopen(message));
    GetDBManager()->DBInfo()->NodeByPath("DatabaseName")->SetAsString("Jones Family");
    // SaveDBInfo leaves a regular file holding the new name where the link was, and the file the
    // link pointed at is unchanged.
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
    // Leftovers are copies with a suffix after a known file name, plus DBInfo.xml.tmp; among the
    // kept files is a name with a different suffix. The loop writes the leftovers plus kept[1] and
    // kept[4]. DBInfo.xml and the data file come from ClosedDatabase, and the configuration file
    // from SaveConfig.
    const QStringList leftovers{program + "/QuenbyTallowby_Config.xml.a1B2c3", program + "/Budget Report.QRP.x9Y8z7",
                                database + "/DBInfo.xml.Q1w2E3", database + "/DBInfo.xml.tmp"};
    const QStringList kept{program + "/QuenbyTallowby_Config.xml", program + "/notes.xml.backup1",
                           database + "/DBInfo.xml", path, program + "/Budget Report.QRP"};
    for (const QString &file : leftovers + kept.mid(1, 1) + kept.mid(4))
        WriteTextFile(file, "x");
    SaveConfig(); // the configuration file exists as at any start

    // Another copy of the program may be writing its files right now.
    RemoveLeftoverFiles(QDateTime::currentDateTime().addSecs(60));
    // With "now" set 60 seconds ahead, the just-written files are too young and all stay. Set 600
    // seconds ahead they are old enough and go, so the age limit lies between one and ten minutes.
    for (const QString &file : leftovers)
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    RemoveLeftoverFiles(QDateTime::currentDateTime().addSecs(600));
    for (const QString &file : leftovers)
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
    for (const QString &file : kept)
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));
}

// Copies a killed tool or program left are removed at every open, however
// new; one a live writer holds stays.
void TestDatabaseBackup::staleCopiesAreRemovedAtOpen()
{
    // Three stale copies: the data file's .tmp, its journal and a copy in the backup folder. All
    // are just written, so their age does not protect them at open.
    const QString path = ClosedDatabase(3);
    QVERIFY(QDir().mkpath(BackupFolder(path)));
    const QStringList stale{path + ".tmp", path + ".tmp-journal", BackupFolder(path) + "/2026-12-13_061700_Reindex.add.tmp"};
    for (const QString &file : stale)
        WriteTextFile(file, "x");
    const QString live = BackupFolder(path) + "/2026-12-13_061800_Reindex.add.tmp";
    // writing stays alive past the Reopen, so its copy is still held while the open clears the
    // stale ones.
    const TTemporaryCopy writing(live);

    QString message;
    QVERIFY(Reopen(message));
    for (const QString &file : stale)
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
    QVERIFY(QFileInfo::exists(live));
}

QTEST_GUILESS_MAIN(TestDatabaseBackup)
#include "tst_DatabaseBackup.moc"
