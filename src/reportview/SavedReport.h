// The saved-report file (".QRP"): the pages of a report in the program's own
// versioned binary form, described in docs/saved-report.md. Files come from
// anywhere (mail attachments), so the reader trusts nothing: every count and
// size is checked against the bytes that are really there before anything
// is allocated, and every value against its range.
#pragma once

#include "reportview/ReportPages.h"

#include <QByteArray>

// Larger files are refused unread.
constexpr qint64 MaxSavedReportSize = 64 * 1024 * 1024;

QByteArray EncodeSavedReport(const std::vector<TQRPage> &pages);

// Throws EFileError saying what is wrong with the bytes.
std::vector<TQRPage> DecodeSavedReport(const QByteArray &file);
// The same for the inflated body alone (the part after the header), so the
// fuzzer can reach the page reader without forging compressed streams.
std::vector<TQRPage> DecodeSavedReportBody(const QByteArray &body);
