// TfmTaxRateEdit: edits one tax rate, a bracket of a stepped tax: for one
// financial year and one tax type, the percentage that applies from a
// threshold amount upwards. The percentage is typed as a percent (30) and
// stored as a fraction (0.3). Cancel never asks about unsaved changes.
#pragma once

#include "shell/frmBaseEdit.h"

#include <memory>

namespace Ui {
class TfmTaxRateEdit;
}

class TTaxRate;

// The active financial years by name, as the rate window and the rate list's
// year filter offer them; empty (nothing to list) before the first year.
QString ActiveFinancialYearsSql();

class TfmTaxRateEdit : public TfmBaseEdit
{
    Q_OBJECT
public:
    explicit TfmTaxRateEdit(QWidget *parent = nullptr);
    ~TfmTaxRateEdit() override;

    TTaxRate *Rate() const;

protected:
    // Centres the window in the program's window area (on the screen when
    // it stands alone).
    void FirstShow() override;
    void ShowObject() override;
    QStringList Validate() override;
    void btnCancelClick() override;

private:
    std::unique_ptr<Ui::TfmTaxRateEdit> ui;
};
