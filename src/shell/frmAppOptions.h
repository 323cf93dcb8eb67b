// TfmAppOptions: the user's program-wide settings. The two check boxes take
// effect the moment they are clicked; the e-mail address only on OK or Apply.
#pragma once

#include "foundation/Settings.h"
#include "shell/frmBaseButton.h"

#include <memory>

namespace Ui {
class TfmAppOptions;
}

class TfmAppOptions : public TfmBaseButton
{
    Q_OBJECT
public:
    explicit TfmAppOptions(QWidget *parent = nullptr);
    ~TfmAppOptions() override;

private:
    void edtReportEmailAddressChange();
    void chkConfirmOnDeleteClick(bool checked);
    void chkSubAccountsOnlyClick(bool checked);
    void btnOkClick();
    void btnApplyClick();
    void btnCancelClick();
    void StoreSetting(const TBooleanSetting &setting, bool value);
    // Stores the address when it passes the check; false after telling the user.
    bool SaveAddress();

    std::unique_ptr<Ui::TfmAppOptions> ui;
    bool Loading = false;
};
