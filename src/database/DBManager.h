// The user's databases on disk: numbered folders DB1, DB2, ... under the data
// directory, each with its information file "DBInfo.xml" (the name the user
// gave it) and its SQLite file. The manager is the only one that opens,
// closes and switches the object container's database, remembers the current
// one in the configuration, and runs imports into the open database.
#pragma once

#include "database/DatabaseBackup.h"
#include "persistence/SqliteDatabase.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class TDataTreeNode;
class TProgressReporter;

// One database of the data directory: a folder directly under it that holds
// "DBInfo.xml". Name is that file's "DatabaseName"; a file that cannot be
// read leaves Name empty and Readable false, so one damaged folder does not
// hide the others (opening it then reports why).
struct TDatabaseEntry
{
    QString Folder;
    QString Name;
    bool Readable = false;
};

// What an import does when the database engine fails on an item (a locked
// or damaged database, a full disk). Items refused by the importer's own
// checks are logged in both cases and never undo the items beside them.
enum class TEngineFailure {
    // Log the item as not added and go on with the next.
    LogItem,
    // Take back every item of the file and raise the engine's EDatabaseError,
    // so the database is left exactly as it was.
    UndoFile,
};

// When an open takes the day's first backup (the first open of a day takes
// one): at once, or later, when the caller asks for it with
// TakeDueDailyBackup, so that the program's start shows the database first.
enum class TDailyBackup {
    AtOpen,
    Later,
};

class TDBManager : public QObject
{
    Q_OBJECT

public:
    explicit TDBManager(QObject *parent = nullptr);
    ~TDBManager() override;

    // The opening operations answer false with a message for the caller to
    // show and otherwise leave the message as it was passed. A database whose
    // "DBInfo.xml" is missing or unreadable stays closed; the message names
    // the file. Engine failures while opening are raised as EDatabaseError.
    bool CreateDatabase(const QString &name, QString &message);
    bool OpenDatabase(const QString &folder, QString &message, TDailyBackup daily = TDailyBackup::AtOpen);
    bool OpenCurrentDatabase(QString &message, TDailyBackup daily = TDailyBackup::AtOpen);
    // Opens a database only to read it, beside a program that may have it
    // open: read-only, with no backup, no check, no statistics and no mark
    // of an open database (the program's own stays where it is).
    bool OpenDatabaseToRead(const QString &folder, QString &message);
    // The day's first backup an open left for later; nothing when none is
    // due or the database was closed since. Its copy is checked, and so the
    // database: found damaged, the user is asked whether to restore the
    // newest sound backup or go on (see SetRestoreQuestion); without a sound
    // backup or anyone to ask, EDatabaseError says so. Any other failure of
    // the backup is logged and the work goes on.
    void TakeDueDailyBackup();
    // OpenDatabase for callers that go through several databases: an engine
    // failure (a damaged file) is answered like any other, false with its
    // message, so they can go on with the next.
    bool TryOpenDatabase(const QString &folder, QString &message);
    void CloseDatabase();
    // Always sets the message: the importer's log, empty when it logged nothing.
    // The database is backed up first, for the reason given.
    bool ImportFile(const QString &path, QString &message,
                    TEngineFailure onEngineFailure = TEngineFailure::LogItem,
                    TBackupReason reason = TBackupReason::ObjectImport);
    // Backs up the open database before work that changes many rows at once;
    // nothing while no database is open or while it holds no table yet. A
    // failed copy raises EDatabaseError, so the work is not started. A copy
    // that fails its check because the database is damaged is answered as
    // at the day's first backup; when the user restores, EDatabaseError ends
    // the work.
    void BackUp(TBackupReason reason);
    // Puts the backup in place of the open database: the backup is checked
    // first (sound, and a database of this program), the current state is
    // backed up (so that the restore can itself be undone), then the
    // database is closed, the backup copied beside it, its undo history
    // cleared, the copy renamed into place and the database opened again.
    // Failures raise EQuenbyError and leave the database and its history as
    // they were.
    void RestoreBackup(const QString &backupPath);
    // Asked, with the question's text, when a database is found damaged and
    // has a sound backup; true restores it (the damaged file is set aside).
    // Unset, nothing is restored: an open after a crash fails with a
    // message, a damaged open database raises EDatabaseError.
    void SetRestoreQuestion(std::function<bool(const QString &question)> ask);
    // Writes the open database's information file now when it changed (a
    // rename), so lists read from the files show the new name at once.
    void SaveDBInfo();
    // The databases of the data directory in folder-name order, numbers
    // compared by value (DB2 before DB10).
    QList<TDatabaseEntry> ListDatabases() const;

    // The open database's information tree; none while no database is open.
    TDataTreeNode *DBInfo() const;
    bool IsDatabaseOpen() const;
    QString DataDirectory() const;
    // Imports report through it when set (not owned); silent otherwise.
    void SetProgressReporter(TProgressReporter *reporter);

private:
    QString DatabaseFolderPath(const QString &folder) const;
    bool OpenFolder(const QString &folder, TSqliteDatabase::TAccess access, QString &message);
    bool LoadDBInfo(const QString &folder, QString &message);
    bool CheckDamageAfterCrash(const QString &path, QString &message);
    // Offers the newest sound backup of the open database found damaged;
    // true when it was restored.
    bool AnswerDamage(const QString &damage);
    // Sets the damaged file at path aside and puts a copy of the backup,
    // without undo history, in its place; the database is closed.
    void ReplaceDamaged(const QString &path, const QString &backupPath);
    void ReplaceWhileClosed(const std::function<void()> &replace);
    // Empty when the backup was taken; the database's damage when its copy
    // failed the check because the database is damaged.
    QString TakeCheckedBackup(TBackupReason reason);
    void CheckRestorable(const QString &backupPath) const;
    void SaveInfoFile(TDataTreeNode &info, const QString &folder) const;

    std::unique_ptr<TDataTreeNode> m_dbInfo;
    QString m_openFolder;
    TProgressReporter *m_progress = nullptr;
    std::function<bool(const QString &)> m_askRestore;
    bool m_dailyBackupDue = false;
    bool m_readOnly = false;
};

TDBManager *GetDBManager();
// Closes the open database (saving a changed information file) and destroys
// the instance; the next GetDBManager makes a new one.
void FreeDBManager();
