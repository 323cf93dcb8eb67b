// TrtInvestSummary: the investment summary of one person and one financial
// year. Each owned property prints its income, cash and non-cash expenses by
// account type as the owner's share and its excess or deficit; a summary
// then sets the person's taxable income and tax before and after the
// properties' result side by side, and two pie charts show how the cash
// outgoings are met by rent, tax saving and owner. Actual and budget figures
// stand in two columns throughout, and the same rows make the report's
// table of figures.
#pragma once

#include "reportview/QuickReport.h"

#include <functional>
#include <vector>

class TDataTreeNode;
class TInvestReportData;
class TAmountTable;

class TrtInvestSummary : public TQuickRep
{
    Q_OBJECT

public:
    // Reads the Report_InvestSummary parameter set.
    explicit TrtInvestSummary(TDataTreeNode *parameters, QObject *parent = nullptr);

    TInvestReportData *ReportData; // owned by the report

    // An actual and a budget figure.
    struct TPair
    {
        double Actual = 0;
        double Budget = 0;
        TPair &operator+=(const TPair &other);
        TPair operator+(const TPair &other) const;
        TPair operator-(const TPair &other) const;
    };

private:
    // The running values of one production.
    struct TRunning
    {
        TPair PropertyIncome, PropertyCash, PropertyNonCash;
        TPair TotalIncome, TotalCash, TotalNonCash, TotalExcess;
        TPair IncomeBefore, TaxBefore, TaxAfter;
    };

    void AddPropertyBlock();
    void AddSection(const QString &caption, const TAmountTable &table, TPair TRunning::*propertySum,
                    TPair TRunning::*reportTotal, bool lastSection);
    void AddSummary();
    void AddCharts(TQRBand *band);
    // A caption with the actual and budget values (none without value).
    void AddPairRow(TQRBand *band, double top, const QString &caption, bool bold, std::function<TPair()> value);
    QString Money(double value) const;
    // The current property's income less its cash and non-cash expenses.
    TPair PropertyExcess() const;
    void ComputeTaxes();
    // The current property's description.
    QString PropertyName() const;
    // Adds a printed row to the table of figures; its index.
    int AddTableRow(const QStringList &texts, const TPair &amounts, bool total);

    QString m_picture;
    TRunning m_run;
    std::vector<int> m_excessRows; // the table's rows of the properties' excess
};

// Produces the report into the preview window and returns when that window
// has closed. An error while producing or previewing is shown to the user.
void RunInvestSummaryReport(TDataTreeNode *parameters);
