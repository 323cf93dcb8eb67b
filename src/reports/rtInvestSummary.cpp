// The investment summary layout; see rtInvestSummary.h.
#include "reports/rtInvestSummary.h"

#include "foundation/CommonHelpers.h"
#include "foundation/NumberFormat.h"
#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "persistence/DataSet.h"
#include "reportdata/InvestReportData.h"
#include "reportdata/datGraph.h"
#include "reports/ReportLayout.h"
#include "reportview/ReportPreview.h"

#include <memory>

namespace {

// Builds the investment summary for one person and financial year, property by property, then an
// income and tax summary with pie charts. For each property a detail band resets the property
// sums, and three sub-details in turn (Income, Cash Expenses, Non-Cash Expenses) print the owner's
// share of each line. They add it to the running sums in m_run. The non-cash footer, printed last,
// adds the property's excess to the report total. The summary works out tax before and after that
// excess, and every printed row also goes into the table of figures.
void AddColumnHeadings(TQRBand *band, double top)
{
    AddHeadingLabel(band, FirstAmountRect(top), QStringLiteral("Actual Amount"));
    AddHeadingLabel(band, SecondAmountRect(top), QStringLiteral("Budget Amount"));
}

// Printed under the two pie charts, centred and word-wrapped.
const char *const ChartNote =
    "* When the Cash Net is a profit, the total tax saving will differ from the figure shown above in the pie "
    "chart. Total tax saving is calculated by adding the Net Profit to owner per month (from tax summary), to the "
    "pie chart tax saving figure.";
// Printed last on the summary, in small italic.
const char *const Disclaimer =
    "Disclaimer: Note that the computer projections listed above simply illustrate the outcome calculated from "
    "the input values and the assumptions contained in the model. Hence the figures can be varied as required "
    "and are in no way intended to be a guarantee. The information is given in good faith, and nobody using it "
    "shall have any claim against the publisher of Quenby Tallowby.";

} // namespace

// Adds side by side; the running sums in m_run build up through this.
TrtInvestSummary::TPair &TrtInvestSummary::TPair::operator+=(const TPair &other)
{
    Actual += other.Actual;
    Budget += other.Budget;
    return *this;
}

TrtInvestSummary::TPair TrtInvestSummary::TPair::operator+(const TPair &other) const
{
    return TPair{Actual + other.Actual, Budget + other.Budget};
}

// Side-by-side difference, used for the excess and the net figures of the summary.
TrtInvestSummary::TPair TrtInvestSummary::TPair::operator-(const TPair &other) const
{
    return TPair{Actual - other.Actual, Budget - other.Budget};
}

TrtInvestSummary::TrtInvestSummary(TDataTreeNode *parameters, QObject *parent)
    : TQuickRep(parent), ReportData(new TInvestReportData(this)), m_picture(ReportMoneyPicture(parameters))
{
    ReportData->SetPerson(Settings::ReportPersonId.Get(parameters));
    ReportData->SetFinancialYear(Settings::ReportFinancialYearId.Get(parameters));
    const TPerson *person = ReportData->Person();
    // An empty first name gives "for " followed directly by the last name, with no doubled space.
    ReportTitle = QStringLiteral("Investment Summary ") + ReportData->FinancialYear()->Name() + QStringLiteral(" for ")
        + (person->FirstName().isEmpty() ? QString() : person->FirstName() + QLatin1Char(' ')) + person->LastName();
    Margins = QMarginsF(12.7, 12.7, 12.7, 12.7);
    Font = TQRFont{QStringLiteral("Arial"), 9};
    // Runs at each print, a reprint from the preview included: the sums start at zero and the
    // excess rows list empties before the new table starts.
    BeforePrint = [this] {
        m_run = TRunning();
        m_excessRows.clear();
        StartTable(this, QStringLiteral("Investment Summary"),
                   {QStringLiteral("Property"), QStringLiteral("Section"), QStringLiteral("Line")},
                   {QStringLiteral("Actual Amount"), QStringLiteral("Budget Amount")});
    };

    // Every page opens with the title and the column headings.
    TQRBand *header = AddPageHeader(24);
    AddTitleBlock(header, 12);
    AddColumnHeadings(header, 18);

    TInvestReportData *data = ReportData;
    // Record 0 moves to the first property and each later record to the next; a false result ends
    // the report.
    NeedData = [data](int record) { return record == 0 ? data->FirstProperty() : data->NextProperty(); };
    AddPropertyBlock();
    // The order here is the print order within a property. Non-Cash Expenses must come last, as
    // its footer closes the property.
    AddSection(QStringLiteral("Income"), data->IncomeTable(), &TRunning::PropertyIncome, &TRunning::TotalIncome, false);
    AddSection(QStringLiteral("Cash Expenses"), data->CashExpenseTable(), &TRunning::PropertyCash, &TRunning::TotalCash,
               false);
    AddSection(QStringLiteral("Non-Cash Expenses"), data->NonCashExpenseTable(), &TRunning::PropertyNonCash,
               &TRunning::TotalNonCash, true);
    AddSummary();
    AddStandardPageFooter(this);
}

