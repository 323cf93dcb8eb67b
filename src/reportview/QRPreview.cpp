// The page view; see QRPreview.h.
#include "reportview/QRPreview.h"

#include "reportview/ReportPages.h"
#include "reportview/ReportRenderer.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int DeskMargin = 12; // pixels of desk around the paper
constexpr int ShadowOffset = 4;
constexpr int MinZoom = 1;

} // namespace

// The paper on its desk; knows nothing but what to draw.
class TQRPreview::TPageWidget : public QWidget
{
public:
    explicit TPageWidget(TQRPreview *view) : QWidget(view), m_view(view) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The desk colour fills the whole widget, also when there is no page.
        painter.fillRect(rect(), QColor(0x80, 0x84, 0x8c));
        const TQRPage *page = m_view->ShownPage();
        if (!page)
            return;
        // Millimetres times pixels per millimetre give the paper's size in pixels at the current
        // zoom.
        const QSizeF paper = page->Size * m_view->PixelsPerMm();
        const QRectF sheet(DeskMargin, DeskMargin, paper.width(), paper.height());
        // The shadow is filled first and the white sheet over it, so only the shadow's right and
        // bottom edges show.
        painter.fillRect(sheet.translated(ShadowOffset, ShadowOffset), QColor(0x40, 0x40, 0x48));
        painter.fillRect(sheet, Qt::white);
        // After the translation PaintPage draws from the paper's top-left corner, and the clip
        // keeps items from spilling onto the desk.
        painter.translate(sheet.topLeft());
        painter.setClipRect(QRectF(QPointF(0, 0), paper));
        PaintPage(painter, *page, m_view->PixelsPerMm());
    }

private:
    TQRPreview *m_view;
};

TQRPreview::TQRPreview(QWidget *parent) : QScrollArea(parent), m_page(new TPageWidget(this))
{
    setWidget(m_page);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    Relayout();
}

void TQRPreview::SetPageSet(TQRPageSet *pageSet)
{
    // Removes every connection from the old set to this view, so the old set no longer moves the
    // page shown.
    if (m_pageSet)
        m_pageSet->disconnect(this);
    m_pageSet = pageSet;
    if (pageSet) {
        connect(pageSet, &TQRPageSet::pagesReset, this, &TQRPreview::PagesReset);
        connect(pageSet, &TQRPageSet::pageAvailable, this, &TQRPreview::PageAvailable);
    }
    // This shows page 1 of the new set, or nothing (page 0) when it has no pages yet.
    PagesReset();
}

int TQRPreview::PageCount() const
{
    return m_pageSet ? m_pageSet->PageCount() : 0;
}

const TQRPage *TQRPreview::ShownPage() const
{
    // m_pageNumber counts from 1 and Page indexes from 0.
    return m_pageNumber > 0 && m_pageNumber <= PageCount() ? &m_pageSet->Page(m_pageNumber - 1) : nullptr;
}

void TQRPreview::SetPageNumber(int number)
{
    const int count = PageCount();
    // Example: with 5 pages, 9 gives 5 and 0 gives 1; with no pages the number is always 0.
    m_pageNumber = count == 0 ? 0 : std::clamp(number, 1, count);
    Relayout();
    verticalScrollBar()->setValue(0);
}

void TQRPreview::SetZoom(int percent)
{
    m_zoom = std::max(percent, MinZoom);
    Relayout();
}

void TQRPreview::ZoomToWidth()
{
    const TQRPage *page = ShownPage();
    const double paperWidth = page ? page->Size.width() : A4Portrait.width();
    // This is the viewport's width less the desk margins, the shadow and a vertical scroll bar's
    // width, so the page still fits when the scroll bar appears.
    const int room = viewport()->width() - 2 * DeskMargin - ShadowOffset - verticalScrollBar()->sizeHint().width();
    // Paper width in millimetres times dots per millimetre is the paper's width at 100%. Example:
    // 210 mm at 96 dpi is about 794 pixels, and a room of 600 gives 75%.
    SetZoom(int(room / (paperWidth * logicalDpiX() / 25.4) * 100));
}

void TQRPreview::PagesReset()
{
    SetPageNumber(1);
}

// The first page shows as soon as it exists; later ones only change the count.
void TQRPreview::PageAvailable()
{
    if (m_pageNumber == 0)
        SetPageNumber(1);
    else
        emit viewChanged();
}

double TQRPreview::PixelsPerMm() const
{
    // logicalDpiX / 25.4 is pixels per millimetre at 100%, and the result is scaled by the zoom.
    return logicalDpiX() / 25.4 * m_zoom / 100.0;
}

void TQRPreview::Relayout()
{
    const TQRPage *page = ShownPage();
    // Without a page the widget is still sized for an A4 portrait sheet.
    const QSizeF paper = (page ? page->Size : A4Portrait) * PixelsPerMm();
    // The paper plus a desk margin on each side and the shadow; the scroll area scrolls when this
    // is larger than the viewport.
    m_page->resize(paper.toSize() + QSize(2 * DeskMargin + ShadowOffset, 2 * DeskMargin + ShadowOffset));
    m_page->update();
    emit viewChanged();
}
