// Statement texts of the object store; see SqlStatements.h.
#include "persistence/SqlStatements.h"

#include "foundation/Errors.h"
#include "persistence/BaseObject.h"
#include "persistence/PersistentProperties.h"
#include "persistence/SqlText.h"

#include <limits>

namespace {

// A reference is stored in two columns: <Name>_Class_ID holds the target's ObjectId and
// <Name>_Class holds its class name.
const QString ClassIdSuffix = QStringLiteral("_Class_ID");
const QString ClassSuffix = QStringLiteral("_Class");

// The engine's statement texts end at a NUL, so a text holding one could be
// stored but never searched for again.
QString StoredText(TBaseObject *object, const TPersistentProperty &property, const QString &text)
{
    // Throws EDatabaseError naming the class and property, before anything is written.
    if (text.contains(QChar(0)))
        throw EDatabaseError(QStringLiteral("%1 cannot be saved: its %2 holds a NUL character (code 0). Remove it "
                                            "and try again.")
                                 .arg(object->ClassName(), property.Name));
    return text;
}

// The bound value of a property that is no reference, and its literal when
// asked for.
std::pair<QString, QVariant> PlainValue(TBaseObject *object, const TPersistentProperty &property, bool withLiteral)
{
    // The literal part is empty unless withLiteral is set. The bound part is what SaveObject
    // binds.
    const QVariant value = ReadPropertyValue(object, property);
    switch (property.Kind) {
    case TPropertyKind::Ordinal:
    case TPropertyKind::Int64: {
        // A 64-bit value above the 32-bit range is written as 0.
        const qint64 number = value.toLongLong() > std::numeric_limits<qint32>::max() ? 0 : value.toLongLong();
        return {withLiteral ? QString::number(number) : QString(), number};
    }
    case TPropertyKind::String: {
        const QString text = StoredText(object, property, value.toString());
        return {withLiteral ? QuotedStr(text) : QString(), text};
    }
    case TPropertyKind::Set: {
        // An empty set is stored as "[]".
        const QString elements = value.toString().isEmpty() ? QStringLiteral("[]") : value.toString();
        return {withLiteral ? QuotedStr(elements) : QString(), elements};
    }
    case TPropertyKind::Float:
        // SqlFloatValue is also used by FindTaxRateId, so a stored float and a searched one are
        // converted the same way.
        return {withLiteral ? SqlFloat(value.toDouble()) : QString(), SqlFloatValue(value.toDouble())};
    case TPropertyKind::Reference:
        break;
    }
    // References are handled by StoredValues itself, so this empty pair is never stored.
    return {};
}

// Values come in property order. For example, a reference Owner to a TPerson with ObjectId 7 gives
// Owner_Class_ID bound to 7 and Owner_Class bound to "TPerson". An empty reference yields its two
// columns only for an update, as NULL.
std::vector<TStoredValue> StoredValues(TBaseObject *object, bool withNullReferences, bool withLiterals)
{
    std::vector<TStoredValue> values;
    for (const TPersistentProperty &property : PersistentProperties(object->metaObject())) {
        if (property.Kind != TPropertyKind::Reference) {
            auto [literal, bound] = PlainValue(object, property, withLiterals);
            values.push_back({property.Name, literal, bound});
        } else if (TBaseObject *target = ReadReference(object, property)) {
            const QString className = target->ClassName();
            values.push_back({property.Name + ClassIdSuffix, withLiterals ? QString::number(target->ObjectId()) : QString(),
                              target->ObjectId()});
            values.push_back({property.Name + ClassSuffix, withLiterals ? QuotedStr(className) : QString(), className});
        } else if (withNullReferences) {
            values.push_back({property.Name + ClassIdSuffix, QStringLiteral("NULL"), QVariant()});
            values.push_back({property.Name + ClassSuffix, QStringLiteral("NULL"), QVariant()});
        }
    }
    return values;
}

// The type starts with a blank because it is appended directly to the column name.
QString ColumnType(TPropertyKind kind)
{
    switch (kind) {
    case TPropertyKind::Ordinal:
    case TPropertyKind::Int64:
        return QStringLiteral(" Integer");
    case TPropertyKind::String:
    case TPropertyKind::Set:
        return QStringLiteral(" Char(127)");
    case TPropertyKind::Float:
        return QStringLiteral(" Double");
    case TPropertyKind::Reference:
        break;
    }
    return QString();
}

} // namespace

