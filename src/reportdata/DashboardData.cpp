// The home view's figures; see DashboardData.h.
#include "reportdata/DashboardData.h"

#include "domain/BusObj.h"
#include "foundation/CommonHelpers.h"
#include "foundation/Errors.h"
#include "persistence/SqlObjectContainer.h"
#include "reportdata/BoundQuery.h"
#include "reportdata/PandLReportData.h"
#include "reportdata/PropertyScheduleData.h"
#include "reportdata/ReportStatements.h"

#include <algorithm>

namespace {

// "CASE WHEN column < ?n THEN 0 ... ELSE 11 END": the index of the period a
// value of the periods' range falls in, the starts of the second to last
// period appended to values and bound as the parameters after theirs.
QString PeriodIndexSql(const QString &column, const TPeriodList &periods, QVariantList &values)
{
    // Each WHEN binds the start of the period after index. With twelve periods and four values
    // already bound, the starts of periods 1 to 11 become ?5 to ?15. A date before period 1's
    // start gives 0, and one on or after period 11's start gives the ELSE, 11.
    QString sql = QStringLiteral("CASE");
    for (int index = 0; index + 1 < int(periods.Items().size()); ++index) {
        values.append(periods.Items()[index + 1].StartDate);
        sql += QStringLiteral(" WHEN %1 < ?%2 THEN %3").arg(column).arg(values.size()).arg(index);
    }
    return sql + QStringLiteral(" ELSE %1 END").arg(periods.Count() - 1);
}

// YearOfRow reads these columns by position, so their order must stay Id, Name, start, end.
const QString YearColumns = QStringLiteral("SELECT ObjectID, Name, DateStart, DateEnd FROM TFinancialYear");

TDashboardYear YearOfRow(const TSqliteStatement &row)
{
    return {row.Value(0).toInt(), row.Value(1).toString(), row.Value(2).toDouble(), row.Value(3).toDouble()};
}

// Rebuilds the date from its year and month, which drops both the day and any time of day.
TDateTime FirstOfMonth(TDateTime day)
{
    int year = 0, month = 0, dayOfMonth = 0;
    DecodeDate(day, year, month, dayOfMonth);
    return EncodeDate(year, month, 1);
}

} // namespace

std::vector<TDashboardYear> DashboardYears()
{
    std::vector<TDashboardYear> years;
    // A database without the table gives an empty list instead of a failing statement.
    if (!TablesExist({QStringLiteral("TFinancialYear")}))
        return years;
    ForEachBoundRow(YearColumns + QStringLiteral(" WHERE Active = 1 ORDER BY DateStart, ObjectID"), {},
                    [&years](const TSqliteStatement &row) { years.push_back(YearOfRow(row)); });
    return years;
}

// Relies on the years being sorted by start, as DashboardYears gives them. chosen follows the
// latest year begun by the day, and a containing year returns at once. With years July 2022 to
// June 2023 and July 2023 to June 2024, a day in August 2024 gives the second year, and a day
// before both gives the first.
int CurrentYearId(const std::vector<TDashboardYear> &years, TDateTime day)
{
    int chosen = years.empty() ? 0 : years.front().Id;
    for (const TDashboardYear &year : years) {
        if (year.Start <= day)
            chosen = year.Id;
        if (year.Start <= day && day <= year.End)
            return year.Id;
    }
    return chosen;
}

std::vector<TDashboardPerson> DashboardPeople()
{
    std::vector<TDashboardPerson> people;
    if (!TablesExist({QStringLiteral("TPerson")}))
        return people;
    // TRIM removes the space left when one of the names is missing, so such a person sorts by the
    // other name alone. Equal names are ordered by id.
    ForEachBoundRow(QStringLiteral("SELECT ObjectID, TRIM(COALESCE(FirstName, '') || ' ' || COALESCE(LastName, ''))"
                                   " as Name FROM TPerson ORDER BY Name, ObjectID"),
                    {}, [&people](const TSqliteStatement &row) {
                        people.push_back({row.Value(0).toInt(), row.Value(1).toString()});
                    });
    return people;
}

