// Statements with bound values; see BoundQuery.h.
#include "reportdata/BoundQuery.h"

#include "persistence/SqlObjectContainer.h"

// Binds the values in order to the prepared statement and steps until no row is left. The
// statement is destroyed when the unique_ptr leaves scope, including when row throws.
void ForEachBoundRow(const QString &sql, const QVariantList &values,
                     const std::function<void(const TSqliteStatement &)> &row)
{
    const std::unique_ptr<TSqliteStatement> statement = GetObjectContainer()->Database()->Prepare(sql);
    statement->BindAll(values);
    while (statement->Step())
        row(*statement);
}
