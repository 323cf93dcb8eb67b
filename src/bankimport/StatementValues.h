// The pieces every statement reader shares: turning the file's bytes into
// text, and a date or an amount as banks write them into values. The parsers
// throw EConvertError with a reason the preview shows beside the line.
#pragma once

#include "bankimport/Statement.h"

#include <QByteArray>
#include <QString>

// Largest statement file read (bytes); larger ones are refused.
inline constexpr qint64 MaxStatementFileSize = 256 * 1024 * 1024;

// The file's text as UTF-8: its own bytes (after a byte-order mark) where
// they are UTF-8, else UTF-16 with a byte-order mark or Latin-1 (every byte
// is a Latin-1 character) converted. An empty file, one too large or one
// holding binary data raises EStatementError.
QByteArray StatementUtf8(const QByteArray &bytes);
// Reads the whole file; unreadable or too large raises EStatementError.
QByteArray ReadStatementFile(const QString &path);

// The text with its white space simplified (QString::simplified); the same
// string, not a copy, when it is simplified already, as most are.
QString SimplifiedText(const QString &text);

// The earliest and latest years a statement date may have.
inline constexpr int FirstStatementYear = 1970;
inline constexpr int LastStatementYear = 2100;
// The largest amount, either way, a statement line may have: well within
// what a double holds to the cent.
inline constexpr double LargestStatementAmount = 1e9;

// The day, when it is a day of the calendar within the statement years;
// else EConvertError saying the text is not a date (or not one of those
// years).
TDateTime StatementDay(int year, int month, int day, const QString &text);
// Day, month and year in the given order, separated by "/", ".", "-" or
// blanks, or run together as 8 digits; the month may be an English name
// ("15 Jan 2024", "Jan 15, 2024"). A two-digit year lies within 50 years of
// today. QIF's "1/15'24" apostrophe counts as a separator.
TDateTime ParseStatementDate(QStringView text, TDateOrder order);
// A number with an optional sign, currency sign, thousands separators,
// parentheses or trailing minus for a negative; decimalComma swaps the roles
// of "." and ",". The mark that is not the decimal one only groups
// thousands: each one follows a digit and three digits follow it, before
// the decimals ("12,50" is no amount with a decimal point). An amount beyond
// LargestStatementAmount either way is refused.
double ParseStatementAmount(QStringView text, bool decimalComma);

// What a file's amounts tell of their decimal mark, one amount at a time
// (the text of one, or its UTF-8 bytes): a comma is the decimal mark when
// some amount ends in a comma and two digits and holds no point, and none
// ends in a point and two digits.
class TDecimalMarks
{
public:
    void Add(QStringView amount);
    void Add(QByteArrayView amount);
    // What another set of amounts told (another column's).
    void Add(const TDecimalMarks &other);
    bool IsComma() const { return m_comma && !m_point; }

private:
    bool m_comma = false, m_point = false;
};
