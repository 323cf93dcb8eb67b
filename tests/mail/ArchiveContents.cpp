// Reading zip archives with libzip; see ArchiveContents.h.
#include "ArchiveContents.h"

#include <QFile>

#include <zip.h>

QMap<QString, QByteArray> ArchiveContents(const QString &path)
{
    QMap<QString, QByteArray> entries;
    int error = 0;
    // ZIP_CHECKCONS makes libzip check the archive's consistency as it opens it. Any failure to
    // open returns an empty map.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        // Sized from the entry's stated uncompressed size, so each entry is read whole in one
        // call.
        QByteArray data(qsizetype(stat.size), '\0');
        zip_file_t *file = zip_fopen_index(archive, i, 0);
        zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        // Keyed by entry name; QMap::insert keeps the last of any two entries with the same name.
        entries.insert(QString::fromUtf8(stat.name), data);
    }
    zip_close(archive);
    return entries;
}
