// The object container over SQLite; see SqlObjectContainer.h.
#include "persistence/SqlObjectContainer.h"

#include "foundation/Errors.h"
#include "persistence/PersistentProperties.h"
#include "persistence/SqlStatements.h"
#include "persistence/SqlText.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace {

// Keeps a key on a stack for the life of a scope. The stacks are as deep as
// a chain of references, so a linear search beats hashing.
template <typename Key> class TScopedEntry
{
public:
    // Pushes in the constructor and pops in the destructor, so the key leaves the stack even when
    // a nested Save or Load throws.
    TScopedEntry(std::vector<Key> &stack, const Key &key)
        : m_stack(stack)
    {
        m_stack.push_back(key);
    }
    // Pops whatever is on top, which is this entry's key only because scoped locals are destroyed
    // in reverse order of creation.
    ~TScopedEntry() { m_stack.pop_back(); }
    // A copy would pop the stack a second time, so copying is not allowed.
    TScopedEntry(const TScopedEntry &) = delete;
    TScopedEntry &operator=(const TScopedEntry &) = delete;

    static bool Contains(const std::vector<Key> &stack, const Key &key)
    {
        return std::find(stack.begin(), stack.end(), key) != stack.end();
    }

private:
    std::vector<Key> &m_stack;
};

// An object the loaded object owns can go when its reference is dropped;
// one that belongs to somebody else stays alive for its owner.
void ReleaseReference(TBaseObject *owner, TBaseObject *held, TBaseObject *keep = nullptr)
{
    // Deletes only a non-null object other than keep whose Qt parent is owner. LoadReference
    // passes the object it still holds as keep so that object is not deleted.
    if (held && held != keep && held->parent() == owner)
        delete held;
}

// What a Load does with one column of a class's table.
struct TColumnPlan
{
    // Skip is the default, so ObjectId, identity columns and columns with no matching property do
    // nothing.
    enum { Skip, Value, Reference } Action = Skip;
    const TPersistentProperty *Property = nullptr;
    TFieldType Type = TFieldType::Unknown;
    // Stays -1 when the result has no such column; Load then passes identity 0, which clears the
    // reference.
    int IdColumn = -1; // of a reference: the column holding the identity
};

// Builds the plan from the result's column names. For example, for ObjectId, Name, Owner_Class_ID,
// Owner_Class it gives Skip, Value, Skip, and Reference with IdColumn 2. The "_ID" test comes
// first because Owner_Class_ID also contains "_Class".
std::vector<TColumnPlan> PlanColumns(const TSqliteStatement &statement, const QMetaObject *metaObject)
{
    const int count = statement.ColumnCount();
    // All names are collected first so that the identity column can be found even when it comes
    // after the class column.
    QStringList names;
    for (int column = 0; column < count; ++column)
        names << statement.ColumnName(column);
    std::vector<TColumnPlan> plan(count);
    for (int column = 0; column < count; ++column) {
        const QString &name = names[column];
        TColumnPlan &entry = plan[column];
        if (name.compare(QLatin1String("ObjectId"), Qt::CaseInsensitive) == 0 ||
            name.contains(QLatin1String("_ID"), Qt::CaseInsensitive))
            continue;
        if (name.contains(QLatin1String("_Class"), Qt::CaseInsensitive)) {
            // For example, Owner_Class becomes the property name Owner.
            const QString propertyName = QString(name).remove(QLatin1String("_Class"), Qt::CaseInsensitive);
            entry.Property = FindPersistentProperty(metaObject, propertyName);
            if (!entry.Property || entry.Property->Kind != TPropertyKind::Reference)
                continue;
            entry.Action = TColumnPlan::Reference;
            // QStringList::indexOf with a regular expression wants an exact match, so escaping the
            // name keeps it literal. Returns -1 when there is no match.
            entry.IdColumn = names.indexOf(QRegularExpression(
                QRegularExpression::escape(name + QLatin1String("_ID")), QRegularExpression::CaseInsensitiveOption));
            continue;
        }
        entry.Property = FindPersistentProperty(metaObject, name);
        if (!entry.Property || entry.Property->Kind == TPropertyKind::Reference)
            continue; // a column left from a property the class no longer has
        entry.Action = TColumnPlan::Value;
        // The column's declared type; when it is Unknown, LoadValue falls back to the type of each
        // value it reads.
        entry.Type = statement.DeclaredType(column);
    }
    return plan;
}

