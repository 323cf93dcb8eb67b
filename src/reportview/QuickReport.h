// The band-report engine. A report is a set of bands holding controls;
// producing it walks the bands with the report's callbacks and lays them
// onto A4 pages of the page model (ReportPages.h). All measures are in
// millimetres; a control's rectangle is relative to its band's top-left
// corner, which sits on the left margin.
//
// Writing a report:
//
//     auto *report = new TQuickRep(parent);
//     report->ReportTitle = "Budget Smith Family 01-07-2024 to 30-06-2025";
//     report->Landscape = false;
//     report->Margins = QMarginsF(30, 12.7, 12.7, 12.7);
//     report->Font = TQRFont{"Arial", 9};            // default of later controls
//
//     TQRBand *title = report->AddTitle(18);
//     title->AddImage(QRectF(0, 0, 30, 15), logo);
//     TQRSysData *name = title->AddSysData(QRectF(0, 2, report->UsableWidth(), 7), TQRSysDataKind::ReportTitle);
//     name->Alignment = Qt::AlignHCenter;
//     name->Font.PointSize = 11;
//     name->Font.Bold = true;
//     title->AddRule(0, 16, report->UsableWidth());
//
//     report->NeedData = [&](int record) { return ++passes < 2; };  // master records
//     TQRSubDetail *types = report->AddSubDetail(5);              // once per type
//     types->NeedData = [&](int record) { return data.NextType(); };
//     types->AddHeader(6)->AddLabel(QRectF(0, 0, 40, 5), "Income")->Font.Bold = true;
//     TQRLabel *type = types->AddLabel(QRectF(0, 0, 80, 5));
//     TQRSubDetail *accounts = types->AddSubDetail(5);            // once per account of a type
//     accounts->AddFooter(6)->BeforePrint = [&](bool &print) { ... };
//     TQRLabel *amount = accounts->AddLabel(QRectF(100, 0, 25, 5));
//     amount->Alignment = Qt::AlignRight;
//     amount->OnPrint = [&](TQRLabel &label, QString &value) { value = FormatFloat(picture, data.Amount()); };
//
//     TQRBand *footer = report->AddPageFooter(8);
//     footer->AddSysData(QRectF(150, 2, 30, 5), TQRSysDataKind::PageNumber)->Text = "Page ";
//
//     PreviewReport(*report); // ReportPreview.h: shows the pages as they are produced
//
// Order of production: the title prints once, at the top of page 1; the
// page header opens every page (below the title on page 1) and the page
// footer closes it at the bottom; then for every master record the detail
// band and, in the order they were added, the report's sub-details; then
// the summary. A sub-detail prints its header, one band per record (each
// followed by its own sub-details), and its footer. Every band is followed
// by its child bands. A band that does not fit above the page footer, or
// one with ForceNewPage, starts a new page unless nothing but the title and
// the page header is on the current one.
//
// Callbacks run in printing order: a band's BeforePrint (which may veto the
// band), then each control's OnPrint as the band is laid out, then the
// band's AfterPrint. They run again for every production: a report that
// keeps running totals resets them in the report's BeforePrint.
#pragma once

#include "foundation/DateTime.h"
#include "reportview/ReportPages.h"

#include <QMarginsF>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class TQuickRep;
class TQRSubDetail;

// A source of records: called before each record with its number, counting
// from 0 for every walk (a sub-detail walks again for each record of its
// master); answers whether there is such a record. Unset: one record.
using TQRNeedData = std::function<bool(int record)>;

// NeedData over a cursor with First(), Next() and Eof(), such as a data set
// or an in-memory table.
template <typename Cursor>
TQRNeedData WalkRecords(Cursor *cursor)
{
    return [cursor](int record) {
        if (record == 0)
            cursor->First();
        else
            cursor->Next();
        return !cursor->Eof();
    };
}

// ---- controls ----------------------------------------------------------

