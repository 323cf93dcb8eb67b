// A short-lived connection to a database file; see SqliteFile.h.
#include "database/SqliteFile.h"

#include "foundation/Errors.h"
#include "foundation/FileReplace.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// How long to wait for the program's own connection (or another program)
// to finish a write before giving up.
const int BusyTimeoutMs = 5000;

} // namespace

TSqliteFile::TSqliteFile(const QString &path, int flags, const QString &failure)
    : m_failure(failure)
{
    // On failure the engine may still hand back a connection, which carries the detailed message
    // and must be closed. Without one, the generic text for the result code is used.
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, flags, nullptr);
    if (opened != SQLITE_OK) {
        const QString reason = m_handle ? LastError() : QString::fromUtf8(sqlite3_errstr(opened));
        sqlite3_close_v2(m_handle);
        throw EDatabaseError(failure, reason);
    }
    // Extended result codes are on, so code here masks them with 0xff before comparing with
    // primary codes.
    sqlite3_extended_result_codes(m_handle, 1);
    // The connection waits up to the timeout for a lock held elsewhere instead of failing at once
    // as busy.
    sqlite3_busy_timeout(m_handle, BusyTimeoutMs);
}

TSqliteFile::~TSqliteFile()
{
    sqlite3_close_v2(m_handle);
}

QStringList TSqliteFile::Values(const QString &sql) const
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        Fail();
    QStringList values;
    int stepped;
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    // Finalizing keeps the connection's error code and message.
    sqlite3_finalize(statement);
    // Any ending other than SQLITE_DONE, such as an error partway through, raises and drops the
    // rows read so far.
    if (stepped != SQLITE_DONE)
        Fail();
    return values;
}

void TSqliteFile::Execute(const QString &sql) const
{
    if (sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail();
}

bool TSqliteFile::FailedOnDamage() const
{
    // The low byte of an extended code is its primary code; for example, SQLITE_CORRUPT_VTAB
    // reduces to SQLITE_CORRUPT.
    const int code = sqlite3_errcode(m_handle) & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

QString TSqliteFile::LastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_handle));
}

void TSqliteFile::Fail() const
{
    // A full disk rewords the caller's sentence through DiskFullMessage, while the engine's own
    // text stays as the detail.
    const bool diskFull = (sqlite3_errcode(m_handle) & 0xff) == SQLITE_FULL;
    throw EDatabaseError(diskFull ? DiskFullMessage(m_failure) : m_failure, LastError());
}
