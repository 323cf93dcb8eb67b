// TfmInvestReportSelect: the parameters of the investment summary (person,
// financial year, money picture), stored in the configuration as they
// change. OK checks that there is something to report on and runs the
// report; the window stays open.
#pragma once

#include "shell/frmBaseButton.h"

#include <memory>

namespace Ui {
class TfmInvestReportSelect;
}
class TDataTreeNode;

class TfmInvestReportSelect : public TfmBaseButton
{
    Q_OBJECT
public:
    explicit TfmInvestReportSelect(QWidget *parent = nullptr);
    ~TfmInvestReportSelect() override;

protected:
    void FirstPaint() override;

private:
    void btnOkClick();

    std::unique_ptr<Ui::TfmInvestReportSelect> ui;
    TDataTreeNode *m_parameters;
    bool Loading = false;
};
