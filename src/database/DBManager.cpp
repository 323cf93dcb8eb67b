// Database folders, their information files and the current database.
#include "database/DBManager.h"

#include "database/DatabaseFormat.h"
#include "database/DatabaseStatistics.h"
#include "database/LeftoverFiles.h"
#include "database/ObjectImporter.h"
#include "database/ProgressReporter.h"
#include "foundation/DataTree.h"
#include "foundation/Errors.h"
#include "foundation/FileReplace.h"
#include "foundation/GlobalEvents.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "persistence/Journal.h"
#include "persistence/SqlObjectContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// A folder counts as a database only when this file is inside it: ListDatabases skips other
// folders and LoadDBInfo refuses to open them.
const QString InfoFileName = QStringLiteral("DBInfo.xml");
// The object container's file inside each database folder; every path the manager opens, checks or
// marks is built on it.
const QString DictionaryFileName = QStringLiteral("Data.add");
// Beside the database file while it is open: found at open, it tells that
// the program did not close the database (a crash, a power cut).
const QString OpenMarkerSuffix = QStringLiteral(".open");

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void SetCurrentDatabase(const QString &folder)
{
    // An empty folder name clears the setting, so no database is current at the next start.
    Settings::CurrentDatabase.Set(folder);
}

// The configuration file is the user's to edit: only a plain folder name
// directly inside the data directory may be opened from it.
bool IsPlainFolderName(const QString &name)
{
    // Rejecting both separators, NUL, "." and ".." keeps DatabaseFolderPath inside the data
    // directory. For example, "DB3" passes while "../DB3" and "a\b" fail.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

// Keeps the progress reporter's Begin and End paired, also when the import throws.
class TProgressScope
{
public:
    // A null reporter is allowed; the scope then does nothing.
    TProgressScope(TProgressReporter *reporter, const QString &caption, const QString &status)
        : m_reporter(reporter)
    {
        if (m_reporter)
            m_reporter->Begin(caption, status);
    }
    ~TProgressScope()
    {
        if (m_reporter)
            m_reporter->End();
    }
    TProgressScope(const TProgressScope &) = delete;
    TProgressScope &operator=(const TProgressScope &) = delete;

private:
    TProgressReporter *m_reporter;
};

// Halves go to the even neighbour (the default rounding mode of lrint).
int ProgressPercent(int index, int lastIndex)
{
    // A single item (last index 0) counts as done and avoids dividing by zero. For example, 3 of 8
    // gives 37.5, which rounds to 38, and 1 of 8 gives 12.5, which rounds to 12.
    if (lastIndex == 0)
        return 100;
    return int(std::lrint(index * 100.0 / lastIndex));
}

// Folders sort by the text before their trailing number, then by that number
// (DB2 before DB10).
int TrailingDigits(const QString &folder)
{
    int digits = 0;
    // Counts digits from the end. "DB10" gives 2, "Data" gives 0 and "123" gives 3.
    while (digits < folder.size() && folder.at(folder.size() - 1 - digits).isDigit())
        ++digits;
    return digits;
}

QString FolderPrefix(const QString &folder)
{
    return folder.left(folder.size() - TrailingDigits(folder));
}

qulonglong FolderNumber(const QString &folder)
{
    // A folder with no trailing digits reads as 0, and so does a digit run too long for 64 bits,
    // because toULongLong gives 0 on failure.
    return folder.right(TrailingDigits(folder)).toULongLong();
}

std::optional<TBackupEntry> NewestSoundBackup(const QString &path)
{
    // Returns the first backup, in ListBackups' order, whose check finds no damage. std::nullopt
    // means none is sound.
    for (const TBackupEntry &backup : ListBackups(path))
        if (DatabaseDamage(backup.Path).isEmpty())
            return backup;
    return std::nullopt;
}

QString DamagedText(const QString &path, const QString &damage)
{
    return QStringLiteral("The database \"%1\" is damaged: %2").arg(Native(path), damage);
}

// The question of a damaged database at path with a sound backup; what No
// does is declined.
QString RestoreQuestion(const QString &path, const QString &damaged, const TBackupEntry &backup,
                        const QString &declined)
{
    return damaged
        + QStringLiteral("\n\nRestore its newest sound backup, taken %1 (%2)? The damaged database is kept aside in "
                         "\"%3\". %4")
              .arg(QLocale().toString(backup.Taken, QLocale::ShortFormat), BackupReasonText(backup.Reason),
                   Native(DamagedFolder(path)), declined);
}

// Created on the first GetDBManager call and deleted only by FreeDBManager.
TDBManager *Instance = nullptr;

} // namespace

