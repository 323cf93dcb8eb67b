// Draws report pages; see ReportRenderer.h.
#include "reportview/ReportRenderer.h"

#include "foundation/Errors.h"
#include "foundation/FileReplace.h"
#include "reportview/GlyphTexts.h"
#include "reportview/PdfDocument.h"
#include "reportview/PdfFont.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Turns dots per inch into pixels per millimetre: 96 dpi / 25.4 ≈ 3.78 pixels to the millimetre.
constexpr double MmPerInch = 25.4;

// Millimetres to device pixels. Fonts are sized in device pixels too: a
// point size is understood at the device's logical resolution, so it is
// scaled to give the right height at any zoom and on any device.
class TPagePainter
{
public:
    // glyphs may be null; each text is then laid out by the painter itself. The painter is
    // borrowed and must outlive this object.
    TPagePainter(QPainter &painter, double pixelsPerMm, TGlyphTexts *glyphs)
        : p(painter), m_ppm(pixelsPerMm), m_glyphs(glyphs)
    {
    }

    // Point, Rect and Length all scale millimetres by m_ppm: at 3.78 pixels to the millimetre, a
    // 10 mm wide rect becomes 37.8 pixels wide.
    QPointF Point(const QPointF &mm) const { return mm * m_ppm; }
    QRectF Rect(const QRectF &mm) const { return QRectF(mm.topLeft() * m_ppm, mm.size() * m_ppm); }
    double Length(double mm) const { return mm * m_ppm; }

    // Uses the painter's own device resolution, so the same item sizes alike on screen, printer
    // and PDF writer.
    QFont Font(const TQRFont &font) const { return ReportFont(font, m_ppm, p.device()->logicalDpiY()); }

    // Hairlines stay visible however far the page is zoomed out.
    QPen Pen(double widthMm, QRgb color) const
    {
        QPen pen(QColor::fromRgba(color));
        // Example: a 0.1 mm rule at 3.78 pixels to the millimetre would be 0.378 pixels; it is
        // drawn 1 pixel wide instead.
        pen.setWidthF(std::max(Length(widthMm), 1.0));
        // A flat cap stops a line at its end points instead of extending it by half the pen width.
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    // Not const because it remembers the last font set; the pie visitor clears that memory.
    void operator()(const TQRTextItem &text)
    {
        // Most texts of a page share a few fonts; a QFont is dear to make.
        if (!m_lastFont || !(*m_lastFont == text.Font)) {
            p.setFont(Font(text.Font));
            // Points into the page's item, which lives through the whole visit in PaintItems; a
            // later text with an equal TQRFont skips building a QFont.
            m_lastFont = &text.Font;
            // The glyph cache must use the font the painter now holds, or its placement would not
            // match the drawing.
            if (m_glyphs)
                m_glyphs->UseFont(p.font());
        }
        p.setPen(QColor::fromRgba(text.Color));
        const QRectF rect = Rect(text.Rect);
        QList<QGlyphRun> runs;
        // When Place cannot lay the text out, the painter draws it; TextDontClip lets text that
        // overflows its box still show.
        if (m_glyphs && m_glyphs->Place(rect, text.Flags, text.Text, runs))
            DrawGlyphRuns(p, runs);
        else
            p.drawText(rect, text.Flags | Qt::TextDontClip, text.Text);
    }

    void operator()(const TQRLineItem &line) const
    {
        p.setPen(Pen(line.Width, line.Color));
        p.drawLine(Point(line.From), Point(line.To));
    }

    void operator()(const TQRRectItem &rect) const
    {
        // A pen width of zero or less means no outline.
        if (rect.PenWidth > 0)
            p.setPen(Pen(rect.PenWidth, rect.PenColor));
        else
            p.setPen(Qt::NoPen);
        // A fully transparent fill, such as 0x00000000, means an outline only.
        if (qAlpha(rect.FillColor) == 0)
            p.setBrush(Qt::NoBrush);
        else
            p.setBrush(QColor::fromRgba(rect.FillColor));
        p.drawRect(Rect(rect.Rect));
    }

    void operator()(const TQRImageItem &image) const
    {
        // The image is scaled to fill the item's rect.
        p.drawImage(Rect(image.Rect), image.Image);
    }

    void operator()(const TQRPieItem &pie)
    {
        TQRFont titleFont = pie.Font;
        titleFont.Bold = true;
        const QFont title = Font(titleFont);
        const QFont marks = Font(pie.Font);
        // The painter's font is about to change to the pie's fonts, so the next text item must set
        // its own font again.
        m_lastFont = nullptr;
        // LayOutPie places the title, circle, slices and labelled marks using metrics measured on
        // the painter's device.
        const TPieLayout layout = LayOutPie(pie, Rect(pie.Rect), QFontMetricsF(title, p.device()),
                                            QFontMetricsF(marks, p.device()), m_ppm);
        p.setFont(title);
        p.setPen(Qt::black);
        p.drawText(layout.TitleBox, Qt::AlignCenter, pie.Title);
        p.setPen(Pen(PieBorderWidth, PieBorder));
        // A pie with no slices is drawn as an empty outlined circle under its title.
        if (layout.Slices.empty()) {
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(layout.Circle);
            return;
        }
        for (const TPieSliceShape &slice : layout.Slices) {
            p.setBrush(QColor::fromRgba(slice.Color));
            p.drawPath(SlicePath(layout.Circle, slice));
        }
        p.setFont(marks);
        // Each mark is drawn in turn: its leader line, a filled box, then the label centred in the
        // box.
        for (const TPieMark &mark : layout.Marks) {
            p.setPen(Pen(PieMarkLineWidth, PieMarkBorder));
            p.drawPolyline(mark.Leader);
            p.setBrush(QColor::fromRgba(PieMarkFill));
            p.drawRect(mark.Box);
            p.setPen(Qt::black);
            p.drawText(mark.Box, Qt::AlignCenter, mark.Label);
        }
    }

private:
    QPainter &p;
    double m_ppm;
    TGlyphTexts *m_glyphs;
    // The font the painter holds, when a text item set it.
    const TQRFont *m_lastFont = nullptr;
};

} // namespace

