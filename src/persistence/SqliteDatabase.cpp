// The SQLite adapter; see SqliteDatabase.h.
#include "persistence/SqliteDatabase.h"
#include "persistence/TextSearch.h"

#include "persistence/SqlText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstring>

#include <sqlite3.h>

namespace {

// What the user reads about an engine failure: what happened and what to do,
// with %1 for the file. None for failures only a fault of the program can
// cause; those keep the engine's words.
const char *FailureText(int code)
{
    // The low byte of an extended result code is its primary code. Open turns extended codes on,
    // so codes such as SQLITE_IOERR_WRITE or SQLITE_BUSY_SNAPSHOT only reach their case below
    // because of this mask.
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "The database \"%1\" is locked by another program. Close the other program, or wait until it has "
               "finished, and try again.";
    case SQLITE_FULL:
        return "The disk is full: the database \"%1\" could not be written. Free some space on the disk and try "
               "again.";
    case SQLITE_READONLY:
        return "The database \"%1\" is read-only. Make sure you may change the file and its folder, or copy the "
               "database to a folder where you may.";
    case SQLITE_NOTADB:
        return "The file \"%1\" is not a database, or it is damaged. Open another database, or restore this one "
               "from a backup copy.";
    case SQLITE_CORRUPT:
        return "The database \"%1\" is damaged. Restore it from a backup copy.";
    case SQLITE_CANTOPEN:
        return "The database \"%1\" cannot be opened: its folder cannot be reached or the file cannot be created "
               "there. Make sure the folder exists and you may write to it.";
    case SQLITE_IOERR:
        return "The database \"%1\" could not be read or written: the disk reported an error. Make sure the disk "
               "(or the removable or network drive) is still there, and try again.";
    case SQLITE_NOMEM:
        return "There is not enough memory to work on the database \"%1\". Close other programs and try again.";
    case SQLITE_INTERRUPT:
        return "The work on the database \"%1\" was interrupted before it was finished. Try again.";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "The system does not allow this program to use the database \"%1\". Make sure you may read and "
               "change the file and its folder.";
    // Codes with no case here, such as SQLITE_ERROR for a malformed statement or
    // SQLITE_CONSTRAINT, get no user text. FailureMessage then falls back to the engine's own
    // reason.
    default:
        return nullptr;
    }
}

// The path is shown with the platform's separators. When the code has a user text, the engine's
// reason is left out of the message; FailureDetail keeps it.
QString FailureMessage(int code, const QString &path, const QString &reason)
{
    const QString file = QDir::toNativeSeparators(path);
    const char *text = FailureText(code);
    return text ? QString::fromLatin1(text).arg(file) : QStringLiteral("Database %1: %2").arg(file, reason);
}

QString FailureDetail(int code, const QString &reason, const QString &statement)
{
    // The code is written unmasked, so the detail keeps the extended code exactly as the engine
    // reported it.
    QString detail = QStringLiteral("SQLite result code %1: %2").arg(code).arg(reason);
    // The statement is cut to 2000 characters, so a large INSERT carrying a long text cannot swamp
    // the detail.
    if (!statement.isEmpty())
        detail += QStringLiteral("\nStatement: ") + statement.left(2000);
    return detail;
}

// Whether the statement's first word may be one of the schema commands; a
// cheap test before the pattern, since every statement passes here.
bool MayBeSchemaStatement(const QByteArray &statement)
{
    // Only space, tab, CR and LF are skipped. The first other byte decides the answer.
    for (char c : statement) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        // Clearing bit 0x20 folds ASCII lower case to upper case, so 'c' and 'C' both compare as
        // 'C'. No other byte can become 'C', 'D' or 'A' this way.
        c = char(c & 0xDF);
        // This lets through any first word starting with C, D or A, such as COMMIT, DELETE or
        // ANALYZE. The regular expression then makes the real decision.
        return c == 'C' || c == 'D' || c == 'A';
    }
    return false;
}

