// The income and expense data of one financial year, behind the
// budget-versus-actual report. One ordered statement over the year's
// transactions becomes a stream of printable lines (account-type lines,
// account lines, transaction lines) with their amounts per month, while
// running totals of income, expense and income less expense per month are
// kept for actual and budget amounts apart.
//
// How a report walks the data:
//
//   TPandLReportData data;                  // the report's caller sets it up:
//   data.SetFinancialYear(yearId);          //   the year starts every period list
//   data.SetShowActual(..); data.SetShowBudget(..); data.SetDetail(..);
//   data.SetRealEstateId(..); data.SetExcludeProperties(..); data.SetCurrencyFormat(..);
//   while (data.NextPass()) {               // one part of the report per pass
//       while (data.NextLine(acIncome))     // one printed income line per call
//           print LineText(); amounts only when LineKind() == lkAmountLine
//       print "Total Income" from ActualIncomeTotals() / BudgetIncomeTotals()
//       while (data.NextLine(acExpense))
//           print the expense line likewise
//       print ActualExpenseTotals() / BudgetExpenseTotals(), then the "Total"
//       line from ActualNetTotals() / BudgetNetTotals()
//   }
//   data.Reset();                           // before producing the report again
//
// Passes and columns: with both kinds shown (ShowActual and ShowBudget)
// there are two passes of six months, pass 1 the periods 0 to 5 and pass 2
// the periods 6 to 11, each month with an actual and a budget column. With
// one kind there is one pass of twelve months, and a line's amounts are in
// the list of its kind (IsBudget() tells the kind of the row last read).
// Amounts print with FormatPeriodAmount (a zero is empty) on lines and with
// FormatPeriodTotal (a zero is printed) on totals; a list whose year starts
// at 0 has no periods, and GetPeriod then answers nullptr, which both
// functions print as empty text. Headings take the period names of
// ActualLine().
//
// Totals accumulate across all lines and both passes; each pass prints only
// its own months.
#pragma once

#include "domain/BusObj.h"
#include "reportdata/Periods.h"
#include "reportdata/ReportData.h"

#include <array>

class TField;

enum TLineKind { lkNone = 0, lkAmountLine = 1, lkAccountTypeHeading = 2, lkAccountHeading = 3 };

class TPandLReportData : public TReportData
{
    Q_OBJECT

public:
    explicit TPandLReportData(QObject *owner = nullptr);

    // Parameters, set before the first pass; a change after the statement
    // was built does not reach it.
    bool ShowActual() const { return m_showActual; }
    void SetShowActual(bool value) { m_showActual = value; }
    bool ShowBudget() const { return m_showBudget; }
    void SetShowBudget(bool value) { m_showBudget = value; }
    // One property only when above 0.
    int RealEstateId() const { return m_realEstateId; }
    void SetRealEstateId(int value) { m_realEstateId = value; }
    // Only transactions that relate to no property.
    bool ExcludeProperties() const { return m_excludeProperties; }
    void SetExcludeProperties(bool value) { m_excludeProperties = value; }
    // Account types, accounts and transactions instead of one line per
    // account type.
    bool Detail() const { return m_detail; }
    void SetDetail(bool value) { m_detail = value; }

    // Gives the format to all eight period lists.
    void SetCurrencyFormat(const QString &format) override;
    // Loads the year and starts every period list on its first day.
    void SetFinancialYear(int id);
    TFinancialYear *FinancialYear() const { return m_financialYear; }

    // The year's income and expense rows ordered by base type, account
    // identity and date, built and opened on first use: with Detail a row
    // per transaction, without it a row per account, kind and period that
    // sums its transactions and carries the date of the first. Transactions
    // on the account types that tax types name are left out, and so are
    // rows of asset and liability accounts.
    TDataSet *GetQuery();
    // The kind of the row last read.
    bool IsBudget() const;
    bool IsActual() const { return !IsBudget(); }

    // Starts the next pass from the first row with no line produced yet.
    bool NextPass() override;
    // Produces the next line of the base type; false when its lines are
    // done in this pass. The caller then reads LineKind, LineText and the
    // period lists.
    bool NextLine(TGLBaseType baseType);
    // Back to the state before the first pass: totals cleared, no line.
    void Reset();

    int PassNumber() const { return m_passNumber; }
    TLineKind LineKind() const { return m_lineKind; }
    QString LineText() const { return m_lineText; }
    int CurrentBaseType() const { return m_currentBaseType; }
    int CurrentAccountTypeId() const { return m_currentAccountTypeId; }
    int CurrentAccountId() const { return m_currentAccountId; }

    // The amounts of the line last produced, and the running totals.
    const TPeriodList &ActualLine() const { return m_lists[ActualSide + LineList]; }
    const TPeriodList &ActualIncomeTotals() const { return m_lists[ActualSide + IncomeList]; }
    const TPeriodList &ActualExpenseTotals() const { return m_lists[ActualSide + ExpenseList]; }
    const TPeriodList &ActualNetTotals() const { return m_lists[ActualSide + NetList]; }
    const TPeriodList &BudgetLine() const { return m_lists[BudgetSide + LineList]; }
    const TPeriodList &BudgetIncomeTotals() const { return m_lists[BudgetSide + IncomeList]; }
    const TPeriodList &BudgetExpenseTotals() const { return m_lists[BudgetSide + ExpenseList]; }
    const TPeriodList &BudgetNetTotals() const { return m_lists[BudgetSide + NetList]; }

private:
    enum TListKind { LineList, IncomeList, ExpenseList, NetList, ListsPerSide };
    enum TSide { ActualSide = 0, BudgetSide = ListsPerSide };

    // The columns of the statement, looked up once.
    struct TRowFields
    {
        const TField *Amount = nullptr;
        const TField *DateTime = nullptr;
        const TField *Description = nullptr;
        const TField *IsBudget = nullptr;
        const TField *AccountName = nullptr;
        const TField *AccountId = nullptr;
        const TField *AccountTypeName = nullptr;
        const TField *AccountTypeId = nullptr;
        const TField *BaseType = nullptr;
    };

    QString BuildSQLText() const;
    // The period of a transaction's date, as an SQL expression.
    QString PeriodKey() const;
    // The start of the seventh period, where the second pass begins.
    TDateTime HalfYearBoundary() const;
    void StartAfresh();
    void FilterHalfYear(bool firstHalf);
    bool RowIsOfType(TGLBaseType baseType) const;
    void ProduceSummaryLine(TGLBaseType baseType);
    void ProduceDetailLine(TGLBaseType baseType);
    void PostAmount(TGLBaseType baseType, bool accumulate);

    TFinancialYear *m_financialYear;
    std::array<TPeriodList, 2 * ListsPerSide> m_lists;
    TRowFields m_fields;
    bool m_showActual = false;
    bool m_showBudget = true;
    int m_realEstateId = 0;
    bool m_excludeProperties = false;
    bool m_detail = false;
    int m_passNumber = 0;
    TLineKind m_lineKind = lkNone;
    QString m_lineText;
    int m_currentBaseType = -1;
    int m_currentAccountTypeId = 0;
    int m_currentAccountId = 0;
};