void LoadValue(TBaseObject *object, const TColumnPlan &entry, const QVariant &value)
{
    // The declared type wins; only an Unknown declaration looks at the runtime value.
    const TFieldType type = entry.Type == TFieldType::Unknown ? FieldTypeOfValue(value) : entry.Type;
    switch (type) {
    case TFieldType::String: {
        const QString text = value.toString();
        // An empty column is written only over a non-empty property. An empty column over an empty
        // property leaves the setter uncalled.
        if (!text.isEmpty() || !ReadPropertyValue(object, *entry.Property).toString().isEmpty())
            WritePropertyValue(object, *entry.Property, text);
        break;
    }
    case TFieldType::Integer:
        WritePropertyValue(object, *entry.Property, value.toLongLong());
        break;
    case TFieldType::Float:
        WritePropertyValue(object, *entry.Property, value.toDouble());
        break;
    case TFieldType::Blob:
        throw EQuenbyError(QStringLiteral("Unable to load - unsupported data type."));
    // The property keeps its current value.
    case TFieldType::Unknown:
        break;
    }
}

// " AND <column> = ?" for each named part of a person's name that is given,
// with its value added to the bound values. An empty part matches anyone.
QString NameConditions(const QString &prefix, const QString &firstName, const QString &lastName, QVariantList &values)
{
    // With prefix "P.", first name "Ann" and an empty last name, this returns " AND P.FirstName =
    // ?" and appends "Ann" to values.
    QString conditions;
    const std::pair<const char *, const QString *> parts[] = {{"FirstName", &firstName}, {"LastName", &lastName}};
    for (const auto &[column, value] : parts) {
        if (value->isEmpty())
            continue;
        conditions += QStringLiteral(" AND %1%2 = ?").arg(prefix, QLatin1String(column));
        values << *value;
    }
    return conditions;
}

} // namespace

struct TSqlObjectContainer::TLoadPlans
{
    struct TClassLoad
    {
        QString Select;
        // Close clears ByClass, so a pointer from a closed database is never used again.
        TSqliteStatement *Statement = nullptr; // kept by the database until Close
        std::shared_ptr<const std::vector<TColumnPlan>> Columns; // made at the first row
    };
    // Shared, so that a Load keeps what it walks while nested Loads add
    // classes to the table.
    QHash<const QMetaObject *, std::shared_ptr<TClassLoad>> ByClass;
};

TSqlObjectContainer::TSqlObjectContainer(QObject *owner)
    : TObjectContainer(owner)
    , m_journal(new TJournal(&m_database, this))
    , m_loadPlans(std::make_unique<TLoadPlans>())
{
    // The journal is created first, as a child of this container, so that it can be set as the
    // database's observer here; Qt deletes it with the container.
    m_database.SetObserver(m_journal);
}

TSqlObjectContainer::~TSqlObjectContainer() = default;

bool TSqlObjectContainer::Open(const QString &dictionaryPath)
{
    return OpenFile(dictionaryPath, TSqliteDatabase::TAccess::ReadWrite);
}

bool TSqlObjectContainer::OpenReadOnly(const QString &dictionaryPath)
{
    return OpenFile(dictionaryPath, TSqliteDatabase::TAccess::ReadOnly);
}

bool TSqlObjectContainer::OpenFile(const QString &dictionaryPath, TSqliteDatabase::TAccess access)
{
    // Closing first drops the load plans and saved objects of any previous database before another
    // file is opened.
    Close();
    m_database.Open(dictionaryPath, access);
    // The journal is attached after the open. The result reports whether the open actually
    // succeeded.
    m_journal->Attach();
    return IsOpen();
}

