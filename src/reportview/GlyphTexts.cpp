// Texts placed as glyph runs; see GlyphTexts.h.
#include "reportview/GlyphTexts.h"

#include <QFont>
#include <QPainter>
#include <QRawFont>
#include <QRectF>

#include <array>
#include <cmath>
#include <unordered_map>

namespace {

// Characters placed one glyph each, left to right, without shaping.
bool Plain(char16_t c)
{
    // Accepts printable ASCII (0x20 to 0x7e) and 0xa0 to 0x17f, Latin-1 and Latin Extended-A; tabs
    // and other control characters fall outside, so such a text is refused.
    return (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c < 0x180);
}

// Every character that passes Plain is below this bound, so Glyphs can be indexed directly by the
// character.
constexpr int PlainEnd = 0x180;

} // namespace

// One font: its metrics and the glyphs of the characters seen so far.
struct TGlyphTexts::TFace
{
    // Index 0 means the font has no glyph for the character. Known is set even then, so a missing
    // glyph is looked up only once.
    struct TGlyph
    {
        quint32 Index = 0;
        double Advance = 0;
        bool Known = false;
    };

    explicit TFace(const QFont &font)
        : Raw(QRawFont::fromFont(font)), Ascent(Raw.ascent()), Height(Raw.ascent() + Raw.descent()),
          Leading(Raw.leading()), Underline(font.underline()), Overline(font.overline()), StrikeOut(font.strikeOut())
    {
    }

    // Looks the character up on first use only. The caller must pass a character below PlainEnd,
    // which Plain ensures. A missing glyph gets advance 0.
    const TGlyph &Glyph(char16_t c)
    {
        TGlyph &glyph = Glyphs[c];
        if (!glyph.Known) {
            const QList<quint32> indexes = Raw.glyphIndexesForString(QString(QChar(c)));
            glyph.Index = indexes.value(0);
            glyph.Advance = glyph.Index == 0 ? 0 : Raw.advancesForGlyphIndexes(indexes).value(0).x();
            glyph.Known = true;
        }
        return glyph;
    }

    // The kerning between two glyphs, from the font's kerning table as the
    // layout applies it.
    double Kerning(quint32 left, quint32 right)
    {
        // The key puts the left index in the upper 32 bits and the right one in the lower, so left
        // 5 and right 7 give 0x0000000500000007. try_emplace adds an entry only when the pair is
        // new.
        const auto [pair, added] = Kernings.try_emplace(quint64(left) << 32 | right, 0.0);
        if (added) {
            const QList<QPointF> kerned = Raw.advancesForGlyphIndexes({left, right}, QRawFont::KernedAdvances);
            const QList<QPointF> plain = Raw.advancesForGlyphIndexes({left, right});
            // The kerning is the left glyph's kerned advance minus its plain one; kerned 6.2 and
            // plain 7.0 give -0.8, which moves the right glyph 0.8 to the left.
            pair->second = kerned.value(0).x() - plain.value(0).x();
        }
        return pair->second;
    }

    QRawFont Raw;
    double Ascent;
    double Height;
    double Leading;
    bool Underline;
    bool Overline;
    bool StrikeOut;
    std::array<TGlyph, PlainEnd> Glyphs{};
    std::unordered_map<quint64, double> Kernings;
};

TGlyphTexts::TGlyphTexts() = default;
TGlyphTexts::~TGlyphTexts() = default;

void TGlyphTexts::UseFont(const QFont &font)
{
    // Fonts with the same key share one face, which is built on their first use.
    std::unique_ptr<TFace> &face = m_faces[font.key()];
    if (!face)
        face = std::make_unique<TFace>(font);
    // With an invalid raw font, Place refuses every text until a usable font is given.
    m_face = face->Raw.isValid() ? face.get() : nullptr;
}

bool TGlyphTexts::Place(const QRectF &rect, int flags, const QString &text, QList<QGlyphRun> &runs)
{
    constexpr int Placed = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignAbsolute | Qt::AlignTop
        | Qt::AlignBottom | Qt::AlignVCenter;
    // Any other flag, such as TextWordWrap or TextExpandTabs, makes Place refuse. Every refusal
    // happens before runs is touched.
    if (!m_face || (flags & ~(Placed | Qt::TextDontClip)) != 0)
        return false;
    TFace &face = *m_face;

    // Each line's glyphs, kerned, and its width with trailing spaces, as
    // drawText measures it.
    struct TLine
    {
        QList<quint32> Glyphs;
        QList<QPointF> Positions;
        double Width = 0;
    };
    // The vector starts with one line, so a text ending in a line feed gets an empty last line
    // that still takes height.
    std::vector<TLine> lines(1);
    double x = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            lines.emplace_back();
            x = 0;
            continue;
        }
        if (!Plain(c.unicode()))
            return false;
        const TFace::TGlyph &glyph = face.Glyph(c.unicode());
        if (glyph.Index == 0)
            return false;
        TLine &line = lines.back();
        if (!line.Glyphs.isEmpty())
            x += face.Kerning(line.Glyphs.last(), glyph.Index);
        line.Glyphs.append(glyph.Index);
        line.Positions.append(QPointF(x, 0));
        x += glyph.Advance;
        // The width follows x, so trailing spaces count toward it.
        line.Width = x;
    }

    // Lines stacked as drawText stacks them: the font's leading between
    // them, each starting on a whole device pixel.
    std::vector<double> tops;
    // Starting at minus the leading puts the first line at ceil(0) = 0. With leading 1.5 and
    // height 14.2, the second line starts at ceil(15.7) = 16, and the block is 30.2 high.
    double height = -face.Leading;
    for (size_t index = 0; index < lines.size(); ++index) {
        height = std::ceil(height + face.Leading);
        tops.push_back(height);
        height += face.Height;
    }
    double top = rect.top();
    if (flags & Qt::AlignBottom)
        top += rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;

    for (size_t index = 0; index < lines.size(); ++index) {
        const TLine &line = lines[index];
        // An empty line gets no run but keeps its space in tops.
        if (line.Glyphs.isEmpty())
            continue;
        double left = rect.left();
        if (flags & Qt::AlignRight)
            left += rect.width() - line.Width;
        else if (flags & Qt::AlignHCenter)
            left += (rect.width() - line.Width) / 2;
        // Each baseline lies an ascent below the top of its line.
        const QPointF origin(left, top + tops[index] + face.Ascent);
        QList<QPointF> positions = line.Positions;
        for (QPointF &position : positions)
            position += origin;
        QGlyphRun run;
        run.setRawFont(face.Raw);
        run.setGlyphIndexes(line.Glyphs);
        run.setPositions(positions);
        run.setUnderline(face.Underline);
        run.setOverline(face.Overline);
        run.setStrikeOut(face.StrikeOut);
        runs.append(run);
    }
    return true;
}

void DrawGlyphRuns(QPainter &painter, const QList<QGlyphRun> &runs)
{
    // Each run is a copy. Its positions are made relative to its first glyph, which is where it is
    // drawn.
    for (QGlyphRun run : runs) {
        QList<QPointF> positions = run.positions();
        const QPointF origin = positions.value(0);
        for (QPointF &position : positions)
            position -= origin;
        run.setPositions(positions);
        painter.drawGlyphRun(origin, run);
    }
}
