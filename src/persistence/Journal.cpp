// The undo history of a database; see Journal.h.
#include "persistence/Journal.h"

#include "foundation/Errors.h"
#include "foundation/GlobalEvents.h"
#include "persistence/BaseObject.h"
#include "persistence/RowState.h"
#include "persistence/SqlObjectContainer.h"
#include "persistence/SqlText.h"

#include <QDateTime>
#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>
#include <cstring>

// The system's engine is built with the hook; its header declares it only
// when asked.
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>

const QString JournalKindStatementImport = QStringLiteral("StatementImport");

namespace {

const QString CreateTables = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS JournalStep (StepId INTEGER PRIMARY KEY, Name TEXT NOT NULL, "
    "Kind TEXT NOT NULL DEFAULT '', Done INTEGER NOT NULL, MadeAt TEXT);"
    "CREATE TABLE IF NOT EXISTS JournalRow (RowNo INTEGER PRIMARY KEY, StepId INTEGER NOT NULL, "
    "TableName TEXT NOT NULL, RowKey INTEGER NOT NULL, StateBefore BLOB, StateAfter BLOB);"
    "CREATE INDEX IF NOT EXISTS JournalRowStep ON JournalRow (StepId);");

// The engine's own tables and the journal's are never recorded.
bool IsRecorded(const char *table)
{
    return std::strncmp(table, "sqlite_", 7) != 0 && std::strcmp(table, "JournalStep") != 0 &&
           std::strcmp(table, "JournalRow") != 0;
}

// The table's rows with a rowid in the range ?1 to ?2, the rowid first.
QString SelectRows(const QString &table)
{
    return QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid BETWEEN ? AND ?").arg(QuotedIdentifier(table));
}

// Calls found(rowid, state) for each row of the table in the rowid range,
// the state of the columns the header counts.
template <typename Found>
void ReadStates(TSqliteDatabase *database, const QString &table, qint64 first, qint64 last, const QByteArray &header,
                Found found)
{
    TSqliteStatement *select = database->CachedStatement(SelectRows(table));
    select->BindInteger(1, first);
    select->BindInteger(2, last);
    while (select->Step())
        found(select->Value(0).toLongLong(), RowState(*select, 1, header));
    select->Reset();
}

// The states of the rows (each with its Table and RowId) as they are now,
// in their order, headerOf(table) being the start of a state of the table;
// none in a table that is gone (made in a savepoint rolled back since). Per
// table, a run of consecutive rowids (the rows a step inserted, mostly) is
// read with one statement.
template <typename Rows, typename HeaderOf>
std::vector<QByteArray> StatesNow(TSqliteDatabase *database, const Rows &noted, HeaderOf headerOf)
{
    QHash<QString, std::vector<std::pair<qint64, size_t>>> tables;
    for (size_t i = 0; i < noted.size(); ++i)
        tables[noted[i].Table].emplace_back(noted[i].RowId, i);
    std::vector<QByteArray> states(noted.size());
    for (auto table = tables.begin(); table != tables.end(); ++table) {
        if (!database->TableExists(table.key()))
            continue;
        std::vector<std::pair<qint64, size_t>> &rows = *table;
        std::sort(rows.begin(), rows.end());
        const QByteArray header = headerOf(table.key());
        for (size_t first = 0, last = 0; first < rows.size(); first = ++last) {
            while (last + 1 < rows.size() && rows[last + 1].first == rows[last].first + 1)
                ++last;
            ReadStates(database, table.key(), rows[first].first, rows[last].first, header, [&](qint64 rowId, QByteArray state) {
                states[rows[first + size_t(rowId - rows[first].first)].second] = std::move(state);
            });
        }
    }
    return states;
}

// The row's state of its first `count` columns in the format from before
// (see RowState.h); empty when there is no row.
QByteArray LegacyState(TSqliteDatabase *database, const QString &table, qint64 rowId, int count)
{
    TSqliteStatement *select = database->CachedStatement(SelectRows(table));
    select->BindInteger(1, rowId);
    select->BindInteger(2, rowId);
    const QByteArray state = select->Step() ? LegacyRowState(*select, 1, count) : QByteArray();
    select->Reset();
    return state;
}

// Writes the state into the row of the table (of these columns now), which
// is now in the state current (an empty state: no row). Columns the state
// does not hold keep their values, or take their defaults in a new row.
void WriteState(TSqliteDatabase *database, const QString &table, const QStringList &tableColumns, qint64 rowId,
                const QByteArray &current, const QByteArray &target)
{
    const QString quoted = QuotedIdentifier(table);
    if (target.isEmpty()) {
        database->Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted), {rowId});
        return;
    }
    QStringList names;
    QVariantList values;
    DecodeRowState(target, tableColumns, names, values);
    QStringList columns;
    for (const QString &name : std::as_const(names))
        columns << QuotedIdentifier(name);
    if (current.isEmpty()) {
        const QString sql = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?%3)")
                                .arg(quoted, columns.join(QStringLiteral(", ")),
                                     QStringLiteral(", ?").repeated(int(columns.size())));
        database->Execute(sql, QVariantList{rowId} + values);
        return;
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                            .arg(quoted, columns.join(QStringLiteral(" = ?, ")));
    database->Execute(sql, values + QVariantList{rowId});
}

