// Statement texts of the object store; see SqlStatements.h.
#include "persistence/SqlStatements.h"

#include "persistence/BaseObject.h"
#include "persistence/PersistentProperties.h"
#include "persistence/SqlText.h"

#include <limits>

namespace {

const QString ClassIdSuffix = QStringLiteral("_Class_ID");
const QString ClassSuffix = QStringLiteral("_Class");

QString ValueText(TBaseObject *object, const TPersistentProperty &property)
{
    const QVariant value = ReadPropertyValue(object, property);
    switch (property.Kind) {
    case TPropertyKind::Ordinal:
        return QString::number(value.toInt());
    case TPropertyKind::Int64: {
        const qint64 number = value.toLongLong();
        return QString::number(number > std::numeric_limits<qint32>::max() ? 0 : number);
    }
    case TPropertyKind::String:
        return QuotedStr(value.toString());
    case TPropertyKind::Set: {
        const QString elements = value.toString();
        return QuotedStr(elements.isEmpty() ? QStringLiteral("[]") : elements);
    }
    case TPropertyKind::Float:
        return SqlFloat(value.toDouble());
    case TPropertyKind::Reference:
        break;
    }
    return QString();
}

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

QString InsertStatement(TBaseObject *object)
{
    QString columns;
    QString values;
    for (const TPersistentProperty &property : PersistentProperties(object->metaObject())) {
        if (property.Kind != TPropertyKind::Reference) {
            columns += QLatin1Char(',') + property.Name;
            values += QLatin1Char(',') + ValueText(object, property);
        } else if (TBaseObject *target = ReadReference(object, property)) {
            columns += QLatin1Char(',') + property.Name + ClassIdSuffix + QLatin1Char(',') + property.Name + ClassSuffix;
            values += QLatin1Char(',') + QString::number(target->ObjectId()) + QLatin1Char(',') +
                      QuotedStr(target->ClassName());
        }
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(object->ClassName(), columns.mid(1), values.mid(1));
}

QString UpdateStatement(TBaseObject *object)
{
    QString assignments;
    const auto assign = [&assignments](const QString &column, const QString &value) {
        assignments += QStringLiteral(", ") + column + QStringLiteral(" = ") + value;
    };
    for (const TPersistentProperty &property : PersistentProperties(object->metaObject())) {
        if (property.Kind != TPropertyKind::Reference) {
            assign(property.Name, ValueText(object, property));
        } else if (TBaseObject *target = ReadReference(object, property)) {
            assign(property.Name + ClassIdSuffix, QString::number(target->ObjectId()));
            assign(property.Name + ClassSuffix, QuotedStr(target->ClassName()));
        } else {
            assign(property.Name + ClassIdSuffix, QStringLiteral("NULL"));
            assign(property.Name + ClassSuffix, QStringLiteral("NULL"));
        }
    }
    // Only the leading comma goes: the list keeps its leading blank.
    return QStringLiteral("UPDATE %1 SET %2 WHERE ObjectId = %3")
        .arg(object->ClassName(), assignments.mid(1), QString::number(object->ObjectId()));
}
