// Child window frames, tiling, cascading and minimising; see MdiArranger.h.
#include "shell/MdiArranger.h"

#include <QChildEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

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

bool TMdiArranger::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area->viewport() && event->type() == QEvent::ChildPolished)
        if (auto *frame = qobject_cast<QMdiSubWindow *>(static_cast<QChildEvent *>(event)->child()))
            PrepareFrame(frame);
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
}

void TMdiArranger::FixFrameSize(QMdiSubWindow *frame)
{
    frame->setWindowFlags(frame->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    frame->setFixedSize(frame->sizeHint());
    // The area maximises a window activated while another is maximised;
    // a fixed one goes back to its own size (after the area is done).
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [frame](Qt::WindowStates, Qt::WindowStates state) {
        if (state & Qt::WindowMaximized)
            QTimer::singleShot(0, frame, &QWidget::showNormal);
    });
}

// In a row (or a column): fixed windows take their own extent, the others
// share what is left equally but never get less than they need. Windows that
// do not fit make the area scroll rather than overlap.
void TMdiArranger::Tile(TTiling tiling)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_area->subWindowList())
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    if (windows.isEmpty())
        return;
    const bool sideBySide = tiling == TTiling::SideBySide;
    const auto extent = [sideBySide](const QSize &size) { return sideBySide ? size.width() : size.height(); };
    const QSize area = m_area->viewport()->size();
    int fixedExtent = 0;
    int resizable = 0;
    for (QMdiSubWindow *window : windows) {
        window->showNormal();
        if (window->minimumSize() == window->maximumSize())
            fixedExtent += extent(window->size());
        else
            ++resizable;
    }
    const int share = resizable ? qMax(0, extent(area) - fixedExtent) / resizable : 0;
    const QSize cell = sideBySide ? QSize(share, area.height()) : QSize(area.width(), share);
    int offset = 0;
    for (QMdiSubWindow *window : windows) {
        const QPoint corner = sideBySide ? QPoint(offset, 0) : QPoint(0, offset);
        // A fixed frame keeps its size whatever it is given.
        window->setGeometry(QRect(corner, cell.expandedTo(window->minimumSizeHint())));
        offset += extent(window->size());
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
