// SQL literals; see SqlText.h.
#include "persistence/SqlText.h"

#include "foundation/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The text between two quote marks, each quote mark inside doubled.
QString Quoted(const QString &text, QChar mark)
{
    QString quoted = text;
    quoted.replace(mark, QString(2, mark));
    return mark + quoted + mark;
}

} // namespace

QString QuotedStr(const QString &text)
{
    return Quoted(text, QLatin1Char('\''));
}

QString QuotedIdentifier(const QString &name)
{
    return Quoted(name, QLatin1Char('"'));
}

QString SqlFloat(double value)
{
    return FloatToStrGeneral(value);
}

double SqlFloatValue(double value)
{
    if (!std::isfinite(value))
        return value;
    // The shortest text that reads back as the value: with at most 15
    // significant digits, rounding to 15 changes nothing.
    char text[64];
    const auto shortest = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const char *begin = text;
    const char *exponent = std::find(begin, static_cast<const char *>(shortest.ptr), 'e');
    const long digits = std::count_if(begin, exponent, [](char c) { return c >= '0' && c <= '9'; });
    if (digits <= 15)
        return value;
    const auto rounded = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 14);
    double result = value;
    std::from_chars(text, rounded.ptr, result);
    return result;
}
