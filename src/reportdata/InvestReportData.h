// The data behind the investment summary of one person and one financial
// year: the person's active properties with the share owned, each
// property's income, cash expenses and non-cash expenses of the year by
// account type, the person's taxable income in the year and the stepped tax
// on it (every tax type tied to the account type of the person's income
// account), and the pie chart tables.
//
// How a report walks the data:
//
//   TInvestReportData data;
//   data.SetPerson(personId);               // each recomputes the taxable
//   data.SetFinancialYear(yearId);          // income and the tax on it
//   for (bool more = data.FirstProperty(); more; more = data.NextProperty()) {
//       print GetOwnershipQuery()'s Description and OwnedPercent
//       for each row of IncomeTable(), CashExpenseTable(), NonCashExpenseTable():
//           print Description, OwnerShare(AmountActual), OwnerShare(AmountBudget)
//   }
//   summary: ActualIncome()/BudgetIncome() with ActualTax()/BudgetTax() as the
//   tax before; CalculateTax(budget, actual) on the incomes plus the property
//   results gives the tax after (it overwrites ActualTax and BudgetTax, so
//   read the tax before first, or call CalculateIncome again to get it back);
//   FillRepaymentPie(Graph()->tblGraphActual, ...) and likewise for budget.
//
// FirstProperty on a person without property answers false and leaves the
// three tables empty. Move the ownership rows only through FirstProperty and
// NextProperty: they refill the three tables for the property moved to.
#pragma once

#include "domain/BusObj.h"

#include <QObject>
#include <QString>

#include <vector>

class TDataSet;
class TdmGraph;

struct TAmountRow
{
    QString Description;
    double AmountActual = 0;
    double AmountBudget = 0;
};

// Rows of amounts by description; a description is one row whatever its
// letter case, in the order descriptions first came.
class TAmountTable
{
public:
    static constexpr int DescriptionLength = 60;

    void Clear() { m_rows.clear(); }
    // The row of the description, letter case ignored; -1 when none.
    int Locate(const QString &description) const;
    // Adds to the description's row, appending the row when it is new.
    void AddAmounts(const QString &description, double actual, double budget);

    int RowCount() const { return int(m_rows.size()); }
    const TAmountRow &Row(int index) const { return m_rows.at(index); }
    const std::vector<TAmountRow> &Rows() const { return m_rows; }

private:
    std::vector<TAmountRow> m_rows;
};

class TInvestReportData : public QObject
{
    Q_OBJECT

public:
    explicit TInvestReportData(QObject *owner = nullptr);

    // Load the person or the year, then CalculateIncome.
    void SetPerson(int id);
    void SetFinancialYear(int id);
    TPerson *Person() const { return m_person; }
    TFinancialYear *FinancialYear() const { return m_financialYear; }

    // The person's active properties (Description, ObjectID, OwnedPercent),
    // opened on first use; the report's master rows.
    TDataSet *GetOwnershipQuery();
    // Move to the first or next property and load its tables; false when
    // there is no such property.
    bool FirstProperty();
    bool NextProperty();
    // The share owned of the current property; 0 without one.
    double OwnedPercent() const;
    // The owner's share of an amount of the current property, in cents
    // (halves away from zero).
    double OwnerShare(double amount) const;

    // Refills the three tables for the current property: its transactions
    // in the year, summed by account type with actual and budget side by side.
    void LoadPropertyTables();
    const TAmountTable &IncomeTable() const { return m_incomeTable; }
    const TAmountTable &CashExpenseTable() const { return m_cashExpenseTable; }
    const TAmountTable &NonCashExpenseTable() const { return m_nonCashExpenseTable; }

    // The person's income in the year on the income account (read when the
    // person or the year was set), and the tax on it.
    void CalculateIncome();
    // The stepped tax on the two incomes into ActualTax and BudgetTax: each
    // tax type that applies taxes the whole income on its own, and the taxes
    // of all of them are added. No tax without tax rates.
    void CalculateTax(double budgetIncome, double actualIncome);
    double ActualIncome() const { return m_actualIncome; }
    double BudgetIncome() const { return m_budgetIncome; }
    double ActualTax() const { return m_actualTax; }
    double BudgetTax() const { return m_budgetTax; }

    TdmGraph *Graph() const { return m_graph; }

private:
    bool PersonAndYearSet() const;
    int IncomeAccountId() const;
    // The person's income in the year, into m_yearActualIncome and m_yearBudgetIncome.
    void ReadIncome();
    QString YearRange() const;
    // The year's sums of every property, opened on first use.
    TDataSet *PropertyAmounts();

    TPerson *m_person;
    TFinancialYear *m_financialYear;
    TdmGraph *m_graph;
    TDataSet *m_ownershipQuery = nullptr; // a child, opened on first use
    TDataSet *m_propertyAmounts = nullptr; // a child, of the current year
    TAmountTable m_incomeTable;
    TAmountTable m_cashExpenseTable;
    TAmountTable m_nonCashExpenseTable;
    double m_yearActualIncome = 0;
    double m_yearBudgetIncome = 0;
    double m_actualIncome = 0;
    double m_budgetIncome = 0;
    double m_actualTax = 0;
    double m_budgetTax = 0;
};
