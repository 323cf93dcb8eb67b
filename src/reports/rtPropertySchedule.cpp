// The rental property schedule layout; see rtPropertySchedule.h.
#include "reports/rtPropertySchedule.h"

#include "foundation/Errors.h"
#include "foundation/NumberFormat.h"
#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "reportdata/ScheduleLabels.h"
#include "reports/ReportLayout.h"
#include "reportview/ReportPreview.h"

#include <memory>

TrtPropertySchedule::TrtPropertySchedule(TDataTreeNode *parameters, QObject *parent)
    : TQuickRep(parent), m_picture(ReportMoneyPicture(parameters))
{
    // The three ids are read from the parameter set once, so every band below reports the figures
    // loaded here and not any later change to the parameters.
    m_data.Load(Settings::ReportFinancialYearId.Get(parameters), Settings::ReportPersonId.Get(parameters),
                Settings::ReportRealEstateId.Get(parameters));
    ReportTitle = QStringLiteral("Rental Property Schedule ") + m_data.YearName() + QStringLiteral(" for ")
        + m_data.PersonName();
    Margins = QMarginsF(12.7, 12.7, 12.7, 12.7);
    Font = TQRFont{QStringLiteral("Arial"), 9};

    // Every page opens with the title and the column headings.
    TQRBand *header = AddPageHeader(24);
    AddTitleBlock(header, 12);
    AddHeadingLabel(header, FirstAmountRect(18), QStringLiteral("Whole Property"));
    AddHeadingLabel(header, SecondAmountRect(18), QStringLiteral("Owner's Share"));
    // Runs at the start of each production, so the net-rent row indices and the table of figures
    // from an earlier pass are dropped before new rows are added.
    BeforePrint = [this] {
        m_netRentRows.clear();
        StartTable(this, QStringLiteral("Property Schedule"),
                   {QStringLiteral("Property"), QStringLiteral("Section"), QStringLiteral("Line")},
                   {QStringLiteral("Whole Property"), QStringLiteral("Owner's Share")});
    };

    // Setting m_section here moves Section() to the current property, which every label,
    // sub-detail and footer below reads while that record prints. Returning false past the last
    // section ends the report.
    NeedData = [this](int record) {
        m_section = record;
        return record < int(m_data.Sections().size());
    };
    // Without a property the summary alone says why.
    PrintIfEmpty = false;
    // The bands are added in print order: the property block, then income, deductions with net
    // rent under them, and the three lists kept out of the totals.
    AddPropertyBlock();
    AddLines(QStringLiteral("Income"), &TScheduleSection::Income, &TScheduleSection::TotalIncome,
             QStringLiteral("Total income"));
    TQRSubDetail *deductions = AddLines(QStringLiteral("Deductions"), &TScheduleSection::Deductions,
                                        &TScheduleSection::TotalDeductions, QStringLiteral("Total deductions"));
    // The net rent row shares the deductions footer, so it prints once per property right under
    // the deductions total. The height of 14 fits that total at 1.5 and net rent at 8.
    TQRBand *net = deductions->Footer();
    net->Height = 14;
    AddAmountColumnRules(net, 7.2);
    AddLineRow(net, 8, true, QStringLiteral("Net rent"), [this] { return Section().NetRent; });
    // AddLines has already set this footer's AfterPrint to record the deductions total. Chaining
    // it here keeps that row and adds the net rent row after it; replacing it would lose the
    // total's row and its sum.
    const auto totalsAfterPrint = net->AfterPrint;
    net->AfterPrint = [this, totalsAfterPrint](bool printed) {
        totalsAfterPrint(printed);
        // Collected for the summary, whose total row is marked as the sum of these rows.
        if (printed)
            m_netRentRows.push_back(AddTableRow({Section().Description, QStringLiteral("Net rent")}, Section().NetRent, true));
    };
    // With no total there is no footer, and PrintIfEmpty stays false, so the caption prints only
    // for a property that has such lines.
    AddLines(QStringLiteral("Capital gains (not rental income)"), &TScheduleSection::CapitalGains, nullptr, QString());
    AddLines(QLatin1String(NotOnScheduleCaption) + QStringLiteral(" (not in the totals)"),
             &TScheduleSection::NotOnSchedule, nullptr, QString());
    AddLines(QStringLiteral("Not in this schedule (not in the totals)"), &TScheduleSection::NotInSchedule, nullptr,
             QString());
    AddSummary();
    AddStandardPageFooter(this);
}

