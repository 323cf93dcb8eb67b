// TfmBudgetNameEdit: renames the open database. The name is what the main
// window's caption and the reports' titles show; it may hold only the
// characters every file system accepts, since it becomes part of file names.
#pragma once

#include "shell/frmBaseButton.h"

#include <memory>

class QLineEdit;

namespace Ui {
class TfmBudgetNameEdit;
}

class TfmBudgetNameEdit : public TfmBaseButton
{
    Q_OBJECT
public:
    explicit TfmBudgetNameEdit(QWidget *parent = nullptr);
    ~TfmBudgetNameEdit() override;

protected:
    void FirstPaint() override;

private:
    void edtNameChange();
    void btnOkClick();
    void btnApplyClick();
    void btnCancelClick();
    // Checks the name and stores it; false after telling the user why not.
    bool SaveName();

    QLineEdit *edtName;

    std::unique_ptr<Ui::TfmBudgetNameEdit> ui;
};
