// TfmFinancialYearEdit: edits one financial year. A year is defined by its
// start date alone: the end date and the name follow from it, and a stored
// year keeps its start for good (only Active can change afterwards).
#pragma once

#include "foundation/DateTime.h"
#include "shell/frmBaseEdit.h"

#include <memory>

namespace Ui {
class TfmFinancialYearEdit;
}

class TFinancialYear;

// The last moment of a financial year starting on that day: the day before
// the same date one year later, at 23:59:59.999. A start on 29 February meets
// a year without that day: the date clamps to 28 February, so the year ends
// on 27 February and the next year can start on 28 February without a gap.
TDateTime FinancialYearEnd(TDateTime start);

class TfmFinancialYearEdit : public TfmBaseEdit
{
    Q_OBJECT
public:
    explicit TfmFinancialYearEdit(QWidget *parent = nullptr);
    ~TfmFinancialYearEdit() override;

    TFinancialYear *Year() const;

protected:
    void ShowObject() override;
    QStringList Validate() override;
    // Reloads after saving, so a year saved for the first time gets its
    // start date locked like any stored year.
    void btnApplyClick() override;

private:
    void ShowDates();
    bool RangeIsFree() const;

    std::unique_ptr<Ui::TfmFinancialYearEdit> ui;
};