void TDashboardData::Load(int yearId, int personId, TDateTime today)
{
    if (!GetObjectContainer()->IsOpen())
        throw EDatabaseError(QStringLiteral("No database is open."));
    // The order matters. LoadYear sets m_year, which every later step reads, and m_soFarEnd must
    // be settled before LoadOverBudget uses it.
    LoadYear(yearId);
    LoadMonths();
    // So far: to the end of the month holding the day, within the year.
    m_soFarEnd = today < m_year.Start ? m_year.Start - 1 : m_year.End;
    m_yearToDate = TMonthFigures();
    m_yearToDate.Name = QStringLiteral("Year to date");
    m_yearToDate.Start = m_year.Start;
    // The months are in date order, so the loop sums each month begun by the day. For a July to
    // June year and a day of 15 September, July to September are summed and m_soFarEnd becomes the
    // end of September. After the year, every month is summed and the end stays the year's end.
    for (const TMonthFigures &month : m_months) {
        if (month.Start > today)
            break;
        if (month.Start <= today && today <= month.End)
            m_soFarEnd = month.End;
        m_yearToDate.IncomeBudget += month.IncomeBudget;
        m_yearToDate.IncomeActual += month.IncomeActual;
        m_yearToDate.ExpenseBudget += month.ExpenseBudget;
        m_yearToDate.ExpenseActual += month.ExpenseActual;
    }
    m_yearToDate.End = m_soFarEnd;
    LoadOverBudget();
    LoadProperties(personId);
    LoadCash(today);
}

// The lookup ignores Active, so an inactive year can still be shown. A missing table also ends in
// the exception.
void TDashboardData::LoadYear(int yearId)
{
    bool found = false;
    if (TablesExist({QStringLiteral("TFinancialYear")}))
        ForEachBoundRow(YearColumns + QStringLiteral(" WHERE ObjectID = ?1"), {yearId},
                        [this, &found](const TSqliteStatement &row) {
                            m_year = YearOfRow(row);
                            found = true;
                        });
    if (!found)
        throw EDatabaseError(QStringLiteral("The financial year to show no longer exists."));
}

void TDashboardData::LoadMonths()
{
    // The budget-versus-actual report's own walk, so that both agree.
    TPandLReportData data;
    // Actual and budget both on, so the four totals read below are filled.
    data.SetFinancialYear(m_year.Id);
    data.SetShowActual(true);
    data.SetShowBudget(true);
    if (TransactionTablesExist()) {
        while (data.NextPass()) {
            for (TGLBaseType baseType : {acIncome, acExpense}) {
                // The empty body only drives the report's walk line by line. The totals are read
                // after the walk ends.
                while (data.NextLine(baseType)) {
                }
            }
        }
    }
    m_months.clear();
    const std::vector<TPeriod> &periods = data.ActualLine().Items();
    // Assumes each of the four totals lists has an item for every period of ActualLine, at the
    // same index.
    for (size_t index = 0; index < periods.size(); ++index) {
        const TPeriod &period = periods[index];
        m_months.push_back({period.Name, period.StartDate, period.EndDate,
                            data.BudgetIncomeTotals().Items()[index].Amount,
                            data.ActualIncomeTotals().Items()[index].Amount,
                            data.BudgetExpenseTotals().Items()[index].Amount,
                            data.ActualExpenseTotals().Items()[index].Amount});
    }
}

