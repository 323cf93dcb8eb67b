// TrpBudget: the budget report over a date range. Account by account it sets
// actual against budget amounts: the cash income account types with their
// accounts, then the cash expense account types, each account with its
// actual and budget sums and their difference, subtotals per type, totals
// over every income and expense account, the expenses' shares of income and
// the excess or shortfall. The report runs its own statements. The same
// rows, without the shares, make its table of figures.
#pragma once

#include "foundation/DateTime.h"
#include "reportview/QuickReport.h"

#include <QHash>

#include <vector>

class TDataSet;
class TDataTreeNode;

class TrpBudget : public TQuickRep
{
    Q_OBJECT

public:
    // Reads the Report_Budget parameter set and opens the statements.
    explicit TrpBudget(TDataTreeNode *parameters, QObject *parent = nullptr);

    // The percentage picture: the value is already a whole number of per cent.
    static QString FormatPercent(double percent);
    // value as a share of total in whole per cent (halves to even); 0 when
    // total is 0.
    static double ShareOf(double value, double total);

    // Back to the first account type; every production starts here.
    void Reset();

private:
    // An active account with transactions in the range.
    struct TAccount
    {
        int TypeId;
        QString Name;
        int Id;
    };
    using TAccounts = std::vector<TAccount>;

    // One side of the report: income or expense account types.
    struct TSection
    {
        TDataSet *Types = nullptr;
        // The accounts of the current type still to print.
        TAccounts::const_iterator NextAccount;
        TAccounts::const_iterator AccountsEnd;
        QString TypeCaption;
        QString AccountCaption;
        double AccountActual = 0, AccountBudget = 0;
        double SubActual = 0, SubBudget = 0;
        double TotalActual = 0, TotalBudget = 0;
        // Rows of the table of figures: the current type's accounts, and
        // the sub totals so far.
        std::vector<int> AccountRows;
        std::vector<int> SubTotalRows;
    };

    void OpenStatements();
    void ReadAccounts();
    void AddSection(const QString &caption, TSection &section, bool expense);
    bool NextType(TSection &section);
    bool NextAccount(TSection &section);
    // Rows of amounts: an account; a sub total or total, with the shares of
    // income on the expense side; the excess, without difference.
    enum TRowKind { AccountRow, SubTotalRow, TotalRow, ExcessRow };
    void AddAmountRow(TQRBand *band, double top, const double &actual, const double &budget, TRowKind kind,
                      bool expense);
    QString Money(double value) const;
    // Adds the printed row to the table of figures: actual, budget and
    // their difference (none for the excess).
    int AddTableRow(const QStringList &texts, double actual, double budget, TRowKind kind);

    TDateTime m_dateFrom = 0;
    TDateTime m_dateTo = 0;
    QString m_picture;
    TSection m_income;
    TSection m_expense;
    QHash<int, double> m_actualSums; // by account identity
    QHash<int, double> m_budgetSums;
    TAccounts m_accounts; // by type and identity
    double m_excessActual = 0, m_excessBudget = 0;
    int m_pass = 0;
};

// Produces the report into the preview window and returns when that window
// has closed.
void RunBudgetReport(TDataTreeNode *parameters);
