// Day-count dates: conversions, month arithmetic, parsing and pictures.
#include "foundation/DateTime.h"

#include "foundation/Errors.h"

#include <QStringList>
#include <cmath>

namespace {

const QDate &DayZero()
{
    static const QDate zero(1899, 12, 30);
    return zero;
}

const int MillisecondsPerDay = 24 * 60 * 60 * 1000;

const char *const ShortMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const LongMonthNames[] = {"January", "February", "March",     "April",
                                      "May",     "June",     "July",      "August",
                                      "September", "October", "November", "December"};
const char *const ShortDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const LongDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};

const QString ShortDateFormat = QStringLiteral("d/MM/yyyy");
const QString LongDateFormat = QStringLiteral("dddd, d MMMM yyyy");
const QString ShortTimeFormat = QStringLiteral("hh:nn");
const QString LongTimeFormat = QStringLiteral("hh:nn:ss");
const QChar DateSeparator = QLatin1Char('/');
const QChar TimeSeparator = QLatin1Char(':');

// Whole days, truncated towards zero as the day-count convention has it;
// values far outside the calendar are held off so the conversion stays defined.
qint64 DayPart(TDateTime value)
{
    // The negated test also catches NaN and infinities: NaN gives day 0, infinities and magnitudes
    // of 1e9 days or more are held at ±1e9 before the conversion to qint64.
    if (!(std::fabs(value) < 1e9))
        return std::isnan(value) ? 0 : value < 0 ? qint64(-1e9) : qint64(1e9);
    return static_cast<qint64>(std::trunc(value));
}

// Milliseconds since midnight, rounded; may be a full day after rounding.
qint64 TimeMilliseconds(TDateTime value)
{
    if (!std::isfinite(value))
        return 0;
    // fabs makes the time of a negative value count forward from its day: -1.25 gives day -1 and
    // 0.25 × 86 400 000 = 21 600 000 ms, that is 06:00.
    return std::llround(std::fabs(value - std::trunc(value)) * MillisecondsPerDay);
}

// All date fields stay 0 when the day falls outside QDate's calendar; FormatDateTime tests month
// for that before any name table is indexed.
struct Parts
{
    int year = 0, month = 0, day = 0, dayOfWeek = 0; // dayOfWeek 1 = Sunday
    int hour = 0, minute = 0, second = 0, msec = 0;
};

Parts Split(TDateTime value)
{
    Parts p;
    qint64 days = DayPart(value);
    qint64 ms = TimeMilliseconds(value);
    if (ms >= MillisecondsPerDay) { // 23:59:59.9996 rounds into the next day
        ms -= MillisecondsPerDay;
        // The step follows the sign of the value: -1.99999999 has day -1 and a fraction that
        // rounds to a full day, so it becomes day -2 at 0 ms.
        days += value < 0 ? -1 : 1;
    }
    const QDate date = DayZero().addDays(days);
    if (date.isValid()) {
        p.year = date.year();
        p.month = date.month();
        p.day = date.day();
        // QDate numbers Monday 1 to Sunday 7; 7 % 7 + 1 makes Sunday 1 and 1 % 7 + 1 makes Monday
        // 2, matching the order of the day name tables.
        p.dayOfWeek = date.dayOfWeek() % 7 + 1;
    }
    // For 45 296 789 ms: hour 12, minute 34 (2 096 789 / 60 000 % 60), second 56, msec 789.
    p.hour = int(ms / 3600000);
    p.minute = int(ms / 60000 % 60);
    p.second = int(ms / 1000 % 60);
    p.msec = int(ms % 1000);
    return p;
}

