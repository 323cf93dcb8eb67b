// Shared pieces of the report layouts; see ReportLayout.h.
#include "reports/ReportLayout.h"

#include "database/DBManager.h"
#include "foundation/DataTree.h"
#include "foundation/Settings.h"

#include <QPainter>
#include <QSvgRenderer>

// The first call renders the program icon resource into a 160 by 160 image, and the SVG renderer
// scales it to fill the whole canvas; every later call returns that same image.
QImage ReportLogo()
{
    // Drawn once: every page of every report carries it.
    static const QImage logo = [] {
        // The fill comes first because a new ARGB32 image holds uninitialised pixels, and the SVG
        // paints only its own shapes, leaving the background as it was.
        QImage image(160, 160, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QSvgRenderer(QStringLiteral(":/icons/app.svg")).render(&painter);
        return image;
    }();
    return logo;
}

void AddTitleBlock(TQRBand *band, double titlePointSize)
{
    // The logo takes a 14 mm square at the top left. The title starts at 16 and is 32 narrower
    // than the band, so it ends 16 before the right edge; its centre, 16 + (width - 32) / 2, falls
    // on the band's centre.
    const double width = band->Report()->UsableWidth();
    band->AddImage(QRectF(0, 0, 14, 14), ReportLogo());
    TQRSysData *title = band->AddSysData(QRectF(16, 3, width - 32, 7), TQRSysDataKind::ReportTitle);
    title->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    title->Font.PointSize = titlePointSize;
    title->Font.Bold = true;
}

void AddStandardPageFooter(TQuickRep *report)
{
    const double width = report->UsableWidth();
    // All three texts share one line at 2.5, under the rule at 1. The date and the page number
    // each take 40 at one edge, and the caption fills the width - 80 between them, so the centred
    // caption sits on the page's centre.
    TQRBand *footer = report->AddPageFooter(8);
    footer->AddRule(0, 1, width);
    TQRSysData *date = footer->AddSysData(QRectF(0, 2.5, 40, 4.5), TQRSysDataKind::PrintDate);
    date->Font.PointSize = 8;
    TQRLabel *caption = footer->AddLabel(QRectF(40, 2.5, width - 80, 4.5), QLatin1String(ReportFooterCaption));
    caption->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    caption->Font.PointSize = 8;
    TQRSysData *page = footer->AddSysData(QRectF(width - 40, 2.5, 40, 4.5), TQRSysDataKind::PageNumber);
    // The page number prints after this text, giving for example "Page 3".
    page->Text = QStringLiteral("Page ");
    page->Alignment = Qt::AlignRight | Qt::AlignTop;
    page->Font.PointSize = 8;
}

// The amount columns have fixed positions: for example, FirstAmountRect(10) spans 104 to 142
// across and 10 to 14.5 down.
QRectF FirstAmountRect(double top)
{
    return QRectF(FirstAmountLeft, top, AmountWidth, AmountLineHeight);
}

QRectF SecondAmountRect(double top)
{
    return QRectF(SecondAmountLeft, top, AmountWidth, AmountLineHeight);
}

void AddAmountColumnRules(TQRBand *band, double top)
{
    // Each rule starts 8 in from its column's left edge and ends at the right edge, for example
    // 112 to 142 in the first column, so it lies under the right-aligned figures only.
    band->AddRule(FirstAmountLeft + 8, top, AmountWidth - 8);
    band->AddRule(SecondAmountLeft + 8, top, AmountWidth - 8);
}

TQRLabel *AddBoldLabel(TQRBand *band, const QRectF &rect, const QString &caption)
{
    TQRLabel *label = band->AddLabel(rect, caption);
    label->Font.Bold = true;
    return label;
}

TQRLabel *AddValueLabel(TQRBand *band, const QRectF &rect, std::function<QString()> value)
{
    TQRLabel *label = band->AddLabel(rect);
    label->Alignment = Qt::AlignRight | Qt::AlignTop;
    // The value function is moved into the print handler and called each time the label prints, so
    // the label shows the state at print time, not at the time the layout is built.
    label->OnPrint = [value = std::move(value)](TQRLabel &, QString &text) { text = value(); };
    return label;
}

TQRLabel *AddHeadingLabel(TQRBand *band, const QRectF &rect, const QString &caption)
{
    TQRLabel *label = band->AddLabel(rect, caption);
    label->Alignment = Qt::AlignRight | Qt::AlignTop;
    label->Font.Bold = true;
    return label;
}

TReportTable &StartTable(TQuickRep *report, const QString &name, const QStringList &textHeadings,
                         const QStringList &amountHeadings)
{
    // The table belongs to the page set. Clearing it drops the rows of an earlier production, so
    // printing again does not repeat them.
    TReportTable &table = report->PageSet()->Table();
    table.Clear();
    table.Name = name;
    table.TextHeadings = textHeadings;
    table.AmountHeadings = amountHeadings;
    return table;
}

QString ReportMoneyPicture(TDataTreeNode *parameters)
{
    const QString picture = Settings::ReportCurrencyFormat.Get(parameters);
    // An empty stored picture falls back to the program's default picture.
    return picture.isEmpty() ? QLatin1String(Settings::DefaultCurrencyFormat) : picture;
}

QString OpenDatabaseName()
{
    // Without database information the answer is empty, and JoinTitle then leaves that part out of
    // a title.
    TDataTreeNode *info = GetDBManager()->DBInfo();
    return info ? Settings::DatabaseName.Get(info) : QString();
}

QString JoinTitle(const QStringList &parts)
{
    QStringList filled;
    // Each part is trimmed, and blank parts are dropped: {"Budget", "", " Home "} gives "Budget
    // Home".
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            filled << part.trimmed();
    return filled.join(QLatin1Char(' '));
}