// Returns the CREATE TABLE statement, a unique index on ObjectId, then one index per property,
// with references indexed on their _Class_ID column. For example, TPerson with FirstName and
// Parent gives "CREATE TABLE TPerson (ObjectId AutoInc, FirstName Char(127), Parent_Class_ID
// Integer, Parent_Class Char(127))".
QStringList CreateTableStatements(const QMetaObject *metaObject)
{
    const QString table = QString::fromLatin1(metaObject->className());
    QStringList columns{QStringLiteral("ObjectId AutoInc")};
    QStringList indexed;
    for (const TPersistentProperty &property : PersistentProperties(metaObject)) {
        if (property.Kind == TPropertyKind::Reference) {
            columns << property.Name + ClassIdSuffix + QStringLiteral(" Integer")
                    << property.Name + ClassSuffix + QStringLiteral(" Char(127)");
            indexed << property.Name + ClassIdSuffix;
        } else {
            columns << property.Name + ColumnType(property.Kind);
            indexed << property.Name;
        }
    }
    QStringList statements{
        QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(QStringLiteral(", "))),
        QStringLiteral("CREATE UNIQUE INDEX %1_ObjectID ON %1 (ObjectId)").arg(table)};
    for (const QString &column : indexed)
        statements << QStringLiteral("CREATE INDEX %1_%2 ON %1 (%2)").arg(table, column);
    return statements;
}

QStringList StoredColumnNames(const QMetaObject *metaObject)
{
    // The same columns, in the same order, as CreateTableStatements.
    QStringList names{QStringLiteral("ObjectId")};
    for (const TPersistentProperty &property : PersistentProperties(metaObject)) {
        if (property.Kind == TPropertyKind::Reference)
            names << property.Name + ClassIdSuffix << property.Name + ClassSuffix;
        else
            names << property.Name;
    }
    return names;
}

std::vector<TStoredValue> InsertValues(TBaseObject *object, bool withLiterals)
{
    return StoredValues(object, false, withLiterals);
}

std::vector<TStoredValue> UpdateValues(TBaseObject *object, bool withLiterals)
{
    return StoredValues(object, true, withLiterals);
}

// The literal form. Every pair is prefixed with a comma, and mid(1) drops the first one.
QString InsertStatement(TBaseObject *object)
{
    QString columns;
    QString values;
    for (const TStoredValue &value : InsertValues(object)) {
        columns += QLatin1Char(',') + value.Column;
        values += QLatin1Char(',') + value.Literal;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(object->ClassName(), columns.mid(1), values.mid(1));
}

QString UpdateStatement(TBaseObject *object)
{
    QString assignments;
    for (const TStoredValue &value : UpdateValues(object))
        assignments += QStringLiteral(", ") + value.Column + QStringLiteral(" = ") + value.Literal;
    // Only the leading comma goes: the list keeps its leading blank.
    return QStringLiteral("UPDATE %1 SET %2 WHERE ObjectId = %3")
        .arg(object->ClassName(), assignments.mid(1), QString::number(object->ObjectId()));
}

QString ParameterizedInsert(const QString &className, const std::vector<TStoredValue> &values)
{
    QStringList columns;
    for (const TStoredValue &value : values)
        columns << value.Column;
    // For example, 3 values give ",?,?,?" and then "?,?,?".
    const QString placeholders = QStringLiteral(",?").repeated(int(values.size())).mid(1);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(className, columns.join(QLatin1Char(',')), placeholders);
}

QString ParameterizedUpdate(const QString &className, const std::vector<TStoredValue> &values)
{
    QStringList assignments;
    for (const TStoredValue &value : values)
        assignments << value.Column + QStringLiteral(" = ?");
    // The placeholders follow the values' order with the identity last, which is the order
    // SaveObject binds them in.
    return QStringLiteral("UPDATE %1 SET %2 WHERE ObjectId = ?").arg(className, assignments.join(QStringLiteral(", ")));
}
