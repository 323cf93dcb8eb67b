// Where the parts of a pie chart go; see PieLayout.h.
#include "reportview/PieLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// A unit vector from the centre towards degrees counter-clockwise from three
// o'clock, y pointing down.
QPointF Direction(double degrees)
{
    // The y component is negated because y points down, so counter-clockwise angles still turn
    // upward: 90 degrees gives (0, -1), straight up from the centre.
    const double radians = degrees * M_PI / 180;
    return QPointF(std::cos(radians), -std::sin(radians));
}

} // namespace

QPainterPath SlicePath(const QRectF &circle, const TPieSliceShape &slice)
{
    QPainterPath path;
    // A single slice holding the whole total spans 360 degrees; it is drawn as a plain ellipse so
    // that no radius line from the centre shows.
    if (slice.Span >= 360) {
        path.addEllipse(circle);
        return path;
    }
    path.moveTo(circle.center());
    // Qt's arcTo counts positive angles counter-clockwise, so the negative span sweeps clockwise
    // from Start. Starting at the centre makes arcTo first draw the radius to the arc's start, and
    // closeSubpath draws the radius back.
    path.arcTo(circle, slice.Start, -slice.Span);
    path.closeSubpath();
    return path;
}

TPieLayout LayOutPie(const TQRPieItem &pie, const QRectF &area, const QFontMetricsF &titleFont,
                     const QFontMetricsF &markFont, double pixelsPerMm)
{
    TPieLayout layout;
    // The title takes one and a half line heights at the top of the area, and the chart gets what
    // is left below it.
    const double titleHeight = titleFont.height() * 1.5;
    layout.TitleBox = QRectF(area.left(), area.top(), area.width(), titleHeight);
    const QRectF chart = area.adjusted(0, titleHeight, 0, 0);
    // Example: a chart 200 wide and 100 high gives min(75, 90) = 75. The 45% of width leaves room
    // on both sides for the marks.
    const double diameter = std::min(chart.height() * 0.75, chart.width() * 0.45);
    layout.Circle = QRectF(0, 0, diameter, diameter);
    layout.Circle.moveCenter(chart.center());

    double total = 0;
    for (const TQRPieSlice &slice : pie.Slices)
        total += slice.Value;
    // With no positive total the shares below would divide by zero or by a negative number, so
    // only the circle and title box are returned.
    if (total <= 0)
        return layout;
    // The first slice starts at twelve o'clock and the slices follow clockwise. Example: values 1
    // and 3 give a total of 4; the first slice runs from 90 with span 90 and its middle at 45; the
    // second starts at 0 with span 270 and its middle at -135.
    double start = 90;
    std::vector<double> middles;
    for (const TQRPieSlice &slice : pie.Slices) {
        const double span = slice.Value / total * 360;
        layout.Slices.push_back(TPieSliceShape{start, span, slice.Color});
        middles.push_back(start - span / 2);
        start -= span;
    }

    // Every slice's label, also of a slice too thin to see, in a small box
    // outside the pie joined to the slice's rim by a leader line.
    const double padding = 0.8 * pixelsPerMm;
    // The leader runs reach (4 mm) straight out from the rim to an elbow, and the box sits step (2
    // mm) further out horizontally.
    const double reach = 4 * pixelsPerMm;
    std::vector<QSizeF> sizes;
    for (const TQRPieSlice &slice : pie.Slices)
        sizes.emplace_back(markFont.horizontalAdvance(slice.Label) + 2 * padding, markFont.height() + padding);
    const std::vector<QRectF> boxes = PlacePieMarks(layout.Circle, middles, sizes, reach, 2 * pixelsPerMm);
    const double radius = diameter / 2;
    for (size_t index = 0; index < boxes.size(); ++index) {
        const QRectF &box = boxes[index];
        const QPointF direction = Direction(middles[index]);
        // A middle pointing straight up or down counts as the right side, the same test
        // PlacePieMarks uses, so the leader ends at the box's near edge.
        const bool right = direction.x() >= 0;
        const QPointF centre = layout.Circle.center();
        layout.Marks.push_back(TPieMark{
            QPolygonF{centre + direction * radius, centre + direction * (radius + reach),
                      QPointF(right ? box.left() : box.right(), box.center().y())},
            box, pie.Slices[index].Label});
    }
    return layout;
}

std::vector<QRectF> PlacePieMarks(const QRectF &circle, const std::vector<double> &middles,
                                  const std::vector<QSizeF> &sizes, double reach, double step)
{
    std::vector<QRectF> boxes;
    std::vector<size_t> sides[2]; // right, left
    const double radius = circle.width() / 2;
    for (size_t index = 0; index < middles.size(); ++index) {
        const QPointF direction = Direction(middles[index]);
        // This is the same elbow LayOutPie computes for the leader, so the box is placed next to
        // where the leader bends.
        const QPointF elbow = circle.center() + direction * (radius + reach);
        const bool right = direction.x() >= 0;
        QRectF box(QPointF(0, 0), sizes[index]);
        // The box is centred vertically on the elbow; its x is set next, step beyond the elbow on
        // the side away from the pie.
        box.moveCenter(QPointF(0, elbow.y()));
        if (right)
            box.moveLeft(elbow.x() + step);
        else
            box.moveRight(elbow.x() - step);
        boxes.push_back(box);
        sides[right ? 0 : 1].push_back(index);
    }
    // Top to bottom on each side, a mark that would overlap the one above
    // moves down below it.
    for (std::vector<size_t> &side : sides) {
        // The stable sort keeps slice order for boxes whose centres are at the same height, so the
        // earlier slice stays above.
        std::stable_sort(side.begin(), side.end(),
                         [&boxes](size_t a, size_t b) { return boxes[a].center().y() < boxes[b].center().y(); });
        for (size_t k = 1; k < side.size(); ++k) {
            const QRectF &above = boxes[side[k - 1]];
            QRectF &box = boxes[side[k]];
            // Each box is compared with the one above after that one has already moved, so pushes
            // cascade. Example: above ends at 50 and a box 5 high starts at 47; it moves to run
            // from 50 to 55.
            if (box.top() < above.bottom())
                box.moveTop(above.bottom());
        }
    }
    return boxes;
}