// Tells the open windows that rows of these tables changed: one event per
// table of a business class, with an object of the class as its sender.
void BroadcastTables(const QSet<QString> &tables)
{
    for (const QString &table : tables) {
        const std::unique_ptr<TBaseObject> sender(CreatePersistentObject(table, nullptr));
        if (sender)
            GetGlobalEvents()->Broadcast(sender.get(), GEVENT_ObjectUpdate);
    }
}

// The name of a step left unnamed, from the table it changes first.
QString ChangeOfTable(const QString &table)
{
    const std::unique_ptr<TBaseObject> object(CreatePersistentObject(table, nullptr));
    return QStringLiteral("Change ") + (object ? JournalObjectTitle(object.get()) : table);
}

// A column's default as the engine gives its text: a quoted text, a blob or
// a number; null for anything else (NULL, an expression).
QVariant DefaultOfText(const QString &text)
{
    const QString literal = text.trimmed();
    const auto quoted = [&literal](qsizetype from) {
        return literal.size() >= from && literal.endsWith(QLatin1Char('\''));
    };
    if (literal.startsWith(QLatin1Char('\'')) && quoted(2))
        return literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (literal.startsWith(QLatin1String("X'"), Qt::CaseInsensitive) && quoted(3))
        return QByteArray::fromHex(literal.mid(2, literal.size() - 3).toLatin1());
    bool integer = false;
    const qlonglong whole = literal.toLongLong(&integer);
    if (integer)
        return whole;
    bool real = false;
    const double number = literal.toDouble(&real);
    return real ? QVariant(number) : QVariant();
}

// The table's columns and, for each NOT NULL column with a default, that
// default.
void ReadShape(TSqliteDatabase *database, const QString &table, QStringList &columns, QVariantList &defaults)
{
    columns = RowStateColumns(*database->Prepare(SelectRows(table)), 1);
    QHash<QString, QVariant> notNullDefaults;
    const auto info = database->Prepare(
        QStringLiteral("SELECT name, dflt_value FROM pragma_table_info(?) WHERE \"notnull\" AND dflt_value IS NOT NULL"));
    info->Bind(1, table);
    while (info->Step())
        notNullDefaults.insert(info->Value(0).toString(), DefaultOfText(info->Value(1).toString()));
    defaults.clear();
    for (const QString &column : std::as_const(columns))
        defaults << notNullDefaults.value(column);
}

// Rolls back the outer transaction it began unless committed.
class TOuterTransaction
{
public:
    explicit TOuterTransaction(TSqliteDatabase *database) : m_database(database) { m_database->Begin(); }
    ~TOuterTransaction()
    {
        try {
            if (m_database->TransactionDepth() > 0)
                m_database->Rollback();
        } catch (...) {
            // A destructor must not throw; the engine has ended the transaction.
        }
    }
    TOuterTransaction(const TOuterTransaction &) = delete;
    TOuterTransaction &operator=(const TOuterTransaction &) = delete;

    void Commit() { m_database->Commit(); }

private:
    TSqliteDatabase *m_database;
};

} // namespace

