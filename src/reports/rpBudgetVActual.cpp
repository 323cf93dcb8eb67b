// The budget-versus-actual layout; see rpBudgetVActual.h.
#include "reports/rpBudgetVActual.h"

#include "foundation/Settings.h"
#include "reportdata/PandLReportData.h"
#include "reports/ReportLayout.h"
#include "reportview/ReportPreview.h"

#include <memory>

namespace {

// Lays out the budget-versus-actual report and builds its table of figures as it prints. A
// TPandLReportData holds the state: the report's records are its passes, and two sub-details,
// income then expenses, draw its lines through NextLine. With both actual and budget shown, the
// twelve columns are six months of actual/budget pairs, and pass 1 or 2 picks the half of the
// year. BeforePrint resets the data and the table. The AfterPrint handlers then add each printed
// line or total through PlaceRow, and the summary band merges the second part's extra rows in
// FinishTable.
constexpr int ColumnCount = 12;
constexpr double DescriptionWidth = 68;
constexpr double LineHeight = 4.5;

} // namespace

TrpBudgetVActual::TrpBudgetVActual(TDataTreeNode *parameters, QObject *parent)
    : TQuickRep(parent), ReportData(new TPandLReportData(this))
{
    ReportData->SetFinancialYear(Settings::ReportFinancialYearId.Get(parameters));
    ReportData->SetRealEstateId(Settings::ReportRealEstateId.Get(parameters));
    const QString property = Settings::ReportRealEstateDescription.Get(parameters);
    // Only this exact description sets the exclude flag; any other property description is still
    // used in the title.
    ReportData->SetExcludeProperties(property == QLatin1String("Excluding All Properties"));
    ReportData->SetCurrencyFormat(ReportMoneyPicture(parameters));
    ReportData->SetShowActual(Settings::ReportShowActual.Get(parameters));
    ReportData->SetShowBudget(Settings::ReportShowBudget.Get(parameters));
    ReportData->SetDetail(Settings::ReportType.Get(parameters) == QLatin1String("Detail"));

    ReportTitle = JoinTitle({OpenDatabaseName(), property, ReportData->FinancialYear()->Name()});
    Landscape = true;
    Margins = QMarginsF(12.7, 12.7, 12.7, 12.7);
    Font = TQRFont{QStringLiteral("Arial"), 8};
    const double width = UsableWidth();
    // The lambdas below capture this plain pointer, so they read whatever line the data is on when
    // they run.
    TPandLReportData *data = ReportData;

    // A reprint from the preview starts again from the first pass.
    BeforePrint = [this, data] {
        data->Reset();
        // Besides starting a new table, this clears the type, account and cursor state that
        // PlaceRow and LineTexts keep between rows.
        StartTable();
    };

    TQRBand *pageHeader = AddPageHeader(27);
    AddTitleBlock(pageHeader, 12);
    for (int column = 1; column <= ColumnCount; ++column) {
        TQRLabel *heading = AddHeadingLabel(pageHeader, ColumnRect(column, 16, 8.5), QString());
        heading->Name = QStringLiteral("ic%1").arg(column);
        // The text is worked out each time the header prints, so a page shows the months of the
        // pass it belongs to.
        heading->OnPrint = [this, column](TQRLabel &, QString &text) { text = ColumnHeading(column); };
    }
    pageHeader->AddRule(0, 26, width)->PenWidth = 0.3;

    // The report goes on while NextPass returns true; its record number is not used.
    NeedData = [data](int) { return data->NextPass(); };
    // Each pass starts on a page of its own.
    AddDetail(0)->ForceNewPage = true;

    // The total lists are bound by reference; the footer captures below bind to the lists data
    // returned, not to this local array, which is gone once the constructor returns.
    struct TSection
    {
        const char *Caption;
        const char *TotalCaption;
        TGLBaseType BaseType;
        const TPeriodList &ActualTotals;
        const TPeriodList &BudgetTotals;
    };
    const TSection sections[] = {
        {"Income", "Total Income", acIncome, data->ActualIncomeTotals(), data->BudgetIncomeTotals()},
        {"Expenses", "Total Expenses", acExpense, data->ActualExpenseTotals(), data->BudgetExpenseTotals()},
    };
    for (const TSection &section : sections) {
        TQRSubDetail *lines = AddSubDetail(LineHeight);
        const TGLBaseType baseType = section.BaseType;
        // Each section stops when NextLine finds no further line of its base type.
        lines->NeedData = [data, baseType](int) { return data->NextLine(baseType); };
        TQRLabel *caption = lines->AddHeader(7)->AddLabel(QRectF(0, 1.5, DescriptionWidth, 5.5),
                                                          QLatin1String(section.Caption));
        caption->Font.PointSize = 10;
        caption->Font.Bold = true;
        // Detail lines and long type names need the room of a smaller face.
        TQRLabel *description = lines->AddLabel(QRectF(0, 0, DescriptionWidth, LineHeight));
        description->Font.PointSize = 7;
        description->OnPrint = [data](TQRLabel &, QString &text) { text = data->LineText(); };
        AddAmountColumns(lines, 0, data->ActualLine(), data->BudgetLine(), false);
        const QString kind = QLatin1String(section.Caption);
        // The section caption ("Income" or "Expenses") becomes the Kind text, which FinishTable
        // later uses to pair totals with their lines.
        lines->AfterPrint = [this, data, kind](bool printed) {
            if (printed)
                AddTableRow(kind, QString(), data->ActualLine(), data->BudgetLine());
        };

        // The expense footer is twice as tall because it also carries the net "Total" row, drawn
        // at 8 below.
        TQRBand *footer = lines->AddFooter(baseType == acIncome ? 7 : 14);
        footer->AddRule(DescriptionWidth, 0.5, width - DescriptionWidth);
        AddTotalRow(footer, 1.2, QLatin1String(section.TotalCaption), section.ActualTotals, section.BudgetTotals);
        const QString totalCaption = QLatin1String(section.TotalCaption);
        footer->AfterPrint = [this, data, kind, totalCaption, &actualTotals = section.ActualTotals,
                              &budgetTotals = section.BudgetTotals](bool printed) {
            if (!printed)
                return;
            AddTableRow(kind, totalCaption, actualTotals, budgetTotals);
            // The net row gets an empty Kind, so FinishTable leaves it out of the sum-of-lines
            // step and it keeps the data's own figures.
            if (kind == QLatin1String("Expenses"))
                AddTableRow(QString(), QStringLiteral("Total"), data->ActualNetTotals(), data->BudgetNetTotals());
        };
        if (baseType == acExpense) {
            footer->AddRule(0, 7, width)->PenWidth = 0.3;
            AddTotalRow(footer, 8, QStringLiteral("Total"), data->ActualNetTotals(), data->BudgetNetTotals());
        } else {
            footer->AddRule(0, 6.5, width)->PenWidth = 0.3;
        }
    }

    // Runs once at the end of a print: merges the pending rows into the table and leaves the data
    // at its start for the next run.
    AddSummary(0)->AfterPrint = [this, data](bool) {
        FinishTable();
        data->Reset();
    };
    AddStandardPageFooter(this);
}

