// TfmAbout: the program's name, version and what it is.
#include "shell/frmAbout.h"
#include "ui_frmAbout.h"

#include "foundation/CommonHelpers.h"
#include "shell/FormFactory.h"

#include <QKeyEvent>

TfmAbout::TfmAbout(QWidget *parent) : TfmBase(parent), ui(std::make_unique<Ui::TfmAbout>())
{
    ui->setupUi(this);
    SetHelpContext(50);
    ui->lblVersion->setText(VersionText());
    connect(ui->OKBtn, &QPushButton::clicked, this, &TfmAbout::OKBtnClick);
    ui->OKBtn->setFocus();
}

TfmAbout::~TfmAbout() = default;

// OK is the default button: Return closes the window as in a dialog.
void TfmAbout::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OKBtnClick();
        return;
    }
    TfmBase::keyPressEvent(event);
}

void TfmAbout::OKBtnClick()
{
    close();
}