QString TrtInvestSummary::Money(double value) const
{
    return FormatFloat(m_picture, value);
}

void TrtInvestSummary::AddPropertyBlock()
{
    TInvestReportData *data = ReportData;
    TQRBand *detail = AddDetail(14);
    // Zeroing here, before the sections print, keeps each property's sums to its own lines.
    detail->BeforePrint = [this](bool &) {
        m_run.PropertyIncome = m_run.PropertyCash = m_run.PropertyNonCash = TPair();
    };
    detail->AddRule(0, 1, UsableWidth())->PenWidth = 0.3;
    TQRLabel *property = AddBoldLabel(detail, QRectF(0, 3, UsableWidth(), 6), QString());
    property->Font.PointSize = 11;
    property->OnPrint = [this](TQRLabel &, QString &text) { text = QStringLiteral("Property: ") + PropertyName(); };
    TQRLabel *share = detail->AddLabel(QRectF(0, 9, 80, AmountLineHeight));
    share->OnPrint = [data](TQRLabel &, QString &text) {
        text = QStringLiteral("Ownership: ") + FormatFloat(QStringLiteral("00.0%"), data->OwnedPercent());
    };
}

QString TrtInvestSummary::PropertyName() const
{
    TDataSet *ownership = ReportData->GetOwnershipQuery();
    // At the end of the ownership query there is no current row, so the name is empty.
    return ownership->Eof() ? QString() : ownership->FieldByName(QStringLiteral("Description")).AsString();
}

int TrtInvestSummary::AddTableRow(const QStringList &texts, const TPair &amounts, bool total)
{
    // Returns the row's index, which the totals below pass to SetSumOf.
    return PageSet()->Table().AddRow(texts, {amounts.Actual, amounts.Budget}, total);
}

