// Copies of a database file kept beside it in its "Backups" folder: taken
// with the engine's online backup (a consistent image even while the program
// has the file open), listed with when and why they were taken, thinned out
// by age, checked, and copied back in place of the database. Every copy is
// written to a temporary file that is renamed once complete, so a copy cut
// short is never listed and the file it replaces is never half written.
// This module works on files only; the database manager closes and reopens
// the open database around a restore (TDBManager::RestoreBackup).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TProgressReporter;

// Why a backup was taken: part of its file name and shown in the list.
enum class TBackupReason {
    DailyOpen,
    ObjectImport,
    TaxRateImport,
    PeriodicRun,
    StatementImport,
    UndoImport,
    Reindex,
    BeforeRestore,
};

// A periodic run of more transactions than this is backed up first.
inline constexpr int LargePeriodicRun = 50;

struct TBackupEntry
{
    QString Path;
    QDateTime Taken; // local time, to the second
    TBackupReason Reason = TBackupReason::DailyOpen;
    qint64 Size = 0;
};

QString BackupReasonText(TBackupReason reason);
// The "Backups" folder beside the database file.
QString BackupFolder(const QString &databaseFile);
// The database's backups, newest first; temporary files are no backups.
QList<TBackupEntry> ListBackups(const QString &databaseFile);

// Copies the database into its backup folder, named by the time and reason.
// Returns the new backup's path. Failures raise EDatabaseError; nothing half
// written is left listed.
QString TakeBackup(const QString &databaseFile, TBackupReason reason, TProgressReporter *progress,
                   const QDateTime &now = QDateTime::currentDateTime());
// A byte-for-byte copy of a database file that no connection holds open
// (one found damaged, which the engine may refuse to copy), into its backup
// folder like TakeBackup's; nothing is removed.
QString KeepFileCopy(const QString &databaseFile, TBackupReason reason,
                     const QDateTime &now = QDateTime::currentDateTime());
// Whether no backup was taken at an open on that day yet.
bool DailyBackupDue(const QString &databaseFile, const QDate &today);
// A consistent copy of the database at source written as target (replacing
// it), through a temporary file beside target that is flushed to disk and
// renamed. Progress appears only when the copy takes longer than a second.
void CopyDatabase(const QString &source, const QString &target, TProgressReporter *progress);

// Deletes the backups the retention settings (Settings::BackupKeepLast and
// BackupKeepMonths) no longer keep.
void RemoveOldBackups(const QString &databaseFile, const QDate &today);
// The backups (of a newest-first list) to delete: all but the newest
// keepLast and the oldest one of each of the last keepMonths calendar
// months counted back from today's.
QList<TBackupEntry> BackupsToRemove(const QList<TBackupEntry> &newestFirst, const QDate &today, int keepLast,
                                    int keepMonths);

// Empty when the engine's quick check finds the file sound, otherwise its
// first finding. A file that cannot be opened at all (missing, locked)
// raises EDatabaseError.
QString DatabaseDamage(const QString &file);
// The actual and budget transactions a database file holds; 0 without the
// table, -1 when the file cannot be read.
qint64 TransactionCount(const QString &file);
