// The transaction window, see the header.
#include "screens/frmFinTransEdit.h"
#include "ui_frmFinTransEdit.h"

#include "domain/BusObj.h"
#include "shell/FormFactory.h"

#include <QLayout>
#include <QScopedValueRollback>

TfmFinTransEdit::TfmFinTransEdit(QWidget *parent)
    : TfmFinTransEntry(Settings::FinTransEditIsBudget, parent), ui(std::make_unique<Ui::TfmFinTransEdit>())
{
    ui->setupUi(ContentArea());
    // A form of fixed size: arranging the windows must not stretch or clip it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setWindowTitle(QStringLiteral("Transaction"));
    SetHelpContext(150);
    // A new account or property made from here is listed, not chosen.
    SetUpEntry({ui->cboAccount, ui->cboDescription, ui->edtDate, ui->cboRealEstate, ui->radActual, ui->radBudget,
                ui->lblGrossNote});
    BindNumber(ui->edtAmount, [this](double value) { Transaction()->SetAmount(value); });
    connect(ui->btnNext, &QPushButton::clicked, this, &TfmFinTransEdit::btnNextClick);
    connect(ui->btnMulti, &QPushButton::clicked, this, &TfmFinTransEdit::btnMultiClick);
}

TfmFinTransEdit::~TfmFinTransEdit() = default;

void TfmFinTransEdit::ShowObject()
{
    TFinTrans *transaction = Transaction();
    if (transaction->ObjectId() <= 0) {
        const bool budget = Settings::FinTransEditIsBudget.Get();
        (budget ? ui->radBudget : ui->radActual)->setChecked(true);
        transaction->SetIsBudget(budget);
        const TDateTime lastDate = Settings::FinTransEditLastDate.Get();
        ui->edtDate->SetValue(lastDate > 0 ? lastDate : Today());
        transaction->SetDateTime(ui->edtDate->Value());
        return;
    }
    ui->cboDescription->setEditText(transaction->Description());
    ui->edtDate->SetValue(transaction->DateTime());
    ui->edtAmount->SetValue(transaction->Amount());
    (transaction->IsBudget() ? ui->radBudget : ui->radActual)->setChecked(true);
}

QStringList TfmFinTransEdit::Validate()
{
    // One message at a time: the first check that fails.
    for (const QString &failure : {DescriptionFailure(), AccountFailure()})
        if (!failure.isEmpty())
            return {failure};
    return {};
}

bool TfmFinTransEdit::SaveObject()
{
    const bool valid = TfmBaseEdit::SaveObject();
    Settings::FinTransEditLastDate.Set(ui->edtDate->Value());
    return valid;
}

void TfmFinTransEdit::UpdateApplyButton()
{
    TfmBaseEdit::UpdateApplyButton();
    ui->btnNext->setEnabled(btnApply->isEnabled());
}

void TfmFinTransEdit::btnApplyClick()
{
    SaveObject();
    SetModified(false);
    UpdateApplyButton();
}

void TfmFinTransEdit::btnNextClick()
{
    if (!SaveObject())
        return;
    TFinTrans *transaction = Transaction();
    // The next save stores a new transaction on the same date, of the same
    // kind and for the same property.
    transaction->SetObjectId(0);
    {
        const QScopedValueRollback<bool> loading(Loading, true);
        ui->cboDescription->FillDescriptions(transaction->GLAccount() ? transaction->GLAccount()->ObjectId() : 0);
        ui->edtAmount->SetValue(0);
        transaction->SetAmount(0);
        ui->cboDescription->setEditText(QString());
        ui->cboAccount->setCurrentIndex(-1);
        transaction->SetDescription(QString());
    }
    ui->cboAccount->setFocus();
    SetModified(false);
    UpdateApplyButton();
}

void TfmFinTransEdit::btnMultiClick()
{
    Settings::FinTransMultiEditGLAccount.Set(ui->cboAccount->currentIndex());
    Settings::FinTransMultiEditRealEstate.Set(ui->cboRealEstate->currentIndex());
    Settings::FinTransMultiEditDescription.Set(ui->cboDescription->currentText());
    Settings::FinTransMultiEditAmount.Set(ui->edtAmount->Value());
    Settings::FinTransMultiEditDate.Set(ui->edtDate->Value());
    Settings::FinTransMultiEditIsBudget.Set(ui->radBudget->isChecked());
    ShowFormByName(QStringLiteral("TfmFinTransMultiEdit"));
    // The entry now lives in the periodic window; nothing is saved here.
    SetModified(false);
    close();
}