void TrtInvestSummary::AddSection(const QString &caption, const TAmountTable &table, TPair TRunning::*propertySum,
                                  TPair TRunning::*reportTotal, bool lastSection)
{
    TInvestReportData *data = ReportData;
    TQRSubDetail *lines = AddSubDetail(AmountLineHeight);
    AddBoldLabel(lines->AddHeader(6), QRectF(0, 1.5, 80, AmountLineHeight), caption);

    // The row being printed and its owner's share.
    auto row = std::make_shared<int>(0);
    auto share = std::make_shared<TPair>();
    auto tableRows = std::make_shared<std::vector<int>>();
    lines->NeedData = [&table, row, tableRows](int record) {
        *row = record;
        // Record 0 starts the section again for each property, so a total only sums that
        // property's lines.
        if (record == 0)
            tableRows->clear();
        return record < table.RowCount();
    };
    lines->BeforePrint = [this, data, &table, row, share, propertySum](bool &) {
        const TAmountRow &amounts = table.Row(*row);
        *share = TPair{data->OwnerShare(amounts.AmountActual), data->OwnerShare(amounts.AmountBudget)};
        m_run.*propertySum += *share;
    };
    TQRLabel *description = lines->AddLabel(QRectF(5, 0, FirstAmountLeft - 5, AmountLineHeight));
    description->OnPrint = [&table, row](TQRLabel &, QString &text) { text = table.Row(*row).Description; };
    AddValueLabel(lines, FirstAmountRect(0), [this, share] { return Money(share->Actual); });
    AddValueLabel(lines, SecondAmountRect(0), [this, share] { return Money(share->Budget); });
    lines->AfterPrint = [this, caption, &table, row, share, tableRows](bool printed) {
        if (printed)
            tableRows->push_back(AddTableRow({PropertyName(), caption, table.Row(*row).Description}, *share, false));
    };

    // The last section's footer is twice as tall, to fit the property's excess row drawn at 8.
    TQRBand *footer = lines->AddFooter(lastSection ? 14 : 7);
    AddAmountColumnRules(footer, 0.7);
    AddValueLabel(footer, FirstAmountRect(1.5), [this, propertySum] { return Money((m_run.*propertySum).Actual); });
    AddValueLabel(footer, SecondAmountRect(1.5), [this, propertySum] { return Money((m_run.*propertySum).Budget); });
    footer->BeforePrint = [this, propertySum, reportTotal](bool &) {
        // Folds this property's section sum into the report total once per property.
        m_run.*reportTotal += m_run.*propertySum;
        // The non-cash footer prints after the income and cash footers, so all three property sums
        // are complete here. With income 10,000, cash 8,000 and non-cash 3,000, TotalExcess falls
        // by 1,000.
        if (reportTotal == &TRunning::TotalNonCash)
            m_run.TotalExcess += PropertyExcess();
    };
    footer->AfterPrint = [this, caption, propertySum, tableRows, lastSection](bool printed) {
        if (!printed)
            return;
        const int total = AddTableRow({PropertyName(), caption, QStringLiteral("Total")}, m_run.*propertySum, true);
        PageSet()->Table().SetSumOf(total, *tableRows);
        // Each property's excess row is kept so the summary's total excess row can be made their
        // sum.
        if (lastSection)
            m_excessRows.push_back(
                AddTableRow({PropertyName(), QStringLiteral("Property Excess/Deficit")}, PropertyExcess(), true));
    };
    if (!lastSection)
        return;
    AddAmountColumnRules(footer, 7.2);
    AddPairRow(footer, 8, QStringLiteral("Property Excess/Deficit"), true, [this] { return PropertyExcess(); });
}

TrtInvestSummary::TPair TrtInvestSummary::PropertyExcess() const
{
    return m_run.PropertyIncome - m_run.PropertyCash - m_run.PropertyNonCash;
}

void TrtInvestSummary::AddPairRow(TQRBand *band, double top, const QString &caption, bool bold,
                                       std::function<TPair()> value)
{
    TQRLabel *label = band->AddLabel(QRectF(0, top, FirstAmountLeft, AmountLineHeight), caption);
    label->Font.Bold = bold;
    // Without a value the row is a caption alone, as for the summary's part headings.
    if (value) {
        AddValueLabel(band, FirstAmountRect(top), [this, value] { return Money(value().Actual); })->Font.Bold = bold;
        AddValueLabel(band, SecondAmountRect(top), [this, value] { return Money(value().Budget); })->Font.Bold = bold;
    }
}

void TrtInvestSummary::ComputeTaxes()
{
    TInvestReportData *data = ReportData;
    data->CalculateIncome();
    // Before-figures are read straight after CalculateIncome; CalculateTax below changes what
    // ActualTax and BudgetTax return.
    m_run.IncomeBefore = TPair{data->ActualIncome(), data->BudgetIncome()};
    m_run.TaxBefore = TPair{data->ActualTax(), data->BudgetTax()};
    // Budget income plus excess is passed first and actual second. With income 80,000 and a total
    // excess of −5,000, tax is worked out on 75,000.
    data->CalculateTax(m_run.IncomeBefore.Budget + m_run.TotalExcess.Budget,
                       m_run.IncomeBefore.Actual + m_run.TotalExcess.Actual);
    m_run.TaxAfter = TPair{data->ActualTax(), data->BudgetTax()};
}

