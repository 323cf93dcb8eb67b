// Dates and times as day counts: whole days since 30 December 1899, the time
// of day as the fraction, 0 meaning "no date". The database stores them as
// doubles and SQL texts compare them as numbers, so this is the program's one
// date type; QDate/QDateTime appear only at the edges (edit boxes, clocks).
// Text forms use the short date "d/MM/yyyy" and the long time "hh:nn:ss",
// with English month and day names whatever the locale.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

using TDateTime = double;

// Throws EConvertError for a day that does not exist.
TDateTime EncodeDate(int y, int m, int d);
// Throws EConvertError for a time outside 00:00:00.000 .. 23:59:59.999.
TDateTime EncodeTime(int h, int n, int s, int ms);
void DecodeDate(TDateTime value, int &y, int &m, int &d);
void DecodeTime(TDateTime value, int &h, int &n, int &s, int &ms);
int YearOf(TDateTime value);

TDateTime ToDateTime(const QDate &date);
TDateTime ToDateTime(const QDateTime &dateTime);
QDate ToQDate(TDateTime value);
QDateTime ToQDateTime(TDateTime value);

TDateTime Today();
TDateTime Now();
// Adds calendar months; a day the target month lacks becomes its last day.
// The time of day is kept.
TDateTime IncMonth(TDateTime value, int months);

// Parse the short date (day/month/year; one- or two-digit parts, a two-digit
// year within 50 years of today, a missing year meaning this year) and the
// short date followed by a time "h:nn[:ss[.zzz]]". Throw EConvertError.
TDateTime StrToDate(const QString &text);
TDateTime StrToDateTime(const QString &text);

QString DateToStr(TDateTime value);
// The date, then a blank and the long time only when the time is not midnight.
QString DateTimeToStr(TDateTime value);
// Pictures in the program's conventions, letters case-insensitive:
// d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right after an hour),
// yy yyyy, h hh, n nn, s ss, z zzz, am/pm a/p ampm, t tt, c, "/" date
// separator, ":" time separator, text in single or double quotes literal.
QString FormatDateTime(const QString &picture, TDateTime value);
