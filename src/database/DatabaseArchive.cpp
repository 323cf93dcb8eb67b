// Packing a database folder with libzip; see DatabaseArchive.h.
#include "database/DatabaseArchive.h"

#include "database/ProgressReporter.h"

#include "foundation/Errors.h"
#include "foundation/SafeFileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

namespace {

// The fastest deflate: a database of a million transactions (200 MB) packs
// in 2 s, against 7 s at level 6 and 15 s at libzip's default, into an
// archive 9% larger (65 MB against 59 MB at level 6).
const zip_uint32_t CompressionLevel = 1;
// Steps of the progress bar, as a fraction of the whole.
const double ProgressPrecision = 0.01;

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
    const zip_int64_t index = zip_file_add(archive, file.fileName().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        ThrowZipError(archivePath, archive);
    }
    if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, CompressionLevel) < 0)
        ThrowZipError(archivePath, archive);
}

void ReportProgress(zip_t *, double done, void *shown)
{
    static_cast<TDelayedProgress *>(shown)->SetPercent(int(done * 100));
}

} // namespace

TDatabaseArchive::TDatabaseArchive(const QString &folder, const QString &baseName, TProgressReporter *progress)
    : m_path(folder + QLatin1Char('/') + SafeFileName(baseName) + QStringLiteral(".zip"))
{
    const QFileInfoList files = FilesToPack(folder);
    // The files are read and packed when the archive is closed.
    TDelayedProgress shown(progress, QStringLiteral("Packing"),
                           QStringLiteral("Packing the database into %1 ...").arg(QFileInfo(m_path).fileName()));
    TZipHandle archive = OpenArchive(m_path);
    for (const QFileInfo &file : files)
        AddFile(archive.get(), m_path, file);
    zip_register_progress_callback_with_state(archive.get(), ProgressPrecision, ReportProgress, nullptr, &shown);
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