int TrtPropertySchedule::AddTableRow(const QStringList &texts, const TScheduleLine &line, bool total)
{
    // The whole-property amount and the owner's share become the row's two amount columns, in the
    // same order as the printed columns.
    return PageSet()->Table().AddRow(texts, {line.Amount, line.Share}, total);
}

QString TrtPropertySchedule::Money(double value) const
{
    return FormatFloat(m_picture, value);
}

QString TrtPropertySchedule::OwnershipText() const
{
    const TScheduleSection &section = Section();
    const QString percent = QStringLiteral("##0.0%");
    // For one person only that person's percentage is shown. For all owners each owner is listed
    // with their own percentage, and an empty owner list prints "none recorded" rather than a bare
    // caption.
    if (!m_data.AllOwners())
        return QStringLiteral("Ownership: ") + FormatFloat(percent, section.OwnedPercent);
    QStringList owners;
    for (const TScheduleOwner &owner : section.Owners)
        owners << owner.Name + QLatin1Char(' ') + FormatFloat(percent, owner.Percent);
    return QStringLiteral("Ownership: ") + (owners.isEmpty() ? QStringLiteral("none recorded") : owners.join(QStringLiteral(", ")));
}

void TrtPropertySchedule::AddPropertyBlock()
{
    TQRBand *detail = AddDetail(BlockHeight);
    detail->AddRule(0, 1, UsableWidth())->PenWidth = 0.3;
    constexpr double daysWidth = 60;
    // The property name gets the width left of a 60-wide strip kept on the right for the
    // days-owned text.
    TQRLabel *property = AddBoldLabel(detail, QRectF(0, 3, UsableWidth() - daysWidth, 6), QString());
    property->Font.PointSize = 11;
    property->OnPrint = [this](TQRLabel &, QString &text) { text = QStringLiteral("Property: ") + Section().Description; };
    TQRLabel *days = detail->AddLabel(QRectF(UsableWidth() - daysWidth, 4, daysWidth, AmountLineHeight));
    days->Alignment = Qt::AlignRight | Qt::AlignTop;
    days->OnPrint = [this](TQRLabel &, QString &text) {
        text = QStringLiteral("Owned %1 of %2 days of the year").arg(Section().DaysOwned).arg(m_data.DaysInYear());
    };
    TQRLabel *owned = detail->AddLabel(QRectF(0, 9, UsableWidth(), AmountLineHeight));
    owned->OnPrint = [this](TQRLabel &, QString &text) { text = OwnershipText(); };
    // A line more when the owners' shares need a look.
    TQRLabel *warning = AddBoldLabel(detail, QRectF(0, BlockHeight - 0.5, UsableWidth(), AmountLineHeight), QString());
    warning->OnPrint = [this](TQRLabel &, QString &text) { text = Section().OwnershipWarning(); };
    // Height and Enabled are set anew for each property, because the band is shared and one
    // property's warning must not carry over to the next.
    detail->BeforePrint = [this, detail, warning](bool &) {
        warning->Enabled = !Section().OwnershipWarning().isEmpty();
        detail->Height = warning->Enabled ? BlockHeight + AmountLineHeight : BlockHeight;
    };
}

TQRSubDetail *TrtPropertySchedule::AddLines(const QString &caption, TLines lines,
                                            TScheduleLine TScheduleSection::*total, const QString &totalCaption)
{
    TQRSubDetail *band = AddSubDetail(AmountLineHeight);
    band->PrintIfEmpty = total != nullptr;
    AddBoldLabel(band->AddHeader(6), QRectF(0, 1.5, FirstAmountLeft, AmountLineHeight), caption);
    // The row and the row list are held by shared pointers, so the NeedData, label and AfterPrint
    // lambdas all see one copy per sub-detail, and it lives as long as those lambdas.
    auto row = std::make_shared<int>(0);
    auto tableRows = std::make_shared<std::vector<int>>();
    band->NeedData = [this, lines, row, tableRows](int record) {
        *row = record;
        // Cleared at each property's first record, so a total sums only its own property's lines.
        // An empty list still reaches 0 and clears.
        if (record == 0)
            tableRows->clear();
        return record < int((Section().*lines).size());
    };
    AddLineRow(band, 0, false, QString(), [this, lines, row] { return (Section().*lines).at(size_t(*row)); });
    // The current line is found through *row, which NeedData set to the record just printed. Only
    // printed lines enter the table, so the total's sum matches the page.
    band->AfterPrint = [this, caption, lines, row, tableRows](bool printed) {
        const TScheduleLine &line = (Section().*lines).at(size_t(*row));
        if (printed)
            tableRows->push_back(AddTableRow({Section().Description, caption, line.Caption}, line, false));
    };
    if (!total)
        return band;
    TQRBand *footer = band->AddFooter(7);
    AddAmountColumnRules(footer, 0.7);
    AddLineRow(footer, 1.5, true, totalCaption, [this, total] { return Section().*total; });
    // The total's row is marked as the sum of exactly the line rows collected for this property
    // and section.
    footer->AfterPrint = [this, caption, total, totalCaption, tableRows](bool printed) {
        if (printed)
            PageSet()->Table().SetSumOf(
                AddTableRow({Section().Description, caption, totalCaption}, Section().*total, true), *tableRows);
    };
    return band;
}

