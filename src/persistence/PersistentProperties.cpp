// The property model of persistent classes; see PersistentProperties.h.
#include "persistence/PersistentProperties.h"

#include "foundation/Errors.h"
#include "persistence/BaseObject.h"

#include <QHash>
#include <QMetaEnum>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// Maps each class's Qt properties to the kinds the store keeps, and reads and writes their values.
// KindOf classifies one property; BuildClassProperties walks a class's properties, keeps the
// classifiable ones and sorts them with ComparePropertyNames; ClassProperties caches that result
// per QMetaObject for PersistentProperties and FindPersistentProperty. ReadPropertyValue and
// WritePropertyValue convert between a property's own type and the plain values the store keeps.
// The named Get and Set functions first look up a property of the requested kind and raise when it
// is missing or of another kind.
std::optional<TPropertyKind> KindOf(const QMetaProperty &property)
{
    // Flags are tested before enumerations because Qt also reports a flag property as an
    // enumeration type; in the other order every set would come out as an Ordinal.
    if (property.isFlagType())
        return TPropertyKind::Set;
    if (property.isEnumType())
        return TPropertyKind::Ordinal;
    const QMetaType type = property.metaType();
    // Pointers to QObject classes are recognised by flag, before the switch, because each class's
    // pointer type has its own registered id.
    if (type.flags() & QMetaType::PointerToQObject)
        return TPropertyKind::Reference;
    switch (type.id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return TPropertyKind::Ordinal;
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TPropertyKind::Int64;
    case QMetaType::QString:
    case QMetaType::QChar:
        return TPropertyKind::String;
    case QMetaType::Double:
    case QMetaType::Float:
        return TPropertyKind::Float;
    // Any other type, such as QDateTime or QStringList, gets no kind and is left out of the
    // property list.
    default:
        return std::nullopt;
    }
}

// Sorted holds the class's properties in store order; IndexByFoldedName maps each lowercased name
// to its position in Sorted, so lookups ignore letter case.
struct TClassProperties
{
    TPropertyList Sorted;
    QHash<QString, int> IndexByFoldedName;
};

TClassProperties BuildClassProperties(const QMetaObject *metaObject)
{
    TClassProperties result;
    // A derived class's property has a higher index and is met first, so a base declaration of the
    // same name is skipped.
    QSet<QString> seen;
    // From the most derived class down, so a redeclared property wins.
    for (int i = metaObject->propertyCount() - 1; i >= QObject::staticMetaObject.propertyCount(); --i) {
        const QMetaProperty meta = metaObject->property(i);
        const QString name = QString::fromLatin1(meta.name());
        const auto kind = KindOf(meta);
        // ObjectId is never listed, in any letter case. Names that differ only in case both stay
        // in Sorted, and IndexByFoldedName then keeps the position of the later one.
        if (!kind || seen.contains(name) || name.compare(QLatin1String("ObjectId"), Qt::CaseInsensitive) == 0)
            continue;
        seen.insert(name);
        result.Sorted.push_back({name, *kind, meta});
    }
    // Example: "age" sorts before "Name", since 'a' folds to 0x41 and 'N' stays 0x4E.
    std::sort(result.Sorted.begin(), result.Sorted.end(),
              [](const TPersistentProperty &a, const TPersistentProperty &b) {
                  return ComparePropertyNames(a.Name, b.Name) < 0;
              });
    // Positions are taken only after sorting, so each index points into the final order.
    for (int i = 0; i < int(result.Sorted.size()); ++i)
        result.IndexByFoldedName.insert(result.Sorted[i].Name.toLower(), i);
    return result;
}

const TClassProperties &ClassProperties(const QMetaObject *metaObject)
{
    // Built on a class's first use and reused on every later call; entries are never removed.
    static QHash<const QMetaObject *, TClassProperties> cache;
    auto it = cache.find(metaObject);
    if (it == cache.end())
        it = cache.insert(metaObject, BuildClassProperties(metaObject));
    return *it;
}

const TPersistentProperty &PropertyOfKind(TBaseObject *object, const QString &name, TPropertyKind kind)
{
    const TPersistentProperty *property = FindPersistentProperty(object->metaObject(), name);
    // The kind must match exactly: GetOrdProp on a Set property raises, even though both hold an
    // int underneath.
    if (!property || property->Kind != kind)
        throw EQuenbyError(QStringLiteral("%1 has no property %2 of the requested kind.")
                               .arg(object->ClassName(), name));
    return *property;
}