QRectF TrpBudgetVActual::ColumnRect(int column, double top, double height) const
{
    // The width left after the description splits into twelve equal columns; column is 1-based.
    // With a usable width of 260, each column is (260−68)/12 = 16 wide, and column 3 starts at
    // 68+2·16 = 100 and is 15.5 wide, leaving a 0.5 gap.
    const double columnWidth = (UsableWidth() - DescriptionWidth) / ColumnCount;
    return QRectF(DescriptionWidth + (column - 1) * columnWidth, top, columnWidth - 0.5, height);
}

void TrpBudgetVActual::AddAmountColumns(TQRBand *band, double top, const TPeriodList &actual,
                                        const TPeriodList &budget, bool total)
{
    for (int column = 1; column <= ColumnCount; ++column) {
        // The lists are captured by reference, so each label reads the amounts of the line or
        // total current when it prints.
        TQRLabel *amount = AddValueLabel(band, ColumnRect(column, top, LineHeight), [this, column, &actual, &budget, total] {
            return AmountText(column, actual, budget, total);
        });
        amount->Font.Bold = total;
    }
}

void TrpBudgetVActual::AddTotalRow(TQRBand *band, double top, const QString &caption, const TPeriodList &actual,
                                   const TPeriodList &budget)
{
    TQRLabel *label = band->AddLabel(QRectF(0, top, DescriptionWidth, LineHeight), caption);
    label->Font.PointSize = 9;
    label->Font.Bold = true;
    AddAmountColumns(band, top, actual, budget, true);
}