void TrtInvestSummary::AddSummary()
{
    TQRBand *summary = TQuickRep::AddSummary(84);
    // Tax is computed when the summary prints, after every property has added to TotalExcess.
    summary->BeforePrint = [this](bool &) { ComputeTaxes(); };
    summary->AddRule(0, 2, UsableWidth())->PenWidth = 0.3;
    AddBoldLabel(summary, QRectF(0, 4, 80, 5), QStringLiteral("Income and Tax Summary"))->Font.PointSize = 10;
    AddColumnHeadings(summary, 4);

    // The lambdas read m_run through this reference at print time, not when they are made.
    const TRunning &r = m_run;
    const auto incomeAfter = [&r] { return r.IncomeBefore + r.TotalExcess; };
    const auto netBefore = [&r] { return r.IncomeBefore - r.TaxBefore; };
    const auto netAfter = [incomeAfter, &r] { return incomeAfter() - r.TaxAfter; };
    // With a net income of 60,000 before and 57,000 after, the net cost is 3,000. Less 2,000 of
    // non-cash expenses, the cash net cost is 1,000.
    const auto netCost = [netBefore, netAfter] { return netBefore() - netAfter(); };
    struct TRow
    {
        const char *Caption;
        bool Bold;
        double Gap; // space above, setting the parts of the summary apart
        std::function<TPair()> Value;
    };
    const TRow rows[] = {
        {"Before Investment Income", true, 2, {}},
        {"Taxable Income", true, 0, [&r] { return r.IncomeBefore; }},
        {"Tax and Medicare", false, 0, [&r] { return r.TaxBefore; }},
        {"Net Income", false, 0, netBefore},
        {"After Investment Income", true, 2, {}},
        {"Income", false, 0, [&r] { return r.IncomeBefore; }},
        {"Total Property Excess/Deficit", false, 0, [&r] { return r.TotalExcess; }},
        {"Taxable Income", true, 0, incomeAfter},
        {"Tax and Medicare", false, 0, [&r] { return r.TaxAfter; }},
        {"Net Income", false, 0, netAfter},
        {"Net Cost To Owner", true, 2, netCost},
        {"Less Non-Cash Expenses", false, 0, [&r] { return r.TotalNonCash; }},
        {"Cash Net Cost To Owner", true, 2, [netCost, &r] { return netCost() - r.TotalNonCash; }},
    };
    // The rows array is copied into the handler; its lambdas still refer to m_run.
    summary->AfterPrint = [this, rows](bool printed) {
        if (!printed)
            return;
        const QString caption = QStringLiteral("Income and Tax Summary");
        QString part;
        for (const TRow &row : rows) {
            // A gap opens a part of the summary: under its heading, or a line standing alone.
            if (row.Gap > 0)
                part = row.Value ? QString() : QLatin1String(row.Caption);
            if (!row.Value) {
                PageSet()->Table().AddRow({caption, part}, {TReportAmount(), TReportAmount()});
                continue;
            }
            // Bold rows go in as totals.
            const int index = AddTableRow({caption, part, QLatin1String(row.Caption)}, row.Value(), row.Bold);
            if (QLatin1String(row.Caption) == QLatin1String("Total Property Excess/Deficit")) {
                PageSet()->Table().Rows[size_t(index)].Total = true;
                // This row is marked a total and tied to every property's excess row.
                PageSet()->Table().SetSumOf(index, m_excessRows);
            }
        }
    };
    // Each row takes 5 plus its gap. The gaps add to 8 over the 13 rows, so top ends at 9+8+65 =
    // 82, and the last row stands at 77.
    double top = 9;
    for (const TRow &row : rows) {
        top += row.Gap;
        AddPairRow(summary, top, QLatin1String(row.Caption), row.Bold, row.Value);
        top += 5;
    }
    // The last line, the owner's cash cost, is framed.
    summary->AddShape(QRectF(-1, top - 6, UsableWidth() + 1, AmountLineHeight + 2), TQRShapeKind::Rectangle);

    // Two charts at 74 apart from a top of 2 take 150, the child band's height.
    AddCharts(summary->AddChild(150));
    TQRLabel *note = summary->AddChild(16)->AddLabel(QRectF(10, 2, UsableWidth() - 20, 12), QLatin1String(ChartNote));
    note->WordWrap = true;
    note->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    note->Font.PointSize = 8;
    TQRLabel *disclaimer = summary->AddChild(18)->AddLabel(QRectF(0, 2, UsableWidth(), 14), QLatin1String(Disclaimer));
    disclaimer->WordWrap = true;
    disclaimer->Font.PointSize = 7;
    disclaimer->Font.Italic = true;
}