bool TSqlObjectContainer::IsOpen() const
{
    return m_database.IsOpen();
}

void TSqlObjectContainer::Close()
{
    m_database.Close();
    // The plans hold statement pointers owned by the closed database, so they must go with it.
    m_loadPlans->ByClass.clear();
    m_savedObjects.clear();
    // Tells the journal's listeners that the history changed.
    emit m_journal->Changed();
}

void TSqlObjectContainer::SetBusyTimeout(int milliseconds)
{
    m_database.SetBusyTimeout(milliseconds);
}

// A closed container or a null object is ignored without error. If SaveObject throws, the guard's
// destructor rolls back, which also restores the identities recorded during this save.
void TSqlObjectContainer::Save(TBaseObject *object)
{
    if (!IsOpen() || !object)
        return;
    const TJournalStep step(m_journal, [object]() -> QString { return QStringLiteral("Save ") + JournalObjectTitle(object); });
    TTransactionGuard transaction(this);
    SaveObject(object);
    transaction.Commit();
}

// Detects reference cycles through m_saving. For example, new A refers to new B, which refers back
// to A: Save A saves B, B saves A again, and A is already on the stack, so it throws.
void TSqlObjectContainer::SaveObject(TBaseObject *object)
{
    if (TScopedEntry<const TBaseObject *>::Contains(m_saving, object))
        throw EQuenbyError(QStringLiteral("ObjectContainer.Save: %1 %2 refers back to itself through its references.")
                               .arg(object->ClassName())
                               .arg(object->ObjectId()));
    TScopedEntry<const TBaseObject *> saving(m_saving, object);
    for (const TPersistentProperty &property : PersistentProperties(object->metaObject())) {
        if (property.Kind != TPropertyKind::Reference)
            continue;
        TBaseObject *target = ReadReference(object, property);
        // Referenced objects go first so their ObjectId exists before it is bound into this row.
        // Only new or modified ones are saved.
        if (target && (target->ObjectId() <= 0 || target->IsModified()))
            SaveObject(target);
    }
    // The statement of InsertStatement or UpdateStatement, prepared once per
    // class and column list, with the object's values bound to it.
    const bool insert = object->ObjectId() <= 0;
    const QString table = object->ClassName();
    // An insert leaves out empty references, while an update writes them as NULL so that a dropped
    // reference is cleared.
    const std::vector<TStoredValue> values = insert ? InsertValues(object, false) : UpdateValues(object, false);
    // Tables are created lazily, and only when an insert needs one.
    if (insert && !TableExists(table))
        CreateTable(object->metaObject());
    // The statement is cached by its text. The text changes with the column list, such as an
    // insert with or without a reference.
    TSqliteStatement *statement = m_database.CachedStatement(insert ? ParameterizedInsert(table, values)
                                                                    : ParameterizedUpdate(table, values));
    // Parameters are numbered from 1.
    for (size_t i = 0; i < values.size(); ++i)
        statement->Bind(int(i) + 1, values[i].Bound);
    // The WHERE ObjectId = ? of an update is the last placeholder. With 3 values, the identity is
    // parameter 4.
    if (!insert)
        statement->BindInteger(int(values.size()) + 1, object->ObjectId());
    statement->Step();
    statement->Reset();
    // Records the identity from before any insert id is assigned, together with the current level,
    // so RollbackTransaction can put it back.
    if (const int level = m_database.TransactionDepth())
        m_savedObjects.push_back({object, object->ObjectId(), level});
    if (insert)
        object->SetObjectId(int(m_database.LastInsertId()));
    object->SetModified(false);
}

void TSqlObjectContainer::CreateTable(const QMetaObject *metaObject)
{
    // Runs the CREATE TABLE statement first, then its indexes, in the order given.
    for (const QString &statement : CreateTableStatements(metaObject))
        m_database.Execute(statement);
}

