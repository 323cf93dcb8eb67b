// Keeping the planner's table statistics; see DatabaseStatistics.h.
#include "database/DatabaseStatistics.h"

#include "foundation/Errors.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"

#include <QtDebug>

#include <memory>

namespace {

bool HasRow(const QString &sql)
{
    const std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(sql, nullptr));
    return rows && !rows->IsEmpty();
}

bool StatisticsMissing()
{
    TSqlObjectContainer *container = GetObjectContainer();
    if (!container->TableExists(QStringLiteral("TFinTrans")))
        return false;
    if (HasRow(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'"))
        && HasRow(QStringLiteral("SELECT 1 FROM sqlite_stat1 WHERE tbl = 'TFinTrans'")))
        return false;
    // Stepping past the threshold costs far less than counting every row.
    return HasRow(QStringLiteral("SELECT 1 FROM TFinTrans LIMIT 1 OFFSET %1").arg(StatisticsThreshold));
}

void RunQuietly(const char *what, void (*work)())
{
    TSqlObjectContainer *container = GetObjectContainer();
    // Inside a transaction the statistics would be taken back with it.
    if (!container->IsOpen() || container->Database()->TransactionDepth() > 0)
        return;
    try {
        work();
    } catch (const EQuenbyError &error) {
        qWarning() << what << "failed:" << error.message();
    }
}

void GatherWhenMissing()
{
    // Every row is read: with a row limit (PRAGMA analysis_limit) SQLite
    // takes a column of two values, such as IsBudget, for one that narrows
    // the transactions to a thousand, and plans by it.
    if (StatisticsMissing())
        GetObjectContainer()->ExecSQL(QStringLiteral("ANALYZE"));
}

} // namespace

void GatherMissingStatistics()
{
    RunQuietly("Gathering the table statistics", &GatherWhenMissing);
}

void RefreshStatistics()
{
    RunQuietly("Refreshing the table statistics", [] {
        GatherWhenMissing();
        GetObjectContainer()->ExecSQL(QStringLiteral("PRAGMA optimize"));
    });
}
