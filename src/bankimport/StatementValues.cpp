// Text decoding, dates and amounts of statement files, see the header.
#include "bankimport/StatementValues.h"

#include <QFile>
#include <QStringConverter>
#include <QStringList>

#include <cmath>

namespace {

const char *const MonthNames[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                  "jul", "aug", "sep", "oct", "nov", "dec"};

int MonthOfName(const QString &part)
{
    const QString prefix = part.left(3).toLower();
    for (int m = 0; m < 12; ++m)
        if (prefix == QLatin1String(MonthNames[m]))
            return m + 1;
    return 0;
}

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

[[noreturn]] void BadDate(const QString &text)
{
    throw EConvertError(QStringLiteral("\"%1\" is not a date").arg(text));
}

bool IsDateSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('\'') ||
           c == QLatin1Char(',') || c.isSpace();
}

// The runs of the text between separators (one statement line's date is
// split per line, so this stays a plain scan).
QStringList DateParts(const QString &text)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsDateSeparator(text[i]))
            continue;
        if (i > start)
            parts.append(text.mid(start, i - start));
        start = i + 1;
    }
    return parts;
}

// Digits with an optional sign in front and at most one decimal point, with
// at least one digit.
bool IsPlainNumber(const QString &number)
{
    qsizetype i = number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+')) ? 1 : 0;
    bool digit = false, point = false;
    for (; i < number.size(); ++i) {
        const QChar c = number[i];
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else
            return false;
    }
    return digit;
}

} // namespace

TDateTime StatementDay(int year, int month, int day, const QString &text)
{
    if (!QDate::isValid(year, month, day) || year < FirstStatementYear || year > LastStatementYear)
        BadDate(text);
    return EncodeDate(year, month, day);
}

QString DecodeStatementText(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        throw EStatementError(QStringLiteral("The file is empty."));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16, QStringDecoder::Flag::ConvertInitialBom);
        QString text = utf16.decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    // Text files hold no NUL; a statement with one is a binary file.
    if (bytes.contains('\0'))
        throw EStatementError(QStringLiteral("The file holds binary data, not a bank statement."));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QByteArray ReadStatementFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EStatementError(QStringLiteral("Could not read \"%1\": %2").arg(path, file.errorString()));
    if (file.size() > MaxStatementFileSize)
        throw EStatementError(QStringLiteral("\"%1\" is too large for a bank statement (%2 MB at most).")
                                  .arg(path)
                                  .arg(MaxStatementFileSize / (1024 * 1024)));
    return file.readAll();
}

TDateTime ParseStatementDate(const QString &text, TDateOrder order)
{
    const QString trimmed = text.trimmed();
    QStringList parts = DateParts(trimmed);
    if (parts.size() == 1 && parts[0].size() == 8 && order == TDateOrder::YearMonthDay)
        parts = {parts[0].left(4), parts[0].mid(4, 2), parts[0].mid(6, 2)};
    // A time of day after the date is no part of it.
    if (parts.size() > 3 && parts[3].contains(QLatin1Char(':')))
        parts = parts.mid(0, 3);
    if (parts.size() != 3)
        BadDate(trimmed);

    int values[3];
    int digits[3];
    int namedMonth = -1;
    for (int i = 0; i < 3; ++i) {
        bool isNumber = false;
        values[i] = parts[i].toInt(&isNumber);
        digits[i] = int(parts[i].size());
        if (!isNumber) {
            values[i] = MonthOfName(parts[i]);
            if (values[i] == 0 || namedMonth >= 0)
                BadDate(trimmed);
            namedMonth = i;
        }
    }
    int y, m, d;
    if (namedMonth >= 0) {
        // The name fixes the month; the year is the part with four digits or
        // else the last one, and the day is what is left.
        m = values[namedMonth];
        int yearAt = 2;
        for (int i = 0; i < 3; ++i)
            if (i != namedMonth && digits[i] == 4)
                yearAt = i;
        if (yearAt == namedMonth)
            BadDate(trimmed);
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
        default:
            y = FullYear(values[0], digits[0]), m = values[1], d = values[2];
            break;
        }
    }
    return StatementDay(y, m, d, trimmed);
}

double ParseStatementAmount(const QString &text, bool decimalComma)
{
    QString s = text.trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        negative = true;
        s = s.mid(1, s.size() - 2);
    }
    if (s.endsWith(QLatin1Char('-'))) {
        negative = !negative;
        s.chop(1);
    }
    QString number;
    number.reserve(s.size());
    const QChar decimalPoint = decimalComma ? QLatin1Char(',') : QLatin1Char('.');
    const QChar grouping = decimalComma ? QLatin1Char('.') : QLatin1Char(',');
    for (const QChar c : s) {
        if (c == decimalPoint)
            number += QLatin1Char('.');
        else if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('+'))
            number += c;
        else if (c != grouping && !c.isSpace() && c != QLatin1Char('\'') && c.category() != QChar::Symbol_Currency)
            throw EConvertError(QStringLiteral("\"%1\" is not an amount").arg(text.trimmed()));
    }
    if (!IsPlainNumber(number))
        throw EConvertError(text.trimmed().isEmpty() ? QStringLiteral("The amount is missing")
                                                     : QStringLiteral("\"%1\" is not an amount").arg(text.trimmed()));
    bool converted = false;
    const double value = number.toDouble(&converted);
    if (!converted || !std::isfinite(value))
        throw EConvertError(QStringLiteral("\"%1\" is not an amount").arg(text.trimmed()));
    return negative ? -value : value;
}