class TQRControl
{
public:
    virtual ~TQRControl() = default;

    QString Name;
    QRectF Rect;
    bool Enabled = true;

    // Adds the control's items for a band whose top-left corner is at origin.
    virtual void Print(const TQuickRep &report, const QPointF &origin, TQRPage &page) = 0;
};

// Text. OnPrint receives the caption as value and may change what prints.
class TQRLabel : public TQRControl
{
public:
    QString Caption;
    TQRFont Font;
    Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
    bool WordWrap = false;
    QRgb Color = QRBlack;
    bool Frame = false; // a thin frame around Rect
    std::function<void(TQRLabel &label, QString &value)> OnPrint;

    void Print(const TQuickRep &report, const QPointF &origin, TQRPage &page) override;

protected:
    virtual QString Value(const TQuickRep &report) const;
};

enum class TQRSysDataKind { ReportTitle, PrintDate, PageNumber };

// A value the engine knows, after the Text prefix ("Page " + number).
class TQRSysData : public TQRLabel
{
public:
    TQRSysDataKind Data = TQRSysDataKind::ReportTitle;
    QString Text;
    QString DatePicture = QStringLiteral("dd/mm/yy hh:nn");

protected:
    QString Value(const TQuickRep &report) const override;
};

enum class TQRShapeKind { HorizontalLine, VerticalLine, Rectangle };

// A line through the middle of Rect, or a frame along it.
class TQRShape : public TQRControl
{
public:
    TQRShapeKind Shape = TQRShapeKind::HorizontalLine;
    double PenWidth = 0.2;
    QRgb Color = QRBlack;
    QRgb FillColor = QRNoColor;

    void Print(const TQuickRep &report, const QPointF &origin, TQRPage &page) override;
};

// A picture fitted into Rect in its own proportions, at the left or centred.
class TQRImage : public TQRControl
{
public:
    QImage Picture;
    bool Center = false;

    void Print(const TQuickRep &report, const QPointF &origin, TQRPage &page) override;
};

// A pie chart. Slices are given before the band prints (in its
// BeforePrint); each mark shows the label and its share of the whole,
// formatted with PercentPicture.
class TQRPieChart : public TQRControl
{
public:
    QString Title;
    TQRFont Font;
    QString PercentPicture = QStringLiteral("##0%");
    // The value of a whole pie, each slice printing its value's share of it;
    // 0 for the slices' total. Slices given in per cent set 100, so that each
    // prints its own share even where their rounded shares do not add up.
    double Whole = 0;

    void Clear();
    // A color of QRNoColor takes the next of the chart palette.
    void AddSlice(const QString &label, double value, QRgb color = QRNoColor);

    void Print(const TQuickRep &report, const QPointF &origin, TQRPage &page) override;

private:
    std::vector<TQRPieSlice> m_slices;
};

// ---- bands -------------------------------------------------------------

enum class TQRBandType { Title, PageHeader, Detail, SubDetail, GroupHeader, GroupFooter, Summary, Child, PageFooter };

class TQRBand
{
public:
    TQRBand(TQuickRep *report, TQRBandType type, double height);
    virtual ~TQRBand();

    TQRBandType Type() const { return m_type; }
    TQuickRep *Report() const { return m_report; }

    double Height;
    bool ForceNewPage = false;
    bool Enabled = true;
    // May set print to false: the band and its children are left out.
    std::function<void(bool &print)> BeforePrint;
    std::function<void(bool printed)> AfterPrint;

    // Controls take the report's Font when they are added.
    TQRLabel *AddLabel(const QRectF &rect, const QString &caption = QString());
    TQRSysData *AddSysData(const QRectF &rect, TQRSysDataKind data);
    TQRShape *AddShape(const QRectF &rect, TQRShapeKind shape);
    // A horizontal rule of the given width, its middle at top.
    TQRShape *AddRule(double left, double top, double width);
    TQRImage *AddImage(const QRectF &rect, const QImage &picture);
    TQRPieChart *AddPieChart(const QRectF &rect);
    // Printed right after this band, in the order added.
    TQRBand *AddChild(double height);

