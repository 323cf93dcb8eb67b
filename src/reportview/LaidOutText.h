// A text laid out by Qt's text layout as glyph runs, for the texts that
// cannot be placed from single glyphs (word wrap, tabs, scripts that need
// shaping, characters the font lacks and a fallback font shows).
#pragma once

#include <QGlyphRun>
#include <QList>

class QFont;
class QRectF;
class QString;

// The runs of text in rect where painter.drawText(rect, flags |
// Qt::TextDontClip, text) would put them, in font (resolved for the device).
QList<QGlyphRun> LayOutText(const QFont &font, const QRectF &rect, int flags, const QString &text);