namespace {

// QPageSize takes a portrait size plus an orientation: 297×210 mm paper gives a 210×297 size
// turned to landscape. The margins are zero.
QPageLayout LayoutFor(const QSizeF &paper)
{
    const bool landscape = paper.width() > paper.height();
    const QSizeF portrait = landscape ? paper.transposed() : paper;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// Texts through glyphs when given, else each laid out by the painter.
void PaintItems(QPainter &painter, const TQRPage &page, double pixelsPerMm, TGlyphTexts *glyphs)
{
    // Saving and restoring the painter leaves it as the caller set it, including its render hints.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    TPagePainter drawer(painter, pixelsPerMm, glyphs);
    // std::visit calls the drawer overload that matches the item's type.
    for (const TQRItem &item : page.Items)
        std::visit(drawer, item);
    painter.restore();
}

void PrintPagesWith(QPagedPaintDevice &device, const TQRPageSet &pages, int first, int last, TGlyphTexts *glyphs)
{
    // Clamps the range: first 0 and last 99 on a 5-page set print pages 1 to 5; a range that ends
    // up empty returns before the device is started.
    first = std::max(first, 1);
    last = std::min(last, pages.PageCount());
    if (first > last)
        return;
    // A full-page printer puts the origin at the paper corner instead of the printable area's
    // corner, as PaintPage expects.
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    // The first page's layout is set before begin, which starts that page.
    device.setPageLayout(LayoutFor(pages.Page(first - 1).Size));
    QPainter painter;
    if (!painter.begin(&device))
        throw EFileError(QStringLiteral("The printer or file for the report %1 could not be started.").arg(pages.Title()));
    // Example: a 600 dpi printer gives about 23.6 device pixels to the millimetre.
    const double pixelsPerMm = device.logicalDpiX() / MmPerInch;
    for (int number = first; number <= last; ++number) {
        const TQRPage &page = pages.Page(number - 1);
        if (number > first) {
            // Each later page gets its own paper size before newPage starts it.
            device.setPageLayout(LayoutFor(page.Size));
            device.newPage();
        }
        PaintItems(painter, page, pixelsPerMm, glyphs);
    }
    painter.end();
}

} // namespace

QFont ReportFont(const TQRFont &font, double pixelsPerMm, double deviceDpi)
{
    QFont result(font.Family);
    // Tells Qt which kind of face to pick when the family is not installed.
    result.setStyleHint(QFont::SansSerif);
    // The size scales with the zoom: 10 pt at 96 dpi and 96/25.4 pixels to the millimetre stays 10
    // pt; doubling the pixels to the millimetre makes it 20 pt.
    result.setPointSizeF(font.PointSize * MmPerInch * pixelsPerMm / deviceDpi);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    return result;
}

void PaintPage(QPainter &painter, const TQRPage &page, double pixelsPerMm)
{
    PaintItems(painter, page, pixelsPerMm, nullptr);
}

// Example: 210×297 mm at 150 dpi is about 5.906 pixels to the millimetre, giving a 1240×1754
// image.
QImage RenderPageImage(const TQRPage &page, double dotsPerInch)
{
    const double pixelsPerMm = dotsPerInch / MmPerInch;
    QImage image((page.Size * pixelsPerMm).toSize(), QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(pixelsPerMm * 1000);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // The image starts uninitialised, so it is painted white before the items go on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page, pixelsPerMm);
    return image;
}

void PrintPages(QPagedPaintDevice &device, const TQRPageSet &pages, int first, int last)
{
    PrintPagesWith(device, pages, first, last, nullptr);
}

void ExportPdf(const TQRPageSet &pages, const QString &fileName)
{
    // A set with no pages is refused before the file is touched.
    if (pages.PageCount() == 0)
        throw EFileError(QStringLiteral("The report %1 has no pages to export.").arg(pages.Title()));
    try {
        // The first attempt uses the program's own PDF writer; EFontNotEmbeddable makes the whole
        // file be written again through QPdfWriter.
        WriteFileWhole(fileName, [&](QIODevice &file) { WritePdf(pages, file, fileName); });
    } catch (const EFontNotEmbeddable &) {
        // A face without TrueType outlines: Qt's PDF engine embeds it.
        WriteFileWhole(fileName, [&](QIODevice &file) {
            QPdfWriter writer(&file);
            writer.setTitle(pages.Title());
            writer.setCreator(QStringLiteral("Quenby Tallowby"));
            // Most texts of a report are plain: their glyphs are looked up once.
            TGlyphTexts glyphs;
            // Every page goes into the same writer, sharing one glyph cache.
            PrintPagesWith(writer, pages, 1, pages.PageCount(), &glyphs);
        });
    }
}
