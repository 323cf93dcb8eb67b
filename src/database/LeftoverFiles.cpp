// Removing the temporary files a crash left; see LeftoverFiles.h.
#include "database/LeftoverFiles.h"

#include "database/DBManager.h"
#include "database/DatabaseBackup.h"
#include "foundation/Errors.h"
#include "foundation/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A save writes "name.ext.XXXXXX" (six letters or digits), or "name.xml.tmp"
// in place of a link, and renames it.
const QRegularExpression LeftoverName(QStringLiteral("^.+\\.((xml|qrp|html|pdf|ini)\\.[A-Za-z0-9]{6}|xml\\.tmp)$"),
                                      QRegularExpression::CaseInsensitiveOption);
// A database copy, or the engine's journal of one (a copy's undo history
// is cleared before it is renamed).
const QRegularExpression CopyName(QStringLiteral("^(.+\\.add\\.tmp)(-journal)?$"), QRegularExpression::CaseInsensitiveOption);
// Longer than any save takes.
const qint64 LeftoverAgeSeconds = 120;

QByteArray Encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Whether the descriptor still names the file at the path (not one a new
// writer has made there since).
bool SameFile(int descriptor, const QString &path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::stat(Encoded(path).constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// The writer's hold is an exclusive flock: the kernel lets it go when the
// writer ends in any way, and the engine's own locks (fcntl) never meet it.
bool Hold(int descriptor)
{
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
}

// Removes the copy unless a live process holds it; the journal goes with it.
void RemoveUnlessHeld(const QString &copy, const QString &file)
{
    const int descriptor = ::open(Encoded(copy).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        QFile::remove(file); // a journal without its copy
        return;
    }
    if (Hold(descriptor) && SameFile(descriptor, copy)) {
        QFile::remove(copy + QStringLiteral("-journal"));
        QFile::remove(copy);
    }
    ::close(descriptor);
}

void RemoveCopiesFrom(const QString &folder)
{
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = CopyName.match(name);
        if (match.hasMatch())
            RemoveUnlessHeld(folder + QLatin1Char('/') + match.captured(1), folder + QLatin1Char('/') + name);
    }
}

void RemoveSavesFrom(const QString &folder, const QDateTime &now)
{
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        if (LeftoverName.match(file.fileName()).hasMatch() && file.lastModified().secsTo(now) > LeftoverAgeSeconds)
            QFile::remove(file.absoluteFilePath());
}

} // namespace

TTemporaryCopy::TTemporaryCopy(const QString &path)
    : m_path(path)
{
    const QString failure = QStringLiteral("Could not write the copy \"%1\".").arg(QDir::toNativeSeparators(path));
    m_descriptor = ::open(Encoded(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_descriptor < 0)
        throw EDatabaseError(failure, QString::fromLocal8Bit(std::strerror(errno)));
    if (!Hold(m_descriptor)) {
        ::close(m_descriptor);
        throw EDatabaseError(QStringLiteral("The copy \"%1\" is being written by another program. Wait until it "
                                            "has finished, and try again.")
                                 .arg(QDir::toNativeSeparators(path)));
    }
    if (::ftruncate(m_descriptor, 0) != 0) {
        const int error = errno;
        ::close(m_descriptor);
        throw EDatabaseError(failure, QString::fromLocal8Bit(std::strerror(error)));
    }
}

TTemporaryCopy::~TTemporaryCopy()
{
    if (SameFile(m_descriptor, m_path)) {
        QFile::remove(m_path + QStringLiteral("-journal"));
        QFile::remove(m_path);
    }
    ::close(m_descriptor);
}

void RemoveStaleCopies(const QString &databaseFolder)
{
    RemoveCopiesFrom(databaseFolder);
    RemoveCopiesFrom(BackupFolder(databaseFolder + QStringLiteral("/Data.add")));
}

void RemoveLeftoverFiles(const QDateTime &now)
{
    RemoveSavesFrom(ProgramFolder(), now);
    const QString dataDirectory = GetDBManager()->DataDirectory();
    for (const QString &database : QDir(dataDirectory).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString folder = dataDirectory + QLatin1Char('/') + database;
        RemoveSavesFrom(folder, now);
        RemoveSavesFrom(BackupFolder(folder + QStringLiteral("/Data.add")), now);
        RemoveStaleCopies(folder);
    }
}
