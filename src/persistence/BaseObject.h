// TBaseObject is what every stored object is: an identity in its class's
// table, a Modified flag and an owner (its QObject parent). Its persistent
// state is its Q_PROPERTY list (see PersistentProperties.h); QObject's own
// objectName is not part of it. The class registry maps a class name (which is
// also its table name) to a factory, so the store can create the object a
// stored reference names.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class TBaseObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    explicit TBaseObject(QObject *owner = nullptr);

    int ObjectId() const { return m_objectId; }
    void SetObjectId(int value);

    bool Modified() const { return m_modified; }
    void SetModified(bool value) { m_modified = value; }

    // True when this object or any TBaseObject it owns (recursively) is
    // modified; an owned object of another kind is skipped with what it owns.
    bool IsModified() const;

    QString Name() const { return m_name; }
    // Virtual so that classes with a business name apply their rules whether
    // the name is set through the property or through a base pointer.
    virtual void SetName(const QString &value);

    int Tag() const { return m_tag; }
    void SetTag(int value);

    // The class name, which is also the table name.
    QString ClassName() const;

protected:
    // Setter helpers: assign and mark Modified only when the value changes
    // (exact equality; texts compare case-sensitively).
    void SetBooleanValue(bool &field, bool value) { SetComparedValue(field, value); }
    void SetIntegerValue(int &field, int value) { SetComparedValue(field, value); }
    void SetFloatValue(double &field, double value) { SetComparedValue(field, value); }
    void SetDateTimeValue(double &field, double value) { SetComparedValue(field, value); }
    void SetStringValue(QString &field, const QString &value) { SetComparedValue(field, value); }

    // Reference setters assign without comparing and always mark Modified.
    template <typename T> void SetReferenceValue(T *&field, T *value)
    {
        field = value;
        m_modified = true;
    }

    QString m_name;

private:
    template <typename T> void SetComparedValue(T &field, const T &value)
    {
        if (field != value) {
            field = value;
            m_modified = true;
        }
    }

    int m_objectId = 0;
    bool m_modified = false;
    int m_tag = 0;
};

using TPersistentFactory = std::function<TBaseObject *(QObject *owner)>;

void RegisterPersistentClass(const QString &className, TPersistentFactory factory);
// nullptr when no class of that exact name is registered.
TBaseObject *CreatePersistentObject(const QString &className, QObject *owner);
bool IsPersistentClassRegistered(const QString &className);

// Registers class T under its own class name.
template <typename T> void RegisterPersistentClass()
{
    RegisterPersistentClass(QString::fromLatin1(T::staticMetaObject.className()),
                            [](QObject *owner) -> TBaseObject * { return new T(owner); });
}
