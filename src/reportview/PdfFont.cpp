// One font face of a PDF file; see PdfFont.h.
#include "reportview/PdfFont.h"

#include "reportview/PdfFile.h"

#include <QGlyphRun>

namespace {

// Four uppercase hex digits with leading zeros; a value above FFFF gives more digits.
QByteArray Hex4(quint32 value)
{
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

QByteArray Decimal(double value)
{
    return QByteArray::number(value, 'f', 2);
}

} // namespace

TPdfFont::TPdfFont(const QRawFont &raw, const QByteArray &name, int number)
    : m_raw(raw), m_face(raw), m_name(name), m_number(number)
{
    // The check comes before any member sizing, so a face without TrueType outlines throws at
    // once.
    if (!m_face.HasOutlines())
        throw EFontNotEmbeddable(QStringLiteral("The font %1 has no TrueType outlines.").arg(raw.familyName()));
    // Both tables are indexed by glyph number; Use ignores glyphs beyond the face's count.
    m_used.resize(size_t(m_face.GlyphCount()));
    m_unicode.resize(size_t(m_face.GlyphCount()));
}

double TPdfFont::Width(quint32 glyph) const
{
    // The face's advance, scaled to 1000 units per em: an advance of 1229 at 2048 units per em
    // gives 600.1.
    return m_face.Advance(glyph) * 1000.0 / m_face.UnitsPerEm();
}

void TPdfFont::Use(const QGlyphRun &run, const QString &text)
{
    bool unknown = false;
    for (const quint32 glyph : run.glyphIndexes()) {
        if (glyph < m_used.size()) {
            m_used[glyph] = true;
            // The characters are looked up only if at least one glyph of the run has none yet.
            unknown = unknown || m_unicode[glyph].isEmpty();
        }
    }
    if (!unknown)
        return;
    // The characters of glyphs met for the first time: those of the text
    // the font shows as one glyph each (a ligature's glyph stays without).
    // The font gives one glyph a character, and a character outside the
    // Basic Multilingual Plane takes two places of the text.
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(text);
    qsizetype at = 0;
    for (const quint32 glyph : glyphs) {
        if (at >= text.size())
            break;
        const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        // Glyph 0 and control characters below U+0020 are skipped. The first character found for a
        // glyph stays.
        if (glyph != 0 && glyph < m_unicode.size() && m_unicode[glyph].isEmpty() && text[at].unicode() >= 0x20)
            m_unicode[glyph] = text.mid(at, pair ? 2 : 1);
        at += pair ? 2 : 1;
    }
}

QByteArray TPdfFont::BaseFont() const
{
    // The subset's tag, six capitals from the glyphs it holds.
    quint32 hash = 2166136261u;
    // A hash over the numbers of the used glyphs, so subsets of one face with different glyphs get
    // different tags.
    for (size_t glyph = 0; glyph < m_used.size(); ++glyph) {
        if (m_used[glyph])
            hash = (hash ^ quint32(glyph)) * 16777619u;
    }
    QByteArray tag;
    // Six base-26 digits of the hash, least significant first, each as a capital letter.
    for (int k = 0; k < 6; ++k, hash /= 26)
        tag += char('A' + hash % 26);
    QString name = QString::fromLatin1(m_face.PostScriptName());
    // Without a PostScript name, family and style are joined by a hyphen; an empty style or
    // "Regular" is left off.
    if (name.isEmpty()) {
        name = m_raw.familyName();
        if (m_raw.styleName() != QLatin1String("Regular") && !m_raw.styleName().isEmpty())
            name += QLatin1Char('-') + m_raw.styleName();
    }
    QByteArray postScript;
    for (const QChar c : name) {
        // Only printable ASCII without the listed delimiters is kept, since the result is written
        // after a slash as a PDF name.
        if (c.unicode() > 0x20 && c.unicode() < 0x7f && !QByteArray("()<>[]{}/%#").contains(char(c.unicode())))
            postScript += char(c.unicode());
    }
    return tag + '+' + postScript;
}

QByteArray TPdfFont::Widths() const
{
    QByteArray widths = "[";
    // Consecutive used glyphs form one group, the first number followed by their widths. With
    // glyphs 3, 4 and 9 used, this gives [3[w3 w4 ]9[w9 ]].
    for (size_t glyph = 0; glyph < m_used.size();) {
        if (!m_used[glyph]) {
            ++glyph;
            continue;
        }
        widths += QByteArray::number(glyph) + '[';
        for (; glyph < m_used.size() && m_used[glyph]; ++glyph)
            widths += Decimal(Width(quint32(glyph))) + ' ';
        widths += "]";
    }
    return widths + ']';
}

QByteArray TPdfFont::ToUnicode() const
{
    QByteArray entries;
    int count = 0;
    QByteArray cmap = "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
                      "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    // A bfchar block may hold at most 100 entries, so full blocks are closed as they fill and the
    // rest at the end.
    auto flush = [&]() {
        if (count > 0)
            cmap += QByteArray::number(count) + " beginbfchar\n" + entries + "endbfchar\n";
        entries.clear();
        count = 0;
    };
    for (size_t glyph = 0; glyph < m_unicode.size(); ++glyph) {
        // Glyphs unused or without known characters get no entry; copying their text yields
        // nothing.
        if (!m_used[glyph] || m_unicode[glyph].isEmpty())
            continue;
        // The code is the glyph number itself, since Identity-H and the identity CIDToGIDMap map
        // codes straight to glyphs.
        entries += '<' + Hex4(quint32(glyph)) + "><";
        for (const QChar c : m_unicode[glyph])
            entries += Hex4(c.unicode());
        entries += ">\n";
        if (++count == 100)
            flush();
    }
    flush();
    return cmap + "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
}

void TPdfFont::Write(TPdfFile &file) const
{
    // The Type 0 font's own number was taken when it was made; its four companions take numbers
    // now, at the end of the file.
    const int cidFont = file.NewObject();
    const int descriptor = file.NewObject();
    const int fontFile = file.NewObject();
    const int toUnicode = file.NewObject();
    const QByteArray baseFont = '/' + BaseFont();
    const double scale = 1000.0 / m_face.UnitsPerEm();

    file.WriteObject(m_number, "<</Type/Font/Subtype/Type0/BaseFont" + baseFont + "/Encoding/Identity-H"
                                   + "/DescendantFonts[" + TPdfFile::Reference(cidFont) + "]/ToUnicode "
                                   + TPdfFile::Reference(toUnicode) + ">>");
    // With CIDToGIDMap Identity, CIDs are glyph numbers, as the pages' TJ strings write them.
    file.WriteObject(cidFont, "<</Type/Font/Subtype/CIDFontType2/BaseFont" + baseFont
                                  + "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                                  + "/FontDescriptor " + TPdfFile::Reference(descriptor) + "/W " + Widths()
                                  + "/CIDToGIDMap/Identity>>");
    // The bounding box and the metrics below are in font units and are scaled to 1000 per em like
    // the widths.
    const QRect box = m_face.BoundingBox();
    int flags = 4; // symbolic: glyphs are addressed by number, not by a standard encoding
    if (m_face.FixedPitch())
        flags |= 1;
    if (m_face.ItalicAngle() != 0)
        flags |= 64;
    // StemV grows with weight beyond 50: a weight of 700 gives 10 + 220 × 650 / 900 ≈ 168.89. A
    // weight of 50 or less gives 10.
    const double stemV = 10 + 220 * std::max(m_face.Weight() - 50, 0) / 900.0;
    file.WriteObject(descriptor, "<</Type/FontDescriptor/FontName" + baseFont + "/Flags " + QByteArray::number(flags)
                                     + "/FontBBox[" + Decimal(box.left() * scale) + ' ' + Decimal(box.top() * scale)
                                     + ' ' + Decimal(box.right() * scale) + ' ' + Decimal(box.bottom() * scale)
                                     + "]/ItalicAngle " + Decimal(m_face.ItalicAngle()) + "/Ascent "
                                     + Decimal(m_face.Ascent() * scale) + "/Descent " + Decimal(m_face.Descent() * scale)
                                     + "/CapHeight " + Decimal(m_face.CapHeight() * scale) + "/StemV "
                                     + Decimal(stemV) + "/FontFile2 " + TPdfFile::Reference(fontFile) + ">>");
    // The subset holds the glyphs marked in m_used. /Length1 is its size before deflating.
    const QByteArray subset = m_face.Subset(m_used);
    file.WriteStream(fontFile, "/Length1 " + QByteArray::number(subset.size()), subset);
    file.WriteStream(toUnicode, QByteArray(), ToUnicode());
}
