// Day-count dates: the calendar, month arithmetic, parsing and pictures.
#include "foundation/DateTime.h"
#include "foundation/Errors.h"

#include <QtTest>

class TestDateTime : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a date with its day count: 30 December 1899 is day 0, so 1 January 1900 is
    // day 2, and 29 February 2000 is 36585 because 2000 is a leap year.
    void encodeAndDecode_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<double>("serial");
        QTest::newRow("day zero") << 1899 << 12 << 30 << 0.0;
        QTest::newRow("first of 1900") << 1900 << 1 << 1 << 2.0;
        QTest::newRow("1 July 2004") << 2004 << 7 << 1 << 38169.0;
        QTest::newRow("leap day") << 2000 << 2 << 29 << 36585.0;
    }
    void encodeAndDecode()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(double, serial);
        QCOMPARE(EncodeDate(year, month, day), serial);
        int y, m, d;
        // Adding 23:59:59.999 shows that DecodeDate uses only the whole-day part and does not
        // round a late time of day up into the next date.
        DecodeDate(serial + EncodeTime(23, 59, 59, 999), y, m, d);
        QCOMPARE(QList<int>({y, m, d}), QList<int>({year, month, day}));
        // ToQDate has to name the same calendar date that Qt gives for the same count.
        QCOMPARE(ToQDate(serial), QDate(year, month, day));
    }

    void invalidEncodingThrows()
    {
        // 2003 is no leap year, so 29 February is refused with EConvertError rather than rolled
        // into March; hour 24 is likewise out of range for EncodeTime.
        QVERIFY_THROWS_EXCEPTION(EConvertError, EncodeDate(2003, 2, 29));
        QVERIFY_THROWS_EXCEPTION(EConvertError, EncodeTime(24, 0, 0, 0));
    }

    void timeOfDayRoundTrips()
    {
        const QDateTime moment(QDate(2004, 7, 1), QTime(13, 5, 9, 250));
        // The 250 milliseconds survive the trip into a fractional day count and back, so the
        // conversion keeps at least millisecond precision.
        QCOMPARE(ToQDateTime(ToDateTime(moment)), moment);
        // A fraction a hair under midnight belongs to the next day, not to 24:00.
        QCOMPARE(ToQDateTime(38169.99999999999), QDateTime(QDate(2004, 7, 2), QTime(0, 0)));
    }

    // When the target month is shorter, the day is clamped to that month's last day, in either
    // direction and across year ends. A clamped day is not restored later: 29 February 2004 plus
    // 12 months is 28 February 2005.
    void incMonth_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("31 Jan + 1 leap") << QDate(2004, 1, 31) << 1 << QDate(2004, 2, 29);
        QTest::newRow("31 Jan + 1") << QDate(2003, 1, 31) << 1 << QDate(2003, 2, 28);
        QTest::newRow("31 Mar - 1") << QDate(2003, 3, 31) << -1 << QDate(2003, 2, 28);
        QTest::newRow("31 Aug + 1") << QDate(2004, 8, 31) << 1 << QDate(2004, 9, 30);
        QTest::newRow("30 Nov + 2 over year") << QDate(2004, 11, 30) << 2 << QDate(2005, 1, 30);
        QTest::newRow("29 Feb + 12") << QDate(2004, 2, 29) << 12 << QDate(2005, 2, 28);
        QTest::newRow("15 Jan - 13") << QDate(2004, 1, 15) << -13 << QDate(2002, 12, 15);
        QTest::newRow("zero months") << QDate(2004, 5, 31) << 0 << QDate(2004, 5, 31);
    }
    void incMonth()
    {
        QFETCH(QDate, from);
        QFETCH(int, months);
        QFETCH(QDate, expected);
        // The 06:00 added to both sides shows that IncMonth moves only the date and leaves the
        // time of day unchanged.
        const double time = EncodeTime(6, 0, 0, 0);
        QCOMPARE(IncMonth(ToDateTime(from) + time, months), ToDateTime(expected) + time);
    }

    // Only day/month/year with '/' separators is read, with blanks allowed around it; a two-digit
    // year such as 04 reads as 2004, and a missing year takes the current one.
    void strToDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("short date") << "1/07/2004" << QDate(2004, 7, 1);
        QTest::newRow("two-digit parts") << "01/07/2004" << QDate(2004, 7, 1);
        QTest::newRow("blanks around") << " 31/12/1999 " << QDate(1999, 12, 31);
        QTest::newRow("two-digit year") << "1/7/04" << QDate(2004, 7, 1);
        QTest::newRow("no year") << "5/3" << QDate(QDate::currentDate().year(), 3, 5);
        // Each invalid row must throw: impossible dates, other separators, words, trailing
        // characters and non-ASCII digits are refused outright, never partly read.
        QTest::newRow("not a day") << "31/02/2004" << QDate();
        QTest::newRow("month 13") << "1/13/2004" << QDate();
        QTest::newRow("words") << "July 1 2004" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("dashes") << "1-07-2004" << QDate();
        QTest::newRow("trailing junk") << "1/07/2004x" << QDate();
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661/07/2004") << QDate();
    }
    void strToDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // A row whose expected date is invalid marks text that must throw; valid rows expect a
        // whole-day count with no time part.
        if (expected.isValid())
            QCOMPARE(StrToDate(text), ToDateTime(expected));
        else
            QVERIFY_THROWS_EXCEPTION(EConvertError, StrToDate(text));
    }

    void strToDateTimeReadsWhatDateTimeToStrWrites()
    {
        const double noon = EncodeDate(2004, 7, 1) + EncodeTime(12, 30, 15, 0);
        // The day is printed without a leading zero and the month with one, then the time as
        // hh:nn:ss, and that text reads back to the same value.
        QCOMPARE(DateTimeToStr(noon), QStringLiteral("1/07/2004 12:30:15"));
        QCOMPARE(StrToDateTime(DateTimeToStr(noon)), noon);
        QCOMPARE(DateTimeToStr(EncodeDate(2004, 7, 1)), QStringLiteral("1/07/2004"));
        QCOMPARE(StrToDateTime(QStringLiteral("1/07/2004")), EncodeDate(2004, 7, 1));
        // An out-of-range hour fails the whole text rather than yielding just the date.
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToDateTime(QStringLiteral("1/07/2004 25:00")));
    }

    // mm and MM give the month number, except right after an hour field, where mm means minutes
    // (h:mm gives 8:05). nn gives minutes, mmm and MMMM give month names, am/pm gives lowercase
    // text, and quoted text is copied as is.
    void formatDateTime_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short date") << "d/MM/yyyy" << "1/07/2004";
        QTest::newRow("dd/mm/yy") << "dd/mm/yy" << "01/07/04";
        QTest::newRow("dd/mm/yyyy") << "dd/mm/yyyy" << "01/07/2004";
        QTest::newRow("mmm-yy") << "mmm-yy" << "Jul-04";
        QTest::newRow("mmm/yy") << "mmm/yy" << "Jul/04";
        QTest::newRow("dd/mmm/yy") << "dd/mmm/yy" << "01/Jul/04";
        QTest::newRow("dd-mm-yyyy") << "dd-mm-yyyy" << "01-07-2004";
        QTest::newRow("dd_mm_yyyy") << "dd_mm_yyyy" << "01_07_2004";
        QTest::newRow("dd-mm-yy hh-nn") << "dd-mm-yy hh-nn" << "01-07-04 08-05";
        QTest::newRow("dd/mm/yy hh:nn") << "dd/mm/yy hh:nn" << "01/07/04 08:05";
        QTest::newRow("long date") << "dddd, d MMMM yyyy" << "Thursday, 1 July 2004";
        QTest::newRow("minutes after hour") << "h:mm" << "8:05";
        QTest::newRow("seconds") << "hh:nn:ss" << "08:05:09";
        QTest::newRow("am/pm") << "h:nn am/pm" << "8:05 am";
        QTest::newRow("quoted text") << "'Day' d" << "Day 1";
        QTest::newRow("short day name") << "ddd" << "Thu";
    }
    void formatDateTime()
    {
        QFETCH(QString, picture);
        QFETCH(QString, expected);
        // 8:05:09 on Thursday 1 July 2004 has a one-digit day and hour, so each picture shows
        // whether it pads with zeros.
        const double value = EncodeDate(2004, 7, 1) + EncodeTime(8, 5, 9, 0);
        QCOMPARE(FormatDateTime(picture, value), expected);
    }

    void negativeOrHugeDayCountsDoNotCrash()
    {
        // These calls only check that formatting and month arithmetic return at all for day counts
        // far outside any calendar, negative or huge.
        FormatDateTime(QStringLiteral("dddd, d MMMM yyyy hh:nn"), -700000.75);
        FormatDateTime(QStringLiteral("c"), 1e300);
        DateTimeToStr(-1.25);
        IncMonth(-1e12, 5);
        // Day -1 falls one day before day zero, on 29 December 1899.
        QCOMPARE(FormatDateTime(QStringLiteral("d/MM/yyyy"), -1), QStringLiteral("29/12/1899"));
    }
};

QTEST_GUILESS_MAIN(TestDateTime)
#include "tst_DateTime.moc"
