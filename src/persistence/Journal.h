// The undo history of a database. A change the user makes (a save, a delete,
// an import) runs as a named step (TJournalStep). While a step is open, every
// row a transaction inserts, updates or deletes is noted with its state
// before; just before the transaction commits, each such row's state after is
// read and both states are written to the journal's own tables, inside the
// same transaction, so a change and its journal entry are stored or lost
// together:
//   "JournalStep" - one row per step: its name, kind and whether it is done;
//   "JournalRow"  - per step, the rows it changed (table and rowid) with their
//                   states before and after (NULL: no row).
// Undo writes the newest done step's before-states back in one transaction,
// redo the oldest undone step's after-states. Both first compare every row
// with the state the journal expects it to be in, and refuse, changing
// nothing, when something outside the journal changed it since. A new step
// drops the undone ones; the newest KeptSteps steps are kept.
//
// The store (TSqlObjectContainer) runs every Save, Delete and ExecSQL in a
// step: one of its own, named for what it saves, unless the caller opened
// one. Writes that bypass the store (the database's own upkeep) and the
// journal's own writes are not recorded. The tables are made when the first
// step is stored; a database restore empties them (ClearJournalOfFile).
//
// A table may gain columns after a step was stored (an upgrade adds them):
// the journal reads every table's columns again after any change of the
// schema, compares and writes back only the columns a state holds, and
// takes a column's default where the engine reports NULL for a row stored
// before its column was added.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

#include "persistence/SqliteDatabase.h"

class TBaseObject;

class TJournal : public QObject, public TTransactionObserver
{
    Q_OBJECT

public:
    static constexpr int KeptSteps = 100;

    explicit TJournal(TSqliteDatabase *database, QObject *owner = nullptr);
    ~TJournal() override;

    // After the database opened: starts watching its row changes.
    void Attach();

    // Nested steps are one: the outermost names it. A step without a name is
    // named for the first table it changes ("Change Tax Rate").
    void OpenStep(const QString &name, const QString &kind);
    void CloseStep();
    bool StepOpen() const { return m_openSteps > 0; }
    // A step is open, so writes are recorded; a single write then needs a
    // transaction of its own for its journal entry.
    bool Recording() const { return m_openSteps > 0 && !m_applying; }

    // The names (empty: nothing to undo or redo) and kinds of the steps
    // Undo and Redo would apply.
    QString UndoName();
    QString RedoName();
    QString UndoKind();
    // Raise EQuenbyError with the reason when refused; nothing is changed
    // then. Every changed table's class hears the object-update event.
    void Undo();
    void Redo();
    // Forgets every step, in the database too.
    void Clear();

    void Committing() override;
    void Committed() override;
    void RolledBack() override;

signals:
    // The steps to undo or redo may be others now.
    void Changed();

private:
    struct TNotedRow
    {
        QString Table;
        qint64 RowId;
        bool Existed;
        QVariantList Before;
    };
    struct TStepRow;
    struct TStepInfo
    {
        qint64 StepId = 0;
        QString Name;
        QString Kind;
    };
    // A table's columns as they are now (without the rowid), the start of a
    // state of all of them, and per column the default that stands for a
    // NULL the engine reports in a NOT NULL column (null where none).
    struct TTableShape
    {
        QStringList Columns;
        QByteArray Header;
        QVariantList Defaults;
    };

    static void PreUpdate(void *journal, sqlite3 *handle, int operation, const char *database, const char *table,
                          qint64 oldRowId, qint64 newRowId);
    void Note(sqlite3 *handle, const char *table, qint64 rowId, bool existed);
    TStepInfo NextStep(bool undo);
    void Apply(bool undo);
    void EnsureTables();
    qint64 StoreStep(const QString &table);
    const TTableShape &Shape(const QString &table);
    QByteArray CurrentState(const QString &table, qint64 rowId, const QByteArray &like);

    TSqliteDatabase *m_database;
    int m_openSteps = 0;
    QString m_stepName;
    QString m_stepKind;
    qint64 m_stepId = 0;        // the open step's row, once stored
    qint64 m_pendingStepId = 0; // stored by the transaction not yet committed
    bool m_applying = false;
    bool m_stored = false; // the last commit stored journal rows
    std::vector<TNotedRow> m_noted;
    QHash<QPair<QString, qint64>, int> m_notedIndex;
    QString m_lastTable; // the name of the table last noted, kept to spare conversions
    QByteArray m_lastTableName;
    QHash<QString, TTableShape> m_shapes;
    quint64 m_shapesGeneration = 0; // the database's schema generation they were read in
};

// Opens a step of the container's journal for its life; see TJournal.
class TJournalStep
{
public:
    explicit TJournalStep(const QString &name, const QString &kind = QString());
    // A step of this journal, named by name() only when no step is open yet.
    TJournalStep(TJournal *journal, const std::function<QString()> &name);
    ~TJournalStep();
    TJournalStep(const TJournalStep &) = delete;
    TJournalStep &operator=(const TJournalStep &) = delete;

private:
    TJournal *m_journal;
};

// What the user calls an object in the name of a step, as in "Account
// 'Bank'". The business layer sets it at start; until then the class name
// serves.
using TObjectTitleFunction = QString (*)(const TBaseObject *object);
void SetJournalObjectTitle(TObjectTitleFunction title);
QString JournalObjectTitle(const TBaseObject *object);

// The kind of step a statement import runs as.
extern const QString JournalKindStatementImport;

// Empties the journal of a database file no connection holds (a restored
// copy); a file without one is left as it is.
void ClearJournalOfFile(const QString &path);
