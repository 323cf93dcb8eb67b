// Draws report pages; see ReportRenderer.h.
#include "reportview/ReportRenderer.h"

#include "foundation/Errors.h"
#include "reportview/GlyphTexts.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

constexpr double MmPerInch = 25.4;
constexpr QRgb MarkFill = 0xffffffe1;
constexpr QRgb MarkBorder = 0xff808080;

// Millimetres to device pixels. Fonts are sized in device pixels too: a
// point size is understood at the device's logical resolution, so it is
// scaled to give the right height at any zoom and on any device.
class TPagePainter
{
public:
    TPagePainter(QPainter &painter, double pixelsPerMm, TGlyphTexts *glyphs)
        : p(painter), m_ppm(pixelsPerMm), m_glyphs(glyphs)
    {
    }

    QPointF Point(const QPointF &mm) const { return mm * m_ppm; }
    QRectF Rect(const QRectF &mm) const { return QRectF(mm.topLeft() * m_ppm, mm.size() * m_ppm); }
    double Length(double mm) const { return mm * m_ppm; }

    QFont Font(const TQRFont &font) const
    {
        QFont result(font.Family);
        result.setStyleHint(QFont::SansSerif);
        result.setPointSizeF(font.PointSize * MmPerInch * m_ppm / p.device()->logicalDpiY());
        result.setBold(font.Bold);
        result.setItalic(font.Italic);
        result.setUnderline(font.Underline);
        return result;
    }

    // Hairlines stay visible however far the page is zoomed out.
    QPen Pen(double widthMm, QRgb color) const
    {
        QPen pen(QColor::fromRgba(color));
        pen.setWidthF(std::max(Length(widthMm), 1.0));
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    void operator()(const TQRTextItem &text)
    {
        // Most texts of a page share a few fonts; a QFont is dear to make.
        if (!m_lastFont || !(*m_lastFont == text.Font)) {
            p.setFont(Font(text.Font));
            m_lastFont = &text.Font;
            if (m_glyphs)
                m_glyphs->UseFont(p.font());
        }
        p.setPen(QColor::fromRgba(text.Color));
        const QRectF rect = Rect(text.Rect);
        if (!m_glyphs || !m_glyphs->Draw(p, rect, text.Flags, text.Text))
            p.drawText(rect, text.Flags | Qt::TextDontClip, text.Text);
    }

    void operator()(const TQRLineItem &line) const
    {
        p.setPen(Pen(line.Width, line.Color));
        p.drawLine(Point(line.From), Point(line.To));
    }

    void operator()(const TQRRectItem &rect) const
    {
        if (rect.PenWidth > 0)
            p.setPen(Pen(rect.PenWidth, rect.PenColor));
        else
            p.setPen(Qt::NoPen);
        if (qAlpha(rect.FillColor) == 0)
            p.setBrush(Qt::NoBrush);
        else
            p.setBrush(QColor::fromRgba(rect.FillColor));
        p.drawRect(Rect(rect.Rect));
    }

    void operator()(const TQRImageItem &image) const
    {
        p.drawImage(Rect(image.Rect), image.Image);
    }

    void operator()(const TQRPieItem &pie)
    {
        const QRectF area = Rect(pie.Rect);
        TQRFont titleFont = pie.Font;
        titleFont.Bold = true;
        p.setFont(Font(titleFont));
        m_lastFont = nullptr;
        p.setPen(Qt::black);
        const double titleHeight = QFontMetricsF(p.font()).height() * 1.5;
        p.drawText(QRectF(area.left(), area.top(), area.width(), titleHeight), Qt::AlignCenter, pie.Title);

        const QRectF chart = area.adjusted(0, titleHeight, 0, 0);
        const double diameter = std::min(chart.height() * 0.75, chart.width() * 0.45);
        QRectF circle(0, 0, diameter, diameter);
        circle.moveCenter(chart.center());

        double total = 0;
        for (const TQRPieSlice &slice : pie.Slices)
            total += slice.Value;
        p.setPen(Pen(0.2, 0xff404040));
        if (total <= 0) {
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(circle);
            return;
        }
        double start = 90; // degrees, counter-clockwise from three o'clock
        std::vector<double> middles;
        for (const TQRPieSlice &slice : pie.Slices) {
            const double span = slice.Value / total * 360;
            p.setPen(Pen(0.2, 0xff404040));
            p.setBrush(QColor::fromRgba(slice.Color));
            p.drawPie(circle, qRound(start * 16), -qRound(span * 16));
            middles.push_back(start - span / 2);
            start -= span;
        }
        Marks(circle, middles, pie);
    }

private:
    // Every slice's label, also of a slice too thin to see, in a small box
    // outside the pie joined to the slice's rim by a leader line.
    void Marks(const QRectF &circle, const std::vector<double> &middles, const TQRPieItem &pie)
    {
        p.setFont(Font(pie.Font));
        m_lastFont = nullptr;
        const QFontMetricsF metrics(p.font());
        const double padding = Length(0.8);
        std::vector<QSizeF> sizes;
        for (const TQRPieSlice &slice : pie.Slices)
            sizes.emplace_back(metrics.horizontalAdvance(slice.Label) + 2 * padding, metrics.height() + padding);
        const std::vector<QRectF> boxes = PlacePieMarks(circle, middles, sizes, Length(4), Length(2));
        for (size_t index = 0; index < boxes.size(); ++index) {
            const QRectF &box = boxes[index];
            const double radians = middles[index] * M_PI / 180;
            const QPointF direction(std::cos(radians), -std::sin(radians));
            const double radius = circle.width() / 2;
            const bool right = direction.x() >= 0;
            p.setPen(Pen(0.15, MarkBorder));
            p.drawPolyline(QVector<QPointF>{circle.center() + direction * radius,
                                            circle.center() + direction * (radius + Length(4)),
                                            QPointF(right ? box.left() : box.right(), box.center().y())});
            p.setBrush(QColor::fromRgba(MarkFill));
            p.drawRect(box);
            p.setPen(Qt::black);
            p.drawText(box, Qt::AlignCenter, pie.Slices[index].Label);
        }
    }

    QPainter &p;
    double m_ppm;
    TGlyphTexts *m_glyphs;
    // The font the painter holds, when a text item set it.
    const TQRFont *m_lastFont = nullptr;
};

} // namespace

