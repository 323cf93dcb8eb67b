// The base edit window with OK, Cancel and Apply.
#include "shell/frmBaseButton.h"

#include "shell/DialogKeys.h"
#include "ui_frmBaseButton.h"

#include <QKeyEvent>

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
    // control instead.
    if (!focusWidget()) {
        for (QWidget *widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
            if (m_contentArea->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()) {
                widget->setFocus();
                break;
            }
        }
    }
    TfmBase::showEvent(event);
}

// Keys the focused control leaves unused arrive here.
void TfmBaseButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        else
            btnOk->click();
        break;
    case Qt::Key_Escape:
        btnCancel->click();
        break;
    default:
        TfmBase::keyPressEvent(event);
    }
}
