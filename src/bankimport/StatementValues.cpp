// Text decoding, dates and amounts of statement files, see the header.
#include "bankimport/StatementValues.h"

#include <QFile>
#include <QLocale>
#include <QStringConverter>
#include <QVarLengthArray>

#include <charconv>

#include <cmath>

namespace {

// Only the first three letters of a part are matched, in any case, so "Sept" and "September" both
// give 9.
const char *const MonthNames[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                  "jul", "aug", "sep", "oct", "nov", "dec"};

// Returns the month from 1 to 12, or 0 when the part names none. A part shorter than three letters
// never matches, since its whole text is compared with a three-letter name.
int MonthOfName(QStringView part)
{
    for (int m = 0; m < 12; ++m)
        if (part.left(3).compare(QLatin1String(MonthNames[m]), Qt::CaseInsensitive) == 0)
            return m + 1;
    return 0;
}

// A year of three or more digits is taken as written, so "024" stays 24 and StatementDay then
// refuses it. A two-digit year is first put into the current century, then moved a century down if
// it lies more than 50 years ahead, or up if it lies 50 or more years back. So the result is
// always above this year minus 50 and at most this year plus 50.
int FullYear(int year, int digits)
{
    if (digits > 2)
        return year;
    const int thisYear = QDate::currentDate().year();
    int full = thisYear / 100 * 100 + year;
    if (full > thisYear + 50)
        full -= 100;
    else if (full <= thisYear - 50)
        full += 100;
    return full;
}

// Never returns, so callers need no value after calling it.
[[noreturn]] void BadDate(const QString &text)
{
    throw EConvertError(QStringLiteral("\"%1\" is not a date").arg(text));
}

// The comma allows "Jan 15, 2024"; any white space counts, tabs included.
bool IsDateSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('\'') ||
           c == QLatin1Char(',') || c.isSpace();
}

// The runs of the text between separators (one statement line's date is
// split per line, so this stays a plain scan).
using TDateParts = QVarLengthArray<QStringView, 4>;
TDateParts DateParts(QStringView text)
{
    TDateParts parts;
    qsizetype start = 0;
    // The loop runs one step past the end so that the last run is added. Runs of separators give
    // no empty parts: "1/15'24" gives "1", "15", "24", and "15  Jan, 2024" gives three parts.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsDateSeparator(text[i]))
            continue;
        if (i > start)
            parts.append(text.mid(start, i - start));
        start = i + 1;
    }
    return parts;
}

// The number a date's part holds: plain digits (up to nine) are read here,
// anything else as QStringView::toInt reads it.
int PartValue(QStringView part, bool *isNumber)
{
    // Nine digits stay below 1,000,000,000, which always fits an int. Longer or non-digit parts
    // are left to toInt, which reports a failure in isNumber.
    if (part.isEmpty() || part.size() > 9)
        return part.toInt(isNumber);
    int value = 0;
    for (const QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return part.toInt(isNumber);
        value = value * 10 + (c.unicode() - '0');
    }
    *isNumber = true;
    return value;
}

// Digits with an optional sign in front and at most one decimal point, with
// at least one digit.
bool IsPlainNumber(QLatin1String number)
{
    // A second decimal point, or a sign anywhere but first, makes the text no plain number. A lone
    // "-" or "." fails because it holds no digit.
    qsizetype i = number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+')) ? 1 : 0;
    bool digit = false, point = false;
    for (; i < number.size(); ++i) {
        const char c = number[i].toLatin1();
        if (c == '.' && !point)
            point = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else
            return false;
    }
    return digit;
}

} // namespace

QString SimplifiedText(const QString &text)
{
    bool space = true; // a space at the start is one too many
    // Looks for anything simplified would change: a leading blank, two blanks in a row, or any
    // white space other than a space. A trailing space leaves space true after the loop. Empty
    // text is returned as it is.
    for (const QChar c : text) {
        if (c.isSpace() && (space || c != QLatin1Char(' ')))
            return text.simplified();
        space = c.isSpace();
    }
    return space && !text.isEmpty() ? text.simplified() : text;
}

TDateTime StatementDay(int year, int month, int day, const QString &text)
{
    // The calendar is checked before the year range, so 31 February reads as no date and a valid
    // day in 1969 reads as outside the years.
    if (!QDate::isValid(year, month, day))
        BadDate(text);
    if (year < FirstStatementYear || year > LastStatementYear)
        throw EConvertError(QStringLiteral("\"%1\" is not a date from %2 to %3")
                                .arg(text)
                                .arg(FirstStatementYear)
                                .arg(LastStatementYear));
    return EncodeDate(year, month, day);
}

