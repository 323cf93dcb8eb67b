// TfmBaseButton: the base of edit and parameter windows, with OK, Cancel and
// a hidden Apply below the window's own controls. Derived windows put their
// form into ContentArea() and wire the three buttons themselves. The window
// opens with its first control focused, and the Tab key reaches the buttons
// after its last.
#pragma once

#include "shell/frmBase.h"

class QPushButton;

class TfmBaseButton : public TfmBase
{
    Q_OBJECT
public:
    explicit TfmBaseButton(QWidget *parent = nullptr);

    QWidget *ContentArea() const;
    // Apply is enabled exactly while there are unsaved changes. Windows whose
    // other buttons follow Apply override it and call the inherited one.
    virtual void UpdateApplyButton();
    // The buttons, made before the window's own controls, would come first
    // in the tab order; this puts them after lastControl.
    void PlaceButtonsAfter(QWidget *lastControl);

protected:
    void showEvent(QShowEvent *event) override;

    QPushButton *btnOk;
    QPushButton *btnCancel;
    QPushButton *btnApply;

private:
    QWidget *m_contentArea;
};
