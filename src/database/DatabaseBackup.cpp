// Backups of a database file; see DatabaseBackup.h.
#include "database/DatabaseBackup.h"

#include "database/LeftoverFiles.h"
#include "database/ProgressReporter.h"
#include "database/SqliteFile.h"
#include "foundation/FileReplace.h"
#include "foundation/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <tuple>

namespace {

const QString BackupFolderName = QStringLiteral("Backups");
const QString DamagedFolderName = QStringLiteral("Damaged");
// Copies set aside as damaged that are kept: they all show the same damage.
const int DamagedCopiesKept = 3;
// Findings the check reports at most.
const QString CheckStatement = QStringLiteral("PRAGMA quick_check(3)");
const QString TemporarySuffix = QStringLiteral(".tmp");
const QString StampFormat = QStringLiteral("yyyy-MM-dd_HHmmss");
// "2026-12-13_061700_StatementImport.add", with "_2" and up for the second
// and later backups of the same second.
const QRegularExpression BackupName(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}_\\d{6})_([A-Za-z]+)(?:_(\\d+))?\\.add$"));
// Pages copied per step: the progress bar moves, and stepping costs nothing.
const int PagesPerStep = 1024;

struct TReasonName
{
    TBackupReason Reason;
    const char *Key;
    const char *Text;
};

const TReasonName ReasonNames[] = {
    {TBackupReason::DailyOpen, "DailyOpen", "First open of the day"},
    {TBackupReason::ObjectImport, "Import", "Before an import"},
    {TBackupReason::TaxRateImport, "TaxRateImport", "Before a tax rate import"},
    {TBackupReason::PeriodicRun, "PeriodicRun", "Before a periodic transaction run"},
    {TBackupReason::StatementImport, "StatementImport", "Before a bank statement import"},
    {TBackupReason::UndoImport, "UndoImport", "Before undoing a bank statement import"},
    {TBackupReason::Reindex, "Reindex", "Before reindexing"},
    {TBackupReason::BeforeRestore, "BeforeRestore", "Before restoring a backup"},
};

const TReasonName &NameOf(TBackupReason reason)
{
    return *std::find_if(std::begin(ReasonNames), std::end(ReasonNames),
                         [reason](const TReasonName &name) { return name.Reason == reason; });
}

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Runs the engine's online backup from one connection into the other.
void StepBackup(const TSqliteFile &from, const TSqliteFile &to, TProgressReporter *progress, const QString &target)
{
    sqlite3_backup *backup = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
    if (!backup)
        to.Fail();
    TDelayedProgress shown(progress, QStringLiteral("Backing up"),
                           QStringLiteral("Copying the database to %1 ...").arg(QFileInfo(target).fileName()));
    int stepped;
    while ((stepped = sqlite3_backup_step(backup, PagesPerStep)) == SQLITE_OK) {
        const qint64 total = sqlite3_backup_pagecount(backup);
        shown.SetPercent(total > 0 ? int((total - sqlite3_backup_remaining(backup)) * 100 / total) : 100);
    }
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        to.Fail();
}

QString CopyFailure(const QString &source, const QString &target)
{
    return QStringLiteral("Could not copy the database \"%1\" to \"%2\".").arg(Native(source), Native(target));
}

// A new backup's path: now and the reason, numbered from the second backup
// of the same second on, so that backups of one second keep their order.
QString NewBackupPath(const QString &folder, const QDateTime &now, TBackupReason reason)
{
    const QString stamp = now.toString(StampFormat);
    const QString stem = folder + QLatin1Char('/') + stamp + QLatin1Char('_') + QLatin1String(NameOf(reason).Key);
    int number = QDir(folder).entryList({stamp + QStringLiteral("_*")}, QDir::Files).size() + 1;
    const auto numbered = [&stem](int nth) -> QString {
        return nth == 1 ? stem + QStringLiteral(".add") : stem + QStringLiteral("_%1.add").arg(nth);
    };
    while (QFileInfo::exists(numbered(number)) || QFileInfo::exists(numbered(number) + TemporarySuffix))
        ++number;
    return numbered(number);
}

QString MadeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw EDatabaseError(QStringLiteral("Could not create the backup folder \"%1\".").arg(Native(folder)));
    return folder;
}