TJournal::TJournal(TSqliteDatabase *database, QObject *owner)
    : QObject(owner)
    , m_database(database)
{
}

TJournal::~TJournal() = default;

void TJournal::Attach()
{
    sqlite3_preupdate_hook(m_database->Handle(), &TJournal::PreUpdate, this);
    // A step open across the change of database goes on as a new one here.
    m_stepId = 0;
    m_pendingStepId = 0;
    emit Changed();
}

void TJournal::OpenStep(const QString &name, const QString &kind)
{
    if (m_openSteps++ > 0)
        return;
    m_stepName = name;
    m_stepKind = kind;
    m_stepId = 0;
}

void TJournal::CloseStep()
{
    // A transaction still open belongs to the step until it commits.
    if (--m_openSteps == 0 && m_database->TransactionDepth() == 0)
        m_stepId = 0;
}

void TJournal::PreUpdate(void *journal, sqlite3 *handle, int operation, const char *database, const char *table,
                         qint64 oldRowId, qint64 newRowId)
{
    auto *self = static_cast<TJournal *>(journal);
    // A write outside a transaction is committed before the journal could
    // store it: it counts as a change from outside.
    if (!self->Recording() || sqlite3_get_autocommit(handle) || std::strcmp(database, "main") != 0 ||
        !IsRecorded(table))
        return;
    if (operation != SQLITE_INSERT)
        self->Note(handle, table, oldRowId, true);
    if (operation == SQLITE_INSERT || (operation == SQLITE_UPDATE && newRowId != oldRowId))
        self->Note(handle, table, newRowId, false);
}

// Keeps the row's first state in the transaction: the state before it.
void TJournal::Note(sqlite3 *handle, const char *table, qint64 rowId, bool existed)
{
    if (m_lastTableName != table) {
        m_lastTableName = table;
        m_lastTable = QString::fromUtf8(table);
    }
    // One lookup: a row noted before keeps its index.
    const qsizetype noted = m_notedIndex.size();
    int &index = m_notedIndex[QPair<QString, qint64>(m_lastTable, rowId)];
    if (m_notedIndex.size() == noted)
        return;
    index = int(m_noted.size());
    TNotedRow row{m_lastTable, rowId, existed, {}};
    if (existed) {
        const int count = sqlite3_preupdate_count(handle);
        row.Before.reserve(count);
        for (int column = 0; column < count; ++column) {
            sqlite3_value *value = nullptr;
            sqlite3_preupdate_old(handle, column, &value);
            row.Before << (value ? VariantOfValue(value) : QVariant());
        }
    }
    m_noted.push_back(std::move(row));
}

void TJournal::Committing()
{
    if (m_noted.empty())
        return;
    const QScopedValueRollback<bool> applying(m_applying, true);
    EnsureTables();
    const std::vector<QByteArray> after =
        StatesNow(m_database, m_noted, [this](const QString &table) { return Shape(table).Header; });
    qint64 stepId = m_stepId;
    TSqliteStatement *insert = nullptr;
    for (size_t i = 0; i < m_noted.size(); ++i) {
        const TNotedRow &row = m_noted[i];
        QByteArray before;
        if (row.Existed && after[i].isEmpty() && !m_database->TableExists(row.Table))
            continue; // its table was dropped: nothing to put it back into
        if (row.Existed) {
            // A row stored before a column was added reads as NULL there.
            const TTableShape &shape = Shape(row.Table);
            before = shape.Header;
            for (int column = 0; column < row.Before.size(); ++column) {
                const QVariant &value = row.Before[column];
                AppendRowValue(before, value.isValid() || column >= shape.Defaults.size() ? value : shape.Defaults[column]);
            }
        }
        if (before == after[i])
            continue; // changed and changed back, or rolled back to a savepoint
        if (stepId == 0) {
            stepId = StoreStep(row.Table);
            insert = m_database->CachedStatement(QStringLiteral(
                "INSERT INTO JournalRow (StepId, TableName, RowKey, StateBefore, StateAfter) VALUES (?, ?, ?, ?, ?)"));
        }
        insert->BindInteger(1, stepId);
        insert->Bind(2, row.Table);
        insert->BindInteger(3, row.RowId);
        insert->Bind(4, before.isEmpty() ? QVariant() : QVariant(before));
        insert->Bind(5, after[i].isEmpty() ? QVariant() : QVariant(after[i]));
        insert->Step();
        insert->Reset();
        m_stored = true;
    }
}

