// TrtPropertySchedule: the rental property schedule of one financial year
// for one person or all owners. Each property prints its days owned, the
// person's share (every owner's for all owners) with a warning when the
// owners' shares need a look, its income and deductions by the schedule's
// labels for the whole property and as the person's share, its net rent, and
// apart from the totals its capital gains, the accounts posted with it that
// carry no label and what is not in this schedule; the summary gives the
// person's net rent over all properties, the figure the return's rental item
// takes, or says why there is no property. The same rows make the report's
// table of figures.
#pragma once

#include "reportdata/PropertyScheduleData.h"
#include "reportview/QuickReport.h"

class TDataTreeNode;

class TrtPropertySchedule : public TQuickRep
{
    Q_OBJECT

public:
    // Reads the Report_PropertySchedule parameter set (year, person, 0 for
    // all owners, property, 0 for all) and loads the figures.
    explicit TrtPropertySchedule(TDataTreeNode *parameters, QObject *parent = nullptr);

    const TPropertyScheduleData &Data() const { return m_data; }

private:
    using TLines = std::vector<TScheduleLine> TScheduleSection::*;

    static constexpr double BlockHeight = 14;

    // "Ownership: " and the person's share, or every owner's.
    QString OwnershipText() const;
    void AddPropertyBlock();
    // The lines of the current property, with a bold total under them when
    // total is set; the not-on-the-schedule list has none and prints only
    // when it has lines.
    TQRSubDetail *AddLines(const QString &caption, TLines lines, TScheduleLine TScheduleSection::*total,
                           const QString &totalCaption);
    void AddLineRow(TQRBand *band, double top, bool bold, const QString &caption,
                    std::function<TScheduleLine()> line);
    void AddSummary();
    // Adds a printed row to the table of figures; its index.
    int AddTableRow(const QStringList &texts, const TScheduleLine &line, bool total);
    const TScheduleSection &Section() const { return m_data.Sections().at(size_t(m_section)); }
    QString Money(double value) const;

    TPropertyScheduleData m_data;
    QString m_picture;
    int m_section = 0;
    std::vector<int> m_netRentRows; // the table's rows of each property's net rent
};

// Produces the report into the preview window and returns when that window
// has closed. An error while producing or previewing is shown to the user.
void RunPropertyScheduleReport(TDataTreeNode *parameters);
