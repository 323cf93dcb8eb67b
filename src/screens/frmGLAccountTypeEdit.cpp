// The account type edit window, see the header.
#include "screens/frmGLAccountTypeEdit.h"
#include "ui_frmGLAccountTypeEdit.h"

#include "domain/BusObj.h"
#include "gui/Messages.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"

#include <QScopedValueRollback>

TfmGLAccountTypeEdit::TfmGLAccountTypeEdit(QWidget *parent)
    : TfmBaseEdit(new TGLAccountType, parent), ui(std::make_unique<Ui::TfmGLAccountTypeEdit>())
{
    ui->setupUi(ContentArea());
    setWindowTitle(QStringLiteral(" Account Type"));
    SetHelpContext(100);

    // Both boxes are bound to the type's properties; their queries are lambdas rebuilt on each
    // fill.
    ui->cboBaseType->Bind(AccountType(), QStringLiteral("BaseAccountType"));
    ui->cboBaseType->SetQuery([this] { return BaseTypesSql(); });
    ui->cbxParent->Bind(AccountType(), QStringLiteral("Parent"));
    ui->cbxParent->AddNoneEntry();
    ui->cbxParent->SetQuery([this] { return ParentsSql(); });
    // A type under its own sub-type would be its own ancestor.
    ui->cbxParent->SetRowFilter([this](const TDataSet &row) {
        return IsValidParent(AccountType(), row.FieldByName(QStringLiteral("ObjectId")).AsInteger());
    });

    // The full name on screen follows each edit of the name.
    BindText(ui->edtName, [this](const QString &text) {
        AccountType()->SetName(text);
        ui->edtFullName->setText(AccountType()->FullName());
    });
    // The base type, Active and Cash alone do not make closing ask; OK saves them.
    BindChange(ui->cboBaseType, &QComboBox::activated, [this] { BaseTypeChosen(); }, TAfterChange::KeepModified);
    BindChoice(ui->cbxParent, [this](TPickList::TEntryKind) {
        // A sub-type takes its parent's base type; refilling lists it even
        // when it is no longer active.
        ui->cboBaseType->Fill();
        // Shows the names again after a parent is chosen, as the full name depends on it.
        ShowNames();
    });
    BindCheck(ui->chkIsActive, [this](bool checked) { ActiveChange(checked); }, TAfterChange::KeepModified);
    BindCheck(
        ui->chkIsCash, [this](bool checked) { AccountType()->SetIsCash(checked); }, TAfterChange::KeepModified);
}

TfmGLAccountTypeEdit::~TfmGLAccountTypeEdit() = default;

TGLAccountType *TfmGLAccountTypeEdit::AccountType() const
{
    return static_cast<TGLAccountType *>(WorkingObject());
}

QString TfmGLAccountTypeEdit::BaseTypesSql() const
{
    // Without the base type table the query is empty and the box stays empty.
    if (!GetObjectContainer()->TableExists(QStringLiteral("TGLBaseAccountType")))
        return QString();
    // Active base types plus the type's current one even if inactive, ordered by name: a current
    // base 2 that is inactive gives "... WHERE Active = 1 OR ObjectId = 2 ORDER BY Name".
    QString sql = QStringLiteral("SELECT Name, ObjectId, Active FROM TGLBaseAccountType WHERE Active = 1");
    if (const TGLBaseAccountType *base = AccountType()->BaseAccountType())
        sql += QStringLiteral(" OR ObjectId = ") + QString::number(base->ObjectId());
    return sql + QStringLiteral(" ORDER BY Name");
}

QString TfmGLAccountTypeEdit::ParentsSql() const
{
    if (!GetObjectContainer()->TableExists(QStringLiteral("TGLAccountType")))
        return QString();
    // The type itself is excluded, and its current parent is listed even if inactive. For type 9
    // under parent 4 this gives "WHERE ObjectID <> 9 AND (Active = 1 OR ObjectId = 4)"; the
    // parentheses keep the self-exclusion over both alternatives.
    QString sql = QStringLiteral("SELECT FullName, Active, ObjectID FROM TGLAccountType WHERE ObjectID <> ")
                  + QString::number(AccountType()->ObjectId());
    if (const TGLAccountType *parent = AccountType()->Parent())
        sql += QStringLiteral(" AND (Active = 1 OR ObjectId = ") + QString::number(parent->ObjectId())
               + QStringLiteral(")");
    else
        sql += QStringLiteral(" AND Active = 1");
    return sql + QStringLiteral(" ORDER BY FullName");
}

