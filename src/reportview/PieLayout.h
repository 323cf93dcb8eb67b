// Where the parts of a pie chart item go: the title box, the circle, each
// slice's angles and each slice's mark with its leader line. The painter and
// the PDF writer both draw from this one computation.
#pragma once

#include "reportview/ReportPages.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <vector>

// The look of the chart: slice borders and the marks' boxes and leader lines.
constexpr double PieBorderWidth = 0.2; // millimetres
constexpr QRgb PieBorder = 0xff404040;
constexpr double PieMarkLineWidth = 0.15;
constexpr QRgb PieMarkFill = 0xffffffe1;
constexpr QRgb PieMarkBorder = 0xff808080;

struct TPieSliceShape
{
    double Start = 0; // degrees, counter-clockwise from three o'clock
    double Span = 0;  // degrees, clockwise
    QRgb Color = QRBlack;
};

struct TPieMark
{
    QPolygonF Leader; // from the slice's rim to the box
    QRectF Box;
    QString Label;
};

struct TPieLayout
{
    QRectF TitleBox;
    QRectF Circle;
    // Empty when the values add up to nothing: the circle alone is drawn.
    std::vector<TPieSliceShape> Slices;
    std::vector<TPieMark> Marks;
};

// The outline of a slice of the circle; a slice of the whole circle is the
// circle, without a seam from its centre.
QPainterPath SlicePath(const QRectF &circle, const TPieSliceShape &slice);

// The chart of pie in area (device units, pixelsPerMm to the millimetre);
// the title is measured in titleFont, the marks in markFont.
TPieLayout LayOutPie(const TQRPieItem &pie, const QRectF &area, const QFontMetricsF &titleFont,
                     const QFontMetricsF &markFont, double pixelsPerMm);

// The boxes of a pie's slice marks, in the order of the slices: each of the
// given size, beside the point reach outside the rim at the slice's middle
// (degrees counter-clockwise from three o'clock), step further out, at the
// right or the left of the pie; marks on a side that would overlap are moved
// down until none does, so that thin neighbouring slices stay readable.
std::vector<QRectF> PlacePieMarks(const QRectF &circle, const std::vector<double> &middles,
                                  const std::vector<QSizeF> &sizes, double reach, double step);
