// The account edit window, see the header.
#include "screens/frmGLAccountEdit.h"
#include "ui_frmGLAccountEdit.h"

#include "domain/BusObj.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/ScheduleLabelField.h"

namespace {

// An account without a type gives 0, so two typeless accounts compare equal and no null type is
// dereferenced.
int TypeId(const TGLAccount *account)
{
    return account->AccountType() ? account->AccountType()->ObjectId() : 0;
}

} // namespace

TfmGLAccountEdit::TfmGLAccountEdit(QWidget *parent)
    : TfmBaseEdit(new TGLAccount, parent), ui(std::make_unique<Ui::TfmGLAccountEdit>())
{
    ui->setupUi(ContentArea());
    // The schedule label is not bound to an account property like the other boxes, so its Changed
    // signal has to mark the window modified and refresh Apply itself.
    m_scheduleLabel = new TScheduleLabelField(ui->layFields, ContentArea());
    connect(m_scheduleLabel, &TScheduleLabelField::Changed, this, [this] {
        SetModified(true);
        UpdateApplyButton();
    });
    setWindowTitle(QStringLiteral(" Account"));
    SetHelpContext(120);

    // The type query is a lambda, so each fill builds it again from the account's current type.
    ui->cbxGLAccountType->Bind(Account(), QStringLiteral("AccountType"));
    ui->cbxGLAccountType->AddNewEntry(QStringLiteral("[New Type]"), QStringLiteral("TfmGLAccountTypeEdit"));
    ui->cbxGLAccountType->SetQuery([this] { return AccountTypesSql(); });
    ui->cbxGLAccountType->SetRefreshOnUpdate(true);
    ui->cbxParent->Bind(Account(), QStringLiteral("Parent"));
    ui->cbxParent->AddNoneEntry();
    // ParentsSql leaves out the account itself; the row filter below also drops its descendants.
    ui->cbxParent->SetQuery([this] { return ParentsSql(); });
    // An account under its own sub-account would be its own ancestor.
    ui->cbxParent->SetRowFilter([this](const TDataSet &row) {
        return IsValidParent(Account(), row.FieldByName(QStringLiteral("ObjectId")).AsInteger());
    });

    // The full name on screen is refreshed after every edit of the name.
    BindText(ui->edtName, [this](const QString &text) {
        Account()->SetName(text);
        ui->edtFullName->setText(Account()->FullName());
    });
    BindText(ui->edtDescription, [this](const QString &text) { Account()->SetDescription(text); });
    BindChoice(ui->cbxGLAccountType, [this](TPickList::TEntryKind kind) { AccountTypeChosen(kind); });
    BindChoice(ui->cbxParent, [this](TPickList::TEntryKind) { ParentChosen(); });
    // Active alone does not make closing ask; OK saves it.
    BindCheck(
        ui->chkIsActive, [this](bool checked) { Account()->SetActive(checked); }, TAfterChange::KeepModified);
}

TfmGLAccountEdit::~TfmGLAccountEdit() = default;

TGLAccount *TfmGLAccountEdit::Account() const
{
    return static_cast<TGLAccount *>(WorkingObject());
}

QString TfmGLAccountEdit::AccountTypesSql() const
{
    // Without the type table there is nothing to list, so the query is empty.
    if (!GetObjectContainer()->TableExists(QStringLiteral("TGLAccountType")))
        return QString();
    // Active types, plus the account's own type even if it is inactive, so it stays selectable: an
    // account of inactive type 7 gets "... WHERE Active = 1 OR ObjectId = 7".
    QString sql = QStringLiteral("SELECT FullName, ObjectID FROM TGLAccountType WHERE Active = 1");
    if (Account()->AccountType())
        sql += QStringLiteral(" OR ObjectId = ") + QString::number(TypeId(Account()));
    return sql;
}

QString TfmGLAccountEdit::ParentsSql() const
{
    if (!GetObjectContainer()->TableExists(QStringLiteral("TGLAccount")))
        return QString();
    // No Active condition here, so inactive accounts are offered as parents too.
    return QStringLiteral("SELECT FullName, ObjectID FROM TGLAccount WHERE ObjectID <> ")
           + QString::number(Account()->ObjectId());
}

void TfmGLAccountEdit::ShowObject()
{
    ui->edtName->setText(Account()->Name());
    ui->edtDescription->setText(Account()->Description());
    ui->edtFullName->setText(Account()->FullName());
    ui->chkIsActive->setChecked(Account()->Active());
    m_scheduleLabel->Show(Account());
}

bool TfmGLAccountEdit::HasChanges() const
{
    // A changed object or a picked schedule label both count as changes.
    return TfmBaseEdit::HasChanges() || m_scheduleLabel->Picked();
}

void TfmGLAccountEdit::StoreObject()
{
    // The account is stored first, so the label is stored under the account's ObjectId afterwards.
    TfmBaseEdit::StoreObject();
    m_scheduleLabel->Store(Account()->ObjectId());
}

void TfmGLAccountEdit::AccountTypeChosen(TPickList::TEntryKind kind)
{
    // "[New Type]" opens the type window and drops the current type.
    if (kind == TPickList::TEntryKind::New && Account()->AccountType())
        ui->cbxGLAccountType->ApplyObjectId(0);
    // A sub-account shares its parent's type; another type ends that.
    const TGLAccount *parent = Account()->Parent();
    // Example: the account now has type 3 and its parent has type 5, so the parent is cleared, the
    // box blanked with index -1, and the full name shown without the parent.
    if (Account()->AccountType() && parent && TypeId(parent) != TypeId(Account())) {
        ui->cbxParent->ApplyObjectId(0);
        ui->cbxParent->setCurrentIndex(-1);
        ui->edtFullName->setText(Account()->FullName());
    }
    // A label the user picked is kept; otherwise the label follows the account's new type.
    if (!m_scheduleLabel->Picked())
        m_scheduleLabel->Show(Account());
}

void TfmGLAccountEdit::ParentChosen()
{
    // A sub-account takes its parent's type; refilling lists it even when it
    // is no longer active.
    if (const int parentTypeId = Account()->Parent() ? TypeId(Account()->Parent()) : 0) {
        ui->cbxGLAccountType->ApplyObjectId(parentTypeId);
        ui->cbxGLAccountType->Fill();
    }
    ui->edtFullName->setText(Account()->FullName());
}

QStringList TfmGLAccountEdit::Validate()
{
    const TGLAccount *account = Account();
    QStringList failures;
    // The missing-type message only appears once the name is not blank.
    if (account->Name().trimmed().isEmpty())
        failures << QStringLiteral("Account name can not be blank.");
    else if (!account->AccountType())
        failures << QStringLiteral("Please select a Type for this account.");
    // A NUL would end the text of the duplicate test's SQL early; an empty
    // name is reported as such, not also as a duplicate.
    if (account->Name().contains(QChar::Null))
        failures << QStringLiteral("An account name can not contain a NUL character.");
    else if (!account->Name().trimmed().isEmpty()
             && GetObjectContainer()->ValueExists(QStringLiteral("TGLAccount"), QStringLiteral("FullName"),
                                               account->FullName(), account->ObjectId()))
        failures << QStringLiteral("An account with this name already exists.");
    // Checked again at save, since the row filter only governs which parents were offered.
    if (account->Parent() && !IsValidParent(account, account->Parent()->ObjectId()))
        failures << QStringLiteral("An account can not be a sub-account of itself or of one of its own sub-accounts.");
    // Every failing check is collected and returned together, not just the first.
    return failures;
}
