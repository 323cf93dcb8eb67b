// TfmBudgetVActSelect: the parameters of the budget-versus-actual report
// (year, property, actual and/or budget amounts, summary or detail, money
// picture), each stored in the configuration the moment it changes. OK runs
// the report; the window stays open for another run.
#pragma once

#include "shell/frmBaseButton.h"

#include <memory>

namespace Ui {
class TfmBudgetVActSelect;
}
class TDataTreeNode;

class TfmBudgetVActSelect : public TfmBaseButton
{
    Q_OBJECT
public:
    explicit TfmBudgetVActSelect(QWidget *parent = nullptr);
    ~TfmBudgetVActSelect() override;

protected:
    void FirstPaint() override;

private:
    void cboYearChange();
    void cboPropertyChange();
    void chkSummaryClick(bool checked);
    void chkDetailClick(bool checked);
    void StoreReportType();
    void btnOkClick();

    std::unique_ptr<Ui::TfmBudgetVActSelect> ui;
    TDataTreeNode *m_parameters;
    bool Loading = false;
};
