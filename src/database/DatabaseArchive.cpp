// Packing a database folder with libzip; see DatabaseArchive.h.
#include "database/DatabaseArchive.h"

#include "foundation/Errors.h"
#include "foundation/SafeFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

namespace {

struct TZipDiscard
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using TZipHandle = std::unique_ptr<zip_t, TZipDiscard>;

QFileInfoList FilesToPack(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        throw EFileError(QStringLiteral("The database folder %1 cannot be read.").arg(folder));
    QFileInfoList files;
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name))
        if (file.suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) != 0)
            files << file;
    if (files.isEmpty())
        throw EFileError(QStringLiteral("The database folder %1 holds no files.").arg(folder));
    return files;
}

[[noreturn]] void ThrowZipError(const QString &path, const char *reason)
{
    throw EFileError(QStringLiteral("The archive %1 cannot be written: %2").arg(path, QString::fromLocal8Bit(reason)));
}

[[noreturn]] void ThrowZipError(const QString &path, zip_t *archive)
{
    ThrowZipError(path, zip_strerror(archive));
}

TZipHandle OpenArchive(const QString &path)
{
    int code = 0;
    TZipHandle archive(zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QByteArray reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        ThrowZipError(path, reason.constData());
    }
    return archive;
}

void AddFile(zip_t *archive, const QString &archivePath, const QFileInfo &file)
{
    // -1: the whole file; the data are read when the archive is closed.
    zip_source_t *source = zip_source_file(archive, QFile::encodeName(file.filePath()).constData(), 0, -1);
    if (!source)
        ThrowZipError(archivePath, archive);
    if (zip_file_add(archive, file.fileName().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        ThrowZipError(archivePath, archive);
    }
}

} // namespace

TDatabaseArchive::TDatabaseArchive(const QString &folder, const QString &baseName)
    : m_path(folder + QLatin1Char('/') + SafeFileName(baseName) + QStringLiteral(".zip"))
{
    const QFileInfoList files = FilesToPack(folder);
    TZipHandle archive = OpenArchive(m_path);
    for (const QFileInfo &file : files)
        AddFile(archive.get(), m_path, file);
    // Writes a temporary file beside the archive and renames it; on failure
    // nothing is left behind.
    if (zip_close(archive.get()) != 0)
        ThrowZipError(m_path, archive.get());
    archive.release(); // closed
}

TDatabaseArchive::~TDatabaseArchive()
{
    QFile::remove(m_path);
}
