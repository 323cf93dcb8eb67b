// The main window's place on the screen, see the header.
#include "mainwindow/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

// The remembered place is kept only if the frame around it fits wholly inside one screen's free
// area. For example, Normal 100,50 800x600 with margins 8,31,8,8 gives a framed rect of 100,50
// 816x639, which fits on 0,0 1920x1040.
TWindowPlacement PlaceWindow(const TWindowPlacement &remembered, const QList<QRect> &screens, const QMargins &frame,
                             const QSize &defaultSize)
{
    if (remembered.Normal.isValid()) {
        const QRect framed(remembered.Normal.topLeft(), remembered.Normal.size().grownBy(frame));
        for (const QRect &screen : screens)
            if (screen.contains(framed))
                return remembered;
    }
    // Fallback example: a default of 1024x768 on a primary area of 1366x728, with those margins,
    // is bounded to 1024x689 and maximised, since 1366 is not above SmallScreenWidth.
    const QRect primary = screens.value(0);
    const QSize size = defaultSize.boundedTo(primary.size().shrunkBy(frame));
    return {QRect(primary.topLeft(), size), primary.width() <= SmallScreenWidth};
}

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

QMargins ExpectedFrameMargins(QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    const QMargins known = handle ? handle->frameMargins() : QMargins();
    // These margins stay null until the window system has framed the window. Until then the
    // style's MDI frame width stands for each side, and the title bar height is added to the top.
    if (!known.isNull())
        return known;
    const QStyle *style = window->style();
    const int side = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    return QMargins(side, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + side, side, side);
}
