// Where the main window opens. A remembered place and size come back while
// the window's frame still fits within the free area of one screen (the
// area QScreen::availableGeometry leaves beside task bars and docks);
// otherwise, and at a first start, the window opens as on a first start:
// at the default size shrunk to fit the primary screen's free area, at its
// top left corner, and maximised on a screen up to 1366 pixels wide.
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QWidget;

struct TWindowPlacement
{
    // The frame's top left corner and the size inside the frame, as move()
    // and resize() take them; null when nothing is remembered.
    QRect Normal;
    bool Maximized = false;
};

// Screens this wide or narrower open the main window maximised at a first start.
inline constexpr int SmallScreenWidth = 1366;

// screens: the free area of each screen, the primary first.
TWindowPlacement PlaceWindow(const TWindowPlacement &remembered, const QList<QRect> &screens, const QMargins &frame,
                             const QSize &defaultSize);

// The free areas of the screens as the application sees them, the primary first.
QList<QRect> AvailableScreenAreas();

// The margins the window system puts around the top-level window; before
// the window is on screen, where the window system does not tell them yet,
// the style's title bar and frame.
QMargins ExpectedFrameMargins(QWidget *window);