void TDashboardData::LoadOverBudget()
{
    m_overBudget.clear();
    // A year not yet begun has no spending so far and gets an empty list.
    if (m_soFarEnd < m_year.Start || !TransactionTablesExist())
        return;
    // The budget report's accounts and sums over the year so far.
    ForEachBoundRow(BudgetAccountsSql(m_year.Start, m_soFarEnd), {}, [this](const TSqliteStatement &row) {
        // Of the budget report's rows, keeps only those whose column 6 is 1 and whose column 3 is
        // "Expense". Column 1 is the name, 2 the account, 4 the actual and 5 the budget.
        if (row.Value(6).toInt() != 1 || row.Value(3).toString() != QLatin1String("Expense"))
            return;
        TAccountOverBudget account;
        account.AccountId = row.Value(2).toInt();
        account.Name = row.Value(1).toString();
        account.Actual = row.Value(4).toDouble();
        account.Budget = row.Value(5).toDouble();
        // Rounding to cents keeps an account over by less than half a cent off the list.
        if (RoundToDecimals(account.Over(), 2) > 0)
            m_overBudget.push_back(account);
    });
    // Largest overrun first, with equal overruns by name. Overruns of 120.50, 80 for "Rates" and
    // 80 for "Insurance" come out as 120.50, Insurance, Rates.
    std::sort(m_overBudget.begin(), m_overBudget.end(), [](const TAccountOverBudget &a, const TAccountOverBudget &b) {
        return a.Over() != b.Over() ? a.Over() > b.Over() : a.Name < b.Name;
    });
    // Keeps only the first OverBudgetCount after sorting.
    if (m_overBudget.size() > size_t(OverBudgetCount))
        m_overBudget.resize(OverBudgetCount);
}

void TDashboardData::LoadProperties(int personId)
{
    // A property's net is its net rent on the rental property schedule.
    TPropertyScheduleData schedule;
    schedule.Load(m_year.Id, personId);
    m_properties.clear();
    // One entry per schedule section, in the schedule's order.
    for (const TScheduleSection &section : schedule.Sections())
        m_properties.push_back({section.PropertyId, section.Description, section.OwnedPercent,
                                section.TotalIncome.Amount, section.TotalDeductions.Amount, section.NetRent.Amount,
                                section.NetRent.Share});
}

QString CashInOutSql(const TPeriodList &months, QVariantList &values)
{
    // The cash account types the budget report lists, actual amounts only.
    values = {months.Items().front().StartDate, months.Items().back().EndDate, int(acIncome), int(acExpense)};
    const QString period = PeriodIndexSql(QStringLiteral("FT.DateTime"), months, values);
    // The inner query sums each account per month before the join, so the join meets one row per
    // account and month. The unary plus keeps SQLite from choosing an index on IsBudget or Active.
    const QString transactions =
        QStringLiteral("(SELECT FT.GLAccount_Class_ID, ") + period
        + QStringLiteral(" as Period, SUM(FT.Amount) as Amount FROM TFinTrans FT WHERE FT.DateTime >= ?1"
                         " AND FT.DateTime <= ?2 AND +FT.IsBudget = 0 AND +FT.Active = 1"
                         " GROUP BY FT.GLAccount_Class_ID, Period)");
    return QStringLiteral("SELECT FT.Period, BAT.BaseType, SUM(FT.Amount)") + TransactionTables(transactions)
        + QStringLiteral(" AND AT.IsCash = 1 AND A.Active = 1 AND AT.Active = 1 AND BAT.Active = 1"
                         " AND BAT.BaseType IN (?3, ?4)")
        + TaxAccountTypeExclusion(QStringLiteral("AT.ObjectID")) + QStringLiteral(" GROUP BY FT.Period, BAT.BaseType");
}

void TDashboardData::LoadCash(TDateTime today)
{
    TPeriodList months;
    // Counts back PeriodCount - 1 months from the month holding the earlier of the day and the
    // year's end. A day of 15 March 2024 within the year gives a start of 1 April 2023, so the
    // last month is March 2024.
    months.SetStartDate(IncMonth(FirstOfMonth(std::min(today, m_year.End)), -(TPeriodList::PeriodCount - 1)));
    m_cash.clear();
    // Every month starts at zero, so a month without transactions still shows.
    for (const TPeriod &period : months.Items())
        m_cash.push_back({period.Name, period.StartDate, period.EndDate, 0, 0});
    // A day before the calendar's start has no months.
    if (m_cash.empty() || !TransactionTablesExist())
        return;
    QVariantList values;
    const QString sql = CashInOutSql(months, values);
    ForEachBoundRow(sql, values, [this](const TSqliteStatement &row) {
        // Period is the CASE index, so it matches m_cash position for position. Income rows add to
        // In and all others to Out, each sum as stored.
        TCashMonth &month = m_cash[size_t(row.Value(0).toInt())];
        (row.Value(1).toInt() == acIncome ? month.In : month.Out) += row.Value(2).toDouble();
    });
}