TDBManager::TDBManager(QObject *parent) : QObject(parent) {}

TDBManager::~TDBManager()
{
    // A destructor must not let an exception escape, so a failed close is only logged.
    try {
        CloseDatabase();
    } catch (const std::exception &error) {
        qWarning() << "Closing the database failed:" << error.what();
    }
}

QString TDBManager::DataDirectory() const
{
    return ProgramFolder() + QStringLiteral("/Data");
}

QString TDBManager::DatabaseFolderPath(const QString &folder) const
{
    return DataDirectory() + QLatin1Char('/') + folder;
}

bool TDBManager::CreateDatabase(const QString &name, QString &message)
{
    // Closing first means the old database's statistics and information file are saved before a
    // new one takes over.
    CloseDatabase();
    // A negative or missing count starts from 0, and numbers already taken on disk are skipped.
    // For example, with a last number of 4 and DB5 present, the new folder is DB6.
    int number = qMax(0, Settings::LastDatabaseNumber.Get()) + 1;
    while (QFileInfo::exists(DatabaseFolderPath(QStringLiteral("DB%1").arg(number))))
        ++number;
    const QString folder = QStringLiteral("DB%1").arg(number);
    const QString folderPath = DatabaseFolderPath(folder);
    if (!QDir().mkdir(folderPath)) {
        message = QStringLiteral("Could not create directory: \"%1\"").arg(QDir::toNativeSeparators(folderPath));
        return false;
    }
    // The number is recorded only once the folder exists, so a failed mkdir does not use it up.
    Settings::LastDatabaseNumber.Set(number);

    TDataTreeNode info(QStringLiteral("Config"));
    Settings::DatabaseName.Set(name, &info);
    // The information file must exist before opening, because OpenFolder refuses a folder whose
    // file holds no database name.
    info.SaveToFile(folderPath + QLatin1Char('/') + InfoFileName);

    if (!OpenDatabase(folder, message))
        return false;
    SetCurrentDatabase(folder);
    return true;
}

bool TDBManager::OpenDatabase(const QString &folder, QString &message, TDailyBackup daily)
{
    CloseDatabase();
    // The crash check runs before the container opens: a marker left from an earlier session means
    // that session never closed the database.
    RemoveStaleCopies(DatabaseFolderPath(folder));
    const QString dictionaryPath = DatabaseFolderPath(folder) + QLatin1Char('/') + DictionaryFileName;
    if (!CheckDamageAfterCrash(dictionaryPath, message)
        || !OpenFolder(folder, TSqliteDatabase::TAccess::ReadWrite, message)) {
        SetCurrentDatabase(QString());
        return false;
    }
    SetCurrentDatabase(folder);
    // Writes the marker; CloseDatabase removes it. It survives only if the program stops without
    // closing.
    QFile(dictionaryPath + OpenMarkerSuffix).open(QIODevice::WriteOnly);
    m_dailyBackupDue = DailyBackupDue(dictionaryPath, QDate::currentDate());
    // Otherwise the due backup waits for a later TakeDueDailyBackup call.
    if (daily == TDailyBackup::AtOpen)
        TakeDueDailyBackup();
    GatherMissingStatistics();
    // Listeners such as the home view read their figures again for the newly opened database.
    GetGlobalEvents()->Broadcast(TEventSender(m_dbInfo.get()), GEVENT_ObjectUpdate);
    return true;
}

