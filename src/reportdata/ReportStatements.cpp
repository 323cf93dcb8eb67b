// Shared statement texts of the report data; see ReportStatements.h.
#include "reportdata/ReportStatements.h"

#include "foundation/Errors.h"
#include "persistence/SqlObjectContainer.h"
#include "persistence/SqlText.h"

bool TransactionTablesExist()
{
    return TablesExist({QStringLiteral("TFinTrans"), QStringLiteral("TGLAccount"), QStringLiteral("TGLAccountType"),
                        QStringLiteral("TGLBaseAccountType")});
}

QString TransactionTables()
{
    return QStringLiteral(" FROM TFinTrans FT, TGLAccount A, TGLAccountType AT, TGLBaseAccountType BAT"
                          " WHERE FT.GLAccount_Class_ID = A.ObjectID AND A.AccountType_Class_ID = AT.ObjectID"
                          " AND AT.BaseAccountType_Class_ID = BAT.ObjectID");
}

QString TransactionDateRange(TDateTime from, TDateTime to)
{
    return QStringLiteral(" AND FT.DateTime >= ") + SqlFloat(from) + QStringLiteral(" AND FT.DateTime <= ")
        + SqlFloat(to);
}

QString AmountsByAccountTypeSql(TGLBaseType baseType, const QString &nameColumn, const QString &conditions)
{
    return QStringLiteral(" SELECT CASE FT.IsBudget WHEN 1 THEN SUM(FT.Amount) END as AmountBudget,"
                          " CASE FT.IsBudget WHEN 0 THEN SUM(FT.Amount) END as AmountActual,"
                          " AT.FullName as ")
        + nameColumn + TransactionTables() + QStringLiteral(" AND BAT.BaseType = ") + QString::number(baseType)
        + conditions + QStringLiteral(" GROUP BY AT.FullName, FT.IsBudget");
}

TDataSet *OpenReportQuery(const QString &sql, QObject *owner)
{
    TDataSet *rows = GetObjectContainer()->OpenQuery(sql, owner);
    if (!rows)
        throw EDatabaseError(QStringLiteral("ReportData.OpenQuery: No database is open."));
    return rows;
}

bool TablesExist(const QStringList &tables)
{
    for (const QString &table : tables) {
        if (!GetObjectContainer()->TableExists(table))
            return false;
    }
    return true;
}