    const std::vector<std::unique_ptr<TQRControl>> &Controls() const { return m_controls; }
    const std::vector<std::unique_ptr<TQRBand>> &Children() const { return m_children; }

private:
    template <typename Control> Control *Add(const QRectF &rect);

    TQuickRep *m_report;
    TQRBandType m_type;
    std::vector<std::unique_ptr<TQRControl>> m_controls;
    std::vector<std::unique_ptr<TQRBand>> m_children;
};

// A band printed once per record of its own source, below a master: the
// report (once per master record) or another sub-detail (once per record
// of that one).
class TQRSubDetail : public TQRBand
{
public:
    TQRSubDetail(TQuickRep *report, TQRBandType type, double height);
    ~TQRSubDetail() override;

    TQRNeedData NeedData;
    // The header and footer print also when there is no record.
    bool PrintIfEmpty = true;

    TQRBand *AddHeader(double height);
    TQRBand *AddFooter(double height);
    TQRSubDetail *AddSubDetail(double height);

    TQRBand *Header() const { return m_header.get(); }
    TQRBand *Footer() const { return m_footer.get(); }
    const std::vector<std::unique_ptr<TQRSubDetail>> &SubDetails() const { return m_subDetails; }

private:
    std::unique_ptr<TQRBand> m_header;
    std::unique_ptr<TQRBand> m_footer;
    std::vector<std::unique_ptr<TQRSubDetail>> m_subDetails;
};

// ---- the report --------------------------------------------------------

class TQuickRep : public QObject
{
    Q_OBJECT

public:
    explicit TQuickRep(QObject *parent = nullptr);
    ~TQuickRep() override;

    QString ReportTitle;
    bool Landscape = false;            // A4 portrait or landscape
    QMarginsF Margins{12.7, 12.7, 12.7, 12.7};
    TQRFont Font;

    // Master records: the detail band and the report's sub-details print
    // once per record.
    TQRNeedData NeedData;
    // With no master record at all, the detail and its sub-details still
    // print once.
    bool PrintIfEmpty = true;
    // Runs at the start of every production, before any band.
    std::function<void()> BeforePrint;

    // One band of each of these kinds: adding one again gives the band it
    // already has the new height. The detail band exists from the start,
    // empty and 0 mm high.
    TQRBand *AddTitle(double height);
    TQRBand *AddPageHeader(double height);
    TQRBand *AddDetail(double height);
    TQRBand *AddSummary(double height);
    TQRBand *AddPageFooter(double height);
    // A sub-detail of the report, printed after the detail band.
    TQRSubDetail *AddSubDetail(double height);

    QSizeF PaperSize() const;
    // The width between the left and right margins.
    double UsableWidth() const;

    // Produces the pages into PageSet() and returns when it has finished.
    void Prepare();
    // The same, letting the program's events run between pages, so that a
    // window showing PageSet() stays usable (and can stop production)
    // while the pages arrive.
    void PrepareWhileShown();
    TQRPageSet *PageSet() const { return m_pageSet; }

    // While producing: the page being filled (from 1) and the time
    // production started.
    int PageNumber() const { return m_pageNumber; }
    TDateTime PrintDate() const { return m_printDate; }

private:
    friend class TQRProduction;

    void Produce(bool letEventsRun);

    TQRPageSet *m_pageSet;
    std::unique_ptr<TQRBand> m_title;
    std::unique_ptr<TQRBand> m_pageHeader;
    std::unique_ptr<TQRSubDetail> m_detail;
    std::unique_ptr<TQRBand> m_summary;
    std::unique_ptr<TQRBand> m_pageFooter;
    int m_pageNumber = 0;
    TDateTime m_printDate = 0;
    bool m_stopRequested = false;
};