[[noreturn]] void ThrowNotDate(const QString &text, const char *what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

bool ParseNumber(const QString &text, int &number)
{
    // At most four characters, so a year fits and toInt cannot overflow.
    if (text.isEmpty() || text.size() > 4)
        return false;
    // isDigit also accepts digits of other scripts; the bound on the code keeps only '0' to '9',
    // which toInt reads.
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    number = text.toInt();
    return true;
}

// A two-digit year is placed within fifty years either side of this year.
int ExpandYear(int year, int digits)
{
    if (digits > 2)
        return year;
    // With a base of 1975 the century added is 1900: 80 becomes 1980 and stays, 30 becomes 1930,
    // which is below the base, so it moves to 2030.
    const int centuryBase = QDate::currentDate().year() - 50;
    year += centuryBase / 100 * 100;
    if (year < centuryBase)
        year += 100;
    return year;
}

bool TryParseDate(const QString &text, TDateTime &value)
{
    const QStringList parts = text.split(DateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    // Without a third part the year stays the current one, so "5/3" is 5 March of this year; the
    // day comes first, then the month.
    int day = 0, month = 0, year = QDate::currentDate().year();
    if (!ParseNumber(parts[0].trimmed(), day) || !ParseNumber(parts[1].trimmed(), month))
        return false;
    if (parts.size() == 3) {
        const QString yearText = parts[2].trimmed();
        if (!ParseNumber(yearText, year))
            return false;
        // The digit count, not the value, decides the expansion: "25" is expanded, "0025" stays
        // year 25.
        year = ExpandYear(year, yearText.size());
    }
    // QDate is invalid for 31/4, or 29/2 outside a leap year, so such texts fail here instead of
    // rolling over into the next month.
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    value = ToDateTime(date);
    return true;
}

bool TryParseTime(const QString &text, TDateTime &value)
{
    const QStringList parts = text.split(TimeSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int hour = 0, minute = 0, second = 0, msec = 0;
    // Unlike the date parts these are not trimmed, so a blank inside the time makes it fail.
    if (!ParseNumber(parts[0], hour) || !ParseNumber(parts[1], minute))
        return false;
    if (parts.size() == 3) {
        // Seconds may carry milliseconds after a dot, read as a plain number: "5:07:09.25" gives
        // second 9 and msec 25.
        const QStringList secondParts = parts[2].split(QLatin1Char('.'));
        if (secondParts.size() > 2 || !ParseNumber(secondParts[0], second))
            return false;
        if (secondParts.size() == 2 && !ParseNumber(secondParts[1], msec))
            return false;
    }
    // The ranges are checked here so that a bad time returns false instead of EncodeTime throwing.
    if (hour > 23 || minute > 59 || second > 59 || msec > 999)
        return false;
    value = EncodeTime(hour, minute, second, msec);
    return true;
}

QString TwoDigits(int number)
{
    return QString::number(number).rightJustified(2, QLatin1Char('0'));
}

// Formats one picture over the parts of one date-time.
class DateFormatter
{
public:
    explicit DateFormatter(const Parts &parts) : m_parts(parts) {}

    QString Format(const QString &picture)
    {
        // Decided once for the whole picture, so a marker anywhere makes every hour in it 12-hour,
        // even an hour written before the marker.
        m_hasAmPm = picture.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
            || picture.contains(QLatin1String("a/p"), Qt::CaseInsensitive)
            || picture.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
        QString out;
        int i = 0;
        QChar lastToken;
        while (i < picture.size()) {
            const QChar c = picture[i];
            const QChar upper = c.toUpper();
            // A quote runs to the next quote of the same kind, or to the end of the picture when
            // there is none; the quote marks themselves are dropped.
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                const int end = picture.indexOf(c, i + 1);
                const int stop = end < 0 ? picture.size() : end;
                out += picture.mid(i + 1, stop - i - 1);
                i = stop + 1;
                continue;
            }
            // An 'A' that starts none of the three markers falls through and is copied as a
            // literal letter.
            if (upper == QLatin1Char('A') && AppendAmPm(picture, i, out))
                continue;
            int count = 1;
            // Only these letters form runs; any other character is handled alone, with a count of
            // 1.
            if (QStringLiteral("DMYHNSZT").contains(upper))
                while (i + count < picture.size() && picture[i + count].toUpper() == upper)
                    ++count;
            i += count;
            AppendToken(upper, c, count, lastToken, out);
            // Any letter, literal ones included, becomes the last token, while ':' and blanks do
            // not reset it: "hh:mm" gives minutes, "h x mm" gives the month.
            if (upper.isLetter())
                lastToken = upper;
        }
        return out;
    }

private:
    bool AppendAmPm(const QString &picture, int &i, QString &out) const
    {
        // Twelve o'clock and later count as pm.
        const bool pm = m_parts.hour >= 12;
        const QString rest = picture.mid(i);
        if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
            const QString word = pm ? QStringLiteral("pm") : QStringLiteral("am");
            // The case of the marker's first letter decides: "AM/PM" gives "PM", "am/pm" gives
            // "pm".
            out += rest[0].isUpper() ? word.toUpper() : word;
            i += 5;
        } else if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
            const QString letter = pm ? QStringLiteral("p") : QStringLiteral("a");
            out += rest[0].isUpper() ? letter.toUpper() : letter;
            i += 3;
        } else if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive)) {
            // This form is always upper case, whatever case the picture uses.
            out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
            i += 4;
        } else {
            return false;
        }
        return true;
    }

    int DisplayHour() const
    {
        if (!m_hasAmPm)
            return m_parts.hour;
        // 13 gives 1, and both 0 and 12 give 12.
        const int hour = m_parts.hour % 12;
        return hour == 0 ? 12 : hour;
    }

    void AppendNumber(int number, int count, QString &out) const
    {
        out += count >= 2 ? TwoDigits(number) : QString::number(number);
    }

    void AppendToken(QChar upper, QChar original, int count, QChar lastToken, QString &out)
    {
        switch (upper.unicode()) {
        // One or two d's give the day number, three and four the day name, five the short date
        // picture and six or more the long date picture.
        case 'D':
            if (count <= 2)
                AppendNumber(m_parts.day, count, out);
            else if (count == 3)
                out += QLatin1String(ShortDayNames[m_parts.dayOfWeek - 1]);
            else if (count == 4)
                out += QLatin1String(LongDayNames[m_parts.dayOfWeek - 1]);
            else
                out += Nested(count == 5 ? ShortDateFormat : LongDateFormat);
            break;
        case 'M':
            // Minutes only for one or two m's after an hour token; three or more m's after an hour
            // still give the month name.
            if (lastToken == QLatin1Char('H') && count <= 2)
                AppendNumber(m_parts.minute, count, out);
            else if (count <= 2)
                AppendNumber(m_parts.month, count, out);
            else if (count == 3)
                out += QLatin1String(ShortMonthNames[m_parts.month - 1]);
            else
                out += QLatin1String(LongMonthNames[m_parts.month - 1]);
            break;
        case 'Y':
            // Up to two y's give the last two digits (1987 gives "87"); three or more pad to four
            // (987 gives "0987").
            out += count <= 2 ? TwoDigits(m_parts.year % 100)
                              : QString::number(m_parts.year).rightJustified(4, QLatin1Char('0'));
            break;
        case 'H': AppendNumber(DisplayHour(), count, out); break;
        case 'N': AppendNumber(m_parts.minute, count, out); break;
        case 'S': AppendNumber(m_parts.second, count, out); break;
        case 'Z':
            // zzz and longer pad to three digits (7 gives "007"); z and zz print the number plain.
            out += count >= 3 ? QString::number(m_parts.msec).rightJustified(3, QLatin1Char('0'))
                              : QString::number(m_parts.msec);
            break;
        // t gives the short time, tt or longer the long time.
        case 'T': out += Nested(count == 1 ? ShortTimeFormat : LongTimeFormat); break;
        case 'C':
            out += Nested(ShortDateFormat);
            // Milliseconds alone do not count as a time, so 00:00:00.500 prints the date only.
            if (m_parts.hour || m_parts.minute || m_parts.second)
                out += QLatin1Char(' ') + Nested(LongTimeFormat);
            break;
        case '/': out += DateSeparator; break;
        case ':': out += TimeSeparator; break;
        // Any other character, including an unused letter or a lone 'A', is copied as it stands,
        // count times.
        default: out += QString(count, original); break;
        }
    }

    QString Nested(const QString &picture) const
    {
        // A fresh formatter takes its 12-hour choice from the nested picture alone, and the
        // built-in pictures carry no am/pm marker, so t, tt and c always show 24-hour hours.
        return DateFormatter(m_parts).Format(picture);
    }

    Parts m_parts;
    bool m_hasAmPm = false;
};

} // namespace