bool TDBManager::OpenDatabaseToRead(const QString &folder, QString &message)
{
    CloseDatabase();
    // A read-only open skips the crash check, the marker, the daily backup, statistics and the
    // current-database setting.
    if (!OpenFolder(folder, TSqliteDatabase::TAccess::ReadOnly, message))
        return false;
    // Tells CloseDatabase not to refresh statistics and not to remove the marker of the program
    // that has the database open.
    m_readOnly = true;
    return true;
}

bool TDBManager::OpenFolder(const QString &folder, TSqliteDatabase::TAccess access, QString &message)
{
    const QString dictionaryPath = DatabaseFolderPath(folder) + QLatin1Char('/') + DictionaryFileName;
    TSqlObjectContainer *container = GetObjectContainer();
    const bool opened = access == TSqliteDatabase::TAccess::ReadOnly ? container->OpenReadOnly(dictionaryPath)
                                                                      : container->Open(dictionaryPath);
    if (!opened) {
        message = QStringLiteral("Could not open Object Container: \"%1\"").arg(Native(dictionaryPath));
        return false;
    }
    const QString foreign = ForeignDatabaseReason(*container->Database());
    if (!foreign.isEmpty()) {
        container->Close();
        message = QStringLiteral("\"%1\" is not a database of this program: %2. Nothing was opened.")
                      .arg(Native(dictionaryPath), foreign);
        return false;
    }
    if (!LoadDBInfo(folder, message)) {
        // No half-open database: without its information file it has no name.
        container->Close();
        return false;
    }
    // Set only once every check has passed; CloseDatabase and ReplaceWhileClosed rely on it naming
    // the open folder.
    m_openFolder = folder;
    return true;
}

// The copy's check is the day's check of the database, whose page-for-page
// image it is; without a copy the database is checked on its own.
void TDBManager::TakeDueDailyBackup()
{
    if (!m_dailyBackupDue)
        return;
    // Cleared before the attempt, so a backup that fails is not retried on every later call that
    // day.
    m_dailyBackupDue = false;
    QString damage;
    // The database stays open all the same: the user's work goes on.
    try {
        damage = TakeCheckedBackup(TBackupReason::DailyOpen);
    } catch (const EQuenbyError &error) {
        qWarning() << "The daily backup failed:" << error.message() << error.detail();
        // With no copy, the database itself is checked instead.
        damage = DatabaseDamage(GetObjectContainer()->DatabasePath());
    }
    if (!damage.isEmpty())
        AnswerDamage(damage);
}

// A damaged database is checked at open only when it was not closed
// cleanly; the day's first backup checks the others.
bool TDBManager::CheckDamageAfterCrash(const QString &path, QString &message)
{
    // A missing marker means the last close was clean, and a missing file means a new database, so
    // there is nothing to check.
    if (!QFileInfo::exists(path) || !QFileInfo::exists(path + OpenMarkerSuffix))
        return true;
    const QString damage = DatabaseDamage(path);
    if (damage.isEmpty())
        return true;
    const QString damaged = DamagedText(path, damage);
    const std::optional<TBackupEntry> backup = NewestSoundBackup(path);
    if (backup && m_askRestore
        && m_askRestore(RestoreQuestion(path, damaged, *backup, QStringLiteral("No leaves it closed.")))) {
        // The restored file is opened instead, and opening goes on.
        ReplaceDamaged(path, backup->Path);
        return true;
    }
    message = damaged + QStringLiteral("\nIts backups are in \"%1\". Nothing was opened.").arg(Native(BackupFolder(path)));
    return false;
}

bool TDBManager::AnswerDamage(const QString &damage)
{
    const QString path = GetObjectContainer()->DatabasePath();
    const QString damaged = DamagedText(path, damage);
    const std::optional<TBackupEntry> backup = NewestSoundBackup(path);
    // Without a sound backup or a way to ask, the damage can only be reported, so it is thrown
    // rather than returned.
    if (!backup)
        throw EDatabaseError(damaged + QStringLiteral("\nIt has no sound backup in \"%1\".").arg(Native(BackupFolder(path))));
    if (!m_askRestore)
        throw EDatabaseError(damaged + QStringLiteral("\nIts newest sound backup was taken %1, in \"%2\".")
                                           .arg(QLocale().toString(backup->Taken, QLocale::ShortFormat),
                                                Native(BackupFolder(path))));
    if (!m_askRestore(RestoreQuestion(path, damaged, *backup, QStringLiteral("No goes on with the damaged database."))))
        return false;
    // The file cannot be replaced while the container holds it open.
    ReplaceWhileClosed([&] { ReplaceDamaged(path, backup->Path); });
    return true;
}

