// A short-lived engine connection to one database file beside the object
// container's: for copying, checking and counting files that are not (or not
// yet) the open database. Engine failures raise EDatabaseError with the
// caller's sentence as the message (worded as a full disk when the disk is
// full) and the engine's words as the detail.
#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

class TSqliteFile
{
public:
    // flags are sqlite3_open_v2's; the message is raised when the file
    // cannot be opened.
    TSqliteFile(const QString &path, int flags, const QString &failure);
    ~TSqliteFile();
    TSqliteFile(const TSqliteFile &) = delete;
    TSqliteFile &operator=(const TSqliteFile &) = delete;

    sqlite3 *Handle() const { return m_handle; }
    // The first column of every row of the statement, as text.
    QStringList Values(const QString &sql) const;
    void Execute(const QString &sql) const;
    // Whether the last failure says the file is damaged or no database.
    bool FailedOnDamage() const;
    QString LastError() const;
    [[noreturn]] void Fail() const;

private:
    sqlite3 *m_handle = nullptr;
    QString m_failure;
};