void TSqlObjectContainer::Delete(TBaseObject *object)
{
    // An object that was never stored has nothing to delete.
    if (!IsOpen() || !object || object->ObjectId() <= 0)
        return;
    const TJournalStep step(m_journal, [object]() -> QString { return QStringLiteral("Delete ") + JournalObjectTitle(object); });
    TTransactionGuard transaction(this);
    m_database.Execute(QStringLiteral("DELETE FROM %1 WHERE ObjectId = ?").arg(QuotedIdentifier(object->ClassName())),
                       {object->ObjectId()});
    transaction.Commit();
    // The identity is cleared only after the commit returns, so a delete that throws leaves the
    // object's identity in place.
    object->SetObjectId(0);
}

void TSqlObjectContainer::Load(TBaseObject *object)
{
    // Unsaved or null objects are skipped.
    if (!object || object->ObjectId() <= 0)
        return;
    const QMetaObject *metaObject = object->metaObject();
    const std::pair<const QMetaObject *, int> row(metaObject, object->ObjectId());
    // Cycles are keyed by class and row, not by the object. For example, person 5 whose stored
    // parent is person 5 throws at the second level.
    if (TScopedEntry<std::pair<const QMetaObject *, int>>::Contains(m_loading, row))
        throw EQuenbyError(QStringLiteral("ObjectContainer.Load: %1 %2 is its own ancestor: its stored references loop.")
                               .arg(object->ClassName())
                               .arg(row.second));
    TScopedEntry<std::pair<const QMetaObject *, int>> loading(m_loading, row);

    // A reference into the hash slot. A nested Load that adds a class can invalidate it.
    std::shared_ptr<TLoadPlans::TClassLoad> &known = m_loadPlans->ByClass[metaObject];
    if (!known) {
        known = std::make_shared<TLoadPlans::TClassLoad>();
        known->Select = QStringLiteral("SELECT * FROM %1 WHERE ObjectId = ?").arg(QuotedIdentifier(object->ClassName()));
    }
    if (!known->Statement)
        known->Statement = m_database.CachedStatement(known->Select);
    // A copy taken from the slot, so this Load keeps using the entry after nested Loads rehash
    // ByClass.
    const std::shared_ptr<TLoadPlans::TClassLoad> load = known;

    // The row is copied out and the cached statement reset before any
    // reference is loaded, because that may need the same statement again.
    TSqliteStatement *statement = load->Statement;
    statement->BindInteger(1, object->ObjectId());
    // With no row, no property changes, but Modified is still cleared.
    if (statement->Step()) {
        // The plan is rebuilt whenever the result's column count differs from the cached plan, for
        // example after columns were added to the table.
        if (!load->Columns || int(load->Columns->size()) != statement->ColumnCount())
            load->Columns = std::make_shared<const std::vector<TColumnPlan>>(PlanColumns(*statement, metaObject));
        const std::shared_ptr<const std::vector<TColumnPlan>> columns = load->Columns;
        std::vector<QVariant> values;
        values.reserve(columns->size());
        for (int column = 0; column < int(columns->size()); ++column)
            values.push_back(statement->Value(column));
        statement->Reset();
        for (size_t column = 0; column < columns->size(); ++column) {
            const TColumnPlan &entry = (*columns)[column];
            if (entry.Action == TColumnPlan::Value)
                LoadValue(object, entry, values[column]);
            else if (entry.Action == TColumnPlan::Reference)
                LoadReference(object, *entry.Property, values[column].toString(),
                              entry.IdColumn >= 0 ? values[entry.IdColumn].toInt() : 0);
        }
    }
    // Also resets the statement in the no-row case. The earlier reset makes this one redundant
    // when a row was read.
    statement->Reset();
    // Cleared last because the property setters above may have marked the object modified.
    object->SetModified(false);
}