void TDBManager::ReplaceWhileClosed(const std::function<void()> &replace)
{
    // Copied first, because CloseDatabase clears m_openFolder.
    const QString folder = m_openFolder;
    CloseDatabase();
    QString message;
    try {
        replace();
    } catch (...) {
        // Reopens what was there and rethrows the replace's own error; the reopen's result is
        // ignored.
        OpenDatabase(folder, message);
        throw;
    }
    if (!OpenDatabase(folder, message))
        throw EQuenbyError(message);
}

void TDBManager::ReplaceDamaged(const QString &path, const QString &backupPath)
{
    // Moves the damaged file aside before the backup is copied over its path.
    SetDamagedFileAside(path, TBackupReason::BeforeRestore);
    CopyDatabase(backupPath, path, m_progress, &ClearJournalOfFile);
}

void TDBManager::BackUp(TBackupReason reason)
{
    const QString damage = TakeCheckedBackup(reason);
    // A restore means the database changed under the caller, so the caller's work is stopped. A
    // damage the user chose to keep returns normally and the work goes on.
    if (!damage.isEmpty() && AnswerDamage(damage))
        throw EDatabaseError(QStringLiteral("The database was damaged, and its newest sound backup was restored in "
                                            "its place. The work it was backed up for was not started: look the "
                                            "database over, then start it again."));
}

QString TDBManager::TakeCheckedBackup(TBackupReason reason)
{
    TSqlObjectContainer *container = GetObjectContainer();
    // A new database has nothing to lose yet.
    if (!container->IsOpen() || container->Database()->TableNames().isEmpty())
        return QString();
    const QString path = container->DatabasePath();
    try {
        TakeBackup(path, reason, m_progress);
    } catch (const EDamagedCopy &) {
        // The copy holds what the database holds: when the database is
        // sound, only the copy failed.
        const QString damage = DatabaseDamage(path);
        if (damage.isEmpty())
            throw;
        return damage;
    }
    // Old backups are pruned only after a successful copy.
    RemoveOldBackups(path, QDate::currentDate());
    return QString();
}

void TDBManager::RestoreBackup(const QString &backupPath)
{
    TSqlObjectContainer *container = GetObjectContainer();
    if (!container->IsOpen())
        throw EQuenbyError(QStringLiteral("No database is open to restore \"%1\" into.").arg(Native(backupPath)));
    const QString path = container->DatabasePath();
    // The backup is checked before anything is touched, so a backup that cannot be restored leaves
    // the database as it was.
    CheckRestorable(backupPath);
    try {
        // Other errors from this backup stop the restore before the database is replaced.
        TakeBackup(path, TBackupReason::BeforeRestore, m_progress);
    } catch (const EDamagedCopy &) {
        // The state replaced is kept all the same, set aside.
    }
    // The steps to undo were taken on the database replaced: the copy
    // forgets them before it takes the database's place.
    ReplaceWhileClosed([&] { CopyDatabase(backupPath, path, m_progress, &ClearJournalOfFile); });
    RemoveOldBackups(path, QDate::currentDate());
}

void TDBManager::CheckRestorable(const QString &backupPath) const
{
    const QString damage = DatabaseDamage(backupPath);
    if (!damage.isEmpty())
        throw EDatabaseError(QStringLiteral("The backup \"%1\" cannot be restored: %2. The database was left as it was.")
                                 .arg(Native(backupPath), damage));
    // A second, read-only connection checks the backup's contents without affecting the open
    // container.
    TSqliteDatabase backup;
    backup.Open(backupPath, TSqliteDatabase::TAccess::ReadOnly);
    const QString foreign = ForeignDatabaseReason(backup);
    if (!foreign.isEmpty())
        throw EDatabaseError(QStringLiteral("\"%1\" is not a database of this program: %2. The database was left as it "
                                            "was.")
                                 .arg(Native(backupPath), foreign));
}