QString TrpBudgetVActual::AmountText(int column, const TPeriodList &actual, const TPeriodList &budget, bool total) const
{
    // Heading lines carry no amounts. Totals always print: a part without
    // lines still shows its zeros.
    if (!total && ReportData->LineKind() != lkAmountLine)
        return QString();
    // Totals and lines go through different formatters, chosen once here.
    const auto format = total ? FormatPeriodTotal : FormatPeriodAmount;
    if (ReportData->ShowActual() && ReportData->ShowBudget()) {
        const int pass = ReportData->PassNumber();
        if (pass != 1 && pass != 2)
            return QString();
        // In pairs, odd columns are actual and even ones budget for the same month. In pass 2,
        // column 5 gives actual month (5−1)/2+6 = 8 and column 6 gives budget month 6/2−1+6 = 8.
        const int offset = pass == 2 ? 6 : 0;
        return column % 2 == 1 ? format(actual.GetPeriod((column - 1) / 2 + offset))
                               : format(budget.GetPeriod(column / 2 - 1 + offset));
    }
    // With one kind shown, column n is month n−1 of whichever list IsBudget picks.
    return ReportData->IsBudget() ? format(budget.GetPeriod(column - 1)) : format(actual.GetPeriod(column - 1));
}

QString TrpBudgetVActual::ColumnHeading(int column) const
{
    // The month names come from the actual line's periods; a missing period leaves only the kind
    // on the heading.
    const TPeriodList &periods = ReportData->ActualLine();
    const auto heading = [&periods](const char *kind, int index) -> QString {
        const TPeriod *period = periods.GetPeriod(index);
        return QLatin1String(kind) + QLatin1Char('\n') + (period ? period->Name : QString());
    };
    const bool actual = ReportData->ShowActual();
    const bool budget = ReportData->ShowBudget();
    if (budget && !actual)
        return heading("Budget", column - 1);
    if (actual && !budget)
        return heading("Actual", column - 1);
    // The page opened before the first pass began carries that pass's lines.
    const int pass = qMax(1, ReportData->PassNumber());
    if (pass > 2)
        return QString();
    // Example: column 4 in pass 1 gives (4−1)/2 = 1, a Budget heading over month index 1.
    const int index = (column - 1) / 2 + (pass == 2 ? 6 : 0);
    return heading(column % 2 == 1 ? "Actual" : "Budget", index);
}

void TrpBudgetVActual::StartTable()
{
    QStringList texts{QStringLiteral("Kind"), QStringLiteral("Account type")};
    if (ReportData->Detail())
        texts << QStringLiteral("Account") << QStringLiteral("Transaction");
    QStringList amounts;
    const TPeriodList &periods = ReportData->ActualLine();
    // The amount columns go month by month, actual before budget. With both kinds, month m lands
    // at indexes 2m and 2m+1; with one kind it lands at index m, which AddTableRow relies on.
    for (int index = 0; index < ColumnCount; ++index) {
        const TPeriod *period = periods.GetPeriod(index);
        const QString name = period ? period->Name + QLatin1Char(' ') : QString();
        if (ReportData->ShowActual())
            amounts << name + QStringLiteral("Actual");
        if (ReportData->ShowBudget())
            amounts << name + QStringLiteral("Budget");
    }
    ::StartTable(this, QStringLiteral("Budget vs Actual"), texts, amounts);
    m_tableType.clear();
    m_tableAccount.clear();
    m_tableCursor = m_tableAnchor = -1;
    m_laterRows.clear();
}

QStringList TrpBudgetVActual::LineTexts(const QString &kind)
{
    // In the summary report a row is just the kind and the trimmed line text.
    const QString text = ReportData->LineText().trimmed();
    if (!ReportData->Detail())
        return {kind, text};
    const auto withoutDash = [](const QString &line) {
        return line.startsWith(QLatin1String("- ")) ? line.mid(2) : line;
    };
    switch (ReportData->LineKind()) {
    case lkAccountTypeHeading:
        // A new account type clears the account, so later rows never carry an account from the
        // previous type.
        m_tableType = text;
        m_tableAccount.clear();
        return {kind, m_tableType, QString(), QString()};
    case lkAccountHeading:
        // A leading "- " on account and transaction lines is dropped for the table.
        m_tableAccount = withoutDash(text);
        return {kind, m_tableType, m_tableAccount, QString()};
    default:
        return {kind, m_tableType, m_tableAccount, withoutDash(text)};
    }
}

