// The property window, see the header.
#include "screens/frmRealEstateEdit.h"
#include "ui_frmRealEstateEdit.h"

#include "domain/BusObj.h"
#include "foundation/NumberFormat.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/frmPersonEdit.h"
#include "screens/frmRealestateOwnershipEdit.h"
#include "shell/FormFactory.h"
#include "shell/FormHelpers.h"
#include "shell/RowModel.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <memory>

// LimitStreet uses this to cap the street box. For example, pasting 250 characters keeps the first
// 200.
static const int StreetMaxLength = 200;
// The factory finds the ownership window by this name whatever its letter case.
static const QString OwnershipForm = QStringLiteral("TfmRealestateOwnershipEdit");

// m_owners has this window as its Qt parent, so it is deleted with the window.
TfmRealEstateEdit::TfmRealEstateEdit(QWidget *parent)
    : TfmBaseEdit(new TRealEstate, parent), ui(std::make_unique<Ui::TfmRealEstateEdit>()),
      m_owners(new TRowModel(this))
{
    ui->setupUi(ContentArea());
    PlaceButtonsAfter(ui->btnOwnerDelete);
    setWindowTitle(QStringLiteral("Real Estate"));
    SetHelpContext(230);
    // The lists that show properties refresh on every save.
    BroadcastUnchanged = true;

    m_owners->SetColumns({QStringLiteral("Owner"), QStringLiteral("Percent")});
    m_owners->SetRightAligned(1);
    ui->OwnerList->setModel(m_owners);
    // The connection must follow setModel, because setting a model gives the view a new selection
    // model.
    connect(ui->OwnerList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfmRealEstateEdit::UpdateOwnerButtons);
    connect(ui->OwnerList, &QTreeView::doubleClicked, this, &TfmRealEstateEdit::btnOwnerEditClick);
    connect(ui->btnOwnerAdd, &QPushButton::clicked, this, &TfmRealEstateEdit::btnOwnerAddClick);
    connect(ui->btnOwnerEdit, &QPushButton::clicked, this, &TfmRealEstateEdit::btnOwnerEditClick);
    connect(ui->btnOwnerDelete, &QPushButton::clicked, this, &TfmRealEstateEdit::btnOwnerDeleteClick);
    // No row is selected yet, so this first call disables Edit and Delete.
    UpdateOwnerButtons();

    BindText(ui->edtDescription, [this](const QString &text) { Estate()->SetDescription(text); });
    connect(ui->memStreet, &QPlainTextEdit::textChanged, this, &TfmRealEstateEdit::LimitStreet);
    BindText(ui->memStreet, [this](const QString &text) { Estate()->Address()->SetStreet(text); });
    BindText(ui->edtPlace, [this](const QString &text) { Estate()->Address()->SetPlace(text); });
    BindText(ui->edtState, [this](const QString &text) { Estate()->Address()->SetState(text); });
    BindText(ui->edtPostCode, [this](const QString &text) { Estate()->Address()->SetPostCode(text); });
    BindText(ui->edtCountry, [this](const QString &text) { Estate()->Address()->SetCountry(text); });
    // Typed or picked from the calendar, the date is the property's.
    BindDate(ui->edtPurchaseDate, [this](TDateTime date) { Estate()->SetPurchaseDate(date); });
    BindCheck(ui->chkIsActive, [this](bool checked) { Estate()->SetActive(checked); });
}

TfmRealEstateEdit::~TfmRealEstateEdit() = default;

TRealEstate *TfmRealEstateEdit::Estate() const
{
    return static_cast<TRealEstate *>(WorkingObject());
}

void TfmRealEstateEdit::ShowObject()
{
    // Shares are reloaded on every show, so FillOwners below lists the stored shares, and any
    // share edits not yet saved are dropped.
    LoadShares();
    FillOwners();
    TAddress *address = Estate()->Address();
    ui->edtDescription->setText(Estate()->Description());
    ui->memStreet->setPlainText(address->Street());
    ui->edtPlace->setText(address->Place());
    ui->edtState->setText(address->State());
    ui->edtPostCode->setText(address->PostCode());
    ui->edtCountry->setText(address->Country());
    ui->edtPurchaseDate->SetValue(Estate()->PurchaseDate());
    ui->chkIsActive->setChecked(Estate()->Active());
}

// A multi-line box has no length limit of its own. Connected before the
// street's binding, which then reads the cut text.
void TfmRealEstateEdit::LimitStreet()
{
    const QString street = ui->memStreet->toPlainText();
    // Cutting the text with setPlainText fires textChanged again. That second call ends here,
    // because the text is now within the limit.
    if (street.length() <= StreetMaxLength)
        return;
    ui->memStreet->setPlainText(street.left(StreetMaxLength));
    // setPlainText leaves the cursor at the start, so it is moved back to the end where the user
    // was typing.
    ui->memStreet->moveCursor(QTextCursor::End);
}