void TDBManager::SetRestoreQuestion(std::function<bool(const QString &)> ask)
{
    m_askRestore = std::move(ask);
}

bool TDBManager::TryOpenDatabase(const QString &folder, QString &message)
{
    try {
        return OpenDatabase(folder, message);
    } catch (const EQuenbyError &error) {
        message = error.message();
        return false;
    }
}

bool TDBManager::LoadDBInfo(const QString &folder, QString &message)
{
    const QString path = DatabaseFolderPath(folder) + QLatin1Char('/') + InfoFileName;
    const QString failure = QStringLiteral("Could not read the database information file \"%1\": %2");
    // m_dbInfo is replaced only when every check passes, so a failed load keeps whatever was
    // loaded before.
    auto info = std::make_unique<TDataTreeNode>(QStringLiteral("Config"));
    if (!QFileInfo(path).isFile()) {
        message = failure.arg(QDir::toNativeSeparators(path), QStringLiteral("the file does not exist."));
        return false;
    }
    try {
        info->LoadFromFile(path);
    } catch (const EQuenbyError &error) {
        message = failure.arg(QDir::toNativeSeparators(path), error.message());
        return false;
    }
    if (!Settings::DatabaseName.Exists(info.get())) {
        message = failure.arg(QDir::toNativeSeparators(path), QStringLiteral("it holds no database name."));
        return false;
    }
    m_dbInfo = std::move(info);
    return true;
}

bool TDBManager::OpenCurrentDatabase(QString &message, TDailyBackup daily)
{
    CloseDatabase();
    const QString folder = Settings::CurrentDatabase.Get();
    // For example, a setting of "DB3" opens if Data/DB3 is a folder. A name that is unsafe or no
    // longer exists clears the setting.
    if (IsPlainFolderName(folder) && QFileInfo(DatabaseFolderPath(folder)).isDir())
        return OpenDatabase(folder, message, daily);
    message = QStringLiteral("No current database defined");
    SetCurrentDatabase(QString());
    return false;
}

void TDBManager::CloseDatabase()
{
    m_dailyBackupDue = false;
    // Reads the flag and resets it in one step, so the next open starts writable.
    const bool readOnly = std::exchange(m_readOnly, false);
    TSqlObjectContainer *container = GetObjectContainer();
    if (container->IsOpen()) {
        const QString path = container->DatabasePath();
        if (!readOnly)
            RefreshStatistics();
        container->Close();
        // A reader leaves the mark of the program that has it open.
        if (!readOnly)
            QFile::remove(path + OpenMarkerSuffix);
    } else if (!m_dbInfo)
        return;
    // Taken out first so that a failed save still leaves the manager closed.
    const std::unique_ptr<TDataTreeNode> info = std::move(m_dbInfo);
    const QString folder = m_openFolder;
    m_openFolder.clear();
    if (info)
        SaveInfoFile(*info, folder);
}

void TDBManager::SaveInfoFile(TDataTreeNode &info, const QString &folder) const
{
    // Nothing is written unless the information changed since the last save.
    if (!info.Modified())
        return;
    const QString path = DatabaseFolderPath(folder) + QLatin1Char('/') + InfoFileName;
    // A save through a link would write wherever it points, outside the
    // data folder: the file is written anew and takes the link's place.
    if (QFileInfo(path).isSymLink()) {
        const QString written = path + QStringLiteral(".tmp");
        info.SaveToFile(written);
        ReplaceFile(written, path);
    } else {
        info.SaveToFile(path);
    }
    // Cleared only after a successful save; if the save throws, the change is kept for the next
    // try.
    info.SetModified(false);
}

void TDBManager::SaveDBInfo()
{
    if (m_dbInfo)
        SaveInfoFile(*m_dbInfo, m_openFolder);
}

