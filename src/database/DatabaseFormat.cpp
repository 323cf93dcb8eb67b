// Recognising this program's databases; see DatabaseFormat.h.
#include "database/DatabaseFormat.h"

#include "persistence/BaseObject.h"
#include "persistence/SqlStatements.h"
#include "persistence/SqliteDatabase.h"

#include <QSet>

#include <memory>

namespace {

// The columns a registered class's table lacks, letter case ignored.
QStringList MissingColumns(TSqliteDatabase &database, const QString &table)
{
    // The object is made only so its class's stored columns can be read from metaObject(); the
    // unique_ptr deletes it when the function returns.
    const std::unique_ptr<TBaseObject> object(CreatePersistentObject(table, nullptr));
    const auto columns = database.Prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    columns->Bind(1, table);
    // Names are lowered on both sides, so a stored "Name" matches a table column "NAME"; the
    // columns in the returned list keep the class's own spelling and order.
    QSet<QString> present;
    while (columns->Step())
        present << columns->Value(0).toString().toLower();
    QStringList missing;
    for (const QString &column : StoredColumnNames(object->metaObject()))
        if (!present.contains(column.toLower()))
            missing << column;
    return missing;
}

} // namespace

QString ForeignDatabaseReason(TSqliteDatabase &database)
{
    const QStringList tables = database.TableNames();
    bool ownTable = false;
    // Tables of unregistered classes are skipped. So a file holding extra tables still passes,
    // provided each registered table it holds has all its columns. The first incomplete table, in
    // TableNames order, gives the reason.
    for (const QString &table : tables) {
        if (!IsPersistentClassRegistered(table))
            continue;
        ownTable = true;
        const QStringList missing = MissingColumns(database, table);
        if (!missing.isEmpty())
            return QStringLiteral("its table %1 has no column %2").arg(table, missing.join(QStringLiteral(", ")));
    }
    // A file with no tables at all passes, as a fresh database does.
    if (!tables.isEmpty() && !ownTable)
        return QStringLiteral("it holds none of this program's tables");
    return QString();
}
