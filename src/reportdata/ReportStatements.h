// The statement texts the report data objects share: the join from a
// transaction to its account, account type and base account type, a date
// range on transactions, the sums of actual and budget amounts per account
// type, and opening a statement on the open database.
//
// Every report covers one period, which in a database of many years holds a
// small part of the transactions. The statements therefore start from the
// transactions in the period's dates (the date index) and reach the account,
// type and base type of each by identity: the join is written with CROSS
// JOIN, which fixes that order, and the other conditions on transactions
// carry a unary "+", which keeps their indexes out of the plan. Without it,
// and without table statistics, SQLite starts from an account type and walks
// every transaction of its accounts over all years. Where a report needs
// only sums, the period's transactions are summed per account first
// (SummedTransactions) and only the sums are joined to their accounts.
#pragma once

#include "domain/BusObj.h"
#include "foundation/DateTime.h"

#include <QString>
#include <QStringList>

class TDataSet;
class QObject;

// Whether the four tables of TransactionTables exist; a database without
// transactions yet lacks them.
bool TransactionTablesExist();

// " FROM" the four tables (aliases FT, A, AT, BAT) " WHERE" they join,
// transactions first. transactions stands in the place of TFinTrans: a
// SummedTransactions with the columns the statement reads.
QString TransactionTables(const QString &transactions = QStringLiteral("TFinTrans"));

// "(SELECT columns FROM TFinTrans FT WHERE" the date range, the conditions
// " GROUP BY groupBy)": the period's transactions summed, in the place of
// the table in a join.
QString SummedTransactions(const QString &columns, TDateTime from, TDateTime to, const QString &conditions,
                           const QString &groupBy);

// " AND FT.DateTime >= from AND FT.DateTime <= to" with day numbers.
QString TransactionDateRange(TDateTime from, TDateTime to);

// " AND column NOT IN" the account types that tax types name; empty when
// the database has no tax types yet.
QString TaxAccountTypeExclusion(const QString &column);

// Whether the budget reports leave the account's transactions out as
// TaxAccountTypeExclusion does: its type is one a tax type names, as gross
// wages are, which count for tax but are no cash of the budget.
bool BudgetLeavesOutAccount(int accountId);

// The sums of one base type per account type and kind: up to two rows per
// type, one with AmountBudget, one with AmountActual (the other column NULL),
// the type's full name as nameColumn. conditions follow the join.
QString AmountsByAccountTypeSql(TGLBaseType baseType, const QString &nameColumn, const QString &conditions);

// The investment summary's three tables of a property.
enum TPropertyTable { ptIncome = 0, ptCashExpense = 1, ptNonCashExpense = 2 };

// The income and expense of every property in the range, summed per
// property, table, account type and kind: Property, PropertyTable,
// Description (the type's full name), AmountBudget and AmountActual as in
// AmountsByAccountTypeSql. Ordered by property and table, and within a
// table as AmountsByAccountTypeSql orders its rows. Expense of types that
// are neither cash nor non-cash is in no table.
QString PropertyAmountsSql(TDateTime from, TDateTime to);

// The budget report's accounts: every active account with a transaction of
// some amount in the range, by identity. Columns: AccountType_Class_Id,
// FullName, ObjectId, BaseTypeName, Actual and Budget (the sums of the
// account's active transactions of each kind in the range, NULL without
// any; transactions of neither kind, IsBudget empty, are in neither), and
// Summed: 1 when the sums count toward the report's totals, that is when
// the account's type and base type are active and its type is not one that
// tax types name.
QString BudgetAccountsSql(TDateTime from, TDateTime to);

// The rows of a statement on the one container, owned by owner (or by the
// caller without one). Raises EDatabaseError when no database is open.
TDataSet *OpenReportQuery(const QString &sql, QObject *owner);

// Whether every one of the tables exists in the open database.
bool TablesExist(const QStringList &tables);
