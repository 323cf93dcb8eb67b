// The transaction list's filter and statement, see the header.
#include "reportdata/TransactionFilter.h"

#include "domain/BusObj.h"
#include "foundation/Settings.h"
#include "persistence/SqliteDatabase.h"
#include "persistence/SqlObjectContainer.h"
#include "persistence/TextSearch.h"
#include "reportdata/BoundQuery.h"
#include "reportdata/DashboardData.h"
#include "reportdata/ReportStatements.h"

#include <QDate>

#include <cmath>

namespace {

// Numbers the values as they are added; a value is written once and each
// branch of the statement refers to it by number.
class TParameters
{
public:
    // Appends the value and returns its placeholder, numbered from 1 by its place in the list: the
    // first call gives ?1, the third ?3. Each number comes from the same call that stores the
    // value, so a statement always matches Values(), whatever order the calls in one expression
    // run in.
    QString Add(const QVariant &value)
    {
        m_values << value;
        return QStringLiteral("?%1").arg(m_values.size());
    }
    QVariantList Values() const { return m_values; }

private:
    QVariantList m_values;
};

// The conditions on FT every branch shares.
QString Conditions(const TTransactionFilter &filter, TParameters &parameters)
{
    // The two base types fill %1 and %2, and the From and To placeholders fill %3 and %4. Both
    // bounds are inclusive, so a row dated exactly on To is kept.
    QString where = QStringLiteral(" AND BAT.BaseType IN (%1, %2) AND FT.DateTime >= %3 AND FT.DateTime <= %4")
                        .arg(int(acIncome))
                        .arg(int(acExpense))
                        .arg(parameters.Add(filter.From), parameters.Add(filter.To));
    // Text that is empty or only white space adds no condition. Otherwise the folded text is bound
    // once and matched by the SQL function folded_contains.
    const QString needle = FoldedText(filter.Text.trimmed());
    if (!needle.isEmpty())
        where += QStringLiteral(" AND folded_contains(FT.Description, %1)").arg(parameters.Add(needle));
    // The recursive Tree starts at the chosen account and adds every account whose parent is
    // already in it. Account 5 with children 8 and 9 matches rows of 5, 8, 9 and anything below
    // them. An id of 0 or less adds nothing.
    if (filter.AccountId > 0)
        where += QStringLiteral(" AND FT.GLAccount_Class_ID IN (WITH RECURSIVE Tree(Id) AS (SELECT %1 UNION "
                                "SELECT A.ObjectID FROM TGLAccount A, Tree WHERE A.Parent_Class_ID = Tree.Id) "
                                "SELECT Id FROM Tree)")
                     .arg(parameters.Add(filter.AccountId));
    if (filter.PropertyId > 0)
        where += QStringLiteral(" AND FT.RealEstate_Class_ID = %1").arg(parameters.Add(filter.PropertyId));
    // The bounds are optional rather than defaulting to zero: an AmountFrom of 0 still drops
    // negative amounts, while an unset bound adds no condition.
    if (filter.AmountFrom)
        where += QStringLiteral(" AND FT.Amount >= %1").arg(parameters.Add(*filter.AmountFrom));
    if (filter.AmountTo)
        where += QStringLiteral(" AND FT.Amount <= %1").arg(parameters.Add(*filter.AmountTo));
    // Both adds no condition.
    if (filter.Kind == TTransactionKind::Actual)
        where += QStringLiteral(" AND FT.IsBudget <> 1");
    else if (filter.Kind == TTransactionKind::Budget)
        where += QStringLiteral(" AND FT.IsBudget = 1");
    return where;
}

// The rows without a property and, with properties, those with one (only
// those when the filter names a property). One pass over the range: the
// transactions come first (CROSS JOIN fixes that order), so that the date
// range and the find narrow them before any join, and the property is
// joined LEFT. Left to itself the planner starts from each base type and
// walks the range once for each.
TBoundSql UnorderedQuery(const TTransactionFilter &filter, bool withProperties)
{
    TParameters parameters;
    const QString where = Conditions(filter, parameters);
    // A negative or NULL property id counts as no property. The parenthesis is left open so that
    // each branch closes it, adding its own alternative or none.
    const QString noProperty = QStringLiteral("(FT.RealEstate_Class_ID < 0 OR FT.RealEstate_Class_ID IS NULL");
    // %1 fills the property column, %2 the optional join and %3 the property condition. The shared
    // conditions are appended after it, each starting with AND.
    const QString sql =
        QStringLiteral("SELECT FT.Description, FT.ObjectID, FT.DateTime AS DateTime, FT.IsBudget, FT.Amount, "
                       "GLA.FullName AS FullName, BAT.BaseType AS BaseType, %1 AS PropertyDescription FROM TFinTrans FT "
                       "CROSS JOIN TGLAccount GLA CROSS JOIN TGLAccountType GLAT CROSS JOIN TGLBaseAccountType BAT%2 "
                       "WHERE FT.GLAccount_Class_ID = GLA.ObjectID AND GLA.AccountType_Class_ID = GLAT.ObjectID AND "
                       "GLAT.BaseAccountType_Class_ID = BAT.ObjectID AND %3");
    // Without properties the column is an empty string and only rows without a property are kept.
    if (!withProperties)
        return {sql.arg(QStringLiteral("''"), QString(), QString(noProperty + QLatin1Char(')'))) + where, parameters.Values()};
    // With properties a row is kept when it has no property or when its property row exists, so a
    // row whose id points at no TRealEstate row drops out. When the filter names a property,
    // Conditions narrows the rows to that one.
    return {sql.arg(QStringLiteral("CASE WHEN R.ObjectID IS NULL THEN '' ELSE R.Description END"),
                    QStringLiteral(" LEFT JOIN TRealEstate R ON R.ObjectID = FT.RealEstate_Class_ID"),
                    QString(noProperty + QStringLiteral(" OR R.ObjectID IS NOT NULL)")))
                + where,
            parameters.Values()};
}

QString AmountText(const std::optional<double> &amount)
{
    // Seventeen significant digits write any double so that reading it back gives the same value.
    // An unset bound is written as an empty string.
    return amount ? QString::number(*amount, 'g', 17) : QString();
}

std::optional<double> AmountOf(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Empty or unreadable text reads back as an unset bound, which makes this the counterpart of
    // AmountText.
    return ok ? std::optional<double>(value) : std::nullopt;
}

TDataTreeNode *SavedFilterNode(const QString &name)
{
    // Scans the saved filters in their stored order and returns the first whose name equals the
    // given one exactly, or null when none does.
    TDataTreeNode *filters = Settings::FinTransListSavedFilters.Node();
    for (int i = 0; i < filters->ChildCount(); ++i)
        if (Settings::SavedFilterName.Get(filters->Children(i)) == name)
            return filters->Children(i);
    return nullptr;
}

using TDateRange = std::pair<TDateTime, TDateTime>;

TDateRange FinancialYearHolding(const std::vector<TDashboardYear> &years, TDateTime day)
{
    // The first year in the list whose inclusive range holds the day wins.
    for (const TDashboardYear &year : years)
        if (year.Start <= day && day <= year.End)
            return {year.Start, year.End};
    // The options' start day; an unreadable one is the first of July.
    const QStringList startDay = Settings::DefaultFinancialYearStartDate.Get().split(QLatin1Char('/'));
    int startDayOfMonth = startDay.value(0).trimmed().toInt();
    int startMonth = startDay.value(1).trimmed().toInt();
    // The check uses a year that is not a leap year, so a start of day 29 of month 2 also falls
    // back to the default.
    if (!QDate(2001, startMonth, startDayOfMonth).isValid()) {
        startDayOfMonth = 1;
        startMonth = 7;
    }
    const int dayYear = YearOf(day);
    // With a start on the first of July, a day in March lies before this year's start, so the year
    // that began the previous July is used.
    TDateTime start = EncodeDate(dayYear, startMonth, startDayOfMonth);
    if (start > day)
        start = EncodeDate(dayYear - 1, startMonth, startDayOfMonth);
    // The end is the day before the same start twelve months on.
    return {start, IncMonth(start, 12) - 1};
}

double BoundNumber(const QString &sql, const QVariantList &values)
{
    // Keeps the first column of the last row returned, and 0 when the statement gives no row.
    double number = 0;
    ForEachBoundRow(sql, values, [&number](const TSqliteStatement &row) { number = row.Value(0).toDouble(); });
    return number;
}

} // namespace

