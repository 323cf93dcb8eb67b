// Texts drawn as glyph runs, for long PDF exports. Qt lays out and shapes
// every text it draws anew; a report's texts use a few fonts and plain
// Latin characters, so each font's glyph and advance of a character are
// looked up once and a text is placed from them, where drawText would have
// placed it. A text this cannot place the same way (word wrapping, tabs,
// characters outside Latin-1 and Latin Extended-A, a character the font
// lacks) is left to the caller.
#pragma once

#include <QString>

#include <map>
#include <memory>

class QFont;
class QPainter;
class QRectF;

class TGlyphTexts
{
public:
    TGlyphTexts();
    ~TGlyphTexts();
    TGlyphTexts(const TGlyphTexts &) = delete;
    TGlyphTexts &operator=(const TGlyphTexts &) = delete;

    // The font the next texts are drawn in, as the painter holds it (resolved
    // for its device).
    void UseFont(const QFont &font);

    // Draws text in rect as painter.drawText(rect, flags | Qt::TextDontClip,
    // text) would, in the painter's pen and the font last given to UseFont;
    // false, with nothing drawn, when it cannot.
    bool Draw(QPainter &painter, const QRectF &rect, int flags, const QString &text);

private:
    struct TFace;
    TFace *m_face = nullptr;
    std::map<QString, std::unique_ptr<TFace>> m_faces; // by QFont::key()
};
