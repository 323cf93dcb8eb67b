// The page model of the report engine. A produced page is a display list of
// drawing items measured in millimetres from the paper's top-left corner, so
// the same page can be drawn on screen, on paper, into a PDF or an image, and
// tests can read what a report printed without looking at pixels. The page
// set is what a preview shows, saves, loads, prints and mails.
#pragma once

#include "reportview/ReportTable.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <variant>
#include <vector>

class TQuickRep;
class TSavedReport;

// Paper sizes in millimetres.
extern const QSizeF A4Portrait;
extern const QSizeF A4Landscape;

constexpr QRgb QRBlack = 0xff000000;
constexpr QRgb QRNoColor = 0x00000000; // fully transparent: nothing is filled

struct TQRFont
{
    QString Family = QStringLiteral("Arial");
    double PointSize = 9;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

// Flags are Qt::Alignment values, optionally with Qt::TextWordWrap; text
// may hold line breaks ("\n").
struct TQRTextItem
{
    QRectF Rect;
    QString Text;
    TQRFont Font;
    int Flags = Qt::AlignLeft | Qt::AlignTop;
    QRgb Color = QRBlack;
};

struct TQRLineItem
{
    QPointF From;
    QPointF To;
    double Width = 0.2;
    QRgb Color = QRBlack;
};

// A frame (PenWidth 0: none) with an optional fill (QRNoColor: none).
struct TQRRectItem
{
    QRectF Rect;
    double PenWidth = 0.2;
    QRgb PenColor = QRBlack;
    QRgb FillColor = QRNoColor;
};

// The picture fills Rect; the engine has already fitted it to its proportions.
struct TQRImageItem
{
    QRectF Rect;
    QImage Image;
};

// Label is the mark printed beside the slice (for instance "Rent ($1200) 60%").
struct TQRPieSlice
{
    QString Label;
    double Value = 0;
    QRgb Color = QRBlack;
};

// A pie chart inside Rect: the title on top, the pie centred below it, the
// slices clockwise from twelve o'clock, each mark outside its slice.
struct TQRPieItem
{
    QRectF Rect;
    QString Title;
    TQRFont Font;
    std::vector<TQRPieSlice> Slices;
};

using TQRItem = std::variant<TQRTextItem, TQRLineItem, TQRRectItem, TQRImageItem, TQRPieItem>;

struct TQRPage
{
    QSizeF Size = A4Portrait;
    std::vector<TQRItem> Items;

    // The texts of the page's text items in drawing order, for readers of
    // the model (tests, searches).
    QStringList Texts() const;
};

bool operator==(const TQRFont &a, const TQRFont &b);
bool operator==(const TQRTextItem &a, const TQRTextItem &b);
bool operator==(const TQRLineItem &a, const TQRLineItem &b);
bool operator==(const TQRRectItem &a, const TQRRectItem &b);
bool operator==(const TQRImageItem &a, const TQRImageItem &b);
bool operator==(const TQRPieSlice &a, const TQRPieSlice &b);
bool operator==(const TQRPieItem &a, const TQRPieItem &b);
bool operator==(const TQRPage &a, const TQRPage &b);

// The generation status shown in a preview's caption.
enum class TQRStatus { Ready = 0, Busy = 1, Finished = 2 };

// The pages of one report, its title and generation status, the report
// that produced them (none for pages loaded from a file) and the table of
// its figures the report filled while producing them (empty for pages
// loaded from a file, which carry no figures). The page set does
// not own its report; a report owns its page set. Pages loaded from a file
// are decoded when asked for, and only the last few are kept.
class TQRPageSet : public QObject
{
    Q_OBJECT

public:
    explicit TQRPageSet(QObject *parent = nullptr);

    int PageCount() const;
    // Index from 0; throws EListError outside the pages. The reference
    // holds until a few other pages have been asked for.
    const TQRPage &Page(int index) const;
    // Every page at once (a file's are all decoded).
    std::vector<TQRPage> Pages() const;

    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }
    TQRStatus Status() const { return m_status; }
    TQuickRep *Master() const;
    // Emptied when production starts and when a file is loaded.
    const TReportTable &Table() const { return m_table; }
    TReportTable &Table() { return m_table; }

    // The engine's side: production starts empty and busy, pages arrive one
    // by one, and the set is finished at the end (ready when stopped).
    void BeginProduction(TQuickRep *master);
    void AddPage(TQRPage page);
    void EndProduction(bool completed);

    // Writes the saved-report file atomically; throws EFileError, also
    // while the pages are still being produced (nothing is written then).
    void SaveToFile(const QString &fileName) const;
    // Replaces the pages with those of a saved-report file: the master is
    // detached, the title becomes the file's name without folder and
    // extension, the status finished. Throws EFileError for a missing,
    // unreadable, damaged or foreign file and keeps the pages it had.
    void LoadFromFile(const QString &fileName);

    // Said by the preview window when it closes; the engine stops producing.
    void NotifyPreviewClosed();

signals:
    void pageAvailable(int pageCount);
    void statusChanged(TQRStatus status);
    // The pages were replaced as a whole (production started, file loaded).
    void pagesReset();
    void previewClosed();

private:
    void SetStatus(TQRStatus status);
    // Drops the pages: those of the file, or none to be produced.
    void ShowPages(std::shared_ptr<const TSavedReport> file);

    std::vector<TQRPage> m_pages;                // produced ones
    std::shared_ptr<const TSavedReport> m_file; // or those of a file
    mutable std::deque<std::pair<int, TQRPage>> m_decoded; // the file's last pages asked for
    TReportTable m_table;
    QString m_title;
    TQRStatus m_status = TQRStatus::Ready;
    QPointer<TQuickRep> m_master;
};
