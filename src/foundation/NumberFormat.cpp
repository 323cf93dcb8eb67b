// Number pictures and the general decimal form; see NumberFormat.h.
//
// Rounding: a double is first taken to its 15-significant-digit decimal form
// (printf "%.14e"), which is the value the user typed or sees, and that decimal
// text is rounded half away from zero. So 2.345 with "0.00" gives "2.35" and
// 1.005 gives "1.01", although both doubles lie just below those halves.
#include "foundation/NumberFormat.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

// Digits kept from every double (14 after the point in the scientific text); also the
// integer-digit count past which FloatToStrGeneral switches to exponent notation.
const int SignificantDigits = 15;

// A non-negative decimal number: 0.d1d2d3... x 10^pointPosition, digits
// without trailing zeros; no digits means zero.
struct Decimal
{
    QString digits;
    int pointPosition = 0;
};

// Works from the scientific text: 2.345 prints as "2.34500000000000e+00", giving digits "2345";
// that exponent is for the d.ddd form, so adding one gives pointPosition 1 (0.2345 x 10^1).
// Callers pass fabs, and zero returns the empty Decimal directly.
Decimal ToDecimal(double magnitude)
{
    Decimal d;
    if (magnitude == 0)
        return d;
    const QString text = QString::number(magnitude, 'e', SignificantDigits - 1);
    const int e = text.indexOf(QLatin1Char('e'));
    d.digits = text.left(e).remove(QLatin1Char('.'));
    d.pointPosition = text.mid(e + 1).toInt() + 1;
    while (d.digits.endsWith(QLatin1Char('0')))
        d.digits.chop(1);
    return d;
}

// Rounds half away from zero to `decimals` places after the point.
Decimal RoundDigits(Decimal d, int decimals)
{
    // keep counts the digits that survive: those before the point plus the wanted decimals. 2.345
    // to 2 places has keep 3, and the digit '5' there rounds "234" up to "235". A negative keep
    // means the value is below half a unit of the last place, so it becomes zero.
    const int keep = d.pointPosition + decimals;
    if (keep >= d.digits.size())
        return d;
    if (keep < 0)
        return Decimal();
    const bool up = d.digits[keep] >= QLatin1Char('5');
    d.digits.truncate(keep);
    // Trailing nines are dropped, not zeroed; if all were nines the result is 1 one place higher:
    // 9.96 to 1 place gives digits "1" at pointPosition 2, i.e. 10. keep 0 arrives here with no
    // digits, so 0.06 to 1 place gives 0.1.
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == QLatin1Char('9'))
            d.digits.chop(1), --i;
        if (i < 0) {
            d.digits = QStringLiteral("1");
            ++d.pointPosition;
        } else {
            d.digits[i] = QChar(d.digits[i].unicode() + 1);
        }
    }
    while (d.digits.endsWith(QLatin1Char('0')))
        d.digits.chop(1);
    return d;
}

// Zero-padded when pointPosition exceeds the digits held: "12" at 4 gives "1200"; empty for values
// below 1.
QString IntegerDigits(const Decimal &d)
{
    if (d.pointPosition <= 0)
        return QString();
    return d.digits.left(d.pointPosition).leftJustified(d.pointPosition, QLatin1Char('0'));
}

// A negative pointPosition adds leading zeros: "5" at -2 gives "005", i.e. 0.005.
QString FractionDigits(const Decimal &d)
{
    if (d.pointPosition >= 0)
        return d.digits.mid(d.pointPosition);
    return QString(-d.pointPosition, QLatin1Char('0')) + d.digits;
}

// One section of a picture, split into what is printed around the digits.
struct Section
{
    struct Item
    {
        enum Kind { Digit, Point, Literal } kind;
        QString text; // the literal; "0" or "#" for a digit
    };
    QVector<Item> items;
    bool grouping = false;
    int integerPlaces = 0;
    int minIntegerDigits = 0; // from the leftmost "0" of the integer part
    int fractionPlaces = 0;
    int minFractionDigits = 0; // up to the rightmost "0" of the fraction
};

// A quoted run is one literal up to its matching quote or the end; setting i on the closing quote
// lets the loop step past it. Commas add no item, and a second "." adds none either, though the
// digits after it still count as fraction places.
Section ParseSection(const QString &text)
{
    Section s;
    bool afterPoint = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = text.indexOf(c, i + 1);
            const int stop = end < 0 ? text.size() : end;
            s.items.push_back({Section::Item::Literal, text.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            s.items.push_back({Section::Item::Digit, QString(c)});
            if (afterPoint) {
                ++s.fractionPlaces;
                if (c == QLatin1Char('0'))
                    s.minFractionDigits = s.fractionPlaces;
            } else {
                ++s.integerPlaces;
                if (c == QLatin1Char('0') && s.minIntegerDigits == 0)
                    s.minIntegerDigits = 1; // counted on from here below
                else if (s.minIntegerDigits > 0)
                    ++s.minIntegerDigits;
            }
        } else if (c == QLatin1Char('.')) {
            if (!afterPoint)
                s.items.push_back({Section::Item::Point, QString()});
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            s.grouping = true;
        } else {
            s.items.push_back({Section::Item::Literal, QString(c)});
        }
    }
    return s;
}

