// TrpBudgetVActual: the budget-versus-actual ("Transaction Report") layout.
// For one financial year it prints income and expense month by month in
// twelve amount columns, from the lines of a TPandLReportData: one part of
// the report per pass, each on a page of its own, with "Total Income",
// "Total Expenses" and "Total" (income less expense) under its lines.
// Its table of figures has one row per line, with all twelve months: with
// both kinds the second part's lines fill the rows the first part made, or
// come in after them.
#pragma once

#include "reportview/QuickReport.h"

class TDataTreeNode;
class TPandLReportData;
class TPeriodList;

class TrpBudgetVActual : public TQuickRep
{
    Q_OBJECT

public:
    // Reads the Report_BudgetVActual parameter set (see RunBudgetVActualReport);
    // the year and its rows are read from the open database.
    explicit TrpBudgetVActual(TDataTreeNode *parameters, QObject *parent = nullptr);

    TPandLReportData *ReportData; // owned by the report

private:
    void AddAmountColumns(TQRBand *band, double top, const TPeriodList &actual, const TPeriodList &budget, bool total);
    void AddTotalRow(TQRBand *band, double top, const QString &caption, const TPeriodList &actual,
                     const TPeriodList &budget);
    QString AmountText(int column, const TPeriodList &actual, const TPeriodList &budget, bool total) const;
    QString ColumnHeading(int column) const;
    QRectF ColumnRect(int column, double top, double height) const;

    void StartTable();
    // Adds the line or total just printed to the table of figures.
    void AddTableRow(const QString &kind, const QString &totalCaption, const TPeriodList &actual,
                     const TPeriodList &budget);
    QStringList LineTexts(const QString &kind);
    // The row a line fills: a new one in the first part; in the second, the
    // first part's row with its texts after the one last matched, or a new
    // row to come in after that one and its transactions.
    TReportTableRow &PlaceRow(const QStringList &texts, bool total, bool transaction);
    void FinishTable();

    QString m_tableType;    // the account type and account of the lines
    QString m_tableAccount; // of the detail report being printed
    int m_tableCursor = -1; // the first part's row last matched in the second
    int m_tableAnchor = -1; // the first part's row new rows come in after
    // The second part's new rows, each with its anchor, in order; they join
    // the table when it is finished (inserting one by one would take time
    // by the square of the rows).
    std::vector<std::pair<int, TReportTableRow>> m_laterRows;
};

// Produces the report into the preview window and returns when that window
// has closed.
void RunBudgetVActualReport(TDataTreeNode *parameters);
