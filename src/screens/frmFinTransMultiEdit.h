// TfmFinTransMultiEdit: enters a run of equal transactions in one go, a total
// spread over a number of weeks, fortnights or months from a start date (a
// yearly insurance budget of 1200 as twelve monthly budget amounts of 100).
// It starts from the entry the transaction window handed over (Multi ...) or,
// opened from the menu, from the last one handed over. It only ever adds new
// transactions, and stores a run as a whole or not at all.
//
// The quantity and the per-period amount follow each other: a new total or
// quantity gives the per-period amount (rounded to cents), a per-period amount
// typed by the user gives the total. Months step one calendar month from the
// previous date, a day the month lacks becoming its last day (31 January,
// 28 February, 28 March, ...).
#pragma once

#include "foundation/DateTime.h"
#include "screens/FinTransEntry.h"

#include <memory>

namespace Ui {
class TfmFinTransMultiEdit;
}
class TfmFinTransMultiEdit : public TfmFinTransEntry
{
    Q_OBJECT
public:
    explicit TfmFinTransMultiEdit(QWidget *parent = nullptr);
    ~TfmFinTransMultiEdit() override;

    // Checks the entry and stores the run in one database transaction: all
    // of it, or on a database error none of it (the error is raised and the
    // window stays open). Whatever the outcome the start date is remembered.
    bool SaveObject() override;

protected:
    void ShowObject() override;
    // Apply is hidden here and saves nothing.
    void btnApplyClick() override;

private:
    enum TPeriod { Week, Fortnight, Month };

    // Shows the first failing check's message and moves the focus to its box.
    bool CheckEntry();
    void StoreRun(TDateTime start);
    TDateTime NextDate(TDateTime date) const;
    void ShowPeriod(int period);
    void UpdatePerPeriod();
    void UpdateTotal();

    void PeriodChosen(int period);

    std::unique_ptr<Ui::TfmFinTransMultiEdit> ui;
};
