// The figures of the rental property schedule for one financial year and one
// person (or all owners): one section per property, with the share owned,
// the days of the year it was owned, the actual income and deductions of the
// year by schedule label (ScheduleLabels.h), the net rent of the whole
// property and the person's share, and the accounts posted with the property
// that carry no label, listed apart so that nothing drops out unseen. Only
// actual amounts count, from the year's first to its last day, the same
// limits as the investment summary.
//
// The person's share of each line is rounded to the cent on its own, and the
// share totals add those lines up, so the printed columns always add up.
#pragma once

#include "foundation/DateTime.h"

#include <QString>

#include <vector>

struct TScheduleLine
{
    QString Caption;
    double Amount = 0; // the whole property's
    double Share = 0;  // the person's, to the cent
};

struct TScheduleSection
{
    int PropertyId = 0;
    QString Description;
    double OwnedPercent = 100;
    int DaysOwned = 0;
    // Every label, in the schedule's order, zero when nothing was posted.
    std::vector<TScheduleLine> Income;
    std::vector<TScheduleLine> Deductions;
    // Accounts without a label: their full name, income positive and
    // expenses negative; not in the totals.
    std::vector<TScheduleLine> NotOnSchedule;
    TScheduleLine TotalIncome;
    TScheduleLine TotalDeductions;
    TScheduleLine NetRent; // income less deductions
};

class TPropertyScheduleData
{
public:
    // Reads the figures. personId 0 reports every property whole, for all
    // owners; propertyId 0 every property. A property owned by nobody in the
    // year and without figures is left out. Raises EDatabaseError when no
    // database is open.
    void Load(int yearId, int personId, int propertyId = 0);

    QString YearName() const { return m_yearName; }
    int DaysInYear() const { return m_daysInYear; }
    // "All owners" without a person.
    QString PersonName() const { return m_personName; }
    const std::vector<TScheduleSection> &Sections() const { return m_sections; }
    // The person's net rent over all sections: the figure the return takes.
    double TotalNetShare() const;

private:
    void LoadYear(int yearId);
    void LoadPerson(int personId);
    void LoadProperties(int personId, int propertyId);
    void LoadAmounts();
    void Finish(TScheduleSection &section) const;

    QString m_yearName;
    QString m_personName;
    TDateTime m_yearStart = 0;
    TDateTime m_yearEnd = 0;
    int m_daysInYear = 0;
    std::vector<TScheduleSection> m_sections;
    std::vector<bool> m_active; // per section: the property is active
};