void TSqlObjectContainer::LoadReference(TBaseObject *object, const TPersistentProperty &property,
                                        const QString &className, int identity)
{
    TBaseObject *held = ReadReference(object, property);
    if (identity < 1) {
        // Written even when already none: the setter may derive values
        // (a full name without a parent is the name alone).
        WriteReference(object, property, nullptr);
        ReleaseReference(object, held);
        return;
    }
    // An object already held is re-pointed and reloaded, not replaced,
    // unless the row now names another class.
    TBaseObject *target = held && held->ClassName() == className ? held : CreatePersistentObject(className, object);
    if (target) {
        target->SetObjectId(identity);
        Load(target);
    }
    // When WriteReference refuses the target, the reference is cleared and a newly created target
    // is released. held is passed as keep so it is not deleted here.
    if (!target || !WriteReference(object, property, target)) {
        WriteReference(object, property, nullptr);
        ReleaseReference(object, target, held);
        target = nullptr;
    }
    // Releases the old object unless it is still the target. A reused held is therefore kept, and
    // a replaced one is deleted if object owns it.
    ReleaseReference(object, held, target);
}

TObjectSet *TSqlObjectContainer::GetBySQL(const QString &className, const QString &sql)
{
    if (!IsOpen())
        throw EQuenbyError(QStringLiteral("ObjectContainer.GetBySQL: Container not open."));
    // If Initialise throws, the unique_ptr deletes the set. Otherwise the caller owns the returned
    // set.
    auto set = std::make_unique<TSqlObjectSet>();
    set->Initialise(this, className, sql);
    return set.release();
}

bool TSqlObjectContainer::Exists(TBaseObject *object)
{
    TObjectContainer::Exists(object);
    // A class never saved has no table, so none of its objects exist.
    if (!TableExists(object->ClassName()))
        return false;
    return FirstObjectId(QStringLiteral("SELECT ObjectId FROM %1 WHERE ObjectId = ?").arg(QuotedIdentifier(object->ClassName())),
                         {object->ObjectId()}) > 0;
}

// Returns null when closed. An empty sql returns a data set that was never opened. The owner is
// set only after Open, so a throwing Open still frees the set through the unique_ptr.
TDataSet *TSqlObjectContainer::OpenQuery(const QString &sql, const QVariantList &values, QObject *owner)
{
    if (!IsOpen())
        return nullptr;
    auto dataSet = std::make_unique<TDataSet>();
    if (!sql.isEmpty())
        dataSet->Open(&m_database, sql, values);
    dataSet->setParent(owner);
    return dataSet.release();
}