bool TTransactionFilter::SameFind(const TTransactionFilter &other) const
{
    // From and To are left out. Text is compared after trimming only, so "rent " and "rent" count
    // as the same find.
    return Text.trimmed() == other.Text.trimmed() && AccountId == other.AccountId &&
           PropertyId == other.PropertyId && AmountFrom == other.AmountFrom && AmountTo == other.AmountTo &&
           Kind == other.Kind;
}

std::unique_ptr<TSqliteStatement> PrepareBound(TSqliteDatabase *database, const TBoundSql &query)
{
    std::unique_ptr<TSqliteStatement> statement = database->Prepare(query.Sql);
    statement->BindAll(query.Values);
    return statement;
}

TBoundSql TransactionListQuery(const TTransactionFilter &filter, bool byDate, bool withProperties)
{
    TBoundSql query = UnorderedQuery(filter, withProperties);
    // The ORDER BY names the column aliases from the select list.
    query.Sql += byDate ? QStringLiteral(" ORDER BY BaseType, DateTime") : QStringLiteral(" ORDER BY BaseType, FullName");
    return query;
}

TBoundSql TransactionCountQuery(const TTransactionFilter &filter, bool withProperties)
{
    TBoundSql query = UnorderedQuery(filter, withProperties);
    // The count wraps the statement without its ORDER BY and keeps its parameters unchanged.
    query.Sql = QStringLiteral("SELECT COUNT(*) FROM (") + query.Sql + QLatin1Char(')');
    return query;
}