// Calls the setter with a value of exactly the property's type, without the
// conversions QMetaProperty::write would look for; other types take the
// general way.
template <typename T> void WriteExact(TBaseObject *object, const QMetaProperty &meta, T value)
{
    // Example: an int property written with T int goes through metacall; a ULongLong property
    // written with a qint64 takes meta.write and its conversion.
    if (meta.metaType() != QMetaType::fromType<T>()) {
        meta.write(object, QVariant::fromValue(value));
        return;
    }
    QVariant unused;
    int status = -1;
    int flags = 0;
    // The slots mirror what QMetaProperty::write passes: the value at argv[0], then a result
    // variant, a status and a flags slot.
    void *argv[] = {&value, &unused, &status, &flags};
    QMetaObject::metacall(object, QMetaObject::WriteProperty, meta.propertyIndex(), argv);
}

} // namespace

int ComparePropertyNames(const QString &left, const QString &right)
{
    const QByteArray a = left.toUtf8();
    const QByteArray b = right.toUtf8();
    const int common = std::min(a.size(), b.size());
    for (int i = 0; i < common; ++i) {
        // Clearing bit 0x20 folds ASCII lowercase onto uppercase: 'a' (0x61) and 'A' both give
        // 0x41. Bytes outside the letters are folded too, so '_' (0x5F) sorts after every letter.
        const int folded = (uchar(a[i]) & 0xDF) - (uchar(b[i]) & 0xDF);
        if (folded != 0)
            return folded;
    }
    // A prefix sorts first: "Item" against "ItemCount" matches for four bytes, then answers 4 - 9
    // = -5.
    return a.size() - b.size();
}

const TPropertyList &PersistentProperties(const QMetaObject *metaObject)
{
    return ClassProperties(metaObject).Sorted;
}

const TPersistentProperty *FindPersistentProperty(const QMetaObject *metaObject, const QString &name)
{
    const TClassProperties &properties = ClassProperties(metaObject);
    // The keys were lowercased when built, so "listnext" finds ListNext.
    const auto it = properties.IndexByFoldedName.constFind(name.toLower());
    return it == properties.IndexByFoldedName.constEnd() ? nullptr : &properties.Sorted[*it];
}

QVariant ReadPropertyValue(TBaseObject *object, const TPersistentProperty &property)
{
    // The value comes from the getter, so whatever the getter computes or creates is what the
    // store sees.
    const QVariant value = property.Meta.read(object);
    switch (property.Kind) {
    case TPropertyKind::Ordinal:
        // Bool and enumeration values both become plain ints; true reads as 1.
        return value.toInt();
    case TPropertyKind::Int64:
        return value.toLongLong();
    case TPropertyKind::String:
        return value.toString();
    case TPropertyKind::Set:
        // Flags become their key names: valueToKeys gives "A|B", which is kept as "A,B".
        return QString::fromLatin1(property.Meta.enumerator().valueToKeys(value.toInt()))
            .replace(QLatin1Char('|'), QLatin1Char(','));
    case TPropertyKind::Float:
        return value.toDouble();
    case TPropertyKind::Reference:
        return value;
    }
    return value;
}

void WritePropertyValue(TBaseObject *object, const TPersistentProperty &property, const QVariant &value)
{
    switch (property.Kind) {
    case TPropertyKind::Ordinal:
        // A bool setter receives a real bool, so any nonzero ordinal, such as 2, is written as
        // true.
        if (property.Meta.metaType().id() == QMetaType::Bool)
            WriteExact(object, property.Meta, value.toInt() != 0);
        else
            WriteExact(object, property.Meta, value.toInt());
        break;
    case TPropertyKind::Int64:
        WriteExact(object, property.Meta, qint64(value.toLongLong()));
        break;
    case TPropertyKind::String:
        WriteExact(object, property.Meta, value.toString());
        break;
    case TPropertyKind::Set: {
        // This reverses the read: "A,B" becomes "A|B" for keysToValue, and an empty string writes
        // 0, the empty set.
        const QByteArray keys = value.toString().toLatin1().replace(',', '|');
        property.Meta.write(object, keys.isEmpty() ? 0 : property.Meta.enumerator().keysToValue(keys));
        break;
    }
    case TPropertyKind::Float:
        WriteExact(object, property.Meta, value.toDouble());
        break;
    case TPropertyKind::Reference:
        // A variant holding no QObject, or one that is not a TBaseObject, arrives as nullptr and
        // so clears the reference.
        WriteReference(object, property, qobject_cast<TBaseObject *>(qvariant_cast<QObject *>(value)));
        break;
    }
}

