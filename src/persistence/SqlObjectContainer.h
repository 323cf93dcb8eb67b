// The object container over SQLite. A class's table is created on the first
// Save of one of its objects; objects are inserted, updated, loaded (with
// their references, recursively) and deleted by the statement texts of
// SqlStatements.h. One Save is atomic: it stores the object with everything
// it saves first, or nothing (inside a transaction or savepoint). Bulk
// callers wrap many saves in a TTransactionGuard. Every Save, Delete and
// ExecSQL is a step of the journal (its own, named for what it saves, unless
// the caller opened one) and runs in a transaction, so that the journal's
// entry is stored with it: no change through the store escapes the undo
// history.
#pragma once

#include "persistence/Journal.h"
#include "persistence/ObjectContainer.h"
#include "persistence/PersistentProperties.h"
#include "persistence/SqliteDatabase.h"

#include <QSet>

#include <memory>
#include <vector>

class TSqlObjectContainer : public TObjectContainer
{
    Q_OBJECT

public:
    explicit TSqlObjectContainer(QObject *owner = nullptr);
    ~TSqlObjectContainer() override;

    // Opens (creating when missing) the database file at the path. Engine
    // failures raise EDatabaseError.
    bool Open(const QString &dictionaryPath) override;
    // Opens an existing database file only to read it.
    bool OpenReadOnly(const QString &dictionaryPath);
    bool IsOpen() const override;
    void Close() override;
    void Save(TBaseObject *object) override;
    void Delete(TBaseObject *object) override;
    void Load(TBaseObject *object) override;
    TObjectSet *GetBySQL(const QString &className, const QString &sql) override;
    bool Exists(TBaseObject *object) override;
    using TObjectContainer::OpenQuery;
    TDataSet *OpenQuery(const QString &sql, const QVariantList &values, QObject *owner) override;
    void ExecSQL(const QString &sql, const QVariantList &values = {}) override;

    bool TableExists(const QString &table);
    void GetTableNames(QStringList &names);
    // ObjectId of the first row whose field equals the value (excluding the
    // given identity when above 0); 0 when none or without the table.
    int FindObjectId(const QString &table, const QString &field, const QString &value, int excludedId = 0);
    bool ValueExists(const QString &table, const QString &field, const QString &value, int excludedId = 0);
    int FindPersonId(const QString &firstName, const QString &lastName);
    bool PersonExists(const QString &firstName, const QString &lastName);
    int FindOwnershipId(const QString &description, const QString &firstName, const QString &lastName);
    bool OwnershipExists(const QString &description, const QString &firstName, const QString &lastName);
    // A year's brackets are kept per tax type: the type is part of the key.
    int FindTaxRateId(const QString &yearName, const QString &taxTypeName, double fromValue);
    bool TaxRateExists(const QString &yearName, const QString &taxTypeName, double fromValue);
    QString DatabasePath() const;
    void Reindex(const QString &table);

    // How long to wait for another program's lock (default 5 seconds).
    void SetBusyTimeout(int milliseconds);

    // Transactions, for TTransactionGuard. A rollback also puts back the
    // identities and Modified flags of the objects saved inside its level.
    // When the engine has ended the transaction by itself (see
    // TSqliteDatabase), it is failed: nothing more is written or committed
    // until the levels are rolled back.
    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();
    bool TransactionFailed() const;

    TSqliteDatabase *Database() { return &m_database; }
    // The open database's undo history.
    TJournal *Journal() const { return m_journal; }

private:
    bool OpenFile(const QString &dictionaryPath, TSqliteDatabase::TAccess access);

    struct TSavedObject
    {
        QPointer<TBaseObject> Object;
        int PreviousId;
        int Level; // the transaction level the save belongs to
    };

    struct TLoadPlans;

    void SaveObject(TBaseObject *object);
    void LoadReference(TBaseObject *object, const TPersistentProperty &property, const QString &className,
                       int identity);
    void CreateTable(const QMetaObject *metaObject);
    int FirstObjectId(const QString &sql, const QVariantList &values);

    TSqliteDatabase m_database;
    TJournal *m_journal; // a child
    std::unique_ptr<TLoadPlans> m_loadPlans;       // per class: what Load does with each column
    std::vector<const TBaseObject *> m_saving;                  // objects whose Save is running
    std::vector<std::pair<const QMetaObject *, int>> m_loading; // rows whose Load is running
    std::vector<TSavedObject> m_savedObjects;      // saved in the open transaction, in order
};

class TSqlObjectSet : public TObjectSet
{
    Q_OBJECT

public:
    explicit TSqlObjectSet(QObject *owner = nullptr);

    void Initialise(TObjectContainer *container, const QString &className, const QString &sql) override;
    bool HasMore() override;
    TBaseObject *Next() override;
    int Count() override;
    void First() override;

private:
    TDataSet *m_rows = nullptr;
};

// Begins a transaction, or a savepoint inside one already open; rolls back
// in its destructor unless committed. Does nothing on a closed container.
class TTransactionGuard
{
public:
    explicit TTransactionGuard(TSqlObjectContainer *container);
    ~TTransactionGuard();
    TTransactionGuard(const TTransactionGuard &) = delete;
    TTransactionGuard &operator=(const TTransactionGuard &) = delete;

    void Commit();

private:
    TSqlObjectContainer *m_container;
    bool m_active;
};

// The process's one container, created closed on the first call.
TSqlObjectContainer *GetObjectContainer();
void FreeObjectContainer();
