// Removing the temporary files a crash left; see LeftoverFiles.h.
#include "database/LeftoverFiles.h"

#include "database/DBManager.h"
#include "database/DatabaseBackup.h"
#include "foundation/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// A save writes "name.ext.XXXXXX" (six letters or digits) and renames it;
// a database copy writes "name.add.tmp".
const QRegularExpression LeftoverName(
    QStringLiteral("^.+\\.((xml|qrp|html|pdf|ini)\\.[A-Za-z0-9]{6}|(add|xml)\\.tmp)$"),
    QRegularExpression::CaseInsensitiveOption);
// Longer than any save or copy takes.
const qint64 LeftoverAgeSeconds = 120;

void RemoveFrom(const QString &folder, const QDateTime &now)
{
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        if (LeftoverName.match(file.fileName()).hasMatch()
            && file.lastModified().secsTo(now) > LeftoverAgeSeconds)
            QFile::remove(file.absoluteFilePath());
}

} // namespace

void RemoveLeftoverFiles(const QDateTime &now)
{
    RemoveFrom(ProgramFolder(), now);
    const QString dataDirectory = GetDBManager()->DataDirectory();
    for (const QString &database : QDir(dataDirectory).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString folder = dataDirectory + QLatin1Char('/') + database;
        RemoveFrom(folder, now);
        RemoveFrom(BackupFolder(folder + QStringLiteral("/Data.add")), now);
    }
}