// Empty when the check finds the open file sound, otherwise its findings
// (or the engine's words, when the damage stops the check itself).
QString Findings(const TSqliteFile &database)
{
    QStringList findings;
    try {
        findings = database.Values(CheckStatement);
    } catch (const EDatabaseError &) {
        if (database.FailedOnDamage())
            return database.LastError();
        throw;
    }
    return findings == QStringList{QStringLiteral("ok")} ? QString() : findings.join(QLatin1Char('\n'));
}

// Writes the engine's copy of source into the held temporary file and
// checks it; the check's findings, empty when sound.
QString WriteCopy(const QString &source, const TTemporaryCopy &temporary, TProgressReporter *progress,
                  const QString &target, const QString &failure)
{
    const TSqliteFile from(source, SQLITE_OPEN_READWRITE, failure);
    const TSqliteFile to(temporary.Path(), SQLITE_OPEN_READWRITE, failure);
    // The copy is new and unseen until renamed: it needs no journal. It is
    // written in one transaction, flushed to disk as a whole at its end,
    // and a flush that fails fails the copy.
    to.Execute(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL"));
    StepBackup(from, to, progress, target);
    return Findings(to);
}

// Puts a complete temporary copy in place under its final name, each step
// on the disk before the next.
void CommitCopy(const TTemporaryCopy &temporary, const QString &target)
{
    try {
        FlushToDisk(temporary.Path());
        ReplaceFile(temporary.Path(), target);
        FlushToDisk(QFileInfo(target).absolutePath());
    } catch (const EFileError &error) {
        throw EDatabaseError(error.message(), error.detail());
    }
}

// Puts a copy that failed its check in place as aside, in the damaged
// folder, which keeps only the newest few.
QString SetAside(const TTemporaryCopy &temporary, const QString &aside)
{
    CommitCopy(temporary, aside);
    const QDir folder = QFileInfo(aside).dir();
    const QStringList newestFirst = folder.entryList({QStringLiteral("*.add")}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QString &name : newestFirst.mid(DamagedCopiesKept))
        QFile::remove(folder.filePath(name));
    return aside;
}

int MonthsBetween(const QDate &earlier, const QDate &later)
{
    return (later.year() - earlier.year()) * 12 + later.month() - earlier.month();
}

} // namespace

QString BackupReasonText(TBackupReason reason)
{
    return QString::fromLatin1(NameOf(reason).Text);
}

QString BackupFolder(const QString &databaseFile)
{
    return QFileInfo(databaseFile).absolutePath() + QLatin1Char('/') + BackupFolderName;
}

QString DamagedFolder(const QString &databaseFile)
{
    return BackupFolder(databaseFile) + QLatin1Char('/') + DamagedFolderName;
}

QList<TBackupEntry> ListBackups(const QString &databaseFile)
{
    struct TFound
    {
        TBackupEntry Entry;
        int Number;
    };
    QList<TFound> found;
    const QDir folder(BackupFolder(databaseFile));
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.add")}, QDir::Files)) {
        const QRegularExpressionMatch match = BackupName.match(file.fileName());
        if (!match.hasMatch())
            continue;
        const auto reason = std::find_if(std::begin(ReasonNames), std::end(ReasonNames), [&match](const TReasonName &name) {
            return match.captured(2) == QLatin1String(name.Key);
        });
        const QDateTime taken = QDateTime::fromString(match.captured(1), StampFormat);
        if (reason == std::end(ReasonNames) || !taken.isValid())
            continue;
        found.append({{file.absoluteFilePath(), taken, reason->Reason, file.size()}, match.captured(3).toInt()});
    }
    std::sort(found.begin(), found.end(), [](const TFound &a, const TFound &b) {
        return std::make_tuple(a.Entry.Taken, a.Number) > std::make_tuple(b.Entry.Taken, b.Number);
    });
    QList<TBackupEntry> backups;
    for (const TFound &backup : found)
        backups << backup.Entry;
    return backups;
}

void CopyDatabase(const QString &source, const QString &target, TProgressReporter *progress,
                  const std::function<void(const QString &copy)> &prepare)
{
    const QString failure = CopyFailure(source, target);
    const TTemporaryCopy temporary(target + TemporarySuffix);
    const QString damage = WriteCopy(source, temporary, progress, target, failure);
    if (!damage.isEmpty())
        throw EDatabaseError(QStringLiteral("The copy of \"%1\" failed its check. \"%2\" was left as it was.")
                                 .arg(Native(source), Native(target)),
                             damage);
    if (prepare)
        prepare(temporary.Path());
    CommitCopy(temporary, target);
}