// Quotes are tracked so that a ";" inside a literal does not split; after two splits every further
// ";" stays in the third section's text.
QStringList SplitSections(const QString &picture)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : picture) {
        if (quote.isNull() && (c == QLatin1Char('"') || c == QLatin1Char('\'')))
            quote = c;
        else if (c == quote)
            quote = QChar();
        if (quote.isNull() && c == QLatin1Char(';') && sections.size() < 2) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

// Places the digits into the section's digit places: integer digits fill the
// integer places from the right, surplus digits go with the first place.
QString ApplySection(const Section &s, const Decimal &rounded)
{
    // Left-padding gives "0" for 0.5 under "#,##0.00"; RoundDigits has already capped the fraction
    // at fractionPlaces digits.
    const QString integer =
        IntegerDigits(rounded).rightJustified(s.minIntegerDigits, QLatin1Char('0'));
    QString fraction = FractionDigits(rounded).leftJustified(s.minFractionDigits, QLatin1Char('0'));
    QString out;
    int integerPlace = 0, fractionPlace = 0;
    bool afterPoint = false;
    // A comma follows each digit that has a positive multiple of three digits to its right:
    // "1234567" gives "1,234,567".
    auto appendIntegerDigit = [&](int index) {
        out += integer[index];
        const int fromRight = integer.size() - 1 - index;
        if (s.grouping && fromRight > 0 && fromRight % 3 == 0)
            out += QLatin1Char(',');
    };
    for (const Section::Item &item : s.items) {
        if (item.kind == Section::Item::Literal) {
            out += item.text;
        } else if (item.kind == Section::Item::Point) {
            afterPoint = true;
            if (!fraction.isEmpty())
                out += QLatin1Char('.');
        } else if (afterPoint) {
            if (fractionPlace < fraction.size())
                out += fraction[fractionPlace];
            ++fractionPlace;
        } else {
            // The first integer place takes every digit beyond what the places can hold; each
            // later place takes the one digit at its distance from the right, or none. With
            // "#,##0" and "1234567", place 0 takes indices 0 to 3 and places 1 to 3 take 4, 5 and
            // 6; with "5" only the last place prints.
            const int placesLeft = s.integerPlaces - integerPlace; // including this one
            const int first = integerPlace == 0 ? 0 : integer.size() - placesLeft;
            const int last = integer.size() - placesLeft;
            for (int index = qMax(first, 0); index <= last; ++index)
                appendIntegerDigit(index);
            ++integerPlace;
        }
    }
    return out;
}

} // namespace

QString FormatFloat(const QString &picture, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    const QStringList sections = SplitSections(picture);
    auto sectionText = [&](int index) {
        return index < sections.size() && !sections[index].isEmpty() ? sections[index] : sections[0];
    };
    // A non-empty negative section replaces the sign, as MoneyPicture's parentheses do; otherwise
    // "-" is put in front at the end.
    const bool ownNegative = sections.size() > 1 && !sections[1].isEmpty();

    int index = value < 0 ? 1 : value > 0 ? 0 : 2;
    Section section = ParseSection(sectionText(index));
    // Rounded by the chosen section's decimals: with MoneyPicture, -0.004 rounds to no digits and
    // is printed by the zero section, which falls back to the first, giving "0.00".
    Decimal rounded = RoundDigits(ToDecimal(std::fabs(value)), section.fractionPlaces);
    if (rounded.digits.isEmpty() && index != 2) {
        // A value that shows as zero is presented as zero, without a sign.
        index = 2;
        section = ParseSection(sectionText(index));
    }
    const QString text = ApplySection(section, rounded);
    return index == 1 && !ownNegative ? QLatin1Char('-') + text : text;
}

double RoundDecimal(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    const Decimal d = RoundDigits(ToDecimal(std::fabs(value)), decimals);
    if (d.digits.isEmpty())
        return 0.0;
    // Rebuilt by parsing the rounded decimal text, so the result is the double nearest to it:
    // 2.345 to 2 places parses "0.235e1", giving 2.35.
    const double magnitude =
        QStringLiteral("0.%1e%2").arg(d.digits).arg(d.pointPosition).toDouble();
    return value < 0 ? -magnitude : magnitude;
}

QString FloatToStrGeneral(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const Decimal d = ToDecimal(std::fabs(value));
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const int exponent = d.pointPosition - 1;
    // Exponent form below 0.0001 and from 16 integer digits: 0.00001 has digits "1" at
    // pointPosition -4, exponent -5, giving "1E-5".
    if (exponent < -4 || exponent >= SignificantDigits) {
        QString mantissa = d.digits.left(1);
        if (d.digits.size() > 1)
            mantissa += QLatin1Char('.') + d.digits.mid(1);
        return sign + mantissa + QLatin1Char('E') + QString::number(exponent);
    }
    QString text = IntegerDigits(d);
    if (text.isEmpty())
        text = QStringLiteral("0");
    const QString fraction = FractionDigits(d);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return sign + text;
}

bool TryStrToFloat(const QString &text, double &value)
{
    QLocale c = QLocale::c();
    // The C locale fixes "." as the separator, and rejecting group separators refuses "1,000". On
    // any failure value is left unchanged.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double parsed = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool TryStrToInt(const QString &text, int &value)
{
    const QString trimmed = text.trimmed();
    int start = trimmed.startsWith(QLatin1Char('-')) || trimmed.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (start >= trimmed.size())
        return false;
    // Only ASCII digits may follow the optional sign, so "1e3", "0x1F" or "1 2" fail; toInt still
    // fails for numbers outside the int range.
    for (int i = start; i < trimmed.size(); ++i)
        if (trimmed[i] < QLatin1Char('0') || trimmed[i] > QLatin1Char('9'))
            return false;
    bool ok = false;
    const int parsed = trimmed.toInt(&ok, 10);
    if (ok)
        value = parsed;
    return ok;
}
