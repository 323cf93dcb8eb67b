// TfmAppOptions: the user's program-wide settings in the configuration tree.
#include "shell/frmAppOptions.h"
#include "ui_frmAppOptions.h"

#include "foundation/Settings.h"
#include "gui/Messages.h"

#include <QLayout>
#include <QPushButton>

TfmAppOptions::TfmAppOptions(QWidget *parent)
    : TfmBaseButton(parent), ui(std::make_unique<Ui::TfmAppOptions>())
{
    // The generated form goes into the base window's content area, which keeps the OK, Cancel and
    // Apply buttons of TfmBaseButton below it.
    ui->setupUi(ContentArea());
    setWindowTitle(QStringLiteral(" Application Options"));
    SetHelpContext(150);
    // A small form of fixed size: arranging the windows must not stretch or clip it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Loading = true;
    ui->edtReportEmailAddress->setText(Settings::QuenbyEmailAddress.Get());
    ui->chkConfirmOnDelete->setChecked(Settings::ConfirmOnDelete.Get());
    ui->chkSubAccountsOnly->setChecked(Settings::TransactionSubaccountsOnly.Get());
    Loading = false;

    // The handlers are connected only after the controls hold the stored values, so filling them
    // marks nothing modified.
    connect(ui->edtReportEmailAddress, &QLineEdit::textChanged, this, &TfmAppOptions::edtReportEmailAddressChange);
    connect(ui->chkConfirmOnDelete, &QCheckBox::toggled, this, &TfmAppOptions::chkConfirmOnDeleteClick);
    connect(ui->chkSubAccountsOnly, &QCheckBox::toggled, this, &TfmAppOptions::chkSubAccountsOnlyClick);
    connect(btnOk, &QPushButton::clicked, this, &TfmAppOptions::btnOkClick);
    connect(btnApply, &QPushButton::clicked, this, &TfmAppOptions::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmAppOptions::btnCancelClick);
    // Apply starts disabled, since nothing is modified yet.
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
    StoreSetting(Settings::ConfirmOnDelete, checked);
}

void TfmAppOptions::chkSubAccountsOnlyClick(bool checked)
{
    StoreSetting(Settings::TransactionSubaccountsOnly, checked);
}

void TfmAppOptions::StoreSetting(const TBooleanSetting &setting, bool value)
{
    if (Loading)
        return;
    setting.Set(value);
    // The setting is already stored, yet the window now counts as modified, so Apply enables and
    // closing asks until the address is saved.
    SetModified(true);
    UpdateApplyButton();
}

bool TfmAppOptions::SaveAddress()
{
    const QString address = ui->edtReportEmailAddress->text();
    // An empty address is the only input refused; the window then stays open and modified.
    if (address.isEmpty()) {
        ShowInformation(QStringLiteral("Please enter a valid email address to be used as the default when emailing reports"));
        return false;
    }
    Settings::QuenbyEmailAddress.Set(address);
    // Clearing Modified here also clears it for check box changes, which StoreSetting stored
    // earlier.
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
    // Apply ignores the result; after a refused address the button stays enabled because Modified
    // is still true.
    SaveAddress();
    UpdateApplyButton();
}

void TfmAppOptions::btnCancelClick()
{
    // Check box changes are already stored and stay so; while Modified, TfmBase::closeEvent asks
    // before the window goes.
    close();
}