QString TakeBackup(const QString &databaseFile, TBackupReason reason, TProgressReporter *progress,
                   const QDateTime &now)
{
    const QString target = NewBackupPath(MadeFolder(BackupFolder(databaseFile)), now, reason);
    const TTemporaryCopy temporary(target + TemporarySuffix);
    const QString damage = WriteCopy(databaseFile, temporary, progress, target, CopyFailure(databaseFile, target));
    if (!damage.isEmpty()) {
        const QString aside = SetAside(temporary, MadeFolder(DamagedFolder(databaseFile)) + QLatin1Char('/')
                                                      + QFileInfo(target).fileName());
        throw EDamagedCopy(QStringLiteral("The backup of \"%1\" failed its check and was set aside as \"%2\".")
                               .arg(Native(databaseFile), Native(aside)),
                           damage);
    }
    CommitCopy(temporary, target);
    return target;
}

QString SetDamagedFileAside(const QString &databaseFile, TBackupReason reason, const QDateTime &now)
{
    const QString aside = NewBackupPath(MadeFolder(DamagedFolder(databaseFile)), now, reason);
    const TTemporaryCopy temporary(aside + TemporarySuffix);
    QFile from(databaseFile);
    QFile to(temporary.Path());
    const auto fail = [&] {
        throw EDatabaseError(CopyFailure(databaseFile, aside), from.errorString() + QLatin1Char(' ') + to.errorString());
    };
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly))
        fail();
    const qint64 chunk = 1 << 20;
    while (!from.atEnd()) {
        const QByteArray data = from.read(chunk);
        if (from.error() != QFileDevice::NoError || to.write(data) != data.size())
            fail();
    }
    if (!to.flush())
        fail();
    to.close();
    return SetAside(temporary, aside);
}

bool DailyBackupDue(const QString &databaseFile, const QDate &today)
{
    const QList<TBackupEntry> backups = ListBackups(databaseFile);
    return std::none_of(backups.begin(), backups.end(), [&today](const TBackupEntry &backup) {
        return backup.Reason == TBackupReason::DailyOpen && backup.Taken.date() == today;
    });
}

QList<TBackupEntry> BackupsToRemove(const QList<TBackupEntry> &newestFirst, const QDate &today, int keepLast,
                                    int keepMonths)
{
    QList<bool> kept(newestFirst.size(), false);
    for (int i = 0; i < newestFirst.size() && i < keepLast; ++i)
        kept[i] = true;
    // Going from the newest, the last one met in a month is its oldest.
    QHash<int, int> oldestOfMonth;
    for (int i = 0; i < newestFirst.size(); ++i) {
        const int monthsAgo = MonthsBetween(newestFirst[i].Taken.date(), today);
        if (monthsAgo >= 0 && monthsAgo < keepMonths)
            oldestOfMonth[monthsAgo] = i;
    }
    for (const int index : std::as_const(oldestOfMonth))
        kept[index] = true;
    QList<TBackupEntry> removed;
    for (int i = 0; i < newestFirst.size(); ++i)
        if (!kept[i])
            removed << newestFirst[i];
    return removed;
}

void RemoveOldBackups(const QString &databaseFile, const QDate &today)
{
    // The newest backup is always kept.
    const QList<TBackupEntry> old = BackupsToRemove(ListBackups(databaseFile), today,
                                                    qMax(1, Settings::BackupKeepLast.Get()),
                                                    Settings::BackupKeepMonths.Get());
    // One that cannot be removed now is removed after a later backup.
    for (const TBackupEntry &entry : old)
        QFile::remove(entry.Path);
}

QString DatabaseDamage(const QString &file)
{
    // Opened for writing, so that the engine can first roll back what a
    // crash left in the journal: a read-only connection could not.
    const TSqliteFile database(file, SQLITE_OPEN_READWRITE,
                               QStringLiteral("Could not check the database \"%1\".").arg(Native(file)));
    return Findings(database);
}

qint64 TransactionCount(const QString &file)
{
    try {
        const TSqliteFile database(file, SQLITE_OPEN_READONLY, QString());
        if (database.Values(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'TFinTrans'"))
                .isEmpty())
            return 0;
        return database.Values(QStringLiteral("SELECT count(*) FROM TFinTrans")).value(0).toLongLong();
    } catch (const EDatabaseError &) {
        return -1;
    }
}
