// The content of one PDF page; see PdfPageWriter.h.
#include "reportview/PdfPageWriter.h"

#include "reportview/LaidOutText.h"
#include "reportview/PdfDocument.h"
#include "reportview/PdfFont.h"
#include "reportview/PieLayout.h"
#include "reportview/ReportRenderer.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Content is drawn in 1/1200 inch: about 47.24 units per millimetre and 0.06 points per unit.
constexpr double UnitsPerInch = 1200;
constexpr double UnitsPerMm = UnitsPerInch / 25.4;
constexpr double PointsPerUnit = 72 / UnitsPerInch;

void AppendHex4(QByteArray &out, quint32 value)
{
    // Only the low 16 bits of the value are written, as four uppercase hex digits.
    static const char digits[] = "0123456789ABCDEF";
    const char hex[4] = {digits[(value >> 12) & 15], digits[(value >> 8) & 15], digits[(value >> 4) & 15],
                         digits[value & 15]};
    out.append(hex, 4);
}

} // namespace

TPdfPageWriter::TPdfPageWriter(TPdfDocument &document) : m_document(document), m_device(1, 1, QImage::Format_RGB32)
{
    // A 1 × 1 image at 1200 dots per inch (47244 dots per metre). QFonts made on it measure in the
    // page's units.
    const int dotsPerMeter = qRound(UnitsPerMm * 1000);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

QByteArray TPdfPageWriter::Content(const TQRPage &page)
{
    // Each content stream starts in the default graphics state: black fill and stroke, full
    // opacity. A width of −1 makes the first framed shape write its w.
    m_out = QByteArray();
    m_out.reserve(1 << 16);
    m_fill = m_stroke = QRBlack;
    m_width = -1;
    m_alpha = 255;
    // Units of 1/1200 inch from the top-left corner, y down; flat line ends,
    // bevelled joins as the painter's pens have.
    Number(PointsPerUnit);
    m_out += "0 0 ";
    Number(-PointsPerUnit);
    m_out += "0 ";
    // The matrix is [0.06 0 0 −0.06 0 h], with h the page height in points; A4's 297 mm gives
    // 841.89, putting the origin at the top-left.
    Number(page.Size.height() * 72 / 25.4);
    // Cap style 0 is butt and join style 2 is bevel.
    m_out += "cm 0 J 2 j\n";
    for (const TQRItem &item : page.Items)
        std::visit(*this, item);
    return m_out;
}

const QFont &TPdfPageWriter::Font(const TQRFont &font)
{
    // Most texts of a page share a few fonts; a QFont is dear to make.
    if (m_font && m_font->first == font)
        return m_font->second;
    const auto known = std::find_if(m_fonts.begin(), m_fonts.end(),
                                    [&font](const std::pair<TQRFont, QFont> &entry) { return entry.first == font; });
    if (known != m_fonts.end())
        m_font = &*known;
    else
        m_font = &m_fonts.emplace_back(font, QFont(ReportFont(font, UnitsPerMm, UnitsPerInch), &m_device));
    // The glyph placer is told the font each time the current font changes.
    m_glyphs.UseFont(m_font->second);
    return m_font->second;
}

QRectF TPdfPageWriter::Rect(const QRectF &mm) const
{
    // Millimetres to units: 10 mm gives 472.44.
    return QRectF(mm.topLeft() * UnitsPerMm, mm.size() * UnitsPerMm);
}

void TPdfPageWriter::operator()(const TQRTextItem &text)
{
    Text(text.Font, text.Color, Rect(text.Rect), text.Flags, text.Text);
}

void TPdfPageWriter::Text(const TQRFont &font, QRgb color, const QRectF &rect, int flags, const QString &text)
{
    const QFont &resolved = Font(font);
    QList<QGlyphRun> runs;
    // The layout is the fallback when the glyph placer declines the text. With no runs, nothing is
    // written, not even the colour.
    if (!m_glyphs.Place(rect, flags, text, runs))
        runs = LayOutText(resolved, rect, flags, text);
    if (runs.isEmpty())
        return;
    FillColor(color);
    Runs(runs, text);
}

// One text object: each run a text matrix at its first glyph and one TJ of
// two-byte glyph numbers, with an adjustment where a glyph's place differs
// from where the glyph before it leaves the viewer; underlines after it.
void TPdfPageWriter::Runs(const QList<QGlyphRun> &runs, const QString &text)
{
    m_out += "BT\n";
    const TPdfFont *current = nullptr;
    double currentSize = -1;
    for (const QGlyphRun &run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (glyphs.isEmpty())
            continue;
        // The run's raw font maps to its face's font in the document. Use records the glyphs for
        // the subset and their characters for the ToUnicode map.
        TPdfFont &font = m_document.Font(run.rawFont());
        font.Use(run, text);
        const double size = run.rawFont().pixelSize();
        // Tf is written at size 1, with the real size put into the text matrix and negated in y
        // because page y runs down. Tf is repeated only when font or size changes.
        if (&font != current || size != currentSize) {
            m_out += '/' + font.Name() + " 1 Tf\n";
            current = &font;
            currentSize = size;
        }
        Number(size);
        m_out += "0 0 ";
        Number(-size);
        Point(positions[0]);
        m_out += "Tm[<";
        double x = positions[0].x();
        for (qsizetype index = 0; index < glyphs.size(); ++index) {
            // TJ adjustments are thousandths of the text size, and positive moves left. At size
            // 40, a glyph expected at x = 100 but placed at 102 gives (100 − 102) × 1000 / 40 =
            // −50, moving it 2 units right.
            const long adjust = std::lround((x - positions[index].x()) * 1000 / size);
            if (index > 0 && adjust != 0) {
                m_out += '>';
                char digits[24];
                m_out.append(digits, std::to_chars(digits, digits + sizeof digits, adjust).ptr - digits);
                m_out += '<';
            }
            AppendHex4(m_out, glyphs[index]);
            // x follows where the viewer leaves the next glyph: moved by the adjustment just
            // written, then by this glyph's width.
            x = (index > 0 ? x - adjust * size / 1000 : x) + font.Width(glyphs[index]) * size / 1000;
        }
        m_out += ">]TJ\n";
    }
    m_out += "ET\n";
    // Underlines are filled rectangles drawn after ET, outside the text object.
    for (const QGlyphRun &run : runs) {
        if (!run.underline() || run.glyphIndexes().isEmpty())
            continue;
        const QRawFont raw = run.rawFont();
        const QPointF start = run.positions().first();
        // The line runs from the first glyph to the end of the last glyph's advance.
        const double end = run.positions().last().x()
            + raw.advancesForGlyphIndexes({run.glyphIndexes().last()}).value(0).x();
        // At least one unit thick, centred on the font's underline position.
        const double thickness = std::max(raw.lineThickness(), 1.0);
        Number(start.x());
        Number(start.y() + raw.underlinePosition() - thickness / 2);
        Number(end - start.x());
        Number(thickness);
        m_out += "re f\n";
    }
}

void TPdfPageWriter::operator()(const TQRLineItem &line)
{
    // A line is only stroked, so no fill colour is passed.
    Shape(
        [&]() {
            Point(line.From * UnitsPerMm);
            Operator("m");
            Point(line.To * UnitsPerMm);
            Operator("l");
        },
        line.Width, line.Color, QRNoColor);
}

void TPdfPageWriter::operator()(const TQRRectItem &rect)
{
    const QRectF box = Rect(rect.Rect);
    Shape(
        [&]() {
            Point(box.topLeft());
            Number(box.width());
            Number(box.height());
            Operator("re");
        },
        rect.PenWidth, rect.PenColor, rect.FillColor);
}

void TPdfPageWriter::operator()(const TQRImageItem &image)
{
    // A null image writes nothing.
    if (image.Image.isNull())
        return;
    const QRectF box = Rect(image.Rect);
    m_out += "q ";
    Number(box.width());
    m_out += "0 0 ";
    // The image's unit square is mapped onto the box. The negative height with the origin at the
    // bottom-left corner undoes the page's downward y.
    Number(-box.height());
    Point(box.bottomLeft());
    m_out += "cm /" + m_document.Image(image.Image) + " Do Q\n";
}

void TPdfPageWriter::operator()(const TQRPieItem &pie)
{
    TQRFont titleFont = pie.Font;
    titleFont.Bold = true;
    // The title is bold. Both fonts are measured on the 1200 dpi device, so the layout's boxes are
    // in page units.
    const TPieLayout layout = LayOutPie(pie, Rect(pie.Rect), QFontMetricsF(Font(titleFont)),
                                        QFontMetricsF(Font(pie.Font)), UnitsPerMm);
    Text(titleFont, QRBlack, layout.TitleBox, Qt::AlignCenter, pie.Title);
    // Without slices, only the circle's outline is drawn.
    if (layout.Slices.empty()) {
        QPainterPath circle;
        circle.addEllipse(layout.Circle);
        Shape([&]() { Path(circle); }, PieBorderWidth, PieBorder, QRNoColor);
        return;
    }
    for (const TPieSliceShape &slice : layout.Slices) {
        const QPainterPath path = SlicePath(layout.Circle, slice);
        Shape([&]() { Path(path); }, PieBorderWidth, PieBorder, slice.Color);
    }
    // For each mark: its leader as a polyline, then its framed and filled box, then its label
    // centred in the box.
    for (const TPieMark &mark : layout.Marks) {
        Shape(
            [&]() {
                Point(mark.Leader.first());
                Operator("m");
                for (qsizetype index = 1; index < mark.Leader.size(); ++index) {
                    Point(mark.Leader[index]);
                    Operator("l");
                }
            },
            PieMarkLineWidth, PieMarkBorder, QRNoColor);
        Shape(
            [&]() {
                Point(mark.Box.topLeft());
                Number(mark.Box.width());
                Number(mark.Box.height());
                Operator("re");
            },
            PieMarkLineWidth, PieMarkBorder, PieMarkFill);
        Text(pie.Font, QRBlack, mark.Box, Qt::AlignCenter, mark.Label);
    }
}

void TPdfPageWriter::Shape(const std::function<void()> &path, double penMm, QRgb pen, QRgb fill)
{
    const bool filled = qAlpha(fill) != 0;
    const bool framed = penMm > 0 && qAlpha(pen) != 0;
    if (framed) {
        // Pen widths are at least one unit, and w is written only when the width changes.
        const double width = std::max(penMm * UnitsPerMm, 1.0);
        if (width != m_width) {
            Number(width);
            Operator("w");
            m_width = width;
        }
    }
    // Fill and stroke are painted in one B only when their alphas match, because one graphics
    // state sets both opacities. Otherwise the path is written twice, each paint with its own
    // alpha.
    if (filled && framed && qAlpha(fill) == qAlpha(pen)) {
        FillColor(fill);
        StrokeColor(pen);
        path();
        Operator("B");
        return;
    }
    if (filled) {
        FillColor(fill);
        path();
        Operator("f");
    }
    if (framed) {
        StrokeColor(pen);
        path();
        Operator("S");
    }
}

void TPdfPageWriter::Path(const QPainterPath &path)
{
    for (int index = 0; index < path.elementCount(); ++index) {
        const QPainterPath::Element element = path.elementAt(index);
        // A curve element comes with two data elements holding its last two points; the index
        // skips them after writing all three.
        switch (element.type) {
        case QPainterPath::MoveToElement:
            Point(element);
            Operator("m");
            break;
        case QPainterPath::LineToElement:
            Point(element);
            Operator("l");
            break;
        case QPainterPath::CurveToElement:
            Point(element);
            Point(path.elementAt(index + 1));
            Point(path.elementAt(index + 2));
            Operator("c");
            index += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    // Every path is closed, including an open one.
    Operator("h");
}

void TPdfPageWriter::FillColor(QRgb color)
{
    Color(color, m_fill, "rg");
}

void TPdfPageWriter::StrokeColor(QRgb color)
{
    Color(color, m_stroke, "RG");
}

// Sets the colour through op unless it is current already; its alpha through
// the graphics state, which fills and lines share.
void TPdfPageWriter::Color(QRgb color, QRgb &current, const char *op)
{
    // The alpha goes through the graphics state even when the colour is unchanged. The colour
    // comparison below ignores alpha.
    Alpha(qAlpha(color));
    if ((color | 0xff000000) == (current | 0xff000000))
        return;
    Number(qRed(color) / 255.0);
    Number(qGreen(color) / 255.0);
    Number(qBlue(color) / 255.0);
    Operator(op);
    current = color;
}

void TPdfPageWriter::Alpha(int alpha)
{
    // Opacity is shared by fills and lines, so one check serves both colour setters.
    if (alpha == m_alpha)
        return;
    m_out += '/' + m_document.Alpha(alpha) + " gs\n";
    m_alpha = alpha;
}

// Two decimals, no trailing zeros, a space after.
void TPdfPageWriter::Number(double value)
{
    // Rounded to hundredths first: −1.50 gives "-1.5 ", 2.00 gives "2 " and −0.004 gives "0 ",
    // since the sign is written only for a non-zero rounded value.
    long long hundredths = std::llround(value * 100);
    char digits[32];
    char *end = digits;
    if (hundredths < 0) {
        *end++ = '-';
        hundredths = -hundredths;
    }
    end = std::to_chars(end, digits + sizeof digits, hundredths / 100).ptr;
    const int fraction = int(hundredths % 100);
    if (fraction != 0) {
        *end++ = '.';
        *end++ = char('0' + fraction / 10);
        if (fraction % 10 != 0)
            *end++ = char('0' + fraction % 10);
    }
    *end++ = ' ';
    m_out.append(digits, end - digits);
}

void TPdfPageWriter::Point(const QPointF &point)
{
    // x before y, each followed by a space.
    Number(point.x());
    Number(point.y());
}

void TPdfPageWriter::Operator(const char *name)
{
    // Each operator ends its line.
    m_out += name;
    m_out += '\n';
}
