// The tax type edit window, see the header.
#include "screens/frmTaxTypeEdit.h"
#include "ui_frmTaxTypeEdit.h"

#include "domain/BusObj.h"
#include "shell/FormHelpers.h"

TfmTaxTypeEdit::TfmTaxTypeEdit(QWidget *parent)
    : TfmBaseEdit(new TTaxType, parent), ui(std::make_unique<Ui::TfmTaxTypeEdit>())
{
    ui->setupUi(ContentArea());
    setWindowTitle(QStringLiteral("Tax Type"));
    SetHelpContext(260);
    // Without a placeholder entry and without a refresh on saves elsewhere.
    ui->cboAccountType->Bind(TaxType(), QStringLiteral("AccountType"));
    // The lambda builds the query anew at each fill, so it always includes the tax type's current
    // account type.
    ui->cboAccountType->SetQuery([this] { return AccountTypesSql(); });
    ui->edtName->setFocus();
    // Each edit writes straight into the working tax type.
    BindText(ui->edtName, [this](const QString &text) { TaxType()->SetName(text); });
    BindChoice(ui->cboAccountType);
    BindCheck(ui->chkIsActive, [this](bool checked) { TaxType()->SetActive(checked); });
}

TfmTaxTypeEdit::~TfmTaxTypeEdit() = default;

TTaxType *TfmTaxTypeEdit::TaxType() const
{
    return static_cast<TTaxType *>(WorkingObject());
}

// The active account types, and the tax type's own even when it is inactive.
QString TfmTaxTypeEdit::AccountTypesSql() const
{
    QString sql = QStringLiteral("SELECT FullName, ObjectID FROM TGLAccountType WHERE Active = 1");
    // For example, an inactive account type with id 7 gives "... WHERE Active = 1 OR ObjectId =
    // 7", so it still shows as the choice.
    if (const TGLAccountType *accountType = TaxType()->AccountType())
        sql += QStringLiteral(" OR ObjectId = ") + QString::number(accountType->ObjectId());
    return SqlIfTableExists(QStringLiteral("TGLAccountType"), sql);
}

void TfmTaxTypeEdit::ShowObject()
{
    ui->edtName->setText(TaxType()->Name());
    ui->chkIsActive->setChecked(TaxType()->Active());
}

QStringList TfmTaxTypeEdit::Validate()
{
    const QString name = TaxType()->Name();
    // A name made only of spaces counts as blank.
    if (name.trimmed().isEmpty())
        return {QStringLiteral("Tax name can not be blank.")};
    // A name containing the character with code 0 is refused.
    if (name.contains(QChar(0)))
        return {QStringLiteral("Tax name can not contain a NUL character.")};
    if (!TaxType()->AccountType())
        return {QStringLiteral("Please select an Account Type.")};
    return {};
}