bool ChangesSchema(const QByteArray &statement)
{
    if (!MayBeSchemaStatement(statement))
        return false;

    // The \b after the keyword rejects a longer word that merely begins with it, such as DROPPED.
    // Being static, the pattern is compiled once.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(CREATE|DROP|ALTER)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(QString::fromUtf8(statement)).hasMatch();
}

// SQLite knows no AutoInc type; an auto-numbered key starting at 1 is its
// INTEGER PRIMARY KEY AUTOINCREMENT.
QByteArray TranslateAutoInc(const QByteArray &statement)
{
    // Only a CREATE TABLE statement is rewritten. In any other statement, AutoInc is left as it
    // stands.
    static const QRegularExpression createTable(QStringLiteral("^\\s*CREATE\\s+TABLE\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression autoInc(QStringLiteral("\\bAutoInc\\b"), QRegularExpression::CaseInsensitiveOption);
    if (!MayBeSchemaStatement(statement))
        return statement;
    QString text = QString::fromUtf8(statement);
    if (!createTable.match(text).hasMatch())
        return statement;
    // Every whole word AutoInc, in any letter case, is replaced. For example, CREATE TABLE T (ID
    // AutoInc, Name TEXT) becomes CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name
    // TEXT).
    return text.replace(autoInc, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")).toUtf8();
}

// The program keeps no text holding a NUL: the engine's functions end such
// a text early, so it could neither be stored nor searched for whole.
[[noreturn]] void RefuseNul(const QString &statement)
{
    // In the detail, each NUL is written as \0, so the detail itself holds none. It is cut to 2000
    // characters, as in FailureDetail.
    throw EDatabaseError(QStringLiteral("A text holds a NUL character (code 0), which the database can neither "
                                        "store nor search for. Remove it and try again."),
                         QString(statement).replace(QChar(0), QStringLiteral("\\0")).left(2000));
}

// The tests run in a fixed order, and INT is tested first. So BIGINT gives Integer, VARCHAR(20)
// gives String and DOUBLE PRECISION gives Float. FLOATING POINT gives Integer, because POINT
// contains INT. NUMERIC or DATE gives Unknown.
TFieldType FieldTypeOf(const char *declared)
{
    // The engine gives no declared type for an expression column or for a column declared without
    // a type.
    if (!declared)
        return TFieldType::Unknown;
    const QByteArray type = QByteArray(declared).toUpper();
    if (type.contains("INT"))
        return TFieldType::Integer;
    if (type.contains("CHAR") || type.contains("TEXT") || type.contains("CLOB"))
        return TFieldType::String;
    if (type.contains("DOUB") || type.contains("REAL") || type.contains("FLOA"))
        return TFieldType::Float;
    if (type.contains("BLOB"))
        return TFieldType::Blob;
    return TFieldType::Unknown;
}

} // namespace

TFieldType FieldTypeOfValue(const QVariant &value)
{
    // These are the types VariantOfValue produces. A null variant gives Unknown.
    switch (value.typeId()) {
    case QMetaType::LongLong:
        return TFieldType::Integer;
    case QMetaType::Double:
        return TFieldType::Float;
    case QMetaType::QString:
        return TFieldType::String;
    case QMetaType::QByteArray:
        return TFieldType::Blob;
    default:
        return TFieldType::Unknown;
    }
}

// The statement takes ownership of the prepared handle, and the destructor finalizes it. Because
// copying is deleted, the handle is finalized only once. The database must outlive the statement.
TSqliteStatement::TSqliteStatement(TSqliteDatabase *database, sqlite3_stmt *statement, bool changesSchema)
    : m_database(database)
    , m_statement(statement)
    , m_changesSchema(changesSchema)
{
}

TSqliteStatement::~TSqliteStatement()
{
    // This releases the engine's statement. Statements in the cache are only released when Close
    // clears the cache.
    sqlite3_finalize(m_statement);
}

bool TSqliteStatement::Step()
{
    // Run outside the transaction the engine ended, a write would be
    // committed on its own.
    if (m_database->TransactionFailed() && !sqlite3_stmt_readonly(m_statement))
        m_database->RaiseTransactionFailure();
    const int result = sqlite3_step(m_statement);
    // For a schema statement, the cached names are dropped after every step, whatever its result.
    // The next TableExists then reads sqlite_master again, and SchemaGeneration counts on.
    if (m_changesSchema)
        m_database->ForgetTableNames();
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // The statement is reset so it can be stepped again later, for example a cached statement
    // reused after this failure.
    sqlite3_reset(m_statement);
    // Fail never returns, so Step returns true only for a row and false only for SQLITE_DONE. Any
    // other result raises.
    m_database->Fail(QString::fromUtf8(sqlite3_sql(m_statement)));
}

void TSqliteStatement::Reset()
{
    sqlite3_reset(m_statement);
}

void TSqliteStatement::BindInteger(int position, qint64 value)
{
    sqlite3_bind_int64(m_statement, position, value);
}

// Only an invalid variant, one with no type, binds NULL. A null QString still reaches the default
// branch and binds as empty text.
void TSqliteStatement::Bind(int position, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(m_statement, position);
        break;
    // Both integer widths are bound as 64-bit. Variant types not listed here fall to the default
    // branch and are bound as their text.
    case QMetaType::Int:
    case QMetaType::LongLong:
        sqlite3_bind_int64(m_statement, position, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(m_statement, position, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes the engine copy the bytes. This is needed because bytes is
        // destroyed at the end of this block, before the statement runs.
        sqlite3_bind_blob(m_statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QString string = value.toString();
        // A text holding a NUL is refused here, as in PrepareRaw. The detail shows the statement
        // followed by the value.
        if (string.contains(QChar(0)))
            RefuseNul(QString::fromUtf8(sqlite3_sql(m_statement)) + QStringLiteral("\nValue: ") + string);
        const QByteArray text = string.toUtf8();
        sqlite3_bind_text(m_statement, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

void TSqliteStatement::BindAll(const QVariantList &values)
{
    // SQLite numbers its parameters from 1, so values[0] goes to ?1 and values[1] to ?2.
    for (int i = 0; i < values.size(); ++i)
        Bind(i + 1, values[i]);
}

int TSqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString TSqliteStatement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

TFieldType TSqliteStatement::DeclaredType(int column) const
{
    // The declared type comes from the table's schema; FieldTypeOf maps it to a field type.
    return FieldTypeOf(sqlite3_column_decltype(m_statement, column));
}

QVariant TSqliteStatement::Value(int column) const
{
    return VariantOfValue(sqlite3_column_value(m_statement, column));
}

qint64 TSqliteStatement::Integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double TSqliteStatement::Real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QByteArrayView TSqliteStatement::Utf8(int column) const
{
    // sqlite3_column_text gives null for SQL NULL, and the view is then empty. The byte count is
    // read after the text, the order the engine needs for the count to match the converted text.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(text, text ? sqlite3_column_bytes(m_statement, column) : 0);
}

QVariant VariantOfValue(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        // The explicit qlonglong gives the variant the type LongLong. FieldTypeOfValue and Bind
        // both map that type to an integer.
        return qlonglong(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT:
        // Passing the length reads the whole text without a search for its end.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
    default:
        return QVariant();
    }
}

TSqliteDatabase::~TSqliteDatabase()
{
    // Close tells the observer of a rollback when a transaction is still open.
    Close();
}

void TSqliteDatabase::Open(const QString &path, TAccess access)
{
    // Closing first ends any previous connection, its cached statements and its transaction state.
    Close();
    m_path = path;
    const bool readOnly = access == TAccess::ReadOnly;
    // Create only what is missing, so that an existing file is never replaced.
    const int flags = readOnly                  ? SQLITE_OPEN_READONLY
                      : QFileInfo::exists(path) ? SQLITE_OPEN_READWRITE
                                                : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // The engine usually hands back a connection even when opening fails. Fail reads the reason
    // from that connection, and Close in the catch releases it. A null handle means the engine
    // could not allocate one.
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_handle, flags, nullptr);
    try {
        if (opened != SQLITE_OK)
            Fail(QString());
        // A writable open can still yield a read-only connection when the system lets the program
        // only read the file. That open is refused now, with the read-only message, instead of
        // failing at the first write.
        if (!readOnly && sqlite3_db_readonly(m_handle, "main") == 1)
            throw EDatabaseError(FailureMessage(SQLITE_READONLY, path, QString()),
                                 QStringLiteral("The file was opened read-only."));
        // The rollback journal lives beside the file: without it every
        // later write would fail.
        if (!readOnly && !QFileInfo(QFileInfo(path).absolutePath()).isWritable())
            throw EDatabaseError(QStringLiteral("The database \"%1\" cannot be changed: its folder is read-only. "
                                                "Make sure you may write to the folder, or copy the database to a "
                                                "folder where you may.")
                                     .arg(QDir::toNativeSeparators(path)));
        // A timeout set before Open (5000 ms by default) can only be applied now that there is a
        // handle.
        SetBusyTimeout(m_busyTimeout);
        // Extended codes give Fail and the detail the full code. FailureText masks them back to
        // the primary code.
        sqlite3_extended_result_codes(m_handle, 1);
        RegisterTextSearch(m_handle);
        // SQLite opens lazily: reading the schema is what finds a file that
        // is no database, or one that another program holds locked.
        Execute(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA temp_store=MEMORY"));
        // Loading the names now lets TableExists answer without a query until the schema changes.
        LoadTableNames();
    } catch (...) {
        Close();
        throw;
    }
}

void TSqliteDatabase::Close()
{
    // The observer is told of the rollback here, because the transaction open on the connection is
    // ended with it.
    if (m_depth > 0 && m_observer)
        m_observer->RolledBack();
    // Clearing the cache destroys the cached statements and so finalizes them before the
    // connection is closed.
    m_cache.clear();
    ForgetTableNames();
    m_tableNames.clear();
    m_depth = 0;
    // A pending failure belonged to the transaction that is being dropped.
    m_failure.reset();
    if (m_handle) {
        sqlite3_close_v2(m_handle);
        m_handle = nullptr;
    }
}

void TSqliteDatabase::SetBusyTimeout(int milliseconds)
{
    m_busyTimeout = milliseconds;
    // While closed, the value is only stored; Open applies it.
    if (m_handle)
        sqlite3_busy_timeout(m_handle, milliseconds);
}

sqlite3_stmt *TSqliteDatabase::PrepareRaw(const QByteArray &sql, const char **tail, bool *changesSchema)
{
    if (!m_handle)
        throw EDatabaseError(QStringLiteral("No database is open."), QString::fromUtf8(sql));
    // The engine reads a statement only up to a NUL: it would end in the
    // middle of a text.
    if (std::memchr(sql.constData(), 0, size_t(sql.size())))
        RefuseNul(QString::fromUtf8(sql));
    sqlite3_stmt *statement = nullptr;
    // On success, tail points just past the first statement. Text holding only white space or a
    // comment leaves statement null.
    if (sqlite3_prepare_v2(m_handle, sql.constData(), int(sql.size()), &statement, tail) != SQLITE_OK)
        Fail(QString::fromUtf8(sql));
    // The piece is the first statement alone, so the schema test and the AutoInc rewrite see only
    // it. In "CREATE TABLE A(x); INSERT ...", the piece is "CREATE TABLE A(x);".
    const QByteArray piece(sql.constData(), int(*tail - sql.constData()));
    *changesSchema = ChangesSchema(piece);
    // The engine accepts any type name, so the original piece prepares without error. Only when
    // the rewrite changed the text is it prepared again. The tail still points into the caller's
    // text, which is what Execute needs to find the next statement.
    const QByteArray translated = TranslateAutoInc(piece);
    if (translated != piece) {
        sqlite3_finalize(statement);
        statement = nullptr;
        const char *ignored = nullptr;
        if (sqlite3_prepare_v2(m_handle, translated.constData(), int(translated.size()), &statement, &ignored) != SQLITE_OK)
            Fail(QString::fromUtf8(translated));
    }
    return statement;
}

std::unique_ptr<TSqliteStatement> TSqliteDatabase::Prepare(const QString &sql)
{
    // Text after the first statement is not prepared.
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    bool changesSchema = false;
    sqlite3_stmt *statement = PrepareRaw(text, &tail, &changesSchema);
    // The text held only white space or a comment.
    if (!statement)
        throw EDatabaseError(QStringLiteral("Database %1: empty statement").arg(m_path));
    return std::make_unique<TSqliteStatement>(this, statement, changesSchema);
}

TSqliteStatement *TSqliteDatabase::CachedStatement(const QString &sql)
{
    // The cache is keyed by the exact text, so two texts that differ only in spacing get separate
    // entries.
    auto it = m_cache.find(sql);
    if (it == m_cache.end())
        it = m_cache.insert(sql, std::shared_ptr<TSqliteStatement>(Prepare(sql).release()));
    (*it)->Reset();
    return it->get();
}

void TSqliteDatabase::Execute(const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    const char *start = text.constData();
    const char *end = start + text.size();
    // Each pass prepares one statement and steps it to the end, discarding any rows. When one
    // statement fails, those before it have already run.
    while (start < end) {
        const char *tail = nullptr;
        bool changesSchema = false;
        // The view takes no copy of the bytes; text outlives every statement prepared from it.
        sqlite3_stmt *raw = PrepareRaw(QByteArray::fromRawData(start, int(end - start)), &tail, &changesSchema);
        start = tail;
        if (!raw)
            continue; // white space or a comment
        // The statement lives on the stack, so it is finalized at the end of each pass, even when
        // Step raises.
        TSqliteStatement statement(this, raw, changesSchema);
        while (statement.Step()) {
        }
    }
}

void TSqliteDatabase::Execute(const QString &sql, const QVariantList &values)
{
    // Because the statement is cached, the text must hold one statement. BindAll rebinds every
    // value on each call.
    TSqliteStatement *statement = CachedStatement(sql);
    statement->BindAll(values);
    while (statement->Step()) {
    }
    // The reset after running ends the statement, so it no longer counts as active on the
    // connection.
    statement->Reset();
}

qint64 TSqliteDatabase::LastInsertId() const
{
    // While closed this gives 0; otherwise it gives the row id of the last successful INSERT on
    // this connection.
    return m_handle ? sqlite3_last_insert_rowid(m_handle) : 0;
}

void TSqliteDatabase::LoadTableNames()
{
    // ESCAPE makes the underscore literal, so only the engine's own tables, named sqlite_ and
    // more, are left out. Without it, "_" would match any character.
    auto statement = Prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    QSet<QString> folded;
    m_tableNames.clear();
    while (statement->Step()) {
        const QString name = statement->Value(0).toString();
        m_tableNames.append(name);
        folded.insert(name.toLower());
    }
    // The set is assigned only after all rows have been read. If a step raises, m_tables stays
    // empty, and the next call loads the names again.
    m_tables = folded;
}

void TSqliteDatabase::ForgetTableNames()
{
    m_tables.reset();
    // The generation counts on with every call, even when the names were already forgotten.
    ++m_schemaGeneration;
}

QStringList TSqliteDatabase::TableNames()
{
    if (!m_handle)
        return {};
    if (!m_tables)
        LoadTableNames();
    return m_tableNames;
}

bool TSqliteDatabase::TableExists(const QString &table)
{
    if (!m_handle)
        return false;
    if (!m_tables)
        LoadTableNames();
    // Names are folded to lower case, so a table Persons is found by PERSONS or persons.
    return m_tables->contains(table.toLower());
}

void TSqliteDatabase::Reindex(const QString &table)
{
    // Quoting keeps a name with quotes one identifier: a table named a"b becomes "a""b".
    Execute(QStringLiteral("REINDEX ") + QuotedIdentifier(table));
}

void TSqliteDatabase::RunCached(const QString &sql)
{
    TSqliteStatement *statement = CachedStatement(sql);
    // This runs one step, enough for BEGIN, COMMIT, SAVEPOINT and RELEASE, which return no rows.
    // If the step fails, Step has already reset the statement and raised.
    statement->Step();
    statement->Reset();
}

bool TSqliteDatabase::EngineEndedTransaction() const
{
    // A nonzero autocommit means no transaction is open on the connection. With a depth above 0,
    // that means the engine ended ours. An already recorded failure is kept.
    return m_depth > 0 && !m_failure && m_handle && sqlite3_get_autocommit(m_handle);
}

// Also finds a transaction ended without a failure this adapter saw.
void TSqliteDatabase::NoteEndedTransaction()
{
    if (EngineEndedTransaction())
        m_failure = EDatabaseError(
            QStringLiteral("The database \"%1\" ended the transaction before it was finished.")
                .arg(QDir::toNativeSeparators(m_path)));
}

void TSqliteDatabase::RaiseTransactionFailure() const
{
    throw EDatabaseError(m_failure->message() + QStringLiteral(" Nothing of the unfinished work was stored."),
                         m_failure->detail());
}

void TSqliteDatabase::Begin()
{
    NoteEndedTransaction();
    if (m_failure)
        RaiseTransactionFailure();
    // The outer level uses BEGIN IMMEDIATE, which takes the write lock at once, so a lock conflict
    // shows at Begin rather than at a later write. Savepoints are named by the depth before the
    // increment: the second Begin makes level1, the third makes level2. A failed Begin leaves the
    // depth unchanged.
    RunCached(m_depth == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT level%1").arg(m_depth));
    ++m_depth;
}

void TSqliteDatabase::Commit()
{
    if (m_depth == 0)
        throw EDatabaseError(QStringLiteral("Database %1: no transaction to commit.").arg(m_path));
    NoteEndedTransaction();
    if (m_failure)
        RaiseTransactionFailure();
    // If Committing raises, the depth stays at 1 and nothing is committed. The caller still has to
    // roll back.
    if (m_depth == 1 && m_observer)
        m_observer->Committing();
    // At depth 3 this releases level2, the savepoint the third Begin made.
    RunCached(m_depth == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE level%1").arg(m_depth - 1));
    // The depth drops only after success, so a failed COMMIT leaves depth 1 and Rollback can still
    // end the transaction.
    --m_depth;
    if (m_depth == 0 && m_observer)
        m_observer->Committed();
}

void TSqliteDatabase::Rollback()
{
    // With no transaction this does nothing, so unwinding code may call it without checking.
    if (m_depth == 0)
        return;
    NoteEndedTransaction();
    // The depth drops before anything is sent, so the level counts as ended even if the rollback
    // below raises.
    --m_depth;
    if (m_depth == 0 && m_observer)
        m_observer->RolledBack();
    // A rolled-back CREATE TABLE leaves no table behind.
    ForgetTableNames();
    if (m_failure) {
        // Only the outermost Rollback clears the failure. After a failure at depth 3, the first
        // two Rollbacks send nothing and keep it; the third clears it.
        if (m_depth == 0)
            m_failure.reset();
        return; // the engine has taken everything back already
    }
    try {
        // After the decrement, the depth equals the savepoint's number: at depth 2, this takes
        // back level1. ROLLBACK TO alone leaves the savepoint open, so RELEASE removes it.
        Execute(m_depth == 0 ? QStringLiteral("ROLLBACK")
                             : QStringLiteral("ROLLBACK TO level%1; RELEASE level%1").arg(m_depth));
    } catch (const EDatabaseError &error) {
        // A level that could not be taken back leaves the transaction in
        // an unknown state: it must not be committed.
        if (m_depth > 0 && !m_failure)
            m_failure = error;
        throw;
    }
}

void TSqliteDatabase::Fail(const QString &statement)
{
    // Without a handle the open itself ran out of memory.
    const int code = m_handle ? sqlite3_extended_errcode(m_handle) : SQLITE_NOMEM;
    const QString reason = m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle)) : QStringLiteral("out of memory");
    const EDatabaseError error(FailureMessage(code, m_path, reason), FailureDetail(code, reason, statement));
    // A failure is recorded only when the engine has ended the open transaction. An ordinary
    // failure, such as a broken constraint, leaves the transaction usable.
    if (EngineEndedTransaction())
        m_failure = error;
    throw error;
}
