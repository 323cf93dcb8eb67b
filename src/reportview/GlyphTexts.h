// Texts placed as glyph runs, for long PDF exports. Qt lays out and shapes
// every text it draws anew; a report's texts use a few fonts and plain
// Latin characters, so each font's glyph and advance of a character are
// looked up once and a text is placed from them, where drawText would have
// placed it. The runs are drawn on a painter or written into a PDF page. A
// text this cannot place the same way (word wrapping, tabs, characters
// outside Latin-1 and Latin Extended-A, a character the font lacks) is left
// to the caller.
#pragma once

#include <QGlyphRun>
#include <QList>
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

    // The glyphs of text in rect, one run a line, in the font last given to
    // UseFont and positioned (baselines included) where
    // painter.drawText(rect, flags | Qt::TextDontClip, text) would put them;
    // false, with runs untouched, when it cannot.
    bool Place(const QRectF &rect, int flags, const QString &text, QList<QGlyphRun> &runs);

private:
    struct TFace;
    TFace *m_face = nullptr;
    std::map<QString, std::unique_ptr<TFace>> m_faces; // by QFont::key()
};

// Draws placed runs in the painter's pen. Qt underlines a run from the point
// it is drawn at, so each is drawn at its first glyph.
void DrawGlyphRuns(QPainter &painter, const QList<QGlyphRun> &runs);
