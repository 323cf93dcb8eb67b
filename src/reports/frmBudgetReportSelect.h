// TfmBudgetReportSelect: the date range and money picture of the budget
// report, stored in the configuration as they change; OK runs the report
// and the window stays open.
#pragma once

#include "shell/frmBaseButton.h"

#include <memory>

namespace Ui {
class TfmBudgetReportSelect;
}
class TDataTreeNode;

class TfmBudgetReportSelect : public TfmBaseButton
{
    Q_OBJECT
public:
    explicit TfmBudgetReportSelect(QWidget *parent = nullptr);
    ~TfmBudgetReportSelect() override;

protected:
    void FirstPaint() override;

private:
    std::unique_ptr<Ui::TfmBudgetReportSelect> ui;
    TDataTreeNode *m_parameters;
    bool Loading = false;
};
