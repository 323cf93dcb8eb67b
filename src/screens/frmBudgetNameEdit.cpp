// The database name window; see the header.
#include "screens/frmBudgetNameEdit.h"
#include "ui_frmBudgetNameEdit.h"

#include "database/DBManager.h"
#include "database/DatabaseName.h"
#include "foundation/DataTree.h"
#include "foundation/GlobalEvents.h"
#include "foundation/Settings.h"
#include "gui/Messages.h"

#include <QPushButton>

namespace {

// Shared by FirstPaint and SaveName, which report a closed database with the same words.
const QString NoDatabaseOpen = QStringLiteral("There is no database open.");

} // namespace

TfmBudgetNameEdit::TfmBudgetNameEdit(QWidget *parent)
    : TfmBaseButton(parent), ui(std::make_unique<Ui::TfmBudgetNameEdit>())
{
    ui->setupUi(ContentArea());
    edtName = ui->edtName;
    setWindowTitle(QStringLiteral(" Database Name"));
    SetHelpContext(80);
    // DBInfo is null when no database is open; the box then stays empty and FirstPaint closes the
    // window.
    if (TDataTreeNode *info = GetDBManager()->DBInfo())
        edtName->setText(Settings::DatabaseName.Get(info));
    // The setText above runs before textChanged is connected, so loading the name triggers no
    // handler; SetModified(false) marks the shown name as unchanged.
    SetModified(false);
    connect(edtName, &QLineEdit::textChanged, this, &TfmBudgetNameEdit::edtNameChange);
    connect(btnOk, &QPushButton::clicked, this, &TfmBudgetNameEdit::btnOkClick);
    connect(btnApply, &QPushButton::clicked, this, &TfmBudgetNameEdit::btnApplyClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmBudgetNameEdit::btnCancelClick);
    UpdateApplyButton();
}

TfmBudgetNameEdit::~TfmBudgetNameEdit() = default;

void TfmBudgetNameEdit::FirstPaint()
{
    TfmBaseButton::FirstPaint();
    // The check runs once the window is shown, so the message appears over it and close then
    // removes it.
    if (!GetDBManager()->IsDatabaseOpen()) {
        ShowInformation(NoDatabaseOpen);
        close();
    }
}

void TfmBudgetNameEdit::edtNameChange()
{
    SetModified(true);
    UpdateApplyButton();
}

bool TfmBudgetNameEdit::SaveName()
{
    const QString name = edtName->text();
    // A name made only of blanks is refused, but a name that passes is stored as typed, blanks
    // included.
    if (name.trimmed().isEmpty()) {
        ShowInformation(QStringLiteral("Please enter a name for the budget."));
        return false;
    }
    if (!IsValidDatabaseName(name)) {
        ShowInformation(QStringLiteral("The name containes invalid characters."));
        return false;
    }
    TDBManager *manager = GetDBManager();
    TDataTreeNode *info = manager->DBInfo();
    // Another window may have closed the database meanwhile.
    if (!info) {
        ShowInformation(NoDatabaseOpen);
        return false;
    }
    Settings::DatabaseName.Set(name, info);
    // Written at once, so that lists read from the files show the new name.
    manager->SaveDBInfo();
    SetModified(false);
    // The broadcast carries the info node as sender, so open windows that show the name learn of
    // the change.
    GetGlobalEvents()->Broadcast(TEventSender(info), GEVENT_ObjectUpdate);
    return true;
}

void TfmBudgetNameEdit::btnOkClick()
{
    // OK closes only after a successful save; on a refusal the window stays open with the typed
    // name for correction.
    if (SaveName())
        close();
}

void TfmBudgetNameEdit::btnApplyClick()
{
    // Apply ignores the result; UpdateApplyButton then reflects whether the save cleared the
    // modified flag.
    SaveName();
    UpdateApplyButton();
}

void TfmBudgetNameEdit::btnCancelClick()
{
    // The modified flag is cleared before close, so close sees no pending change and the typed
    // name is dropped.
    SetModified(false);
    close();
}
