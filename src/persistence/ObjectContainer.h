// The one gateway between the program and a database: open a database, save,
// load and delete single objects, run SQL, and hand out object sets, cursors
// that fill one object per selected row. TSqlObjectContainer is the
// implementation; everyone reaches it through GetObjectContainer().
#pragma once

#include "persistence/BaseObject.h"
#include "persistence/DataSet.h"

#include <QObject>
#include <QPointer>

class TObjectSet;

class TObjectContainer : public QObject
{
    Q_OBJECT

public:
    explicit TObjectContainer(QObject *owner = nullptr);

    // Path of the database's dictionary file; true when connected.
    virtual bool Open(const QString &dictionaryPath);
    virtual bool IsOpen() const = 0;
    virtual void Close();
    virtual void Save(TBaseObject *object);
    virtual void Delete(TBaseObject *object);
    // Loads the row of the object's ObjectId; an identity of 0 loads nothing.
    virtual void Load(TBaseObject *object);
    // A set of objects of the class, one per row the text selects (each row
    // gives the ObjectId); the caller destroys it.
    virtual TObjectSet *GetBySQL(const QString &className, const QString &sql);
    // Raises EQuenbyError for no object or one never saved.
    virtual bool Exists(TBaseObject *object);
    // The rows of a SELECT text, owned by owner (or by the caller without
    // one). Values from outside the program never go into the text: they
    // are bound to its parameters ?1, ?2, ... in order.
    TDataSet *OpenQuery(const QString &sql, QObject *owner) { return OpenQuery(sql, {}, owner); }
    virtual TDataSet *OpenQuery(const QString &sql, const QVariantList &values, QObject *owner);
    // Without values every statement of the text runs; with values the one
    // statement runs with them bound to its parameters.
    virtual void ExecSQL(const QString &sql, const QVariantList &values = {});
};

class TObjectSet : public QObject
{
    Q_OBJECT

public:
    explicit TObjectSet(QObject *owner = nullptr);

    // Creates CurrentObject of the class through the registry, owned by the
    // set; raises EQuenbyError for a class that is not registered.
    virtual void Initialise(TObjectContainer *container, const QString &className, const QString &sql);
    virtual bool HasMore();
    // Fills CurrentObject from the current row and moves on; the same object
    // comes back on every call and dies with the set.
    virtual TBaseObject *Next();
    virtual int Count();
    virtual void First();

    TBaseObject *CurrentObject() const { return m_currentObject; }
    TObjectContainer *Container() const { return m_container; }
    QString ClassName() const { return m_className; }
    QString SQL() const { return m_sql; }
    bool Initialised() const { return m_initialised; }

protected:
    bool m_resetPending = false;

private:
    TObjectContainer *m_container = nullptr;
    QString m_className;
    QString m_sql;
    TBaseObject *m_currentObject = nullptr;
    bool m_initialised = false;
};
