// The base edit window with OK, Cancel and Apply.
#include "shell/frmBaseButton.h"

#include "shell/DialogKeys.h"
#include "ui_frmBaseButton.h"

TfmBaseButton::TfmBaseButton(QWidget *parent)
    : TfmBase(parent)
{
    Ui::TfmBaseButton ui;
    ui.setupUi(this);
    m_contentArea = ui.ContentArea;
    btnOk = ui.btnOk;
    btnCancel = ui.btnCancel;
    btnApply = ui.btnApply;
    btnApply->hide();
    UpdateApplyButton();
    InstallDialogKeys(this, btnOk, btnCancel);
}

QWidget *TfmBaseButton::ContentArea() const
{
    return m_contentArea;
}

void TfmBaseButton::UpdateApplyButton()
{
    btnApply->setEnabled(Modified());
}

void TfmBaseButton::PlaceButtonsAfter(QWidget *lastControl)
{
    setTabOrder(lastControl, btnOk);
    setTabOrder(btnOk, btnCancel);
    setTabOrder(btnCancel, btnApply);
}
