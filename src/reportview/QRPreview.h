// The page view of the preview window: one page of a page set on a grey
// desk, at a zoom in per cent, scrolled when larger than the view. It
// follows its page set: the first page appears as soon as it is produced
// and a replaced set starts again at page 1.
#pragma once

#include <QPointer>
#include <QScrollArea>

class TQRPageSet;
struct TQRPage;

class TQRPreview : public QScrollArea
{
    Q_OBJECT

public:
    explicit TQRPreview(QWidget *parent = nullptr);

    void SetPageSet(TQRPageSet *pageSet);
    int PageCount() const;

    // From 1; 0 while there is no page. Setting it keeps it within the pages.
    int PageNumber() const { return m_pageNumber; }
    void SetPageNumber(int number);

    int Zoom() const { return m_zoom; }
    void SetZoom(int percent);
    void ZoomToWidth();

signals:
    // The page shown, the page count or the zoom changed.
    void viewChanged();

private:
    class TPageWidget;

    void PagesReset();
    void PageAvailable();
    void Relayout();
    double PixelsPerMm() const;
    const TQRPage *ShownPage() const;

    QPointer<TQRPageSet> m_pageSet;
    TPageWidget *m_page;
    int m_pageNumber = 0;
    int m_zoom = 100;
};
