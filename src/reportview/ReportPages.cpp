// The page model and the page set; see ReportPages.h.
#include "reportview/ReportPages.h"

#include "foundation/Errors.h"
#include "foundation/FileReplace.h"
#include "reportview/QuickReport.h"
#include "reportview/SavedReport.h"

#include <QFile>
#include <QFileInfo>

#include <tuple>

// Sizes are width by height in millimetres; the landscape size is the portrait one with its sides
// swapped.
const QSizeF A4Portrait(210, 297);
const QSizeF A4Landscape(297, 210);

// Only TQRTextItem alternatives are collected, in their order in Items; lines, frames, pictures
// and pies add nothing, so a page without text items gives an empty list.
QStringList TQRPage::Texts() const
{
    QStringList texts;
    for (const TQRItem &item : Items) {
        if (const auto *text = std::get_if<TQRTextItem>(&item))
            texts << text->Text;
    }
    return texts;
}

bool operator==(const TQRFont &a, const TQRFont &b)
{
    return std::tie(a.Family, a.PointSize, a.Bold, a.Italic, a.Underline)
        == std::tie(b.Family, b.PointSize, b.Bold, b.Italic, b.Underline);
}

bool operator==(const TQRTextItem &a, const TQRTextItem &b)
{
    return std::tie(a.Rect, a.Text, a.Font, a.Flags, a.Color)
        == std::tie(b.Rect, b.Text, b.Font, b.Flags, b.Color);
}

bool operator==(const TQRLineItem &a, const TQRLineItem &b)
{
    return std::tie(a.From, a.To, a.Width, a.Color) == std::tie(b.From, b.To, b.Width, b.Color);
}

bool operator==(const TQRRectItem &a, const TQRRectItem &b)
{
    return std::tie(a.Rect, a.PenWidth, a.PenColor, a.FillColor)
        == std::tie(b.Rect, b.PenWidth, b.PenColor, b.FillColor);
}

// Pictures are equal by their pixels, whatever format a decoder chose.
bool operator==(const TQRImageItem &a, const TQRImageItem &b)
{
    // The rectangles are compared first, so the two pixel conversions run only for pictures at the
    // same place.
    return a.Rect == b.Rect
        && a.Image.convertToFormat(QImage::Format_ARGB32) == b.Image.convertToFormat(QImage::Format_ARGB32);
}

bool operator==(const TQRPieSlice &a, const TQRPieSlice &b)
{
    return std::tie(a.Label, a.Value, a.Color) == std::tie(b.Label, b.Value, b.Color);
}

bool operator==(const TQRPieItem &a, const TQRPieItem &b)
{
    return std::tie(a.Rect, a.Title, a.Font, a.Slices) == std::tie(b.Rect, b.Title, b.Font, b.Slices);
}

bool operator==(const TQRPage &a, const TQRPage &b)
{
    // Items compare through std::variant, which first needs the same alternative in each slot and
    // then uses the matching operator above; order counts, so the same items in another order make
    // a different page.
    return a.Size == b.Size && a.Items == b.Items;
}

TQRPageSet::TQRPageSet(QObject *parent) : QObject(parent) {}

int TQRPageSet::PageCount() const
{
    return m_file ? m_file->PageCount() : int(m_pages.size());
}

const TQRPage &TQRPageSet::Page(int index) const
{
    if (index < 0 || index >= PageCount())
        throw EListError(QStringLiteral("Page index out of bounds (%1).").arg(index));
    if (!m_file)
        return m_pages[size_t(index)];
    // A loaded page is first looked up among those already decoded; a hit is returned where it is
    // and not moved, so pages leave the cache in the order they were decoded, not by last use.
    for (const auto &[number, page] : m_decoded)
        if (number == index)
            return page;
    // A preview draws the page it shows and perhaps its neighbours.
    constexpr size_t KeptPages = 4;
    // At four entries the oldest decode is dropped before the new one goes in front; a returned
    // reference survives three further decodes and is gone at the fourth.
    if (m_decoded.size() == KeptPages)
        m_decoded.pop_back();
    m_decoded.emplace_front(index, m_file->Page(index));
    return m_decoded.front().second;
}

std::vector<TQRPage> TQRPageSet::Pages() const
{
    if (!m_file)
        return m_pages;
    std::vector<TQRPage> pages;
    for (int index = 0; index < PageCount(); ++index)
        pages.push_back(m_file->Page(index));
    return pages;
}

void TQRPageSet::ShowPages(std::shared_ptr<const TSavedReport> file)
{
    // Clearing m_decoded as well keeps pages of an earlier file from answering for indexes of the
    // new one.
    m_pages.clear();
    m_table.Clear();
    m_file = std::move(file);
    m_decoded.clear();
}

TQuickRep *TQRPageSet::Master() const
{
    return m_master;
}

void TQRPageSet::SetStatus(TQRStatus status)
{
    m_status = status;
    emit statusChanged(status);
}

void TQRPageSet::BeginProduction(TQuickRep *master)
{
    m_master = master;
    // The set is emptied and pagesReset sent before the status turns busy, so a statusChanged
    // listener already sees the new, empty set.
    ShowPages(nullptr);
    emit pagesReset();
    SetStatus(TQRStatus::Busy);
}

void TQRPageSet::AddPage(TQRPage page)
{
    m_pages.push_back(std::move(page));
    // The count sent includes the new page: the third page added emits 3.
    emit pageAvailable(PageCount());
}

void TQRPageSet::EndProduction(bool completed)
{
    // A stopped production becomes Ready: its pages can still be saved or printed, but the preview
    // offers no export of its figures.
    SetStatus(completed ? TQRStatus::Finished : TQRStatus::Ready);
}

void TQRPageSet::SaveToFile(const QString &fileName) const
{
    if (m_status == TQRStatus::Busy)
        throw EFileError(QStringLiteral("The report %1 is still being produced; it was not saved.").arg(m_title));
    // A loaded set writes the bytes its TSavedReport gives, without decoding its pages; a produced
    // set encodes its page list.
    const QByteArray bytes = m_file ? m_file->FileBytes() : EncodeSavedReport(m_pages);
    WriteFileWhole(fileName, bytes);
}

void TQRPageSet::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists())
        throw EFileError(QStringLiteral("The file %1 does not exist.").arg(fileName));
    // The size is checked before readAll, so an oversized file is rejected without being read into
    // memory.
    if (file.size() > MaxSavedReportSize)
        throw EFileError(QStringLiteral("The file %1 is too large to be a saved report.").arg(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("The file %1 cannot be read: %2").arg(fileName, file.errorString()));
    std::shared_ptr<const TSavedReport> report;
    try {
        report = TSavedReport::FromFile(file.readAll());
    } catch (const EFileError &error) {
        throw EFileError(QStringLiteral("The file %1 is not a saved report or is damaged: %2")
                             .arg(fileName, error.message()));
    }
    ShowPages(std::move(report));
    m_master = nullptr;
    // completeBaseName drops only the last suffix: /reports/March.sales.QRP gives the title
    // March.sales.
    m_title = QFileInfo(fileName).completeBaseName();
    emit pagesReset();
    SetStatus(TQRStatus::Finished);
}

void TQRPageSet::NotifyPreviewClosed()
{
    emit previewClosed();
}
