// Statements with bound values; see BoundQuery.h.
#include "reportdata/BoundQuery.h"

#include "persistence/SqlObjectContainer.h"

void ForEachBoundRow(const QString &sql, const QVariantList &values,
                     const std::function<void(const TSqliteStatement &)> &row)
{
    const std::unique_ptr<TSqliteStatement> statement = GetObjectContainer()->Database()->Prepare(sql);
    for (int position = 0; position < values.size(); ++position)
        statement->Bind(position + 1, values.at(position));
    while (statement->Step()) {
        if (row)
            row(*statement);
    }
}

void ExecuteBound(const QString &sql, const QVariantList &values)
{
    ForEachBoundRow(sql, values, {});
}
