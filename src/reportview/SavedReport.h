// The saved-report file (".QRP"): the pages of a report in the program's own
// versioned binary form, described in docs/saved-report.md. Files come from
// anywhere (mail attachments), so the reader trusts nothing: every count and
// size is checked against the bytes that are really there before anything
// is allocated, and every value against its range.
#pragma once

#include "reportview/ReportPages.h"

#include <QByteArray>

#include <memory>

// Larger files are refused unread.
constexpr qint64 MaxSavedReportSize = 64 * 1024 * 1024;
// Limits no real report reaches; they bound what a file can make a reader
// hold and draw (docs/saved-report.md).
constexpr int MaxSavedReportPages = 100000;
constexpr int MaxSavedReportItemsPerPage = 20000;
constexpr int MaxSavedReportPictures = 1000;
constexpr qint64 MaxSavedReportPicturePixels = 16000000; // all pictures together
// Bytes of UTF-8 in one text (a text item, a pie's title or slice label, a
// font's family) and in all texts of one page together.
constexpr qint64 MaxSavedReportTextBytes = 10000;
constexpr qint64 MaxSavedReportPageTextBytes = 1000000;
constexpr int MaxSavedReportSlicesPerPie = 1000;
constexpr int MaxSavedReportSlicesPerPage = 20000;

// Throws EFileError when the pages exceed the limits or are too large.
QByteArray EncodeSavedReport(const std::vector<TQRPage> &pages);

// A saved report checked whole when it is read, with its pages kept as their
// bytes and decoded one at a time when asked for: what it holds is the
// inflated body, its pictures and one page, whatever the file says.
class TSavedReport
{
public:
    // Throws EFileError saying what is wrong with the bytes.
    static std::shared_ptr<const TSavedReport> FromFile(QByteArray file);
    // The same for the inflated body alone (the part after the header), so
    // the fuzzer can reach the page reader without forging compressed streams.
    static std::shared_ptr<const TSavedReport> FromBody(QByteArray body);

    int PageCount() const { return int(m_pageOffsets.size()); }
    // Index from 0, within PageCount.
    TQRPage Page(int index) const;
    // The saved-report file of these pages.
    QByteArray FileBytes() const;

private:
    explicit TSavedReport(QByteArray body);

    QByteArray m_body;
    std::vector<QImage> m_pictures;
    std::vector<qsizetype> m_pageOffsets; // where each page starts in the body
};

// Every page at once, for small files and tests.
std::vector<TQRPage> DecodeSavedReport(const QByteArray &file);
std::vector<TQRPage> DecodeSavedReportBody(const QByteArray &body);
