// The zip archive of one database folder, made to send the database to
// someone: every file of the folder under its bare name, written into the
// folder itself. Sub-folders, links and zip archives (this one, or one left
// behind by an earlier run) are not packed. The database must be closed
// while its files are read. Packing a large database takes seconds: the
// progress goes to the reporter, whose window shows after the first second.
#pragma once

#include <QString>

class TProgressReporter;

class TDatabaseArchive
{
public:
    // Writes folder + "/" + SafeFileName(baseName) + ".zip", replacing a file
    // of that name. Throws EFileError for a folder that cannot be read, one
    // without files, and an archive that cannot be written.
    TDatabaseArchive(const QString &folder, const QString &baseName, TProgressReporter *progress = nullptr);
    // Removes the archive.
    ~TDatabaseArchive();
    TDatabaseArchive(const TDatabaseArchive &) = delete;
    TDatabaseArchive &operator=(const TDatabaseArchive &) = delete;

    QString FilePath() const { return m_path; }

private:
    QString m_path;
};
