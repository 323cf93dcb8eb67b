// Shared statement texts of the report data; see ReportStatements.h.
#include "reportdata/ReportStatements.h"

#include "foundation/Errors.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "persistence/SqlText.h"

#include <memory>

bool TransactionTablesExist()
{
    // The four tables any transaction report joins; false as soon as one of them is missing.
    return TablesExist({QStringLiteral("TFinTrans"), QStringLiteral("TGLAccount"), QStringLiteral("TGLAccountType"),
                        QStringLiteral("TGLBaseAccountType")});
}

QString TransactionTables(const QString &transactions)
{
    // The text ends inside an open WHERE, so whatever the caller appends must start with " AND". A
    // SummedTransactions passed in gets the alias FT here, so its columns must include
    // GLAccount_Class_ID, or the join breaks.
    return QStringLiteral(" FROM ") + transactions
        + QStringLiteral(" FT CROSS JOIN TGLAccount A CROSS JOIN TGLAccountType AT CROSS JOIN TGLBaseAccountType BAT"
                          " WHERE FT.GLAccount_Class_ID = A.ObjectID AND A.AccountType_Class_ID = AT.ObjectID"
                          " AND AT.BaseAccountType_Class_ID = BAT.ObjectID");
}

QString TransactionDateRange(TDateTime from, TDateTime to)
{
    // Both ends are inclusive: a transaction dated exactly on the day number of to is still
    // counted.
    return QStringLiteral(" AND FT.DateTime >= ") + SqlFloat(from) + QStringLiteral(" AND FT.DateTime <= ")
        + SqlFloat(to);
}

QString SummedTransactions(const QString &columns, TDateTime from, TDateTime to, const QString &conditions,
                           const QString &groupBy)
{
    // The conditions come right after the date range, so they must start with " AND". The
    // parentheses let the whole select stand where a table name would; the caller adds the alias
    // after it.
    return QStringLiteral("(SELECT ") + columns + QStringLiteral(" FROM TFinTrans FT WHERE FT.DateTime >= ")
        + SqlFloat(from) + QStringLiteral(" AND FT.DateTime <= ") + SqlFloat(to) + conditions
        + QStringLiteral(" GROUP BY ") + groupBy + QLatin1Char(')');
}

QString TaxAccountTypeExclusion(const QString &column)
{
    // NOT IN rather than "<>" against the sub-select: that compares with its
    // first row only, and a NULL there (or no row at all) would empty the
    // report; a NULL inside the NOT IN list would do the same.
    if (!TablesExist({QStringLiteral("TTaxType")}))
        return QString();
    // The result works as an extra WHERE condition and also as a term inside a larger boolean, as
    // BudgetAccountsSql uses it. The IS NOT NULL filter keeps NULLs out of the NOT IN list.
    return QStringLiteral(" AND ") + column
        + QStringLiteral(" NOT IN (SELECT DISTINCT AccountType_Class_Id FROM TTaxType"
                         " WHERE AccountType_Class_Id IS NOT NULL)");
}

bool BudgetLeavesOutAccount(int accountId)
{
    // An id of zero or below, or a database without these tables, answers false without a query.
    if (accountId <= 0 || !TablesExist({QStringLiteral("TTaxType"), QStringLiteral("TGLAccount")}))
        return false;
    const std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(
        QStringLiteral("SELECT ObjectID FROM TGLAccount WHERE ObjectID = ? AND AccountType_Class_ID IN"
                       " (SELECT AccountType_Class_Id FROM TTaxType)"),
        {accountId}, nullptr));
    // ObjectID is matched exactly, so there is one row at most; a row means a tax type names the
    // account's type.
    return !rows->IsEmpty();
}

QString AmountsByAccountTypeSql(TGLBaseType baseType, const QString &nameColumn, const QString &conditions)
{
    // Each group has a single IsBudget value, so the CASE outside SUM decides which column carries
    // the group's sum and leaves the other NULL. A group with IsBudget neither 0 nor 1 gives NULL
    // in both.
    return QStringLiteral(" SELECT CASE FT.IsBudget WHEN 1 THEN SUM(FT.Amount) END as AmountBudget,"
                          " CASE FT.IsBudget WHEN 0 THEN SUM(FT.Amount) END as AmountActual,"
                          " AT.FullName as ")
        + nameColumn + TransactionTables() + QStringLiteral(" AND BAT.BaseType = ") + QString::number(baseType)
        + conditions + QStringLiteral(" GROUP BY AT.FullName, FT.IsBudget");
}