QByteArray StatementUtf8(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        throw EStatementError(QStringLiteral("The file is empty."));
    // The byte-order marks are checked before the NUL test, because UTF-16 text holds a zero byte
    // in each ASCII character. ConvertInitialBom keeps the mark as U+FEFF in the text, so it is
    // removed by hand.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16, QStringDecoder::Flag::ConvertInitialBom);
        QString text = utf16.decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text.toUtf8();
    }
    // Text files hold no NUL; a statement with one is a binary file.
    if (bytes.contains('\0'))
        throw EStatementError(QStringLiteral("The file holds binary data, not a bank statement."));
    // Invalid UTF-8 is read as Latin-1, which maps every byte to a character and so cannot fail.
    if (!bytes.isValidUtf8())
        return QString::fromLatin1(bytes).toUtf8();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return bytes.sliced(3);
    return bytes;
}

QByteArray ReadStatementFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EStatementError(QStringLiteral("Could not read \"%1\": %2").arg(path, file.errorString()));
    // The size is checked before readAll, so a file that is too large is never loaded. The message
    // gives the limit as 256 MB.
    if (file.size() > MaxStatementFileSize)
        throw EStatementError(QStringLiteral("\"%1\" is too large for a bank statement (%2 MB at most).")
                                  .arg(path)
                                  .arg(MaxStatementFileSize / (1024 * 1024)));
    return file.readAll();
}

TDateTime ParseStatementDate(QStringView text, TDateOrder order)
{
    const QStringView trimmed = text.trimmed();
    TDateParts parts = DateParts(trimmed);
    // Eight digits run together are split only under YearMonthDay: "20240115" gives 2024, 01, 15.
    // Under the other orders such a part stays single and is refused.
    if (parts.size() == 1 && parts[0].size() == 8 && order == TDateOrder::YearMonthDay)
        parts = {parts[0].left(4), parts[0].mid(4, 2), parts[0].mid(6, 2)};
    // A time of day after the date is no part of it.
    if (parts.size() > 3 && parts[3].contains(QLatin1Char(':')))
        parts.resize(3);
    if (parts.size() != 3)
        BadDate(trimmed.toString());

    int values[3];
    int digits[3];
    // Holds the index of the part that names the month, or -1 when there is none. A second name
    // makes the text no date.
    int namedMonth = -1;
    for (int i = 0; i < 3; ++i) {
        bool isNumber = false;
        values[i] = PartValue(parts[i], &isNumber);
        digits[i] = int(parts[i].size());
        if (!isNumber) {
            values[i] = MonthOfName(parts[i]);
            if (values[i] == 0 || namedMonth >= 0)
                BadDate(trimmed.toString());
            namedMonth = i;
        }
    }
    int y, m, d;
    if (namedMonth >= 0) {
        // The name fixes the month; the year is the part with four digits or
        // else the last one, and the day is what is left.
        m = values[namedMonth];
        // For "Jan 15, 2024", part 2 has four digits, so yearAt is 2 and dayAt is 3-0-2 = 1. For
        // "2024 Jan 15", yearAt is 0 and dayAt is 3-1-0 = 2.
        int yearAt = 2;
        for (int i = 0; i < 3; ++i)
            if (i != namedMonth && digits[i] == 4)
                yearAt = i;
        // This happens only when the name is last and no other part has four digits, as in "15 24
        // Jan".
        if (yearAt == namedMonth)
            BadDate(trimmed.toString());
        const int dayAt = 3 - namedMonth - yearAt;
        y = FullYear(values[yearAt], digits[yearAt]);
        d = values[dayAt];
    } else {
        switch (order) {
        case TDateOrder::DayMonthYear:
            d = values[0], m = values[1], y = FullYear(values[2], digits[2]);
            break;
        case TDateOrder::MonthDayYear:
            m = values[0], d = values[1], y = FullYear(values[2], digits[2]);
            break;
        // The default case is YearMonthDay.
        default:
            y = FullYear(values[0], digits[0]), m = values[1], d = values[2];
            break;
        }
    }
    return StatementDay(y, m, d, trimmed.toString());
}

