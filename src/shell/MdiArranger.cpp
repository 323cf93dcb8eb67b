// Child window frames, tiling, cascading and minimising; see MdiArranger.h.
#include "shell/MdiArranger.h"

#include <QChildEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <numeric>

TMdiArranger::TMdiArranger(QMdiArea *area)
    : QObject(area), m_area(area)
{
    // Frames are children of the viewport; each is polished once, when it is
    // first shown, by which time it holds its window.
    area->viewport()->installEventFilter(this);
}

bool TMdiArranger::HasFixedSize(QWidget *window)
{
    if (window->layout() && window->layout()->sizeConstraint() == QLayout::SetFixedSize)
        return true;
    return window->minimumSize() == window->maximumSize();
}

namespace {

// The size a frame cannot go below: a fixed frame's own, else what its
// window needs.
QSize LeastSize(const QMdiSubWindow *frame)
{
    if (frame->minimumSize() == frame->maximumSize())
        return frame->size();
    return frame->minimumSizeHint().expandedTo(frame->minimumSize());
}

// The extents of a tiling: "along" the way the windows follow each other
// (across a row side by side, down a column one above the other), "across"
// the other way.
struct TAxes
{
    bool SideBySide;

    int Along(const QSize &size) const { return SideBySide ? size.width() : size.height(); }
    int Across(const QSize &size) const { return SideBySide ? size.height() : size.width(); }
    QSize Size(int along, int across) const { return SideBySide ? QSize(along, across) : QSize(across, along); }
    QPoint Point(int along, int across) const { return SideBySide ? QPoint(along, across) : QPoint(across, along); }
};

using TLine = QList<QMdiSubWindow *>;

// The windows in lines of that length, in order: a window that would not
// fit in the line goes on to the next one.
QList<TLine> Lines(const QList<QMdiSubWindow *> &windows, const TAxes &axes, int length)
{
    QList<TLine> lines{TLine()};
    int used = 0;
    for (QMdiSubWindow *window : windows) {
        const int needs = axes.Along(LeastSize(window));
        if (!lines.last().isEmpty() && used + needs > length) {
            lines.append(TLine());
            used = 0;
        }
        lines.last().append(window);
        used += needs;
    }
    return lines;
}

// What each line needs across: what its broadest window needs.
QList<int> Breadths(const QList<TLine> &lines, const TAxes &axes)
{
    QList<int> breadths;
    for (const TLine &line : lines) {
        int needs = 0;
        for (const QMdiSubWindow *window : line)
            needs = qMax(needs, axes.Across(LeastSize(window)));
        breadths << needs;
    }
    return breadths;
}

// An equal share of the length for each of the needs, where a need larger
// than its share takes what it needs from the others' shares.
int EqualShare(QList<int> needs, int length)
{
    std::sort(needs.begin(), needs.end(), std::greater<>());
    while (!needs.isEmpty() && needs.first() > length / int(needs.size()))
        length -= needs.takeFirst();
    return needs.isEmpty() ? 0 : qMax(0, length) / int(needs.size());
}

// Lays one line out from the corner: fixed windows at their own size, the
// others with equal shares of the rest of the length.
void PlaceLine(const TLine &line, const TAxes &axes, int length, int across, int breadth)
{
    QList<int> needs;
    int rest = length;
    for (const QMdiSubWindow *window : line) {
        if (window->minimumSize() == window->maximumSize())
            rest -= axes.Along(window->size());
        else
            needs << axes.Along(LeastSize(window));
    }
    const int share = EqualShare(needs, rest);
    int along = 0;
    for (QMdiSubWindow *window : line) {
        // A fixed frame keeps its size whatever it is given.
        window->setGeometry(QRect(axes.Point(along, across), axes.Size(share, breadth).expandedTo(LeastSize(window))));
        along += axes.Along(window->size());
    }
}

} // namespace

bool TMdiArranger::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area->viewport() && event->type() == QEvent::ChildPolished)
        if (auto *frame = qobject_cast<QMdiSubWindow *>(static_cast<QChildEvent *>(event)->child()))
            PrepareFrame(frame);
    // A fixed window that grows or shrinks (a note shown or hidden) takes
    // its frame along, so nothing of it is cut off.
    if (event->type() == QEvent::Resize)
        if (auto *frame = qobject_cast<QMdiSubWindow *>(static_cast<QWidget *>(watched)->parentWidget()))
            if (frame->widget() == watched && frame->minimumSize() == frame->maximumSize())
                frame->setFixedSize(frame->sizeHint());
    return false;
}

void TMdiArranger::PrepareFrame(QMdiSubWindow *frame)
{
    // Every frame's menu would claim the close keys (Ctrl+W, Ctrl+F4) for
    // itself, which makes them ambiguous, so that they do nothing; the main
    // window's own action closes the active window instead.
    if (QMenu *menu = frame->systemMenu())
        for (QAction *action : menu->actions())
            if (action->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close))
                action->setShortcuts(QList<QKeySequence>());
    if (frame->widget() && HasFixedSize(frame->widget()))
        FixFrameSize(frame);
    FitIntoArea(frame);
}

void TMdiArranger::FixFrameSize(QMdiSubWindow *frame)
{
    frame->setWindowFlags(frame->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    frame->setFixedSize(frame->sizeHint());
    frame->widget()->installEventFilter(this);
    // The area maximises a window activated while another is maximised;
    // a fixed one goes back to its own size (after the area is done).
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [frame](Qt::WindowStates, Qt::WindowStates state) {
        if (state & Qt::WindowMaximized)
            QTimer::singleShot(0, frame, &QWidget::showNormal);
    });
}

void TMdiArranger::FitIntoArea(QMdiSubWindow *frame)
{
    const QSize area = m_area->viewport()->size();
    frame->resize(frame->size().boundedTo(area).expandedTo(LeastSize(frame)));
    const QSize room = area - frame->size();
    frame->move(qBound(0, frame->x(), qMax(0, room.width())), qBound(0, frame->y(), qMax(0, room.height())));
}

// In rows (or columns) of the area, each window in turn: fixed windows take
// their own extent, the others share what is left of their line equally,
// never getting less than they need; the lines share the area's breadth in
// the same way. Only windows that could not fit at all make the area scroll.
void TMdiArranger::Tile(TTiling tiling)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_area->subWindowList())
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    if (windows.isEmpty())
        return;
    for (QMdiSubWindow *window : windows)
        window->showNormal();
    const TAxes axes{tiling == TTiling::SideBySide};
    const QSize area = m_area->maximumViewportSize();
    int length = axes.Along(area);
    QList<TLine> lines = Lines(windows, axes, length);
    const QList<int> needed = Breadths(lines, axes);
    if (std::accumulate(needed.begin(), needed.end(), 0) > axes.Across(area)) {
        // The area will scroll across the lines; its scroll bar takes from
        // their length.
        length -= m_area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_area);
        lines = Lines(windows, axes, length);
    }
    const QList<int> breadths = Breadths(lines, axes);
    const int share = EqualShare(breadths, axes.Across(area));
    int across = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int breadth = qMax(share, breadths.at(i));
        PlaceLine(lines.at(i), axes, length, across, breadth);
        across += breadth;
    }
}

void TMdiArranger::Cascade()
{
    m_area->cascadeSubWindows();
}

void TMdiArranger::MinimizeAll()
{
    for (QMdiSubWindow *window : m_area->subWindowList())
        window->showMinimized();
}
