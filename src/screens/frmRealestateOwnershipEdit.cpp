// The ownership window, see the header.
#include "screens/frmRealestateOwnershipEdit.h"
#include "ui_frmRealestateOwnershipEdit.h"

#include "domain/BusObj.h"
#include "persistence/DataSet.h"
#include "screens/frmPersonEdit.h"
#include "shell/FormHelpers.h"

#include <QScopedValueRollback>

// The active rows of the statement and the one the share refers to, which
// may have been retired since. Without the table nothing is listed, but the
// "[New ...]" entry still lets the user add the first one.
static QString ActiveOrCurrent(const QString &table, const QString &sql, int currentId)
{
    // The id is appended to the statement's condition. For example, "... WHERE Active = 1" with id
    // 12 becomes "... WHERE Active = 1 OR ObjectID = 12", so a caller's statement must end in its
    // WHERE condition.
    return SqlIfTableExists(table, currentId > 0 ? sql + QStringLiteral(" OR ObjectID = ") + QString::number(currentId)
                                                 : sql);
}

static int IdOf(const TBaseObject *object)
{
    // A missing object gives 0, which ActiveOrCurrent treats as no current row.
    return object ? object->ObjectId() : 0;
}

TfmRealestateOwnershipEdit::TfmRealestateOwnershipEdit(QWidget *parent)
    : TfmBaseEdit(new TRealEstateOwnership, parent), ui(std::make_unique<Ui::TfmRealestateOwnershipEdit>())
{
    ui->setupUi(ContentArea());
    PlaceButtonsAfter(ui->edtPercent);
    setWindowTitle(QStringLiteral("Ownership"));
    // The property window's owner list refreshes on every save.
    BroadcastUnchanged = true;

    ui->cboPerson->Bind(Ownership(), QStringLiteral("Owner"));
    // The statement is built when the query runs, so it sees the owner chosen at that time. The
    // second lambda turns each row into the shown name; the Active column is not displayed.
    ui->cboPerson->SetQuery(
        [this] {
            return ActiveOrCurrent(QStringLiteral("TPerson"),
                                   QStringLiteral("SELECT FirstName, LastName, Active, ObjectID FROM TPerson "
                                                  "WHERE Active = 1"),
                                   IdOf(Ownership()->Owner()));
        },
        [](const TDataSet &row) { return PersonDisplayName(row.Fields(0).AsString(), row.Fields(1).AsString()); });
    ui->cboPerson->AddNewEntry(QStringLiteral("[New Person]"), QStringLiteral("TfmPersonEdit"));
    ui->cboPerson->SetRefreshOnUpdate(true);
    BindChoice(ui->cboPerson);

    // A property chosen before the share refers to one is listed too.
    ui->cboRealEstate->Bind(Ownership(), QStringLiteral("RealEstate"));
    ui->cboRealEstate->SetQuery([this] {
        const int current = IdOf(Ownership()->RealEstate());
        return ActiveOrCurrent(QStringLiteral("TRealEstate"),
                               QStringLiteral("SELECT Description, Active, ObjectID FROM TRealEstate WHERE Active = 1"),
                               current > 0 ? current : m_chosenRealEstateId);
    });
    ui->cboRealEstate->AddNewEntry(QStringLiteral("[New Property]"), QStringLiteral("TfmRealEstateEdit"));
    ui->cboRealEstate->SetRefreshOnUpdate(true);
    BindChoice(ui->cboRealEstate);

    // The box accepts 0 to 100 with one decimal, but Validate narrows this to 1 to 100.
    ui->edtPercent->SetLimits(0, 100);
    ui->edtPercent->SetDecimals(1);
    ui->edtPercent->SetDisplayFormat(QStringLiteral("##0"));
    BindNumber(ui->edtPercent, [this](double value) { Ownership()->SetOwnedPercent(value); });
}

TfmRealestateOwnershipEdit::~TfmRealestateOwnershipEdit() = default;

TRealEstateOwnership *TfmRealestateOwnershipEdit::Ownership() const
{
    return static_cast<TRealEstateOwnership *>(WorkingObject());
}

