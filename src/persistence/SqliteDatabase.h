// The adapter between the object store and the SQLite engine: one database
// file, its statements and result rows, the identity an INSERT generated, the
// table names, index rebuilds and nested transactions. Every engine failure
// becomes an EDatabaseError whose message tells the user what happened and
// what to do, and whose detail holds the engine's reason and the statement.
//
// The file runs in SQLite's rollback-journal mode with synchronous=FULL: a
// crash in the middle of a write leaves the last committed state, and the
// database stays one self-contained file that can be copied or zipped. A
// second program on the same file waits for the busy timeout, then fails with
// "database is locked".
#pragma once

#include "foundation/Errors.h"

#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

class TSqliteDatabase;

// How a result column holds its values, from its declared type.
enum class TFieldType { Unknown, String, Integer, Float, Blob };

// The type of a value read from a row (Unknown for NULL).
TFieldType FieldTypeOfValue(const QVariant &value);

// An engine value as a variant: null for SQL NULL; qlonglong, double,
// QString or QByteArray otherwise.
QVariant VariantOfValue(sqlite3_value *value);

// Told when the outer transaction ends. Committing runs inside it, just
// before COMMIT, so that what it writes is committed or lost with the rest;
// when it raises, nothing is committed.
class TTransactionObserver
{
public:
    virtual ~TTransactionObserver() = default;
    virtual void Committing() = 0;
    virtual void Committed() = 0;
    virtual void RolledBack() = 0;
};

class TSqliteStatement
{
public:
    TSqliteStatement(TSqliteDatabase *database, sqlite3_stmt *statement, bool changesSchema);
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement &) = delete;
    TSqliteStatement &operator=(const TSqliteStatement &) = delete;

    // Runs to the next row: true while there is one.
    bool Step();
    void Reset();
    void BindInteger(int position, qint64 value);
    // A null variant binds NULL; numbers, texts and bytes bind as they are.
    void Bind(int position, const QVariant &value);
    // The values to the parameters ?1, ?2, ... in order.
    void BindAll(const QVariantList &values);

    int ColumnCount() const;
    QString ColumnName(int column) const;
    // Unknown for a column that is an expression rather than a table column.
    TFieldType DeclaredType(int column) const;
    // Null for SQL NULL; qlonglong, double, QString or QByteArray otherwise.
    QVariant Value(int column) const;
    // The value converted as the engine converts it (0 for NULL), without a
    // variant: for loops over many rows.
    qint64 Integer(int column) const;
    double Real(int column) const;
    // The text's UTF-8 bytes, valid until the next Step or Reset; empty for NULL.
    QByteArrayView Utf8(int column) const;

private:
    TSqliteDatabase *m_database;
    sqlite3_stmt *m_statement;
    bool m_changesSchema;
};

class TSqliteDatabase
{
public:
    TSqliteDatabase() = default;
    ~TSqliteDatabase();
    TSqliteDatabase(const TSqliteDatabase &) = delete;
    TSqliteDatabase &operator=(const TSqliteDatabase &) = delete;

    enum class TAccess { ReadWrite, ReadOnly };
    // Opens the file, creating it only when missing. Raises EDatabaseError
    // (and leaves the file as it was) when it is no database, is read-only,
    // is locked or its folder cannot be reached. Read-only, a missing file
    // is an error and nothing can be written through the connection.
    void Open(const QString &path, TAccess access = TAccess::ReadWrite);
    void Close();
    bool IsOpen() const { return m_handle != nullptr; }
    QString Path() const { return m_path; }

    // The engine's connection, for hooks on it; null while closed.
    sqlite3 *Handle() const { return m_handle; }
    // Told of every outer commit and rollback (none: nullptr).
    void SetObserver(TTransactionObserver *observer) { m_observer = observer; }

    // Milliseconds to wait for another program's lock before failing.
    void SetBusyTimeout(int milliseconds);

    // The first statement of the text. The type AutoInc of a CREATE TABLE
    // becomes SQLite's auto-numbered key.
    std::unique_ptr<TSqliteStatement> Prepare(const QString &sql);
    // A statement kept prepared until Close; reset before it is handed out.
    TSqliteStatement *CachedStatement(const QString &sql);
    // Runs every statement of the text.
    void Execute(const QString &sql);
    // Runs the one statement of the text, kept prepared, with the values
    // bound to its parameters ?1, ?2, ... in order.
    void Execute(const QString &sql, const QVariantList &values);
    qint64 LastInsertId() const;

    QStringList TableNames();
    bool TableExists(const QString &table); // letter case ignored
    void Reindex(const QString &table);

    // Nested transactions: the outer level is a transaction, inner levels
    // are savepoints. The depth is kept here and nowhere else.
    //
    // After some failures (disk full, an I/O error, out of memory, an
    // interrupt) the engine ends the whole transaction by itself, and all
    // that was written since the outer Begin is gone. The transaction then
    // counts as failed: every further Begin, Commit and write inside it
    // raises that failure, so nothing is committed piecemeal, while the
    // Rollbacks that unwind the levels send nothing. The last one ends the
    // failed state.
    void Begin();
    void Commit();
    void Rollback();
    int TransactionDepth() const { return m_depth; }
    bool TransactionFailed() const { return m_failure.has_value(); }
    // Raises the failure that ended the transaction.
    [[noreturn]] void RaiseTransactionFailure() const;

    // Raises the engine's last failure; the statement goes to the detail.
    [[noreturn]] void Fail(const QString &statement);
    // After a change of the schema (a CREATE, DROP or ALTER, a rollback, a
    // new file): the table names are read again, and the generation counts on.
    void ForgetTableNames();
    // Changes whenever the tables or their columns may have changed, so that
    // what was read of them can be read again.
    quint64 SchemaGeneration() const { return m_schemaGeneration; }

private:
    sqlite3_stmt *PrepareRaw(const QByteArray &sql, const char **tail, bool *changesSchema);
    void LoadTableNames();
    void RunCached(const QString &sql);
    bool EngineEndedTransaction() const;
    void NoteEndedTransaction();

    sqlite3 *m_handle = nullptr;
    QString m_path;
    int m_busyTimeout = 5000;
    int m_depth = 0;
    quint64 m_schemaGeneration = 0;
    TTransactionObserver *m_observer = nullptr;
    std::optional<EDatabaseError> m_failure; // what ended the open transaction
    std::optional<QSet<QString>> m_tables; // folded names
    QStringList m_tableNames;
    QHash<QString, std::shared_ptr<TSqliteStatement>> m_cache;
};
