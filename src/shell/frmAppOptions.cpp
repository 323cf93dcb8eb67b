// TfmAppOptions: the user's program-wide settings in the configuration tree.
#include "shell/frmAppOptions.h"
#include "ui_frmAppOptions.h"

#include "foundation/Configuration.h"
#include "foundation/DataTree.h"
#include "shell/FormFactory.h"
#include "gui/Messages.h"

#include <QPushButton>

TfmAppOptions::TfmAppOptions(QWidget *parent)
    : TfmBaseButton(parent), ui(std::make_unique<Ui::TfmAppOptions>())
{
    ui->setupUi(ContentArea());
    setWindowTitle(" Application Options");
    SetHelpContext(150);

    Loading = true;
    TDataTreeNode *config = GetConfig();
    ui->edtReportEmailAddress->setText(config->FindNode("QuenbyEmailAddress", true)->AsString());
    ui->chkConfirmOnDelete->setChecked(config->FindNode("ConfirmOnDelete", true)->AsBoolean());
    ui->chkSubAccountsOnly->setChecked(config->FindNode("TransactionSubaccountsOnly", true)->AsBoolean());
    Loading = false;

    connect(ui->edtReportEmailAddress, &QLineEdit::textChanged, this, &TfmAppOptions::edtReportEmailAddressChange);
    connect(ui->chkConfirmOnDelete, &QCheckBox::toggled, this, &TfmAppOptions::chkConfirmOnDeleteClick);
    connect(ui->chkSubAccountsOnly, &QCheckBox::toggled, this, &TfmAppOptions::chkSubAccountsOnlyClick);
    connect(btnOk, &QPushButton::clicked, this, &TfmAppOptions::btnOkClick);
    connect(btnApply, &QPushButton::clicked, this, &TfmAppOptions::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmAppOptions::btnCancelClick);
    UpdateApplyButton();
}

TfmAppOptions::~TfmAppOptions() = default;

void TfmAppOptions::edtReportEmailAddressChange()
{
    if (Loading)
        return;
    SetModified(true);
    UpdateApplyButton();
}

void TfmAppOptions::chkConfirmOnDeleteClick(bool checked)
{
    StoreSetting("ConfirmOnDelete", checked);
}

void TfmAppOptions::chkSubAccountsOnlyClick(bool checked)
{
    StoreSetting("TransactionSubaccountsOnly", checked);
}

void TfmAppOptions::StoreSetting(const QString &path, bool value)
{
    if (Loading)
        return;
    GetConfig()->FindNode(path, true)->SetAsBoolean(value);
    SetModified(true);
    UpdateApplyButton();
}

bool TfmAppOptions::SaveAddress()
{
    const QString address = ui->edtReportEmailAddress->text();
    if (address.isEmpty()) {
        ShowInformation("Please enter a valid email address to be used as the default when emailing reports");
        return false;
    }
    GetConfig()->FindNode("QuenbyEmailAddress", true)->SetAsString(address);
    SetModified(false);
    return true;
}

void TfmAppOptions::btnOkClick()
{
    if (SaveAddress())
        close();
}

void TfmAppOptions::btnApplyClick()
{
    SaveAddress();
    UpdateApplyButton();
}

void TfmAppOptions::btnCancelClick()
{
    close();
}