void TrtPropertySchedule::AddLineRow(TQRBand *band, double top, bool bold, const QString &caption,
                                     std::function<TScheduleLine()> line)
{
    // Lines name themselves; totals carry the caption given.
    TQRLabel *label = band->AddLabel(QRectF(caption.isEmpty() ? 5 : 0, top, FirstAmountLeft - 5, AmountLineHeight), caption);
    label->Font.Bold = bold;
    if (caption.isEmpty())
        label->OnPrint = [line](TQRLabel &, QString &text) { text = line().Caption; };
    // The amounts are formatted through the std::function when printed, not when the band is
    // built, so they follow the current property and row.
    AddValueLabel(band, FirstAmountRect(top), [this, line] { return Money(line().Amount); })->Font.Bold = bold;
    AddValueLabel(band, SecondAmountRect(top), [this, line] { return Money(line().Share); })->Font.Bold = bold;
}

void TrtPropertySchedule::AddSummary()
{
    TQRBand *summary = TQuickRep::AddSummary(26);
    summary->AddRule(0, 2, UsableWidth())->PenWidth = 0.3;
    TQRLabel *label = AddBoldLabel(summary, QRectF(0, 5, SecondAmountLeft, 5), QString());
    label->Font.PointSize = 10;
    label->OnPrint = [this](TQRLabel &, QString &text) {
        text = QStringLiteral("Net rent of all properties for ") + m_data.PersonName();
    };
    TQRLabel *total = AddValueLabel(summary, QRectF(SecondAmountLeft, 5, AmountWidth, 5),
                                    [this] { return Money(m_data.TotalNetShare()); });
    total->Font.Bold = true;
    total->Font.PointSize = 10;
    // The rectangle from 4 to 11 frames the total line at 5, with one unit of margin on the left.
    summary->AddShape(QRectF(-1, 4, UsableWidth() + 1, 7), TQRShapeKind::Rectangle);
    summary->AfterPrint = [this](bool printed) {
        if (!printed)
            return;
        // The first amount column is left empty because the summary carries only the person's
        // share.
        const int row = PageSet()->Table().AddRow(
            {QString(), QStringLiteral("Net rent of all properties for ") + m_data.PersonName()},
            {TReportAmount(), m_data.TotalNetShare()}, true);
        PageSet()->Table().SetSumOf(row, m_netRentRows);
    };
    TQRLabel *note = summary->AddLabel(
        QRectF(0, 13, UsableWidth(), 12),
        QStringLiteral("Active actual amounts of the financial year only. A capital gain is not rental income. "
                       "Amounts under \"%1\" are not in any total: give their accounts a tax schedule label in "
                       "the account window to include them. Amounts under \"Not in this schedule\" are not in any "
                       "total either: they are dated before the purchase, or posted to asset and liability "
                       "accounts.")
            .arg(QLatin1String(NotOnScheduleCaption)));
    note->WordWrap = true;
    note->Font.PointSize = 7;
    note->Font.Italic = true;
    // Without a property, why, above the note.
    TQRLabel *empty = AddBoldLabel(
        summary, QRectF(0, 13, UsableWidth(), AmountLineHeight),
        QStringLiteral("No property to report: none was owned in this financial year and none has figures in it."));
    // With no property the explanation is shown at 13, and the note and band move down by one line
    // plus 1. With properties the shift is 0 and the summary keeps its height of 26.
    summary->BeforePrint = [this, summary, empty, note](bool &) {
        empty->Enabled = m_data.Sections().empty();
        const double shift = empty->Enabled ? AmountLineHeight + 1 : 0;
        note->Rect.moveTop(13 + shift);
        summary->Height = 26 + shift;
    };
}

void RunPropertyScheduleReport(TDataTreeNode *parameters)
{
    // The user is told when the report fails, so that a broken report does
    // not look finished.
    try {
        TrtPropertySchedule report(parameters);
        PreviewReport(report);
    } catch (const EQuenbyError &error) {
        ShowError(error.message());
    }
}
