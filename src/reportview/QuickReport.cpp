// The band-report engine: controls, bands and the production that lays
// them onto pages; see QuickReport.h for the rules a report relies on.
#include "reportview/QuickReport.h"

#include "foundation/NumberFormat.h"

#include <QCoreApplication>

namespace {

// The chart colours, one per slice in turn.
const QRgb PiePalette[] = {0xff4472c4, 0xffed7d31, 0xffa5a5a5, 0xffffc000, 0xff5b9bd5, 0xff70ad47};

bool HasRecord(const TQRNeedData &needData, int record)
{
    // Without NeedData a walk has exactly one record, number 0.
    return needData ? needData(record) : record == 0;
}

} // namespace

// ---- controls ----------------------------------------------------------

QString TQRLabel::Value(const TQuickRep &) const
{
    return Caption;
}

void TQRLabel::Print(const TQuickRep &report, const QPointF &origin, TQRPage &page)
{
    // The value is taken first so that OnPrint sees it and may replace it.
    QString value = Value(report);
    if (OnPrint)
        OnPrint(*this, value);
    // A Windows line break becomes a single line break in the printed text.
    value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QRectF rect = Rect.translated(origin);
    // The frame item is added before the text item.
    if (Frame)
        page.Items.push_back(TQRRectItem{rect});
    // An empty value adds no text item, while the frame can still print.
    if (!value.isEmpty())
        page.Items.push_back(TQRTextItem{rect, value, Font, int(Alignment) | (WordWrap ? Qt::TextWordWrap : 0), Color});
}

QString TQRSysData::Value(const TQuickRep &report) const
{
    switch (Data) {
    case TQRSysDataKind::ReportTitle: return Text + report.ReportTitle;
    case TQRSysDataKind::PrintDate: return Text + FormatDateTime(DatePicture, report.PrintDate());
    case TQRSysDataKind::PageNumber: return Text + QString::number(report.PageNumber());
    }
    // This is reached only for a value outside the enum's cases.
    return Text;
}

void TQRShape::Print(const TQuickRep &, const QPointF &origin, TQRPage &page)
{
    const QRectF rect = Rect.translated(origin);
    switch (Shape) {
    case TQRShapeKind::HorizontalLine:
        // The line runs through the rectangle's vertical middle, which for a rule of height 0 is
        // its top.
        page.Items.push_back(TQRLineItem{QPointF(rect.left(), rect.center().y()),
                                         QPointF(rect.right(), rect.center().y()), PenWidth, Color});
        break;
    case TQRShapeKind::VerticalLine:
        page.Items.push_back(TQRLineItem{QPointF(rect.center().x(), rect.top()),
                                         QPointF(rect.center().x(), rect.bottom()), PenWidth, Color});
        break;
    case TQRShapeKind::Rectangle:
        page.Items.push_back(TQRRectItem{rect, PenWidth, Color, FillColor});
        break;
    }
}