// The stored shares of the property, none changed.
void TfmRealEstateEdit::LoadShares()
{
    // After the reset, the list equals the stored state: nothing is queued for deletion and
    // HasChanges sees no share edits.
    m_shares.clear();
    m_removedShares.clear();
    m_sharesChanged = false;
    TSqlObjectContainer *container = GetObjectContainer();
    const int id = Estate()->ObjectId();
    // A property with no positive id is not stored yet and has no shares. Without either table
    // there is nothing to join.
    if (id <= 0 || !container->TableExists(QStringLiteral("TPerson"))
        || !container->TableExists(QStringLiteral("TRealEstateOwnership")))
        return;
    // Columns by index: 0 is the first name, 1 the last name, 2 the percent, 3 the share id and 4
    // the person id. The inner join leaves out shares whose person row is missing.
    const std::unique_ptr<TDataSet> rows(container->OpenQuery(
        QStringLiteral("SELECT P.FirstName, P.LastName, RO.OwnedPercent, RO.ObjectID, P.ObjectID FROM TPerson P, "
                       "TRealEstateOwnership RO WHERE P.ObjectId = RO.Owner_Class_ID AND "
                       "RO.RealEstate_Class_ID = ? ORDER BY RO.ObjectID"),
        {id}, nullptr));
    // Each row takes the next key from m_lastKey. The counter only grows, so keys stay unique for
    // the life of the window, even across reloads.
    for (rows->First(); !rows->Eof(); rows->Next())
        m_shares.append({++m_lastKey,
                         TShareDraft{rows->Fields(3).AsInteger(), rows->Fields(4).AsInteger(),
                                     PersonDisplayName(rows->Fields(0).AsString(), rows->Fields(1).AsString()),
                                     rows->Fields(2).AsFloat()},
                         false});
}

void TfmRealEstateEdit::FillOwners()
{
    QList<QStringList> rows;
    for (const TShareRow &row : m_shares)
        rows.append({row.Share.OwnerName, FormatFloat(QStringLiteral("#0.0"), row.Share.Percent)});
    m_owners->FillTexts(rows);
    ui->OwnerList->resizeColumnToContents(0);
    UpdateOwnerButtons();
}

void TfmRealEstateEdit::UpdateOwnerButtons()
{
    const bool selected = SelectedRow() >= 0;
    ui->btnOwnerEdit->setEnabled(selected);
    ui->btnOwnerDelete->setEnabled(selected);
}

int TfmRealEstateEdit::SelectedRow() const
{
    const QModelIndexList selected = ui->OwnerList->selectionModel()->selectedRows();
    // The result is -1 with no selection. Otherwise it is the view row, which is also the index
    // into m_shares, because FillOwners lists the rows in m_shares order.
    return selected.isEmpty() ? -1 : selected.first().row();
}

// The shares as the list shows them (one decimal) must total 100. Their sum
// in binary floating point may miss 100 by a rounding error (33.4 + 33.3 +
// 33.3), so anything closer than half the last shown decimal counts.
bool TfmRealEstateEdit::OwnershipTotalIsRight() const
{
    // A property without owners passes.
    if (m_owners->rowCount() == 0)
        return true;
    double total = 0;
    for (int row = 0; row < m_owners->rowCount(); ++row) {
        double share = 0;
        // The shown, rounded texts are summed, not m_shares. A text that does not parse adds
        // nothing. For example, 60.0 and 39.9 give 99.9, which misses 100 by 0.1 and fails.
        if (TryStrToFloat(m_owners->Text(row, 1), share))
            total += share;
    }
    return std::fabs(total - 100) < 0.05;
}

QStringList TfmRealEstateEdit::Validate()
{
    TAddress *address = Estate()->Address();
    const QString description = Estate()->Description();
    // All six texts are tested before anything else, so a NUL is reported ahead of any other
    // problem.
    for (const QString &text : {description, address->Street(), address->Place(), address->State(),
                                address->PostCode(), address->Country()})
        if (text.contains(QChar(0)))
            return {QStringLiteral("A description or address can not contain a NUL character.")};
    if (description.trimmed().isEmpty())
        return {QStringLiteral("Description can not be blank.")};
    if (!OwnershipTotalIsRight())
        return {QStringLiteral("Ownership must total 100%.")};
    // An existing property may take another's description.
    if (Estate()->ObjectId() <= 0
        && GetObjectContainer()->ValueExists(QStringLiteral("TRealEstate"), QStringLiteral("Description"), description))
        return {QStringLiteral("A property with this description already exists.")};
    return {};
}

