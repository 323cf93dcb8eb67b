// The temporary files a crash can leave behind: the program and its tools
// write each file under a temporary name and rename it when complete, and a
// kill between the two leaves the temporary file for good.
//
// A database copy ("Data.add.tmp", "2026-12-13_061700_Reindex.add.tmp") is
// held by its writer (TTemporaryCopy) from its creation to its rename, so
// that one no live process holds is known to be left over: those are removed
// whenever a database is opened, however new. The program's other saves
// hold nothing; theirs are removed at start once untouched for some minutes.
#pragma once

#include <QDateTime>
#include <QString>

// A database copy being written under a temporary name. Made, it holds the
// file (created empty, or emptied when a dead writer left it); gone, it lets
// it go and removes it unless it was renamed away.
class TTemporaryCopy
{
public:
    // Raises EDatabaseError when the file cannot be made or another live
    // process is writing it.
    explicit TTemporaryCopy(const QString &path);
    ~TTemporaryCopy();
    TTemporaryCopy(const TTemporaryCopy &) = delete;
    TTemporaryCopy &operator=(const TTemporaryCopy &) = delete;

    QString Path() const { return m_path; }

private:
    QString m_path;
    int m_descriptor = -1;
};

// Removes the database copies no live process holds from a database folder
// and its backup folder, with the engine journals beside them.
void RemoveStaleCopies(const QString &databaseFolder);

// Removes, from the program folder, each database folder and each backup
// folder, the database copies no live process holds and the temporary files
// of the program's file saves ("QuenbyTallowby_Config.xml.a1B2c3",
// "Report.QRP.x9Y8z7") untouched for some minutes, so that the saves of
// another running copy of the program stay.
void RemoveLeftoverFiles(const QDateTime &now = QDateTime::currentDateTime());