QString PropertyAmountsSql(TDateTime from, TDateTime to)
{
    // Income is one table whatever its types' cash kind; expense types of
    // neither kind are in no table.
    const QString table = QStringLiteral(" CASE WHEN BAT.BaseType = %1 THEN %3 WHEN AT.IsCash = 1 THEN %4"
                                         " WHEN AT.IsCash = 0 THEN %5 END")
                              .arg(acIncome)
                              .arg(ptIncome)
                              .arg(ptCashExpense)
                              .arg(ptNonCashExpense);
    // The inner select sums property transactions per property, account and kind. The outer one
    // adds those sums per account type, reading the inner Amount column through FT.Amount. An
    // expense type with IsCash neither 1 nor 0 gets a NULL table, and HAVING drops it.
    return QStringLiteral(" SELECT FT.RealEstate_Class_ID as Property,") + table
        + QStringLiteral(" as PropertyTable, CASE FT.IsBudget WHEN 1 THEN SUM(FT.Amount) END as AmountBudget,"
                         " CASE FT.IsBudget WHEN 0 THEN SUM(FT.Amount) END as AmountActual,"
                         " AT.FullName as Description")
        + TransactionTables(SummedTransactions(
            QStringLiteral("FT.RealEstate_Class_ID, FT.GLAccount_Class_ID, FT.IsBudget, SUM(FT.Amount) as Amount"), from,
            to, QStringLiteral(" AND +FT.RealEstate_Class_ID > 0"),
            QStringLiteral("FT.RealEstate_Class_ID, FT.GLAccount_Class_ID, FT.IsBudget")))
        + QStringLiteral(" AND BAT.BaseType IN (%1, %2)").arg(acIncome).arg(acExpense)
        + QStringLiteral(" GROUP BY FT.RealEstate_Class_ID, PropertyTable, AT.FullName, FT.IsBudget"
                         " HAVING PropertyTable IS NOT NULL"
                         " ORDER BY FT.RealEstate_Class_ID, PropertyTable, AT.FullName, FT.IsBudget");
}

QString BudgetAccountsSql(TDateTime from, TDateTime to)
{
    // One pass over the period gives both the accounts posted to and their
    // sums. The type and base type are joined LEFT: an account lists
    // whatever its type, while its sums count only under active ones.
    const QString sums = SummedTransactions(
        QStringLiteral("FT.GLAccount_Class_Id,"
                       " SUM(CASE WHEN FT.Active = 1 AND FT.IsBudget <> 1 THEN FT.Amount END) as Actual,"
                       " SUM(CASE WHEN FT.Active = 1 AND FT.IsBudget = 1 THEN FT.Amount END) as Budget"),
        from, to, QStringLiteral(" AND +FT.Amount IS NOT NULL"), QStringLiteral("FT.GLAccount_Class_Id"));
    // With the LEFT JOINs, a missing type or base type makes the comparisons NULL. An account type
    // id that is NULL makes the NOT IN NULL too. IFNULL turns each of these into 0, so Summed is
    // always 0 or 1.
    return QStringLiteral("SELECT GLA.AccountType_Class_Id, GLA.FullName, GLA.ObjectId, GLBA.Name as BaseTypeName,"
                          " FT.Actual, FT.Budget, IFNULL(GLAT.Active = 1 AND GLBA.Active = 1")
        + TaxAccountTypeExclusion(QStringLiteral("GLA.AccountType_Class_Id"))
        + QStringLiteral(", 0) as Summed FROM ") + sums
        + QStringLiteral(" FT CROSS JOIN TGLAccount GLA"
                         " LEFT JOIN TGLAccountType GLAT ON GLA.AccountType_Class_Id = GLAT.ObjectId"
                         " LEFT JOIN TGLBaseAccountType GLBA ON GLAT.BaseAccountType_Class_Id = GLBA.ObjectId"
                         " WHERE FT.GLAccount_Class_Id = GLA.ObjectId AND GLA.Active = 1 ORDER BY GLA.ObjectId");
}

TDataSet *OpenReportQuery(const QString &sql, QObject *owner)
{
    // A null result from the container means no database is open. It is raised as an error here,
    // so callers never receive nullptr.
    TDataSet *rows = GetObjectContainer()->OpenQuery(sql, owner);
    if (!rows)
        throw EDatabaseError(QStringLiteral("ReportData.OpenQuery: No database is open."));
    return rows;
}

bool TablesExist(const QStringList &tables)
{
    // An empty list answers true.
    for (const QString &table : tables) {
        if (!GetObjectContainer()->TableExists(table))
            return false;
    }
    return true;
}
