// How child windows sit in the main window's MDI area. A window whose size
// is fixed (its layout has the SetFixedSize constraint, or its minimum and
// maximum sizes are equal) gets a frame of exactly its size and no maximise
// button, so that tiling, cascading and maximising never stretch it or clip
// its labels, and it comes back from minimised at its own size. Every window
// opens wholly inside the visible area: one larger than the area is made as
// small as it can be, and what still does not fit starts at the area's top
// left corner, the area scrolling to the rest. Tiling gives the other
// windows equal shares of the area, never less than they need; windows that
// do not fit in one row (or column) go on in the next. Frames leave the
// close keys (Ctrl+W) to the main window.
#pragma once

#include <QObject>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

class TMdiArranger : public QObject
{
    Q_OBJECT
public:
    // Owned by the area; fits every frame the area shows from now on.
    explicit TMdiArranger(QMdiArea *area);

    enum class TTiling { SideBySide, OneAboveTheOther };
    void Tile(TTiling tiling);
    void Cascade();
    void MinimizeAll();

    static bool HasFixedSize(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PrepareFrame(QMdiSubWindow *frame);
    void FixFrameSize(QMdiSubWindow *frame);
    // Into the visible area, as far as the frame's least size allows.
    void FitIntoArea(QMdiSubWindow *frame);

    QMdiArea *m_area;
};
