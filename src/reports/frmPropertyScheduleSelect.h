// TfmPropertyScheduleSelect: the parameters of the rental property schedule
// (financial year, person or all owners, one property or all, money
// picture), stored in the configuration as they change. OK checks that there
// is something to report on and runs the report; the window stays open.
#pragma once

#include "shell/frmBaseButton.h"

#include <memory>

namespace Ui {
class TfmPropertyScheduleSelect;
}
class QComboBox;
class TDataTreeNode;

class TfmPropertyScheduleSelect : public TfmBaseButton
{
    Q_OBJECT
public:
    explicit TfmPropertyScheduleSelect(QWidget *parent = nullptr);
    ~TfmPropertyScheduleSelect() override;

protected:
    void FirstPaint() override;

private:
    // Stores the combo's chosen identity under the setting as it changes.
    template <class Setting> void StoreChoice(QComboBox *combo, const Setting &setting);
    void btnOkClick();

    std::unique_ptr<Ui::TfmPropertyScheduleSelect> ui;
    TDataTreeNode *m_parameters;
    bool Loading = false;
};