TBaseObject *ReadReference(TBaseObject *object, const TPersistentProperty &property)
{
    // The getter stores its pointer straight into ours; persistent classes
    // derive from QObject alone, so the address is the QObject's.
    QObject *value = nullptr;
    QVariant unused;
    int status = -1;
    void *argv[] = {&value, &unused, &status};
    QMetaObject::metacall(object, QMetaObject::ReadProperty, property.Meta.propertyIndex(), argv);
    // A referenced object that is not a TBaseObject reads as nullptr.
    return qobject_cast<TBaseObject *>(value);
}

bool WriteReference(TBaseObject *object, const TPersistentProperty &property, TBaseObject *value)
{
    const QMetaType type = property.Meta.metaType();
    // A null value always passes and clears the reference; writing a plain TBaseObject into a
    // TLinkedListItem property answers false and leaves the property unchanged.
    if (value && !value->metaObject()->inherits(type.metaObject()))
        return false;
    // A variant of the property's own pointer type: Qt converts no null
    // QObject pointer into a derived one.
    QObject *pointer = value;
    return property.Meta.write(object, QVariant(type, &pointer));
}

int GetOrdProp(TBaseObject *object, const QString &name)
{
    // Each named accessor looks the property up on every call, through the per-class cache, and
    // checks its kind before reading.
    return ReadPropertyValue(object, PropertyOfKind(object, name, TPropertyKind::Ordinal)).toInt();
}

void SetOrdProp(TBaseObject *object, const QString &name, int value)
{
    WritePropertyValue(object, PropertyOfKind(object, name, TPropertyKind::Ordinal), value);
}

qint64 GetInt64Prop(TBaseObject *object, const QString &name)
{
    return ReadPropertyValue(object, PropertyOfKind(object, name, TPropertyKind::Int64)).toLongLong();
}

void SetInt64Prop(TBaseObject *object, const QString &name, qint64 value)
{
    WritePropertyValue(object, PropertyOfKind(object, name, TPropertyKind::Int64), value);
}

QString GetStrProp(TBaseObject *object, const QString &name)
{
    return ReadPropertyValue(object, PropertyOfKind(object, name, TPropertyKind::String)).toString();
}

void SetStrProp(TBaseObject *object, const QString &name, const QString &value)
{
    WritePropertyValue(object, PropertyOfKind(object, name, TPropertyKind::String), value);
}

double GetFloatProp(TBaseObject *object, const QString &name)
{
    return ReadPropertyValue(object, PropertyOfKind(object, name, TPropertyKind::Float)).toDouble();
}

void SetFloatProp(TBaseObject *object, const QString &name, double value)
{
    WritePropertyValue(object, PropertyOfKind(object, name, TPropertyKind::Float), value);
}

QString GetSetProp(TBaseObject *object, const QString &name)
{
    return ReadPropertyValue(object, PropertyOfKind(object, name, TPropertyKind::Set)).toString();
}

void SetSetProp(TBaseObject *object, const QString &name, const QString &elements)
{
    WritePropertyValue(object, PropertyOfKind(object, name, TPropertyKind::Set), elements);
}

TBaseObject *GetObjectProp(TBaseObject *object, const QString &name)
{
    return ReadReference(object, PropertyOfKind(object, name, TPropertyKind::Reference));
}

void SetObjectProp(TBaseObject *object, const QString &name, TBaseObject *value)
{
    if (!WriteReference(object, PropertyOfKind(object, name, TPropertyKind::Reference), value))
        throw EQuenbyError(QStringLiteral("%1.%2 cannot hold an object of class %3.")
                               .arg(object->ClassName(), name, value->ClassName()));
}
