// The content of one PDF page: a page's items as PDF drawing operators.
// Drawing happens in units of 1/1200 inch from the paper's top-left corner,
// y pointing down, the resolution Qt lays texts out for in PDF files, so
// texts are placed where drawText places them there; plain texts are placed
// from single glyphs, others laid out by Qt's text layout.
#pragma once

#include "reportview/GlyphTexts.h"
#include "reportview/ReportPages.h"

#include <QByteArray>
#include <QFont>
#include <QImage>

#include <deque>
#include <functional>

class QPainterPath;
class TPdfDocument;

class TPdfPageWriter
{
public:
    // Fonts, images and transparency come from the document's resources.
    explicit TPdfPageWriter(TPdfDocument &document);

    // The page's content stream.
    QByteArray Content(const TQRPage &page);

    void operator()(const TQRTextItem &text);
    void operator()(const TQRLineItem &line);
    void operator()(const TQRRectItem &rect);
    void operator()(const TQRImageItem &image);
    void operator()(const TQRPieItem &pie);

private:
    // The font resolved for the page, now the one plain texts are placed in.
    const QFont &Font(const TQRFont &font);
    QRectF Rect(const QRectF &mm) const;
    void Text(const TQRFont &font, QRgb color, const QRectF &rect, int flags, const QString &text);
    void Runs(const QList<QGlyphRun> &runs, const QString &text);
    // Fills and strokes what path writes: no fill when fill is transparent,
    // no frame when penMm is 0; a frame is at least one unit wide.
    void Shape(const std::function<void()> &path, double penMm, QRgb pen, QRgb fill);
    void Path(const QPainterPath &path);
    void FillColor(QRgb color);
    void StrokeColor(QRgb color);
    void Color(QRgb color, QRgb &current, const char *op);
    void Alpha(int alpha);
    void Number(double value);
    void Point(const QPointF &point);
    void Operator(const char *name);

    TPdfDocument &m_document;
    QImage m_device; // stands for the page's resolution when fonts are resolved
    TGlyphTexts m_glyphs;
    std::deque<std::pair<TQRFont, QFont>> m_fonts;
    const std::pair<TQRFont, QFont> *m_font = nullptr; // the current one
    QByteArray m_out;
    // The graphics state set so far on the page.
    QRgb m_fill = 0;
    QRgb m_stroke = 0;
    double m_width = -1;
    int m_alpha = 255;
};
