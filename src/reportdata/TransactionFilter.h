// What the transaction list shows: the income and expense transactions of a
// date range, narrowed by the find bar to text in the description (letter
// case and accents ignored), an account with its sub-accounts, a property, a
// signed amount range and actual or budget rows. TransactionListQuery gives
// the list's statement with every user value bound, never spliced in. The
// find part of a filter (all but the date range) can be kept under a name in
// the configuration and chosen again.
#pragma once

#include "foundation/DateTime.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>
#include <utility>

class TSqliteDatabase;
class TSqliteStatement;

enum class TTransactionKind { Both, Actual, Budget };

struct TTransactionFilter
{
    TDateTime From = 0;
    TDateTime To = 0;
    QString Text;
    int AccountId = 0;  // 0: every account
    int PropertyId = 0; // 0: with or without a property
    std::optional<double> AmountFrom;
    std::optional<double> AmountTo;
    TTransactionKind Kind = TTransactionKind::Both;

    // The same rows for any date range.
    bool SameFind(const TTransactionFilter &other) const;
    // Only the date range narrows the list.
    bool FindsAll() const { return SameFind(TTransactionFilter()); }
};

// Windows that know each other only by class name hand a filter on as an
// argument of an invokable method.
Q_DECLARE_METATYPE(TTransactionFilter)

// A statement and the values of its numbered parameters ?1, ?2, ...
struct TBoundSql
{
    QString Sql;
    QVariantList Values;
};

// The statement prepared with its values bound, ready to step.
std::unique_ptr<TSqliteStatement> PrepareBound(TSqliteDatabase *database, const TBoundSql &query);

// The list's rows, income and expense only, ordered by base type and then by
// date or account name. Columns: Description, ObjectID, DateTime, IsBudget,
// Amount, FullName, BaseType, PropertyDescription. Without properties the
// database has no TRealEstate table yet.
TBoundSql TransactionListQuery(const TTransactionFilter &filter, bool byDate, bool withProperties);
// How many rows that statement returns.
TBoundSql TransactionCountQuery(const TTransactionFilter &filter, bool withProperties);

// The date range the list opens on while the user has chosen none: the
// financial year holding the day, or, when that year holds no transaction,
// the one holding the latest transaction. A financial year is an active one
// stored in the database, else the year that begins on the default start day
// of the options ("dd/mm"). Without an open database: the year of the day.
std::pair<TDateTime, TDateTime> TransactionListOpeningRange(TDateTime today);

// Saved filters, by name in the order they were saved. Saving under a name
// already taken replaces that filter. The date range is not kept.
QStringList SavedFilterNames();
std::optional<TTransactionFilter> SavedFilter(const QString &name);
void SaveFilter(const QString &name, const TTransactionFilter &filter);
