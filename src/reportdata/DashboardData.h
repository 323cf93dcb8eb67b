// The figures of the home view for one financial year: budget and actual
// income and expenses per month as the budget-versus-actual report counts
// them, with their sums to date; the expense accounts furthest over budget
// so far; each property's net rent for the year as the rental property
// schedule counts it (the chosen person's share when one is chosen); and the cash in and out of the twelve months to the
// view's day, over the cash account types the budget report lists.
//
// "So far" ends with the month holding the view's day: the whole year once
// it is over, nothing before it has begun.
#pragma once

#include "foundation/DateTime.h"
#include "reportdata/Periods.h"

#include <QString>
#include <QVariantList>

#include <vector>

struct TDashboardYear
{
    int Id = 0;
    QString Name;
    TDateTime Start = 0;
    TDateTime End = 0;
};

struct TDashboardPerson
{
    int Id = 0;
    QString Name;
};

struct TMonthFigures
{
    QString Name;
    TDateTime Start = 0;
    TDateTime End = 0;
    double IncomeBudget = 0;
    double IncomeActual = 0;
    double ExpenseBudget = 0;
    double ExpenseActual = 0;
};

struct TAccountOverBudget
{
    int AccountId = 0;
    QString Name;
    double Budget = 0;
    double Actual = 0;
    double Over() const { return Actual - Budget; }
};

struct TPropertyNet
{
    int PropertyId = 0;
    QString Description;
    double OwnedPercent = 100;
    double Income = 0;  // rental income
    double Expense = 0; // rental deductions
    double Net = 0;     // the whole property's
    double Share = 0; // the person's, to the cent; Net for all owners
};

struct TCashMonth
{
    QString Name;
    TDateTime Start = 0;
    TDateTime End = 0;
    double In = 0;
    double Out = 0;
};

// The active financial years by start; empty without a year table.
std::vector<TDashboardYear> DashboardYears();
// The year holding the day, else the latest begun before it, else the
// first; 0 without years.
int CurrentYearId(const std::vector<TDashboardYear> &years, TDateTime day);
// Every person by name; empty without a person table.
std::vector<TDashboardPerson> DashboardPeople();
// The statement of the cash in and out per month of the twelve months, its
// values put into values: Period (0 to 11), BaseType and the sum.
QString CashInOutSql(const TPeriodList &months, QVariantList &values);

class TDashboardData
{
public:
    static constexpr int OverBudgetCount = 5;

    // Reads every figure of the year as seen on the day; personId 0 for all
    // owners. Raises EDatabaseError when no database is open or the year or
    // person no longer exists.
    void Load(int yearId, int personId, TDateTime today);

    const TDashboardYear &Year() const { return m_year; }
    // The year's twelve months.
    const std::vector<TMonthFigures> &Months() const { return m_months; }
    // The sums of the months begun by the day, named "Year to date".
    const TMonthFigures &YearToDate() const { return m_yearToDate; }
    // The last moment counted as so far; below the year's start when the
    // year has not begun.
    TDateTime SoFarEnd() const { return m_soFarEnd; }
    // At most OverBudgetCount expense accounts, furthest over first; an
    // account without a budget is over by all it spent.
    const std::vector<TAccountOverBudget> &OverBudget() const { return m_overBudget; }
    // The rental property schedule's properties of the year (the person's),
    // by description.
    const std::vector<TPropertyNet> &Properties() const { return m_properties; }
    // Twelve calendar months, the last one holding the day or the year's
    // end, whichever comes first.
    const std::vector<TCashMonth> &Cash() const { return m_cash; }

private:
    void LoadYear(int yearId);
    void LoadMonths();
    void LoadOverBudget();
    void LoadProperties(int personId);
    void LoadCash(TDateTime today);

    TDashboardYear m_year;
    TDateTime m_soFarEnd = 0;
    std::vector<TMonthFigures> m_months;
    TMonthFigures m_yearToDate;
    std::vector<TAccountOverBudget> m_overBudget;
    std::vector<TPropertyNet> m_properties;
    std::vector<TCashMonth> m_cash;
};
