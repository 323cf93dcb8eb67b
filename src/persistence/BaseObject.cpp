// TBaseObject and the persistent class registry; see BaseObject.h.
#include "persistence/BaseObject.h"

#include <QHash>

TBaseObject::TBaseObject(QObject *owner)
    : QObject(owner)
{
}

void TBaseObject::SetObjectId(int value)
{
    SetIntegerValue(m_objectId, value);
}

// Looks only at direct QObject children that are TBaseObject, and each of those recurses in turn;
// a child of another type hides its own descendants.
bool TBaseObject::IsModified() const
{
    if (m_modified)
        return true;
    for (QObject *child : children()) {
        auto *owned = qobject_cast<TBaseObject *>(child);
        if (owned && owned->IsModified())
            return true;
    }
    return false;
}

void TBaseObject::SetName(const QString &value)
{
    SetStringValue(m_name, value);
}

void TBaseObject::SetTag(int value)
{
    SetIntegerValue(m_tag, value);
}

QString TBaseObject::ClassName() const
{
    return QString::fromLatin1(metaObject()->className());
}

namespace {

// A function-local static is built on its first call, so registrations made during static
// initialisation find it ready.
QHash<QString, TPersistentFactory> &Registry()
{
    static QHash<QString, TPersistentFactory> registry;
    return registry;
}

} // namespace

void RegisterPersistentClass(const QString &className, TPersistentFactory factory)
{
    // QHash::insert replaces an earlier factory under the same name, so the last registration
    // wins.
    Registry().insert(className, std::move(factory));
}

TBaseObject *CreatePersistentObject(const QString &className, QObject *owner)
{
    const auto it = Registry().constFind(className);
    // An unknown name yields nullptr without calling any factory; a known one passes owner
    // straight to its factory.
    return it == Registry().constEnd() ? nullptr : (*it)(owner);
}

bool IsPersistentClassRegistered(const QString &className)
{
    return Registry().contains(className);
}