void TQRImage::Print(const TQuickRep &, const QPointF &origin, TQRPage &page)
{
    if (Picture.isNull())
        return;
    const QRectF rect = Rect.translated(origin);
    // This is the largest size of the picture's proportions that fits. Example: a 400×200 picture
    // in a 30×20 rectangle becomes 30×15.
    const QSizeF size = QSizeF(Picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
    QRectF target(rect.topLeft(), size);
    // Without Center the picture keeps the rectangle's top-left corner.
    if (Center)
        target.moveCenter(rect.center());
    page.Items.push_back(TQRImageItem{target, Picture});
}

void TQRPieChart::Clear()
{
    m_slices.clear();
}

void TQRPieChart::AddSlice(const QString &label, double value, QRgb color)
{
    if (color == QRNoColor)
        color = PiePalette[m_slices.size() % std::size(PiePalette)];
    m_slices.push_back(TQRPieSlice{label, value, color});
}

void TQRPieChart::Print(const TQuickRep &, const QPointF &origin, TQRPage &page)
{
    double total = 0;
    for (const TQRPieSlice &slice : m_slices)
        total += slice.Value;
    TQRPieItem pie{Rect.translated(origin), Title, Font, m_slices};
    // Example: values 30 and 10 with Whole 0 print 75% and 25%; with Whole 100 they print 30% and
    // 10%.
    const double whole = Whole > 0 ? Whole : total;
    // When the slices add up to nothing their labels print without a share and no division is
    // done.
    if (total > 0) {
        for (TQRPieSlice &slice : pie.Slices)
            slice.Label += QLatin1Char(' ') + FormatFloat(PercentPicture, slice.Value / whole * 100);
    }
    page.Items.push_back(std::move(pie));
}

// ---- bands -------------------------------------------------------------

TQRBand::TQRBand(TQuickRep *report, TQRBandType type, double height)
    : Height(height), m_report(report), m_type(type)
{
}

TQRBand::~TQRBand() = default;

template <typename Control>
Control *TQRBand::Add(const QRectF &rect)
{
    // The band owns the control, and the pointer returned stays valid as long as the band lives.
    auto control = std::make_unique<Control>();
    control->Rect = rect;
    Control *added = control.get();
    m_controls.push_back(std::move(control));
    return added;
}

TQRLabel *TQRBand::AddLabel(const QRectF &rect, const QString &caption)
{
    TQRLabel *label = Add<TQRLabel>(rect);
    label->Caption = caption;
    // The report's Font is taken when the label is added; changing the report's Font later does
    // not touch it.
    label->Font = m_report->Font;
    return label;
}

TQRSysData *TQRBand::AddSysData(const QRectF &rect, TQRSysDataKind data)
{
    TQRSysData *field = Add<TQRSysData>(rect);
    field->Data = data;
    field->Font = m_report->Font;
    return field;
}

TQRShape *TQRBand::AddShape(const QRectF &rect, TQRShapeKind shape)
{
    TQRShape *added = Add<TQRShape>(rect);
    added->Shape = shape;
    return added;
}

TQRShape *TQRBand::AddRule(double left, double top, double width)
{
    return AddShape(QRectF(left, top, width, 0), TQRShapeKind::HorizontalLine);
}

TQRImage *TQRBand::AddImage(const QRectF &rect, const QImage &picture)
{
    TQRImage *image = Add<TQRImage>(rect);
    image->Picture = picture;
    return image;
}

TQRPieChart *TQRBand::AddPieChart(const QRectF &rect)
{
    TQRPieChart *chart = Add<TQRPieChart>(rect);
    chart->Font = m_report->Font;
    return chart;
}

TQRBand *TQRBand::AddChild(double height)
{
    // Children are of type Child, and the parent's report is passed on.
    m_children.push_back(std::make_unique<TQRBand>(m_report, TQRBandType::Child, height));
    return m_children.back().get();
}

TQRSubDetail::TQRSubDetail(TQuickRep *report, TQRBandType type, double height)
    : TQRBand(report, type, height)
{
}

TQRSubDetail::~TQRSubDetail() = default;

// A band kept in a slot: created on first use, later calls set its height.
template <typename Band>
static Band *Slot(std::unique_ptr<Band> &slot, TQuickRep *report, TQRBandType type, double height)
{
    if (!slot)
        slot = std::make_unique<Band>(report, type, height);
    slot->Height = height;
    return slot.get();
}

TQRBand *TQRSubDetail::AddHeader(double height)
{
    return Slot(m_header, Report(), TQRBandType::GroupHeader, height);
}

TQRBand *TQRSubDetail::AddFooter(double height)
{
    return Slot(m_footer, Report(), TQRBandType::GroupFooter, height);
}

TQRSubDetail *TQRSubDetail::AddSubDetail(double height)
{
    m_subDetails.push_back(std::make_unique<TQRSubDetail>(Report(), TQRBandType::SubDetail, height));
    return m_subDetails.back().get();
}

// ---- production --------------------------------------------------------

// One production of a report: walks the bands and fills the pages.
class TQRProduction
{
public:
    TQRProduction(TQuickRep &report, bool letEventsRun) : r(report), m_letEventsRun(letEventsRun) {}

    void Run()
    {
        // The page count restarts and the print date is fixed once per production, so every
        // PrintDate field of a production shows the same time.
        r.m_pageNumber = 0;
        r.m_printDate = Now();
        r.m_pageSet->SetTitle(r.ReportTitle);
        r.m_pageSet->BeginProduction(&r);
        if (r.BeforePrint)
            r.BeforePrint();
        // The first page opens before any record is asked for, so the title and page header print
        // even with no records.
        StartPage();
        int record = 0;
        // A stop request ends the walk before the next record is asked for.
        while (!Stopped() && HasRecord(r.NeedData, record)) {
            PrintMasterRecord();
            ++record;
        }
        // With no master record the detail and its sub-details print once, without NeedData being
        // asked again.
        if (record == 0 && r.PrintIfEmpty)
            PrintMasterRecord();
        PrintBand(r.m_summary.get());
        FinishPage();
        // The page set is told whether production ran to its end or was stopped.
        r.m_pageSet->EndProduction(!Stopped());
    }

private:
    bool Stopped() const { return r.m_stopRequested; }

    double FooterHeight() const
    {
        const TQRBand *footer = r.m_pageFooter.get();
        if (!footer)
            return 0;
        // The footer's children print below it, so their heights are counted too.
        double height = footer->Height;
        for (const auto &child : footer->Children())
            height += child->Height;
        return height;
    }

    // Example: A4 portrait is 297 mm high; a bottom margin of 12.7 and a footer of 8 give 276.3.
    double BottomLimit() const { return r.PaperSize().height() - r.Margins.bottom() - FooterHeight(); }

    // The title and page header, placed without breaking the page and not
    // counted as the page's body.
    void StartPage()
    {
        ++r.m_pageNumber;
        m_page = TQRPage{r.PaperSize(), {}};
        m_y = r.Margins.top();
        m_bodyEmpty = true;
        // Bands placed while this is true never break the page and do not count as body.
        m_inPageFrame = true;
        if (r.m_pageNumber == 1)
            PrintBand(r.m_title.get());
        PrintBand(r.m_pageHeader.get());
        m_inPageFrame = false;
    }

    void FinishPage()
    {
        // The footer sits directly above the bottom margin, however far the body reached.
        m_y = BottomLimit();
        m_inPageFrame = true;
        PrintBand(r.m_pageFooter.get());
        m_inPageFrame = false;
        r.m_pageSet->AddPage(std::move(m_page));
        // This lets a shown preview display the page and lets its closing set the stop flag before
        // the next band.
        if (m_letEventsRun)
            QCoreApplication::processEvents();
    }

    void PrintMasterRecord()
    {
        PrintBand(r.m_detail.get());
        for (const auto &subDetail : r.m_detail->SubDetails())
            PrintSubDetail(*subDetail);
    }

    void PrintSubDetail(TQRSubDetail &band)
    {
        if (!band.Enabled)
            return;
        int record = 0;
        // Whether a first record exists is asked before the header, so the header prints only with
        // records or with PrintIfEmpty.
        bool more = !Stopped() && HasRecord(band.NeedData, record);
        if (more || band.PrintIfEmpty)
            PrintBand(band.Header());
        while (more) {
            PrintBand(&band);
            for (const auto &subDetail : band.SubDetails())
                PrintSubDetail(*subDetail);
            // The next record is numbered by pre-increment, so after the loop record holds the
            // number of records printed.
            more = !Stopped() && HasRecord(band.NeedData, ++record);
        }
        if (record > 0 || band.PrintIfEmpty)
            PrintBand(band.Footer());
    }

    void PrintBand(TQRBand *band)
    {
        // A skipped band runs neither callback, and its children are skipped too.
        if (!band || !band->Enabled || Stopped())
            return;
        bool print = true;
        if (band->BeforePrint)
            band->BeforePrint(print);
        if (print)
            Place(*band);
        // AfterPrint runs also after a veto and is told whether the band printed.
        if (band->AfterPrint)
            band->AfterPrint(print);
        if (print) {
            for (const auto &child : band->Children())
                PrintBand(child.get());
        }
    }

    void Place(TQRBand &band)
    {
        // A page never breaks while its body is empty, so a band taller than the page still prints
        // instead of breaking again and again. The 1e-6 allows for rounding. Example: m_y 270 plus
        // a height of 8 is 278, which is over 276.3, so a new page starts.
        if (!m_inPageFrame && !m_bodyEmpty && (band.ForceNewPage || m_y + band.Height > BottomLimit() + 1e-6)) {
            FinishPage();
            StartPage();
        }
        // Control rectangles are relative to this origin: the left margin at the current y.
        const QPointF origin(r.Margins.left(), m_y);
        for (const auto &control : band.Controls()) {
            if (control->Enabled)
                control->Print(r, origin, m_page);
        }
        m_y += band.Height;
        // Title, page header and page footer never count as body.
        if (!m_inPageFrame)
            m_bodyEmpty = false;
    }

    TQuickRep &r;
    bool m_letEventsRun;
    TQRPage m_page;
    double m_y = 0;
    bool m_bodyEmpty = true;
    bool m_inPageFrame = false;
};

// ---- the report --------------------------------------------------------

TQuickRep::TQuickRep(QObject *parent)
    : QObject(parent),
      m_pageSet(new TQRPageSet(this)),
      m_detail(std::make_unique<TQRSubDetail>(this, TQRBandType::Detail, 0))
{
    // Closing the preview sets the stop flag, which production checks before each band and record.
    connect(m_pageSet, &TQRPageSet::previewClosed, this, [this] { m_stopRequested = true; });
}

TQuickRep::~TQuickRep() = default;

TQRBand *TQuickRep::AddTitle(double height)
{
    return Slot(m_title, this, TQRBandType::Title, height);
}

TQRBand *TQuickRep::AddPageHeader(double height)
{
    return Slot(m_pageHeader, this, TQRBandType::PageHeader, height);
}

TQRBand *TQuickRep::AddDetail(double height)
{
    return Slot(m_detail, this, TQRBandType::Detail, height);
}

TQRBand *TQuickRep::AddSummary(double height)
{
    return Slot(m_summary, this, TQRBandType::Summary, height);
}

TQRBand *TQuickRep::AddPageFooter(double height)
{
    return Slot(m_pageFooter, this, TQRBandType::PageFooter, height);
}

TQRSubDetail *TQuickRep::AddSubDetail(double height)
{
    return m_detail->AddSubDetail(height);
}

QSizeF TQuickRep::PaperSize() const
{
    // The paper is always A4, portrait or landscape.
    return Landscape ? A4Landscape : A4Portrait;
}

double TQuickRep::UsableWidth() const
{
    return PaperSize().width() - Margins.left() - Margins.right();
}

void TQuickRep::Produce(bool letEventsRun)
{
    try {
        TQRProduction(*this, letEventsRun).Run();
    } catch (...) {
        // An exception still ends the page set's production, as unfinished, before it is rethrown.
        m_pageSet->EndProduction(false);
        throw;
    }
}

void TQuickRep::Prepare()
{
    // The stop flag is cleared so that an earlier stopped production does not end this one at
    // once.
    m_stopRequested = false;
    Produce(false);
}

void TQuickRep::PrepareWhileShown()
{
    m_stopRequested = false;
    Produce(true);
}