QStringList SavedFilterNames()
{
    QStringList names;
    TDataTreeNode *filters = Settings::FinTransListSavedFilters.Node();
    for (int i = 0; i < filters->ChildCount(); ++i)
        names << Settings::SavedFilterName.Get(filters->Children(i));
    return names;
}

std::optional<TTransactionFilter> SavedFilter(const QString &name)
{
    TDataTreeNode *node = SavedFilterNode(name);
    if (!node)
        return std::nullopt;
    TTransactionFilter filter;
    filter.Text = Settings::SavedFilterText.Get(node);
    filter.AccountId = Settings::SavedFilterAccountId.Get(node);
    filter.PropertyId = Settings::SavedFilterPropertyId.Get(node);
    filter.AmountFrom = AmountOf(Settings::SavedFilterAmountFrom.Get(node));
    filter.AmountTo = AmountOf(Settings::SavedFilterAmountTo.Get(node));
    const int kind = Settings::SavedFilterKind.Get(node);
    // A stored kind outside the enum's range reads as Both.
    filter.Kind = kind >= 0 && kind <= int(TTransactionKind::Budget) ? TTransactionKind(kind) : TTransactionKind::Both;
    return filter;
}

void SaveFilter(const QString &name, const TTransactionFilter &filter)
{
    TDataTreeNode *node = SavedFilterNode(name);
    // An existing name reuses its node, so it keeps its place in the order; a new name is appended
    // at the end.
    if (!node)
        node = Settings::FinTransListSavedFilters.Node()->AddChild(QStringLiteral("Filter"));
    Settings::SavedFilterName.Set(name, node);
    // The text is stored trimmed.
    Settings::SavedFilterText.Set(filter.Text.trimmed(), node);
    Settings::SavedFilterAccountId.Set(filter.AccountId, node);
    Settings::SavedFilterPropertyId.Set(filter.PropertyId, node);
    Settings::SavedFilterAmountFrom.Set(AmountText(filter.AmountFrom), node);
    Settings::SavedFilterAmountTo.Set(AmountText(filter.AmountTo), node);
    Settings::SavedFilterKind.Set(int(filter.Kind), node);
}

std::pair<TDateTime, TDateTime> TransactionListOpeningRange(TDateTime today)
{
    // Without an open database only the options' start day decides the range.
    if (!GetObjectContainer()->IsOpen())
        return FinancialYearHolding({}, today);
    const std::vector<TDashboardYear> years = DashboardYears();
    const TDateRange current = FinancialYearHolding(years, today);
    // With no transaction table there is no transaction to look for, so the current year is used.
    if (!TablesExist({QStringLiteral("TFinTrans")}))
        return current;
    // The test runs up to the day after the range's end, exclusive, so transactions with a time on
    // the last day still count.
    const TDateTime dayAfter = current.second + 1;
    if (BoundNumber(QStringLiteral("SELECT EXISTS (SELECT 1 FROM TFinTrans WHERE DateTime >= ?1 AND DateTime < ?2)"),
                    {current.first, dayAfter})
        > 0)
        return current;
    // COALESCE gives 0 for an empty table, which keeps the current year. The floor drops the time,
    // so the day alone picks the year.
    const double latest = BoundNumber(QStringLiteral("SELECT COALESCE(MAX(DateTime), 0) FROM TFinTrans"), {});
    return latest > 0 ? FinancialYearHolding(years, std::floor(latest)) : current;
}