bool TfmRealEstateEdit::HasChanges() const
{
    // Shares are not part of the working object, so their edits count as changes only through
    // m_sharesChanged.
    return TfmBaseEdit::HasChanges() || m_sharesChanged;
}

void TfmRealEstateEdit::StoreObject()
{
    TSqlObjectContainer *container = GetObjectContainer();
    // One transaction covers the property, the deleted shares and the changed shares. The property
    // is stored first, so the shares refer to a stored property.
    TTransactionGuard transaction(container);
    TfmBaseEdit::StoreObject();
    for (const int id : std::as_const(m_removedShares))
        container->ExecSQL(QStringLiteral("DELETE FROM TRealEstateOwnership WHERE ObjectID = ?"), {id});
    for (const TShareRow &row : std::as_const(m_shares))
        if (row.Changed)
            StoreShare(row.Share);
    transaction.Commit();
    // Reloading after the commit picks up the stored share ids and clears the change flags.
    LoadShares();
    FillOwners();
}

void TfmRealEstateEdit::StoreShare(const TShareDraft &draft)
{
    TSqlObjectContainer *container = GetObjectContainer();
    TRealEstateOwnership share;
    // A stored share is loaded first so that saving updates it. A draft with ShareId 0 becomes a
    // new record.
    if (draft.ShareId > 0) {
        share.SetObjectId(draft.ShareId);
        container->Load(&share);
    }
    // The owner is loaded by its id so that SetOwner gets the stored person.
    auto *owner = new TPerson(&share);
    owner->SetObjectId(draft.OwnerId);
    container->Load(owner);
    share.SetOwner(owner);
    share.SetRealEstate(Estate());
    share.SetOwnedPercent(draft.Percent);
    share.SetModified(true);
    container->Save(&share);
}

void TfmRealEstateEdit::KeepShare(int key, const TShareDraft &share)
{
    // The key decides the case: a key from Add is not found and is appended, while a key from Edit
    // replaces its row. Either way the row is marked Changed.
    auto row = std::find_if(m_shares.begin(), m_shares.end(), [key](const TShareRow &r) { return r.Key == key; });
    if (row == m_shares.end())
        m_shares.append({key, share, true});
    else
        *row = {key, share, true};
    m_sharesChanged = true;
    FillOwners();
    // The window's modified state follows HasChanges, which now includes the share edits.
    RefreshModified();
}

// The ownership window held for this one; a share needs a stored property,
// so a new property is saved first.
void TfmRealEstateEdit::OpenShare(int key, const TShareDraft &share)
{
    // A new property is saved first. If that save fails, for example on a blank description, no
    // ownership window opens.
    if (Estate()->ObjectId() <= 0 && !SaveObject())
        return;
    // If the opened window is not an ownership window, the cast yields null and nothing is held.
    if (auto *ownership = qobject_cast<TfmRealestateOwnershipEdit *>(OpenEditForm(OwnershipForm, share.ShareId)))
        ownership->HoldFor(this, Estate()->ObjectId(), share,
                           [this, key](const TShareDraft &edited) { KeepShare(key, edited); });
}

void TfmRealEstateEdit::btnOwnerAddClick()
{
    // The draft is empty with OwnerId 0, so the ownership window keeps its own loaded state rather
    // than applying the draft.
    OpenShare(++m_lastKey, TShareDraft());
}

void TfmRealEstateEdit::btnOwnerEditClick()
{
    const int row = SelectedRow();
    // The selected view row indexes m_shares directly. The row's Key is passed so the edited share
    // returns to the same row.
    if (row >= 0)
        OpenShare(m_shares.at(row).Key, m_shares.at(row).Share);
}

void TfmRealEstateEdit::btnOwnerDeleteClick()
{
    const int row = SelectedRow();
    if (row < 0 || !ConfirmDelete(QStringLiteral("Are you sure you want to delete this Ownership Record?")))
        return;
    // Only stored shares are queued for a DELETE on save. A share that was never stored is simply
    // dropped.
    if (m_shares.at(row).Share.ShareId > 0)
        m_removedShares.append(m_shares.at(row).Share.ShareId);
    m_shares.removeAt(row);
    m_sharesChanged = true;
    FillOwners();
    RefreshModified();
}

// A share saved elsewhere shows here unless the list has changes of its own.
void TfmRealEstateEdit::ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param)
{
    TfmBaseEdit::ObjectUpdated(Sender, EventName, Param);
    // Reloading while local share edits are pending would discard them, so the list is reloaded
    // only when none are pending.
    if (Sender.ClassName() == QLatin1String("TRealEstateOwnership") && !m_sharesChanged) {
        LoadShares();
        FillOwners();
    }
}