void TrpBudgetVActual::AddTableRow(const QString &kind, const QString &totalCaption, const TPeriodList &actual,
                                   const TPeriodList &budget)
{
    // A non-empty caption marks a total; lines pass an empty one.
    const bool total = !totalCaption.isEmpty();
    const bool amounts = total || ReportData->LineKind() == lkAmountLine;
    const QStringList texts = total ? QStringList{kind, totalCaption} : LineTexts(kind);
    // Only amount lines of the detail report count as transactions, and PlaceRow never matches
    // them against the first part's rows.
    const bool transaction = !total && ReportData->Detail() && amounts;
    const TReportTable &table = PageSet()->Table();
    TReportTableRow &cells = PlaceRow(texts, total, transaction);
    // Resizing a matched row to the same length keeps the months the first part filled; a new row
    // gets empty cells.
    cells.Amounts.resize(size_t(table.AmountHeadings.size()));
    if (!amounts)
        return;
    // The months of this part, each with one or two columns.
    const bool both = ReportData->ShowActual() && ReportData->ShowBudget();
    // With both kinds, pass 2 covers months 6–11. So index 6 writes cells 12 and 13, and index 11
    // writes cells 22 and 23.
    const int first = both && ReportData->PassNumber() == 2 ? 6 : 0;
    const int count = both ? 6 : ColumnCount;
    const auto cell = [total](const TPeriod *period) {
        // A line leaves a zero month empty, as it prints; a total prints it.
        return !period || (!total && period->Amount == 0) ? TReportAmount() : TReportAmount(period->Amount);
    };
    for (int index = first; index < first + count; ++index) {
        if (both) {
            cells.Amounts[size_t(2 * index)] = cell(actual.GetPeriod(index));
            cells.Amounts[size_t(2 * index + 1)] = cell(budget.GetPeriod(index));
        } else {
            cells.Amounts[size_t(index)] = cell((ReportData->IsBudget() ? budget : actual).GetPeriod(index));
        }
    }
}

TReportTableRow &TrpBudgetVActual::PlaceRow(const QStringList &texts, bool total, bool transaction)
{
    std::vector<TReportTableRow> &rows = PageSet()->Table().Rows;
    // Before the second pass every row, the first part's included, is simply appended.
    if (ReportData->PassNumber() < 2)
        return rows[size_t(PageSet()->Table().AddRow(texts, {}, total))];
    if (!transaction) {
        // The search runs forward from the last match, so each row of the first part is matched at
        // most once and the parts are read in the same order.
        for (int row = m_tableCursor + 1; row < int(rows.size()); ++row) {
            if (rows[size_t(row)].Texts != texts || rows[size_t(row)].Total != total)
                continue;
            m_tableCursor = m_tableAnchor = row;
            // New rows come after the row's transactions.
            while (m_tableAnchor + 1 < int(rows.size()) && rows[size_t(m_tableAnchor) + 1].Texts.size() > 3
                   && !rows[size_t(m_tableAnchor) + 1].Texts.at(3).isEmpty())
                ++m_tableAnchor;
            return rows[size_t(row)];
        }
    }
    // An unmatched row waits with the current anchor; an anchor of −1 puts it before every row of
    // the first part.
    m_laterRows.emplace_back(m_tableAnchor, TReportTableRow{texts, {}, total, {}});
    return m_laterRows.back().second;
}

// The totals of income and of expenses are the sums of their lines.
void TrpBudgetVActual::FinishTable()
{
    TReportTable &table = PageSet()->Table();
    // One walk over the table and the pending rows. Row −1 takes the rows anchored before
    // everything, and each row is followed by its pending rows in the order they came. This works
    // because the anchors only grow, as PlaceRow's cursor only moves forward.
    if (!m_laterRows.empty()) {
        std::vector<TReportTableRow> rows;
        rows.reserve(table.Rows.size() + m_laterRows.size());
        auto later = m_laterRows.begin();
        for (int row = -1; row < int(table.Rows.size()); ++row) {
            if (row >= 0)
                rows.push_back(std::move(table.Rows[size_t(row)]));
            for (; later != m_laterRows.end() && later->first == row; ++later)
                rows.push_back(std::move(later->second));
        }
        table.Rows = std::move(rows);
        m_laterRows.clear();
    }
    for (size_t total = 0; total < table.Rows.size(); ++total) {
        // Totals with an empty Kind, such as the net "Total", are skipped.
        if (!table.Rows[total].Total || table.Rows[total].Texts.constFirst().isEmpty())
            continue;
        std::vector<int> lines;
        // Every non-total row of the same Kind counts, heading rows with empty amounts included.
        for (size_t row = 0; row < table.Rows.size(); ++row)
            if (!table.Rows[row].Total && table.Rows[row].Texts.constFirst() == table.Rows[total].Texts.constFirst())
                lines.push_back(int(row));
        table.SetSumOf(int(total), lines);
    }
}

void RunBudgetVActualReport(TDataTreeNode *parameters)
{
    // The report lives on the stack for as long as the preview is open.
    TrpBudgetVActual report(parameters);
    PreviewReport(report);
}
