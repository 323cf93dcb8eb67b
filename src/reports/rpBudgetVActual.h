// TrpBudgetVActual: the budget-versus-actual ("Transaction Report") layout.
// For one financial year it prints income and expense month by month in
// twelve amount columns, from the lines of a TPandLReportData: one part of
// the report per pass, each on a page of its own, with "Total Income",
// "Total Expenses" and "Total" (income less expense) under its lines.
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
};

// Produces the report into the preview window and returns when that window
// has closed.
void RunBudgetVActualReport(TDataTreeNode *parameters);
