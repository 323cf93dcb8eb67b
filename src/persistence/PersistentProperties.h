// The persistent properties of a class: its Q_PROPERTYs (inherited included,
// QObject's own left out, a redeclared name listed once), each with the kind
// the store keeps it as, sorted in the store's column order. Values are read
// and written through the property, so every setter rule runs, also while the
// store loads an object.
#pragma once

#include <QMetaProperty>
#include <QString>
#include <QVariant>

#include <vector>

class TBaseObject;

enum class TPropertyKind {
    Ordinal,   // int, bool, enumeration: an Integer column holding the ordinal
    Int64,     // 64-bit integer: an Integer column
    String,    // text: a Char(127) column
    Set,       // flags: a Char(127) column holding the element names
    Float,     // double, dates included: a Double column
    Reference  // pointer to a persistent object: _Class_ID and _Class columns
};

struct TPersistentProperty
{
    QString Name;
    TPropertyKind Kind;
    QMetaProperty Meta;
};

using TPropertyList = std::vector<TPersistentProperty>;

// Orders names by bytes folded with 0xDF (ASCII letters ignore case); a name
// that is a prefix of the other comes first. Negative, 0 or positive.
int ComparePropertyNames(const QString &left, const QString &right);

// The sorted persistent properties of a class (cached per class).
const TPropertyList &PersistentProperties(const QMetaObject *metaObject);
// Letter case ignored; nullptr when the class has no such property.
const TPersistentProperty *FindPersistentProperty(const QMetaObject *metaObject, const QString &name);

// Access to one known property. Reading a reference may create the object
// (a getter that creates on first read); writing a reference answers false
// when the object is not of the property's class.
QVariant ReadPropertyValue(TBaseObject *object, const TPersistentProperty &property);
void WritePropertyValue(TBaseObject *object, const TPersistentProperty &property, const QVariant &value);
TBaseObject *ReadReference(TBaseObject *object, const TPersistentProperty &property);
bool WriteReference(TBaseObject *object, const TPersistentProperty &property, TBaseObject *value);

// Access by name; an unknown name or a property of another kind raises
// EQuenbyError naming the class and the property.
int GetOrdProp(TBaseObject *object, const QString &name);
void SetOrdProp(TBaseObject *object, const QString &name, int value);
qint64 GetInt64Prop(TBaseObject *object, const QString &name);
void SetInt64Prop(TBaseObject *object, const QString &name, qint64 value);
QString GetStrProp(TBaseObject *object, const QString &name);
void SetStrProp(TBaseObject *object, const QString &name, const QString &value);
double GetFloatProp(TBaseObject *object, const QString &name);
void SetFloatProp(TBaseObject *object, const QString &name, double value);
// A set as its element names joined by commas, without brackets.
QString GetSetProp(TBaseObject *object, const QString &name);
void SetSetProp(TBaseObject *object, const QString &name, const QString &elements);
TBaseObject *GetObjectProp(TBaseObject *object, const QString &name);
void SetObjectProp(TBaseObject *object, const QString &name, TBaseObject *value);