void TJournal::Committed()
{
    if (m_pendingStepId)
        m_stepId = m_pendingStepId;
    if (m_openSteps == 0)
        m_stepId = 0;
    m_pendingStepId = 0;
    m_noted.clear();
    m_notedIndex.clear();
    if (m_stored) {
        m_stored = false;
        emit Changed();
    }
}

void TJournal::RolledBack()
{
    if (m_openSteps == 0)
        m_stepId = 0;
    m_pendingStepId = 0;
    m_stored = false;
    m_noted.clear();
    m_notedIndex.clear();
}

void TJournal::EnsureTables()
{
    if (!m_database->TableExists(QStringLiteral("JournalRow")))
        m_database->Execute(CreateTables);
}

// A new step drops the undone ones and all but the newest kept.
qint64 TJournal::StoreStep(const QString &table)
{
    m_database->Execute(QStringLiteral("DELETE FROM JournalRow WHERE StepId IN (SELECT StepId FROM JournalStep WHERE Done = 0)"));
    m_database->Execute(QStringLiteral("DELETE FROM JournalStep WHERE Done = 0"));
    m_database->Execute(QStringLiteral("INSERT INTO JournalStep (Name, Kind, Done, MadeAt) VALUES (?, ?, 1, ?)"),
                        {m_stepName.isEmpty() ? ChangeOfTable(table) : m_stepName, m_stepKind, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
    m_pendingStepId = m_database->LastInsertId();
    const QString older = QStringLiteral("(SELECT StepId FROM JournalStep ORDER BY StepId DESC LIMIT -1 OFFSET ?)");
    m_database->Execute(QStringLiteral("DELETE FROM JournalRow WHERE StepId IN ") + older, {KeptSteps});
    m_database->Execute(QStringLiteral("DELETE FROM JournalStep WHERE StepId IN ") + older, {KeptSteps});
    return m_pendingStepId;
}

const TJournal::TTableShape &TJournal::Shape(const QString &table)
{
    if (m_shapesGeneration != m_database->SchemaGeneration()) {
        m_shapes.clear();
        m_shapesGeneration = m_database->SchemaGeneration();
    }
    auto shape = m_shapes.find(table);
    if (shape == m_shapes.end()) {
        shape = m_shapes.insert(table, {});
        ReadShape(m_database, table, shape->Columns, shape->Defaults);
        shape->Header = RowStateHeader(shape->Columns);
    }
    return *shape;
}

// The row as it is now, in the format and of the columns of the state like
// (all columns for an empty one); empty when there is no row.
QByteArray TJournal::CurrentState(const QString &table, qint64 rowId, const QByteArray &like)
{
    const QStringList &columns = Shape(table).Columns;
    if (IsLegacyRowState(like))
        return LegacyState(m_database, table, rowId, int(RowStateColumnsOf(like, columns).size()));
    const QByteArray header = like.isEmpty() ? Shape(table).Header : RowStateHeader(RowStateColumnsOf(like, columns));
    QByteArray state;
    ReadStates(m_database, table, rowId, rowId, header, [&state](qint64, QByteArray found) { state = std::move(found); });
    return state;
}

TJournal::TStepInfo TJournal::NextStep(bool undo)
{
    TStepInfo step;
    if (!m_database->IsOpen() || !m_database->TableExists(QStringLiteral("JournalStep")))
        return step;
    TSqliteStatement *select = m_database->CachedStatement(
        undo ? QStringLiteral("SELECT StepId, Name, Kind FROM JournalStep WHERE Done = 1 ORDER BY StepId DESC LIMIT 1")
             : QStringLiteral("SELECT StepId, Name, Kind FROM JournalStep WHERE Done = 0 ORDER BY StepId LIMIT 1"));
    if (select->Step())
        step = {select->Value(0).toLongLong(), select->Value(1).toString(), select->Value(2).toString()};
    select->Reset();
    return step;
}

QString TJournal::UndoName()
{
    return NextStep(true).Name;
}

QString TJournal::RedoName()
{
    return NextStep(false).Name;
}

QString TJournal::UndoKind()
{
    return NextStep(true).Kind;
}

void TJournal::Undo()
{
    Apply(true);
}

void TJournal::Redo()
{
    Apply(false);
}

void TJournal::Apply(bool undo)
{
    if (m_openSteps > 0 || m_database->TransactionDepth() > 0)
        throw EQuenbyError(QStringLiteral("A change is still being stored. Wait until it has finished, then try again."));
    const TStepInfo step = NextStep(undo);
    if (step.StepId == 0)
        throw EQuenbyError(undo ? QStringLiteral("There is nothing to undo.") : QStringLiteral("There is nothing to redo."));
    const QString action = undo ? QStringLiteral("undone") : QStringLiteral("redone");
    QSet<QString> tables;
    {
        const QScopedValueRollback<bool> applying(m_applying, true);
        TOuterTransaction transaction(m_database);
        const auto rows = m_database->Prepare(
            QStringLiteral("SELECT TableName, RowKey, StateBefore, StateAfter FROM JournalRow WHERE StepId = ? "
                           "ORDER BY RowNo ") + (undo ? QStringLiteral("DESC") : QStringLiteral("ASC")));
        rows->BindInteger(1, step.StepId);
        while (rows->Step()) {
            const QString table = rows->Value(0).toString();
            const qint64 rowId = rows->Value(1).toLongLong();
            const QByteArray expected = rows->Value(undo ? 3 : 2).toByteArray();
            const QByteArray target = rows->Value(undo ? 2 : 3).toByteArray();
            if (!m_database->TableExists(table))
                throw EQuenbyError(QStringLiteral("\"%1\" cannot be %2: the table %3 is no longer in the database. "
                                                  "Nothing was changed.")
                                       .arg(step.Name, action, table));
            const QByteArray current = CurrentState(table, rowId, expected);
            if (current != expected)
                throw EQuenbyError(QStringLiteral("\"%1\" cannot be %2: row %3 of %4 was changed since by a change "
                                                  "that is not in the undo history. Nothing was changed.")
                                       .arg(step.Name, action)
                                       .arg(rowId)
                                       .arg(table));
            WriteState(m_database, table, Shape(table).Columns, rowId, expected, target);
            tables.insert(table);
        }
        m_database->Execute(QStringLiteral("UPDATE JournalStep SET Done = ? WHERE StepId = ?"), {undo ? 0 : 1, step.StepId});
        transaction.Commit();
    }
    emit Changed();
    BroadcastTables(tables);
}

void TJournal::Clear()
{
    if (!m_database->IsOpen() || !m_database->TableExists(QStringLiteral("JournalStep")))
        return;
    TOuterTransaction transaction(m_database);
    m_database->Execute(QStringLiteral("DELETE FROM JournalRow; DELETE FROM JournalStep"));
    transaction.Commit();
    emit Changed();
}

TJournalStep::TJournalStep(const QString &name, const QString &kind)
    : m_journal(GetObjectContainer()->Journal())
{
    m_journal->OpenStep(name, kind);
}

TJournalStep::TJournalStep(TJournal *journal, const std::function<QString()> &name)
    : m_journal(journal)
{
    m_journal->OpenStep(m_journal->StepOpen() ? QString() : name(), QString());
}

TJournalStep::~TJournalStep()
{
    m_journal->CloseStep();
}

namespace {
TObjectTitleFunction ObjectTitleFunction = nullptr;
}

void SetJournalObjectTitle(TObjectTitleFunction title)
{
    ObjectTitleFunction = title;
}

QString JournalObjectTitle(const TBaseObject *object)
{
    return ObjectTitleFunction ? ObjectTitleFunction(object) : object->ClassName();
}

void ClearJournalOfFile(const QString &path)
{
    TSqliteDatabase database;
    database.Open(path);
    if (!database.TableExists(QStringLiteral("JournalStep")))
        return;
    TOuterTransaction transaction(&database);
    database.Execute(QStringLiteral("DELETE FROM JournalRow; DELETE FROM JournalStep"));
    transaction.Commit();
}