QList<TDatabaseEntry> TDBManager::ListDatabases() const
{
    QStringList folders;
    // Hidden folders are included; only those with an information file are listed.
    for (const QString &entry : QDir(DataDirectory()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (QFileInfo(DatabaseFolderPath(entry) + QLatin1Char('/') + InfoFileName).isFile())
            folders << entry;
    // Sorts by prefix, then number, then the full name as a tie-break. For example, DB2 comes
    // before DB10, and DB02 before DB2, since both have the number 2.
    const auto order = [](const QString &folder) {
        return std::make_tuple(FolderPrefix(folder), FolderNumber(folder), folder);
    };
    std::sort(folders.begin(), folders.end(),
              [&order](const QString &a, const QString &b) { return order(a) < order(b); });

    QList<TDatabaseEntry> databases;
    for (const QString &folder : folders) {
        TDatabaseEntry entry;
        entry.Folder = folder;
        try {
            TDataTreeNode info(QStringLiteral("Config"));
            info.LoadFromFile(DatabaseFolderPath(folder) + QLatin1Char('/') + InfoFileName);
            entry.Name = Settings::DatabaseName.Get(&info);
            entry.Readable = true;
        } catch (const EQuenbyError &) {
            // An unreadable database is still listed, with an empty name, so it can be shown as
            // such.
            entry.Readable = false;
        }
        databases << entry;
    }
    return databases;
}

bool TDBManager::ImportFile(const QString &path, QString &message, TEngineFailure onEngineFailure,
                            TBackupReason reason)
{
    // Run against a closed container, every item would be dropped silently
    // and the import would still report success.
    if (!IsDatabaseOpen()) {
        message = QStringLiteral("No database is open to import \"%1\" into.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    // Backs up first; BackUp throws if damage led to a restore, and then the import never starts.
    BackUp(reason);
    TObjectImporter importer;
    // Only UndoFile stops at the first database error and wraps the whole file in one transaction
    // that commits at the end.
    const bool undoFile = onEngineFailure == TEngineFailure::UndoFile;
    importer.StopOnDatabaseError = undoFile;
    const QString fileName = QStringLiteral("'%1'").arg(QFileInfo(path).fileName());
    const QString kind = reason == TBackupReason::TaxRateImport ? QStringLiteral("Tax Rate Import ") : QStringLiteral("Import ");
    const TJournalStep step(kind + fileName);
    TTransactionGuard wholeFile(undoFile ? GetObjectContainer() : nullptr);
    const QString databaseName = Settings::DatabaseName.Get(m_dbInfo.get());
    TProgressScope progress(m_progress, QStringLiteral("Updating Database - ") + databaseName,
                            QStringLiteral("Adding data to database ... "));
    if (m_progress) {
        TProgressReporter *reporter = m_progress;
        // Captures the reporter pointer by value, so the lambda does not depend on the manager's
        // member.
        importer.OnProgress = [reporter](int index, int lastIndex) {
            reporter->SetPercent(ProgressPercent(index, lastIndex));
        };
    }
    try {
        const bool result = importer.Import(path);
        message = importer.ErrorText();
        // Commits even when Import returns false, keeping the items that went in; the result and
        // error text report the rest.
        wholeFile.Commit();
        RefreshStatistics();
        return result;
    } catch (...) {
        // The error text is still handed back before the exception is rethrown.
        message = importer.ErrorText();
        throw;
    }
}

TDataTreeNode *TDBManager::DBInfo() const
{
    return m_dbInfo.get();
}

bool TDBManager::IsDatabaseOpen() const
{
    return GetObjectContainer()->IsOpen();
}

void TDBManager::SetProgressReporter(TProgressReporter *reporter)
{
    // A null reporter turns progress off; every use checks for null first.
    m_progress = reporter;
}

TDBManager *GetDBManager()
{
    // Created without a parent, so only FreeDBManager deletes it.
    if (!Instance)
        Instance = new TDBManager();
    return Instance;
}

void FreeDBManager()
{
    // Detached first so that a close that throws cannot leave a dangling instance.
    std::unique_ptr<TDBManager> manager(Instance);
    Instance = nullptr;
    // Closed explicitly so a failure reaches the caller. The destructor's own close then finds
    // nothing open.
    if (manager)
        manager->CloseDatabase();
}