TDateTime EncodeDate(int y, int m, int d)
{
    const QDate date(y, m, d);
    // QDate also accepts years outside 1 .. 9999; the extra bounds reject those too.
    if (!date.isValid() || y < 1 || y > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode: %1-%2-%3").arg(y).arg(m).arg(d));
    return ToDateTime(date);
}

TDateTime EncodeTime(int h, int n, int s, int ms)
{
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode: %1:%2:%3.%4")
                                .arg(h).arg(n).arg(s).arg(ms));
    // 12:00:00.000 is 43 200 000 ms of 86 400 000, giving 0.5; the largest sum, 86 399 999, fits
    // in an int.
    return double(((h * 60 + n) * 60 + s) * 1000 + ms) / MillisecondsPerDay;
}

void DecodeDate(TDateTime value, int &y, int &m, int &d)
{
    const Parts p = Split(value);
    y = p.year;
    m = p.month;
    d = p.day;
}

void DecodeTime(TDateTime value, int &h, int &n, int &s, int &ms)
{
    const Parts p = Split(value);
    h = p.hour;
    n = p.minute;
    s = p.second;
    ms = p.msec;
}

int YearOf(TDateTime value)
{
    return Split(value).year;
}

TDateTime ToDateTime(const QDate &date)
{
    // An invalid date gives 0, the "no date" value; days before day zero come out negative.
    return date.isValid() ? double(DayZero().daysTo(date)) : 0.0;
}

