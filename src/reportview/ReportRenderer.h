// The one renderer of report pages: a page's display list drawn on any
// QPainter, and the outputs built on it (paged devices such as a printer,
// images). The preview widget paints with the same function, so the screen
// shows what the paper gets. PDF files are written by the program's own
// writer (PdfDocument.h), which places texts and lays out pies as this does.
#pragma once

#include "reportview/PieLayout.h"
#include "reportview/ReportPages.h"

#include <QFont>

#include <vector>

class QPagedPaintDevice;
class QPainter;

// Draws the page with its top-left paper corner at the painter's origin,
// pixelsPerMm device pixels to the millimetre. The painter is left as found.
void PaintPage(QPainter &painter, const TQRPage &page, double pixelsPerMm);

// The font of a report text on a device of deviceDpi, drawn pixelsPerMm
// device pixels to the millimetre: a point size is understood at the
// device's logical resolution, so it is scaled to give the right height at
// any zoom and on any device.
QFont ReportFont(const TQRFont &font, double pixelsPerMm, double deviceDpi);

// The page on white paper at the given resolution.
QImage RenderPageImage(const TQRPage &page, double dotsPerInch);

// Pages first to last (from 1) of the set on a printer or PDF writer, each
// on paper of its own size. Throws EFileError when the device cannot start.
void PrintPages(QPagedPaintDevice &device, const TQRPageSet &pages, int first, int last);

// Every page into a PDF file, written atomically by the program's own PDF
// writer; text stays text and the fonts are embedded. A face without
// TrueType outlines sends the whole file through Qt's PDF engine instead.
// Throws EFileError.
void ExportPdf(const TQRPageSet &pages, const QString &fileName);
