// A TrueType face read through QRawFont's tables: the metrics a PDF font
// description needs, each glyph's advance, and a copy of the face for
// embedding in which the outlines of the glyphs not used are emptied.
#pragma once

#include <QByteArray>
#include <QRect>

#include <functional>
#include <map>
#include <vector>

class QRawFont;

// A face's table by its tag; empty when the face has none.
using TFontTables = std::function<QByteArray(const char *tag)>;

class TTrueTypeFace
{
public:
    // The tables of font; a face without 'glyf' outlines (CFF) has none.
    explicit TTrueTypeFace(const QRawFont &font);
    explicit TTrueTypeFace(const TFontTables &table);

    // Whether the face can be embedded: it has outlines, and the 'head'
    // table that says how to find them.
    bool HasOutlines() const { return m_tables.count("glyf") && m_tables.count("loca") && m_tables.count("head"); }

    int UnitsPerEm() const { return m_unitsPerEm; }
    int GlyphCount() const { return m_glyphCount; }
    // In font units.
    int Advance(quint32 glyph) const;
    QRect BoundingBox() const { return m_box; }
    int Ascent() const { return m_ascent; }
    int Descent() const { return m_descent; }
    int CapHeight() const { return m_capHeight; }
    double ItalicAngle() const { return m_italicAngle; }
    int Weight() const { return m_weight; }
    bool FixedPitch() const { return m_fixedPitch; }
    // The face's PostScript name from its 'name' table; empty when it has none.
    QByteArray PostScriptName() const { return m_postScriptName; }

    // A TrueType file of the face with the outlines of glyph 0, the glyphs
    // marked in used and the parts of those that are composites; every
    // other glyph is left without an outline.
    QByteArray Subset(std::vector<bool> used) const;

private:
    QByteArray Table(const char *tag) const;
    // The start and end of each glyph's outline in 'glyf'.
    std::vector<quint32> GlyphOffsets() const;

    std::map<QByteArray, QByteArray> m_tables;
    int m_unitsPerEm = 1000;
    int m_glyphCount = 0;
    bool m_longOffsets = false;
    std::vector<quint16> m_advances;
    QRect m_box;
    int m_ascent = 0;
    int m_descent = 0;
    int m_capHeight = 0;
    double m_italicAngle = 0;
    int m_weight = 400;
    bool m_fixedPitch = false;
    QByteArray m_postScriptName;
};
