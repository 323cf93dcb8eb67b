// Replacing a file in one step; see FileReplace.h.
#include "foundation/FileReplace.h"

#include "foundation/Errors.h"
#include "foundation/FileModes.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

std::filesystem::path NativePath(const QString &path)
{
    // Passed as UTF-16, so names outside the local 8-bit encoding reach std::filesystem intact.
    return std::filesystem::path(path.toStdU16String());
}

EFileError NotWritten(const QString &fileName, const QString &reason)
{
    return EFileError(QStringLiteral("The file \"%1\" cannot be written: %2.")
                          .arg(QDir::toNativeSeparators(fileName), reason));
}

} // namespace

void ReplaceFile(const QString &from, const QString &to)
{
    // The mode is set before the rename, so the file never sits under the target name with wider
    // permissions than the old one had.
    TakeOwnerModeOf(to, from);
    std::error_code error;
    // rename replaces a link at to instead of writing through it, and on the same file system
    // replaces to in one step.
    std::filesystem::rename(NativePath(from), NativePath(to), error);
    if (error)
        throw EFileError(QStringLiteral("Could not rename \"%1\" to \"%2\": %3")
                             .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                                  QString::fromLocal8Bit(error.message().c_str())));
}

void WriteFileWhole(const QString &fileName, const std::function<void(QIODevice &)> &write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw NotWritten(fileName, file.errorString());
    // Permissions are narrowed right after opening, before any content reaches the temporary file.
    NarrowToOwner(file, fileName);
    write(file);
    // Without a successful commit QSaveFile discards its temporary file when destroyed, so an
    // exception from write or a failed write leaves the old file as it was.
    if (!file.commit())
        throw NotWritten(fileName, file.errorString());
}

void WriteFileWhole(const QString &fileName, const QByteArray &bytes)
{
    WriteFileWhole(fileName, [&bytes](QIODevice &file) { file.write(bytes); });
}

void FlushToDisk(const QString &path)
{
#ifdef Q_OS_UNIX
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // EINVAL: a file system that cannot flush this kind of file (a folder).
    const bool flushed = descriptor >= 0 && (::fsync(descriptor) == 0 || errno == EINVAL);
    // errno is saved before close, which may change it.
    const int error = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    if (flushed)
        return;
    const QString native = QDir::toNativeSeparators(path);
    if (error == ENOSPC)
        throw EFileError(DiskFullMessage(QStringLiteral("Could not write \"%1\" to the disk.").arg(native)));
    throw EFileError(QStringLiteral("Could not write \"%1\" to the disk: %2")
                         .arg(native, QString::fromLocal8Bit(std::strerror(error))));
#else
    Q_UNUSED(path);
#endif
}

QString DiskFullMessage(const QString &failure)
{
    QString sentence = failure;
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toLower();
    // The failure's first letter is lowered so it continues the sentence: "Could not write X."
    // becomes "The disk is full: could not write X. Free some space on the disk and try again."
    return QStringLiteral("The disk is full: %1 Free some space on the disk and try again.").arg(sentence);
}
