// The statement texts the report data objects share: the join from a
// transaction to its account, account type and base account type, a date
// range on transactions, the sums of actual and budget amounts per account
// type, and opening a statement on the open database.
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

// " FROM" the four tables (aliases FT, A, AT, BAT) " WHERE" they join.
QString TransactionTables();

// " AND FT.DateTime >= from AND FT.DateTime <= to" with day numbers.
QString TransactionDateRange(TDateTime from, TDateTime to);

// The sums of one base type per account type and kind: up to two rows per
// type, one with AmountBudget, one with AmountActual (the other column NULL),
// the type's full name as nameColumn. conditions follow the join.
QString AmountsByAccountTypeSql(TGLBaseType baseType, const QString &nameColumn, const QString &conditions);

// The rows of a statement on the one container, owned by owner (or by the
// caller without one). Raises EDatabaseError when no database is open.
TDataSet *OpenReportQuery(const QString &sql, QObject *owner);

// Whether every one of the tables exists in the open database.
bool TablesExist(const QStringList &tables);