TDateTime ToDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    // The time of day is taken as the QDateTime holds it; no time zone conversion takes place.
    return ToDateTime(dateTime.date())
        + double(dateTime.time().msecsSinceStartOfDay()) / MillisecondsPerDay;
}

QDate ToQDate(TDateTime value)
{
    const Parts p = Split(value);
    // Outside the calendar Split leaves every part 0, so the result is an invalid QDate.
    return QDate(p.year, p.month, p.day);
}

QDateTime ToQDateTime(TDateTime value)
{
    const Parts p = Split(value);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.msec));
}

TDateTime Today()
{
    return ToDateTime(QDate::currentDate());
}

TDateTime Now()
{
    return ToDateTime(QDateTime::currentDateTime());
}

TDateTime IncMonth(TDateTime value, int months)
{
    // The fraction is taken off before the move and added back after it: 31 January plus 0.75,
    // moved by one month, gives the last day of February plus 0.75.
    const double time = value - std::trunc(value);
    // QDate::addMonths clamps the day to the target month's last day.
    const QDate moved = ToQDate(value).addMonths(months);
    return ToDateTime(moved) + time;
}

TDateTime StrToDate(const QString &text)
{
    TDateTime value = 0;
    // The message quotes the text untrimmed, as it was passed in.
    if (!TryParseDate(text.trimmed(), value))
        ThrowNotDate(text, "date");
    return value;
}

TDateTime StrToDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Only the first blank splits; everything after it, trimmed, is taken as the time.
    const int blank = trimmed.indexOf(QLatin1Char(' '));
    const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
    const QString timePart = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
    TDateTime date = 0, time = 0;
    bool ok;
    // A single part containing ':' is a bare time: "9:30" gives 0.3958333, that is day 0 plus the
    // time.
    if (datePart.contains(TimeSeparator) && timePart.isEmpty())
        ok = TryParseTime(datePart, time);
    else
        ok = TryParseDate(datePart, date) && (timePart.isEmpty() || TryParseTime(timePart, time));
    if (!ok)
        ThrowNotDate(text, "date and time");
    return date + time;
}

QString DateToStr(TDateTime value)
{
    return FormatDateTime(ShortDateFormat, value);
}

QString DateTimeToStr(TDateTime value)
{
    // The "c" picture prints the short date, and the long time only when hours, minutes or seconds
    // are not zero.
    return FormatDateTime(QStringLiteral("c"), value);
}

QString FormatDateTime(const QString &picture, TDateTime value)
{
    const Parts parts = Split(value);
    if (parts.month == 0)
        return QString(); // outside the calendar: nothing sensible to print
    return DateFormatter(parts).Format(picture);
}
