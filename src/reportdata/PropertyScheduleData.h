// The figures of the rental property schedule for one financial year and one
// person (or all owners): one section per property, with its owners and their
// shares, the days of the year it was owned, the actual income and deductions
// of the year by schedule label (ScheduleLabels.h), the net rent of the whole
// property and the person's share. Only active actual transactions count,
// from the year's first to its last day, the same limits as the budget
// reports. Whatever is posted with the property and not in the rental totals
// is listed apart, so that nothing drops out unseen: a capital gain on a line
// of its own, the income and expense accounts without a label, and, as not
// in this schedule, the amounts dated before the purchase and those of asset
// and liability accounts.
//
// The person's share of each line is rounded to the cent, save for the last
// owner by name, whose share is what the owners' shares of the whole leave:
// the owners' shares add up to the property's amounts to the cent. The share
// totals add the lines up, so the printed columns always add up.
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

struct TScheduleOwner
{
    int PersonId = 0;
    QString Name;
    double Percent = 0;
};

struct TScheduleSection
{
    int PropertyId = 0;
    QString Description;
    TDateTime PurchaseDate = 0;
    // The person's share; 100 (the whole property) for all owners.
    double OwnedPercent = 100;
    // Every owner of the property with the share, by name.
    std::vector<TScheduleOwner> Owners;
    int DaysOwned = 0;
    // Every label, in the schedule's order, zero when nothing was posted.
    std::vector<TScheduleLine> Income;
    std::vector<TScheduleLine> Deductions;
    // Income of non-cash accounts, or of accounts named for a capital gain,
    // by account: no rental income.
    std::vector<TScheduleLine> CapitalGains;
    // Accounts without a label: their full name, income positive and
    // expenses negative; not in the totals.
    std::vector<TScheduleLine> NotOnSchedule;
    // Not in this schedule: income and expense dated before the purchase,
    // signed as above, "(before the purchase)" after the account's full name;
    // asset and liability amounts as posted, "(asset account)" or
    // "(liability account)" after it.
    std::vector<TScheduleLine> NotInSchedule;
    TScheduleLine TotalIncome;
    TScheduleLine TotalDeductions;
    TScheduleLine NetRent; // income less deductions

    // What is wrong with the owners' shares: none recorded, or shares that do
    // not add up to 100%; empty when nothing is.
    QString OwnershipWarning() const;
};

class TPropertyScheduleData
{
public:
    // Reads the figures. personId 0 reports every property whole, for all
    // owners; propertyId 0 every property. A property owned by nobody in the
    // year and without figures is left out. Raises EDatabaseError when no
    // database is open or the year or person no longer exists.
    void Load(int yearId, int personId, int propertyId = 0);

    QString YearName() const { return m_yearName; }
    int DaysInYear() const { return m_daysInYear; }
    // "All owners" without a person.
    QString PersonName() const { return m_personName; }
    bool AllOwners() const { return m_personId <= 0; }
    const std::vector<TScheduleSection> &Sections() const { return m_sections; }
    // The person's net rent over all sections: the figure the return takes.
    double TotalNetShare() const;

private:
    void LoadYear(int yearId);
    void LoadPerson(int personId);
    void LoadProperties(int personId, int propertyId);
    void LoadOwners();
    void LoadAmounts();
    void Finish(TScheduleSection &section) const;

    QString m_yearName;
    QString m_personName;
    int m_personId = 0;
    TDateTime m_yearStart = 0;
    TDateTime m_yearEnd = 0;
    int m_daysInYear = 0;
    std::vector<TScheduleSection> m_sections;
    std::vector<bool> m_active; // per section: the property is active
};