// The base type and parent boxes are not set here; they are bound to the object.
void TfmGLAccountTypeEdit::ShowObject()
{
    ui->edtName->setText(AccountType()->Name());
    ui->chkIsActive->setChecked(AccountType()->Active());
    ui->chkIsCash->setChecked(AccountType()->IsCash());
    ui->edtFullName->setText(AccountType()->FullName());
}

void TfmGLAccountTypeEdit::ShowNames()
{
    // Loading stays true until the method returns, so the setText calls below do not run the bound
    // handlers and write back into the object; the rollback restores the previous value.
    const QScopedValueRollback<bool> loading(Loading, true);
    // The name box is only rewritten when it differs from the object's name.
    if (ui->edtName->text() != AccountType()->Name())
        ui->edtName->setText(AccountType()->Name());
    ui->edtFullName->setText(AccountType()->FullName());
}

// A type with a parent keeps the parent's base type.
void TfmGLAccountTypeEdit::BaseTypeChosen()
{
    // SelectReference puts the box back to the object's base type after the refusal.
    if (AccountType()->Parent()) {
        ShowInformation(QStringLiteral("Can not change base type when item has a parent."));
        ui->cboBaseType->SelectReference();
        return;
    }
    // The chosen base type is written to the object only when there is no parent.
    ui->cboBaseType->ApplyChoice();
    // A type without a name is named after its base type.
    ShowNames();
}

// Clearing Active asks first; No puts the tick back.
void TfmGLAccountTypeEdit::ActiveChange(bool checked)
{
    // Only clearing the tick asks; ticking sets Active directly.
    if (!checked
        && ShowMessage(TMsgKind::Warning,
                       QStringLiteral("Making this Account Type Inactive will mean that it will no \r\n"
                                      "longer be available for selection in the Account Edit screen,\r\n"
                                      "is this ok?\r\n\r\n"
                                      "(Note that Account Types can be reactivated simply by ticking\r\n"
                                      "the Active check box again.)"),
                       QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes) {
        // Loading blocks the handler while the tick is restored, so the question does not come
        // again; the object's Active stays unchanged.
        const QScopedValueRollback<bool> loading(Loading, true);
        ui->chkIsActive->setChecked(true);
        return;
    }
    AccountType()->SetActive(checked);
}

QStringList TfmGLAccountTypeEdit::Validate()
{
    const TGLAccountType *type = AccountType();
    QStringList failures;
    // Checks do not stop at the first failure, so a blank name may also be reported as a
    // duplicate.
    if (type->Name().trimmed().isEmpty())
        failures << QStringLiteral("Account Type must have a description.");
    // A NUL would end the text of the duplicate test's SQL early.
    if (type->Name().contains(QChar::Null))
        failures << QStringLiteral("An account type name can not contain a NUL character.");
    else if (GetObjectContainer()->ValueExists(QStringLiteral("TGLAccountType"), QStringLiteral("FullName"),
                                               type->FullName(), type->ObjectId()))
        failures << QStringLiteral("A account type with this name already exists.");
    // Every type sits under a base type, its own or its parent's.
    if (!type->Parent() && !type->BaseAccountType())
        failures << QStringLiteral("Please choose a Base Type, or the type this one is a Sub Account of.");
    // The cycle check is repeated at save, since the row filter only governs which parents were
    // offered.
    if (type->Parent() && !IsValidParent(type, type->Parent()->ObjectId()))
        failures << QStringLiteral("An account type can not be a sub-type of itself or of one of its own sub-types.");
    // An empty list means every check passed.
    return failures;
}