void TrtInvestSummary::AddCharts(TQRBand *band)
{
    struct TSide
    {
        const char *Title;
        const char *NoFigures;
        // Each side picks its figures by member pointer: the Actual or Budget half of every pair,
        // and its own graph table.
        double TPair::*Side;
        TGraphTable TdmGraph::*Table;
    };
    const TSide sides[] = {
        {"Repayment/Expense Summary (Actual)", "No actual figures for this year", &TPair::Actual,
         &TdmGraph::tblGraphActual},
        {"Repayment/Expense Summary (Budget)", "No budget figures for this year", &TPair::Budget,
         &TdmGraph::tblGraphBudget},
    };
    std::vector<std::function<void()>> fills;
    double top = 2;
    for (const TSide &side : sides) {
        TQRPieChart *chart = band->AddPieChart(QRectF(20, top, UsableWidth() - 40, 62));
        chart->Title = QLatin1String(side.Title);
        chart->Font.PointSize = 8;
        // Each slice's percentage is its own share of the amount to be met.
        chart->Whole = 100;
        // With tax of 20,000 before and 18,500 after, the saving is 1,500; it is rounded to whole
        // units before formatting.
        const auto saving = [this, side] { return (m_run.TaxBefore.*side.Side) - (m_run.TaxAfter.*side.Side); };
        TQRLabel *line = band->AddLabel(QRectF(0, top + 63, UsableWidth(), AmountLineHeight));
        line->Alignment = Qt::AlignHCenter | Qt::AlignTop;
        line->Font.Bold = true;
        line->OnPrint = [this, saving](TQRLabel &, QString &text) {
            text = QStringLiteral("*Total Tax Saving $") + Money(RoundToDecimals(saving(), 0));
        };
        // A side without any figure says so in an empty pie instead of
        // drawing a whole pie of nothing.
        TQRLabel *noFigures = band->AddLabel(QRectF(0, top + 33, UsableWidth(), AmountLineHeight),
                                             QLatin1String(side.NoFigures));
        noFigures->Alignment = Qt::AlignHCenter | Qt::AlignTop;
        // The fills run when the chart band prints, so they read m_run's final totals and the
        // taxes already computed.
        fills.push_back([this, side, chart, noFigures, saving] {
            // A side counts as empty only when its income, cash and non-cash totals are all zero.
            const bool empty = m_run.TotalIncome.*side.Side == 0 && m_run.TotalCash.*side.Side == 0
                && m_run.TotalNonCash.*side.Side == 0;
            noFigures->Enabled = empty;
            TGraphTable &table = ReportData->Graph()->*side.Table;
            // The graph table is filled even for an empty side, but the chart then gets no slices.
            FillRepaymentPie(table, TPieFigures{m_run.TotalIncome.*side.Side, m_run.TotalCash.*side.Side,
                                                m_run.TotalNonCash.*side.Side, saving()});
            chart->Clear();
            if (empty)
                return;
            for (const TGraphSlice &slice : table)
                chart->AddSlice(slice.Source, slice.Percentage);
        });
        // 62 for the chart, the saving line at 63 and some space make up the 74 step.
        top += 74;
    }
    band->BeforePrint = [fills](bool &) {
        for (const auto &fill : fills)
            fill();
    };
}

void RunInvestSummaryReport(TDataTreeNode *parameters)
{
    // The user is told when the report fails, so that a broken report does
    // not look finished.
    try {
        // The report lives on the stack until the preview closes; a failure in building or showing
        // it reaches the handler below.
        TrtInvestSummary report(parameters);
        PreviewReport(report);
    } catch (const EQuenbyError &error) {
        ShowError(error.message());
    }
}
