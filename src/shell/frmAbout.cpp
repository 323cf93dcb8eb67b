// TfmAbout: the program's name, version and what it is.
#include "shell/frmAbout.h"
#include "ui_frmAbout.h"

#include "foundation/CommonHelpers.h"
#include "shell/DialogKeys.h"

TfmAbout::TfmAbout(QWidget *parent) : TfmBase(parent), ui(std::make_unique<Ui::TfmAbout>())
{
    ui->setupUi(this);
    SetHelpContext(50);
    ui->lblVersion->setText(VersionText());
    connect(ui->OKBtn, &QPushButton::clicked, this, &TfmAbout::OKBtnClick);
    ui->OKBtn->setFocus();
    // OK is the only button: Enter and Escape both close the window.
    InstallDialogKeys(this, ui->OKBtn, ui->OKBtn);
}

TfmAbout::~TfmAbout() = default;

void TfmAbout::OKBtnClick()
{
    close();
}
