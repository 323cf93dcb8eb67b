// A text laid out by Qt's text layout; see LaidOutText.h.
#include "reportview/LaidOutText.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QTextLayout>

#include <cmath>

QList<QGlyphRun> LayOutText(const QFont &font, const QRectF &rect, int flags, const QString &text)
{
    QString lines = text;
    // QTextLayout breaks lines at LineSeparator, so each line feed starts a new layout line.
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode((flags & Qt::TextWordWrap) ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(font).leading();

    // Lines stacked as drawText stacks them: the font's leading between
    // them, each starting on a whole device pixel.
    double height = -leading;
    layout.beginLayout();
    // Each line gets the rect's width for wrapping. Lines are stacked like TGlyphTexts::Place
    // stacks them: with leading 1.5 and line height 14.2, the second line starts at ceil(15.7) =
    // 16.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();

    double top = rect.top();
    if (flags & Qt::AlignBottom)
        top += rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;
    QList<QGlyphRun> runs;
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        double left = rect.left();
        // Each line is aligned by its own natural width, so lines of one text can start at
        // different x.
        if (flags & Qt::AlignRight)
            left += rect.width() - line.naturalTextWidth();
        else if (flags & Qt::AlignHCenter)
            left += (rect.width() - line.naturalTextWidth()) / 2;
        // The layout's run positions are relative to the layout's origin. Adding left and top
        // moves them into rect.
        for (QGlyphRun run : line.glyphRuns()) {
            QList<QPointF> positions = run.positions();
            for (QPointF &position : positions)
                position += QPointF(left, top);
            run.setPositions(positions);
            runs.append(run);
        }
    }
    return runs;
}