void TSqlObjectContainer::ExecSQL(const QString &sql, const QVariantList &values)
{
    // Named for the table it changes, unless the caller's step names it. A
    // PRAGMA or VACUUM changes no rows and may not run inside a transaction.
    static const QRegularExpression noRows(QStringLiteral("^\\s*(PRAGMA|VACUUM)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    const TJournalStep step(m_journal, [] { return QString(); });
    TTransactionGuard transaction(noRows.match(sql).hasMatch() ? nullptr : this);
    // Without values, the statement runs without a parameter list.
    if (values.isEmpty())
        m_database.Execute(sql);
    else
        m_database.Execute(sql, values);
    transaction.Commit();
}

bool TSqlObjectContainer::TableExists(const QString &table)
{
    return m_database.TableExists(table);
}

void TSqlObjectContainer::GetTableNames(QStringList &names)
{
    names = m_database.TableNames();
}

// Owns the data set because it has no owner. Returns 0 when the container is closed or no row
// matches.
int TSqlObjectContainer::FirstObjectId(const QString &sql, const QVariantList &values)
{
    std::unique_ptr<TDataSet> rows(OpenQuery(sql, values, nullptr));
    return rows && !rows->IsEmpty() ? rows->FieldByName(QStringLiteral("ObjectId")).AsInteger() : 0;
}

// For example, table TPerson, field LastName, value "Smith" and excludedId 4 run "SELECT ObjectId
// FROM TPerson WHERE LastName = ? AND ObjectId <> ?" with "Smith" and 4.
int TSqlObjectContainer::FindObjectId(const QString &table, const QString &field, const QString &value, int excludedId)
{
    if (!TableExists(table))
        return 0;
    QString sql = QStringLiteral("SELECT ObjectId FROM %1 WHERE %2 = ?").arg(QuotedIdentifier(table), QuotedIdentifier(field));
    QVariantList values{value};
    if (excludedId > 0) {
        sql += QStringLiteral(" AND ObjectId <> ?");
        values << excludedId;
    }
    return FirstObjectId(sql, values);
}

bool TSqlObjectContainer::ValueExists(const QString &table, const QString &field, const QString &value, int excludedId)
{
    return FindObjectId(table, field, value, excludedId) > 0;
}

int TSqlObjectContainer::FindPersonId(const QString &firstName, const QString &lastName)
{
    if (!TableExists(QStringLiteral("TPerson")))
        return 0;
    QVariantList values;
    const QString conditions = NameConditions(QString(), firstName, lastName, values);
    // "1 = 1" lets every condition begin with AND. With both names empty, any person matches.
    return FirstObjectId(QStringLiteral("SELECT ObjectId FROM TPerson WHERE 1 = 1") + conditions, values);
}

bool TSqlObjectContainer::PersonExists(const QString &firstName, const QString &lastName)
{
    return FindPersonId(firstName, lastName) > 0;
}

int TSqlObjectContainer::FindOwnershipId(const QString &description, const QString &firstName, const QString &lastName)
{
    if (!TableExists(QStringLiteral("TRealEstateOwnership")))
        return 0;
    // The description goes first because its placeholder comes before those of the name
    // conditions.
    QVariantList values{description};
    const QString conditions = NameConditions(QStringLiteral("P."), firstName, lastName, values);
    return FirstObjectId(QStringLiteral("SELECT RO.ObjectId FROM TRealEstateOwnership RO, TRealEstate R, TPerson P "
                                        "WHERE RO.RealEstate_Class_Id = R.ObjectId AND RO.Owner_Class_Id = P.ObjectId "
                                        "AND R.Description = ?") + conditions,
                         values);
}

bool TSqlObjectContainer::OwnershipExists(const QString &description, const QString &firstName, const QString &lastName)
{
    return FindOwnershipId(description, firstName, lastName) > 0;
}

int TSqlObjectContainer::FindTaxRateId(const QString &yearName, const QString &taxTypeName, double fromValue)
{
    // All three joined tables must exist, otherwise the query could not run.
    for (const char *table : {"TTaxRate", "TFinancialYear", "TTaxType"})
        if (!TableExists(QLatin1String(table)))
            return 0;
    // Bound as the number its stored text stands for, so that it compares
    // as the literal did.
    return FirstObjectId(QStringLiteral("SELECT TR.ObjectId FROM TTaxRate TR, TFinancialYear FY, TTaxType TT WHERE "
                                        "TR.FinancialYear_Class_Id = FY.ObjectId AND TR.TaxType_Class_Id = TT.ObjectId "
                                        "AND FY.Name = ? AND TT.Name = ? AND TR.FromValue = ?"),
                         {yearName, taxTypeName, SqlFloatValue(fromValue)});
}

bool TSqlObjectContainer::TaxRateExists(const QString &yearName, const QString &taxTypeName, double fromValue)
{
    return FindTaxRateId(yearName, taxTypeName, fromValue) > 0;
}

QString TSqlObjectContainer::DatabasePath() const
{
    return IsOpen() ? m_database.Path() : QString();
}

void TSqlObjectContainer::Reindex(const QString &table)
{
    m_database.Reindex(table);
}

void TSqlObjectContainer::BeginTransaction()
{
    m_database.Begin();
}

// After the commit the depth drops. For example, entries saved at level 2 are relabelled 1 when
// level 2 commits, so an outer rollback still undoes them.
void TSqlObjectContainer::CommitTransaction()
{
    if (m_database.TransactionDepth() == 0)
        return; // closed meanwhile
    m_database.Commit();
    const int level = m_database.TransactionDepth();
    if (level == 0) {
        // At level 0 everything is stored for good, so nothing is left to undo.
        m_savedObjects.clear();
        return;
    }
    // What the released level saved now belongs to the one around it.
    for (auto saved = m_savedObjects.rbegin(); saved != m_savedObjects.rend() && saved->Level > level; ++saved)
        saved->Level = level;
}

// Each entry at or above the current level is restored before the database rolls back. An entry
// whose object was deleted has a null QPointer and is skipped.
void TSqlObjectContainer::RollbackTransaction()
{
    const int level = m_database.TransactionDepth();
    if (level == 0)
        return;
    // Undo in reverse, so an object saved twice gets its first identity back.
    while (!m_savedObjects.empty() && m_savedObjects.back().Level >= level) {
        const TSavedObject saved = m_savedObjects.back();
        m_savedObjects.pop_back();
        if (saved.Object) {
            saved.Object->SetObjectId(saved.PreviousId);
            // Marked modified so that the next Save writes the object again.
            saved.Object->SetModified(true);
        }
    }
    m_database.Rollback();
}

bool TSqlObjectContainer::TransactionFailed() const
{
    return m_database.TransactionFailed();
}

TSqlObjectSet::TSqlObjectSet(QObject *owner)
    : TObjectSet(owner)
{
}

void TSqlObjectSet::Initialise(TObjectContainer *container, const QString &className, const QString &sql)
{
    TObjectSet::Initialise(container, className, sql);
    // Any previous rows are deleted before the query is reopened. m_rows may be null, which
    // HasMore, Next and Count treat as empty.
    delete m_rows;
    m_rows = container->OpenQuery(sql, this);
}

bool TSqlObjectSet::HasMore()
{
    return m_rows && m_rows->Active() && !m_rows->Eof();
}

// Loads the row's ObjectID into CurrentObject(), then moves the rows forward. Returns null when
// there are no active rows.
TBaseObject *TSqlObjectSet::Next()
{
    if (!m_rows || !m_rows->Active())
        return nullptr;
    m_resetPending = false;
    CurrentObject()->SetObjectId(m_rows->FieldByName(QStringLiteral("ObjectID")).AsInteger());
    Container()->Load(CurrentObject());
    m_rows->Next();
    return CurrentObject();
}

int TSqlObjectSet::Count()
{
    return m_rows && m_rows->Active() ? m_rows->RecordCount() : 0;
}

// Rewinds both the base set and the rows.
void TSqlObjectSet::First()
{
    TObjectSet::First();
    if (m_rows)
        m_rows->First();
}

// Active only when the container is open at construction. Then a transaction or savepoint is
// begun, and the destructor rolls it back unless Commit ran.
TTransactionGuard::TTransactionGuard(TSqlObjectContainer *container)
    : m_container(container)
    , m_active(container && container->IsOpen())
{
    if (m_active)
        m_container->BeginTransaction();
}

TTransactionGuard::~TTransactionGuard()
{
    if (!m_active)
        return;
    try {
        m_container->RollbackTransaction();
    } catch (...) {
        // A destructor must not throw; the engine has ended the transaction.
    }
}

// m_active is cleared only after CommitTransaction returns. If the commit throws, the destructor
// still rolls back.
void TTransactionGuard::Commit()
{
    if (m_active) {
        m_container->CommitTransaction();
        m_active = false;
    }
}

namespace {
// Created on the first GetObjectContainer call. FreeObjectContainer deletes it and resets it to
// null, so a later call creates a fresh, closed container.
TSqlObjectContainer *TheContainer = nullptr;
}

TSqlObjectContainer *GetObjectContainer()
{
    if (!TheContainer)
        TheContainer = new TSqlObjectContainer();
    return TheContainer;
}

void FreeObjectContainer()
{
    delete TheContainer;
    TheContainer = nullptr;
}