std::vector<QRectF> PlacePieMarks(const QRectF &circle, const std::vector<double> &middles,
                                  const std::vector<QSizeF> &sizes, double reach, double step)
{
    std::vector<QRectF> boxes;
    std::vector<size_t> sides[2]; // right, left
    const double radius = circle.width() / 2;
    for (size_t index = 0; index < middles.size(); ++index) {
        const double radians = middles[index] * M_PI / 180;
        const QPointF direction(std::cos(radians), -std::sin(radians));
        const QPointF elbow = circle.center() + direction * (radius + reach);
        const bool right = direction.x() >= 0;
        QRectF box(QPointF(0, 0), sizes[index]);
        box.moveCenter(QPointF(0, elbow.y()));
        if (right)
            box.moveLeft(elbow.x() + step);
        else
            box.moveRight(elbow.x() - step);
        boxes.push_back(box);
        sides[right ? 0 : 1].push_back(index);
    }
    // Top to bottom on each side, a mark that would overlap the one above
    // moves down below it.
    for (std::vector<size_t> &side : sides) {
        std::stable_sort(side.begin(), side.end(),
                         [&boxes](size_t a, size_t b) { return boxes[a].center().y() < boxes[b].center().y(); });
        for (size_t k = 1; k < side.size(); ++k) {
            const QRectF &above = boxes[side[k - 1]];
            QRectF &box = boxes[side[k]];
            if (box.top() < above.bottom())
                box.moveTop(above.bottom());
        }
    }
    return boxes;
}

namespace {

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
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    TPagePainter drawer(painter, pixelsPerMm, glyphs);
    for (const TQRItem &item : page.Items)
        std::visit(drawer, item);
    painter.restore();
}

void PrintPagesWith(QPagedPaintDevice &device, const TQRPageSet &pages, int first, int last, TGlyphTexts *glyphs)
{
    first = std::max(first, 1);
    last = std::min(last, pages.PageCount());
    if (first > last)
        return;
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    device.setPageLayout(LayoutFor(pages.Page(first - 1).Size));
    QPainter painter;
    if (!painter.begin(&device))
        throw EFileError(QStringLiteral("The printer or file for the report %1 could not be started.").arg(pages.Title()));
    const double pixelsPerMm = device.logicalDpiX() / MmPerInch;
    for (int number = first; number <= last; ++number) {
        const TQRPage &page = pages.Page(number - 1);
        if (number > first) {
            device.setPageLayout(LayoutFor(page.Size));
            device.newPage();
        }
        PaintItems(painter, page, pixelsPerMm, glyphs);
    }
    painter.end();
}

} // namespace

void PaintPage(QPainter &painter, const TQRPage &page, double pixelsPerMm)
{
    PaintItems(painter, page, pixelsPerMm, nullptr);
}

QImage RenderPageImage(const TQRPage &page, double dotsPerInch)
{
    const double pixelsPerMm = dotsPerInch / MmPerInch;
    QImage image((page.Size * pixelsPerMm).toSize(), QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(pixelsPerMm * 1000);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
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
    if (pages.PageCount() == 0)
        throw EFileError(QStringLiteral("The report %1 has no pages to export.").arg(pages.Title()));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFileError(QStringLiteral("The file %1 cannot be written: %2").arg(fileName, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setTitle(pages.Title());
        writer.setCreator(QStringLiteral("Quenby Tallowby"));
        // Most texts of a report are plain: their glyphs are looked up once.
        TGlyphTexts glyphs;
        PrintPagesWith(writer, pages, 1, pages.PageCount(), &glyphs);
    }
    if (!file.commit())
        throw EFileError(QStringLiteral("The file %1 cannot be written: %2").arg(fileName, file.errorString()));
}
