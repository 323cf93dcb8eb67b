// The abstract container and object set; see ObjectContainer.h.
#include "persistence/ObjectContainer.h"

#include "foundation/Errors.h"

// Gives the base container neutral defaults: Open answers false, GetBySQL and OpenQuery answer
// nullptr, and Save, Load, Delete, Close and ExecSQL do nothing. The object set records its
// container, class and SQL in Initialise and replaces its current object there; its cursor methods
// are also empty defaults here, and First only marks a pending reset.
TObjectContainer::TObjectContainer(QObject *owner)
    : QObject(owner)
{
}

bool TObjectContainer::Open(const QString &)
{
    return false;
}

void TObjectContainer::Close()
{
}

void TObjectContainer::Save(TBaseObject *)
{
}

void TObjectContainer::Delete(TBaseObject *)
{
}

void TObjectContainer::Load(TBaseObject *)
{
}

TObjectSet *TObjectContainer::GetBySQL(const QString &, const QString &)
{
    return nullptr;
}

bool TObjectContainer::Exists(TBaseObject *object)
{
    // The base still checks its argument: a null object or an ObjectId of 0 or below raises, and a
    // saved one answers false.
    if (!object || object->ObjectId() <= 0)
        throw EQuenbyError(QStringLiteral("ObjectContainer.Exists: specified object is nil or has not been saved."));
    return false;
}

TDataSet *TObjectContainer::OpenQuery(const QString &, const QVariantList &, QObject *)
{
    return nullptr;
}

void TObjectContainer::ExecSQL(const QString &, const QVariantList &)
{
}

TObjectSet::TObjectSet(QObject *owner)
    : QObject(owner)
{
}

void TObjectSet::Initialise(TObjectContainer *container, const QString &className, const QString &sql)
{
    m_container = container;
    m_className = className;
    m_sql = sql;
    // Calling Initialise again destroys the previous current object first, so a pointer taken
    // earlier from CurrentObject dangles afterwards.
    delete m_currentObject;
    m_currentObject = CreatePersistentObject(className, this);
    if (!m_currentObject)
        throw EQuenbyError(QStringLiteral("TObjectSet.Initialise: Could not get/create class \"%1\"").arg(className));
    m_initialised = true;
}

bool TObjectSet::HasMore()
{
    return false;
}

TBaseObject *TObjectSet::Next()
{
    return nullptr;
}

int TObjectSet::Count()
{
    return 0;
}

void TObjectSet::First()
{
    // Only records the reset in the protected flag; nothing here rewinds a row.
    m_resetPending = true;
}
