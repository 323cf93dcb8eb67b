// The base edit window with OK, Cancel and Apply.
#include "shell/frmBaseButton.h"

#include "shell/DialogKeys.h"
#include "shell/FormHelpers.h"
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

void TfmBaseButton::showEvent(QShowEvent *event)
{
    // The content is built after the buttons, so Tab runs from the window's
    // last control to OK and Cancel and round to its first; but a window
    // opening with nothing focused would start at OK. It starts at the first
    // control instead, also when a child window's frame, activated before
    // this, gave the focus to the first button of the Tab order.
    if (!m_contentArea->isAncestorOf(focusWidget())) {
        if (QWidget *first = FirstTabControl(this, m_contentArea))
            first->setFocus();
    }
    TfmBase::showEvent(event);
}

void TfmBaseButton::PlaceButtonsAfter(QWidget *lastControl)
{
    setTabOrder(lastControl, btnOk);
    setTabOrder(btnOk, btnCancel);
    setTabOrder(btnCancel, btnApply);
}