void TfmRealestateOwnershipEdit::SelectRealEstate(int objectId)
{
    // The id is kept for LoadObject when the window has not loaded yet.
    m_chosenRealEstateId = objectId;
    if (m_loaded)
        ApplyRealEstateChoice();
}

void TfmRealestateOwnershipEdit::HoldFor(QObject *holder, int realEstateId, const TShareDraft &draft,
                                         std::function<void(const TShareDraft &)> keep)
{
    m_draft = draft;
    m_keep = std::move(keep);
    // A held window hands its share back instead of saving it, so the constructor's
    // broadcast-on-every-save is turned off.
    BroadcastUnchanged = false;
    // The property is fixed to the holder's, so its choice is disabled.
    ui->cboRealEstate->setEnabled(false);
    // The window is deleted along with its holder, so m_keep is not called after the property
    // window is gone.
    connect(holder, &QObject::destroyed, this, &QObject::deleteLater);
    SelectRealEstate(realEstateId);
    // Before loading, LoadObject applies the draft instead.
    if (m_loaded)
        ApplyDraft();
}

void TfmRealestateOwnershipEdit::LoadObject()
{
    // The base load runs first, then m_loaded is set, so later calls to SelectRealEstate or
    // HoldFor apply at once.
    TfmBaseEdit::LoadObject();
    m_loaded = true;
    if (m_chosenRealEstateId > 0)
        ApplyRealEstateChoice();
    ApplyDraft();
}

// The held share as the property window has it, which may differ from the
// stored one; it counts as unchanged.
void TfmRealestateOwnershipEdit::ApplyDraft()
{
    // A draft without an owner, such as one from the property window's Add, leaves the loaded
    // share as it is.
    if (m_draft.OwnerId <= 0)
        return;
    {
        // Loading stays true for this block and goes back to its prior value when the block ends.
        const QScopedValueRollback<bool> loading(Loading, true);
        // The choice is applied only if the draft's owner is in the list.
        if (ui->cboPerson->SelectObjectId(m_draft.OwnerId))
            ui->cboPerson->ApplyChoice();
        Ownership()->SetOwnedPercent(m_draft.Percent);
        ShowObject();
    }
    Ownership()->SetModified(false);
    RefreshModified();
}

bool TfmRealestateOwnershipEdit::SaveObject()
{
    if (!m_keep)
        return TfmBaseEdit::SaveObject();
    if (!CheckObject())
        return false;
    // A new share passes ObjectId 0. The owner name is taken from the combo's shown text, as built
    // by PersonDisplayName.
    m_keep(TShareDraft{Ownership()->ObjectId(), IdOf(Ownership()->Owner()), ui->cboPerson->currentText(),
                       Ownership()->OwnedPercent()});
    Ownership()->SetModified(false);
    RefreshModified();
    return true;
}

void TfmRealestateOwnershipEdit::ApplyRealEstateChoice()
{
    // The list is refilled first, so the chosen property is in it through ActiveOrCurrent's
    // fallback before it is selected.
    ui->cboRealEstate->Fill();
    if (ui->cboRealEstate->SelectObjectId(m_chosenRealEstateId)) {
        ui->cboRealEstate->ApplyChoice();
        RefreshModified();
    }
}

void TfmRealestateOwnershipEdit::ShowObject()
{
    ui->edtPercent->SetValue(Ownership()->OwnedPercent());
}

QStringList TfmRealestateOwnershipEdit::Validate()
{
    const double percent = Ownership()->OwnedPercent();
    // For example, 0.5 is rejected here even though the box itself allows it.
    if (percent < 1 || percent > 100)
        return {QStringLiteral("Percentage ownership must be between 1 and 100%.")};
    // A "[New ...]" entry is not of kind Object, so choosing one does not count as a choice.
    if (ui->cboPerson->SelectedEntry() != TPickList::TEntryKind::Object)
        return {QStringLiteral("Please select a owner.")};
    if (ui->cboRealEstate->SelectedEntry() != TPickList::TEntryKind::Object)
        return {QStringLiteral("Please select a property.")};
    return {};
}
