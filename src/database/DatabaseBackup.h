// Copies of a database file kept beside it in its "Backups" folder: taken
// with the engine's online backup (a consistent image even while the program
// has the file open), listed with when and why they were taken, thinned out
// by age, checked, and copied back in place of the database. Every copy is
// written to a temporary file, flushed to disk and checked (PRAGMA
// quick_check) before it is renamed, so a copy cut short or damaged is never
// listed and the file it replaces is never half written. A copy that fails
// its check is set aside in "Backups/Damaged", where it counts for nothing.
// This module works on files only; the database manager closes and reopens
// the open database around a restore (TDBManager::RestoreBackup).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include "foundation/Errors.h"

#include <functional>

class TProgressReporter;

// A backup whose copy failed its check; the copy was set aside. The detail
// is the check's finding.
class EDamagedCopy : public EDatabaseError
{
public:
    using EDatabaseError::EDatabaseError;
};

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

// The folder in the backup folder where copies that failed their check are
// set aside; only the newest few are kept.
QString DamagedFolder(const QString &databaseFile);

// Copies the database into its backup folder, named by the time and reason.
// Returns the new backup's path. Failures raise EDatabaseError, a copy that
// fails its check EDamagedCopy; nothing half written or damaged is listed.
QString TakeBackup(const QString &databaseFile, TBackupReason reason, TProgressReporter *progress,
                   const QDateTime &now = QDateTime::currentDateTime());
// Sets a byte-for-byte copy of a database file found damaged (which the
// engine may refuse to copy), that no connection holds open, aside in the
// damaged folder. Returns its path.
QString SetDamagedFileAside(const QString &databaseFile, TBackupReason reason,
                            const QDateTime &now = QDateTime::currentDateTime());
// Whether no backup was taken at an open on that day yet.
bool DailyBackupDue(const QString &databaseFile, const QDate &today);
// A consistent copy of the database at source written as target (replacing
// it), through a temporary file beside target that is flushed to disk,
// checked, handed to prepare (when given; what it raises leaves target as it
// was) and renamed. A copy that fails its check raises EDatabaseError.
// Progress appears only when the copy takes longer than a second.
void CopyDatabase(const QString &source, const QString &target, TProgressReporter *progress,
                  const std::function<void(const QString &copy)> &prepare = {});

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
