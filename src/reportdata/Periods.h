// The months of a report. A period is one calendar month with an amount; a
// period list holds the twelve months that start on a financial year's first
// day. The budget-versus-actual data keeps one list for the amounts of the
// line last produced and one per running total; the report prints a
// period's amount with FormatPeriodAmount or FormatPeriodTotal.
#pragma once

#include "foundation/DateTime.h"

#include <QString>

#include <vector>

class TPeriod
{
public:
    QString Name;            // the start formatted "mmm-yy", e.g. "Jul-01"
    double Amount = 0;
    QString Format;          // numeric picture for Amount; empty: general form
    TDateTime StartDate = 0; // a whole day
    TDateTime EndDate = 0;   // the period's last day at 23:59:59.099

    bool Contains(TDateTime date) const { return StartDate <= date && date <= EndDate; }
};

class TPeriodList
{
public:
    static constexpr int PeriodCount = 12;

    int Count() const { return PeriodCount; }
    TDateTime StartDate() const { return m_startDate; }
    // Rebuilds the periods from the new start (none when it is not above 0).
    void SetStartDate(TDateTime date);
    QString Format() const { return m_format; }
    // Gives the format to every period.
    void SetFormat(const QString &format);

    // Period k starts k calendar months after the start day; a day the month
    // lacks becomes its last day, so a year starting on the 31st keeps twelve
    // adjoining periods (31 Jan, 28 Feb, 31 Mar, ...). Each period ends the
    // day before the next one starts.
    void BuildPeriods();

    // The period of that index (0 to 11); nullptr when the list has no such
    // period, which is always so for a list whose start is 0.
    const TPeriod *GetPeriod(int index) const;
    const std::vector<TPeriod> &Items() const { return m_items; }

    // Every amount back to 0.
    void ClearAmounts();
    // Periods holding the date take the amount, every other period 0.
    void SetAmountAt(TDateTime date, double amount);
    // The first period holding the date has the amount added; a date in no
    // period changes nothing.
    void AddAmountAt(TDateTime date, double amount);

private:
    TDateTime m_startDate = 0;
    QString m_format;
    std::vector<TPeriod> m_items;
};

// Empty text for an amount of exactly 0 or no period; otherwise the amount in
// the period's format (general decimal form when it has none).
QString FormatPeriodAmount(const TPeriod *period);
// The amount in the period's format, zero included; empty for no period.
QString FormatPeriodTotal(const TPeriod *period);
