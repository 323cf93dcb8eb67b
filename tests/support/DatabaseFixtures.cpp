// Fixtures for the database tests.
#include "support/DatabaseFixtures.h"

#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "persistence/SqliteDatabase.h"

#include <QFile>
#include <QTest>
#include <memory>

// Property names become element tags and values go in unchanged, in list order:
// ImportItem("TGLAccount", {{"Name", "Rent"}}) gives
// <Object><ClassName>TGLAccount</ClassName><Properties><Name>Rent</Name></Properties></Object>.
QString ImportItem(const QString &className, const TProperties &properties)
{
    QString text = QStringLiteral("<Object><ClassName>%1</ClassName><Properties>").arg(className);
    for (const auto &property : properties)
        text += QStringLiteral("<%1>%2</%1>").arg(property.first, property.second);
    return text + QStringLiteral("</Properties></Object>");
}

void WriteTextFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // A file that cannot be opened fails the test with its path as the message, and this helper
    // returns before writing; the QFile closes the file when it goes out of scope.
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

QString WriteImportFile(const QString &dir, const QString &fileName, const QString &importBody)
{
    const QString path = dir + QLatin1Char('/') + fileName;
    // Encoded as UTF-8 to agree with the declaration it writes.
    WriteTextFile(path, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><Root><Import>%1</Import></Root>")
                            .arg(importBody).toUtf8());
    return path;
}

int RowCount(const QString &table, const QString &where)
{
    // Checked first so that counting a table not yet created gives 0 instead of running a query on
    // a missing table.
    if (!GetObjectContainer()->TableExists(table))
        return 0;
    // The condition is pasted in as SQL: RowCount("X", "Name = 'Rent'") runs SELECT COUNT(*) AS N
    // FROM X WHERE Name = 'Rent', and N is the field read back.
    QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return QueryValue(sql, QStringLiteral("N")).toInt();
}

QVariant QueryValue(const QString &sql, const QString &field)
{
    std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(sql, nullptr));
    // A missing data set, or one with no rows, gives an invalid QVariant, which RowCount's toInt()
    // turns into 0.
    if (!rows || rows->IsEmpty())
        return QVariant();
    return rows->FieldByName(field).Value();
}

QStringList Rows(const QString &sql)
{
    std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(sql, nullptr));
    QStringList result;
    // Every field is taken as text, so a row holding 7 and "Rent" comes back as "7|Rent".
    for (rows->First(); !rows->Eof(); rows->Next()) {
        QStringList fields;
        for (int i = 0; i < rows->FieldCount(); ++i)
            fields << rows->Fields(i).AsString();
        result << fields.join(QLatin1Char('|'));
    }
    return result;
}

QStringList TypedRows(const QString &sql)
{
    // Reads straight from a prepared statement on the database rather than a data set, so each
    // value keeps the type the engine gave it; Step() is false once no row remains.
    const auto rows = GetObjectContainer()->Database()->Prepare(sql);
    QStringList result;
    while (rows->Step()) {
        QStringList fields;
        for (int column = 0; column < rows->ColumnCount(); ++column) {
            const QVariant value = rows->Value(column);
            fields << (value.isNull() ? QStringLiteral("NULL")
                                      : QString::fromLatin1(value.typeName()) + QLatin1Char(':') + value.toString());
        }
        result << fields.join(QLatin1Char('|'));
    }
    return result;
}
