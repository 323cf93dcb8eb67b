// TfmFinTransEdit: enters and edits one transaction, an amount booked to an
// account on a date, actual or budget, optionally for one property. It is
// made for entering many transactions in a row: a new transaction starts on
// the last date used and with the last actual/budget choice, descriptions
// already used on the chosen account are completed while typing, Next >>
// saves and clears account, description and amount for the next entry, and
// Multi ... hands the entry over to the periodic window (TfmFinTransMultiEdit).
#pragma once

#include "screens/FinTransEntry.h"

#include <memory>

namespace Ui {
class TfmFinTransEdit;
}
class TfmFinTransEdit : public TfmFinTransEntry
{
    Q_OBJECT
public:
    explicit TfmFinTransEdit(QWidget *parent = nullptr);
    ~TfmFinTransEdit() override;

    // The checks and the save of the edit cycle; whatever the outcome, the
    // date shown is remembered for the next new transaction.
    bool SaveObject() override;
    // Next >> is usable exactly while Apply would be: with unsaved changes.
    void UpdateApplyButton() override;

protected:
    void ShowObject() override;
    QStringList Validate() override;
    void btnApplyClick() override;

private:
    void btnNextClick();
    void btnMultiClick();

    std::unique_ptr<Ui::TfmFinTransEdit> ui;
};