double ParseStatementAmount(QStringView text, bool decimalComma)
{
    QStringView s = text.trimmed();
    const auto notAnAmount = [&text] {
        return EConvertError(QStringLiteral("\"%1\" is not an amount").arg(text.trimmed()));
    };
    bool negative = false;
    // Parentheses and a trailing minus each flip the sign, so "(12.50-)" ends up positive.
    if (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        negative = true;
        s = s.mid(1, s.size() - 2);
    }
    if (s.endsWith(QLatin1Char('-'))) {
        negative = !negative;
        s.chop(1);
    }
    // The digits, signs and decimal point, as the C locale writes them.
    QVarLengthArray<char, 64> number;
    const QChar decimalPoint = decimalComma ? QLatin1Char(',') : QLatin1Char('.');
    const QChar grouping = decimalComma ? QLatin1Char('.') : QLatin1Char(',');
    bool digits = false, decimals = false;
    // In "1,234.56" the comma sets grouped to 0, then three digits bring it to 3, so the point is
    // accepted. In "12,50" only two digits follow the comma, so the check after the loop refuses
    // it.
    int grouped = -1; // digits since the last grouping mark; -1: none
    for (const QChar c : s) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number.append(c.toLatin1());
            digits = true;
            if (grouped >= 0)
                ++grouped;
        } else if (c == decimalPoint) {
            if (grouped >= 0 && grouped != 3)
                throw notAnAmount();
            grouped = -1;
            decimals = true;
            number.append('.');
        } else if (c == grouping) {
            if (!digits || decimals || (grouped >= 0 && grouped != 3))
                throw notAnAmount();
            grouped = 0;
        } else if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            // Signs are copied wherever they stand; IsPlainNumber then refuses any that is not
            // first.
            number.append(c.toLatin1());
        } else if (!c.isSpace() && c != QLatin1Char('\'') && c.category() != QChar::Symbol_Currency) {
            throw notAnAmount();
        }
    }
    const QLatin1String plain(number.constData(), number.size());
    if (grouped >= 0 && grouped != 3)
        throw notAnAmount();
    if (!IsPlainNumber(plain))
        throw text.trimmed().isEmpty() ? EConvertError(QStringLiteral("The amount is missing")) : notAnAmount();
    // from_chars takes no plus sign.
    const char *begin = number.constData() + (plain.startsWith(QLatin1Char('+')) ? 1 : 0);
    const char *end = number.constData() + number.size();
    double value = 0;
    const std::from_chars_result read = std::from_chars(begin, end, value);
    // An out-of-range result is reported with the range message rather than as no amount. The
    // negated comparison also refuses a value that compares false, such as NaN.
    const bool tooLarge = read.ec == std::errc::result_out_of_range;
    if ((read.ec != std::errc() && !tooLarge) || read.ptr != end)
        throw notAnAmount();
    if (tooLarge || !(std::fabs(value) <= LargestStatementAmount)) {
        // The limit is written with English grouping, as "1,000,000,000".
        const QString largest = QLocale(QLocale::English).toString(qint64(LargestStatementAmount));
        throw EConvertError(
            QStringLiteral("\"%1\" is not an amount from -%2 to %2").arg(text.trimmed()).arg(largest));
    }
    return negative ? -value : value;
}

namespace {

// The two Unit overloads let Vote read QStringView and QByteArrayView alike. A byte goes through
// uchar so that bytes from 0x80 up do not turn negative.
char16_t Unit(QChar c)
{
    return c.unicode();
}

char16_t Unit(char c)
{
    return uchar(c);
}

bool IsDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

// Whether the amount ends in a comma or a point and two digits (blanks,
// a closing parenthesis or a trailing minus after them aside).
template <typename View>
void Vote(View amount, bool &comma, bool &point)
{
    // Trailing blanks, tabs, a closing parenthesis and a minus are passed over, so "12,50-" still
    // votes.
    qsizetype end = amount.size();
    while (end > 0 && (Unit(amount[end - 1]) == ' ' || Unit(amount[end - 1]) == ')' || Unit(amount[end - 1]) == '-' ||
                       Unit(amount[end - 1]) == '\t'))
        --end;
    if (end < 3 || !IsDigit(Unit(amount[end - 1])) || !IsDigit(Unit(amount[end - 2])))
        return;
    const char16_t mark = Unit(amount[end - 3]);
    if (mark == '.') {
        point = true;
    } else if (mark == ',') {
        for (qsizetype i = 0; i < end - 3; ++i)
            if (Unit(amount[i]) == '.')
                return;
        comma = true;
    }
}

} // namespace

void TDecimalMarks::Add(QStringView amount)
{
    Vote(amount, m_comma, m_point);
}

void TDecimalMarks::Add(QByteArrayView amount)
{
    Vote(amount, m_comma, m_point);
}

// Votes only add up, so a point seen in any column outweighs commas seen in any other.
void TDecimalMarks::Add(const TDecimalMarks &other)
{
    m_comma = m_comma || other.m_comma;
    m_point = m_point || other.m_point;
}
