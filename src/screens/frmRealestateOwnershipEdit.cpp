// The ownership window, see the header.
#include "screens/frmRealestateOwnershipEdit.h"
#include "ui_frmRealestateOwnershipEdit.h"

#include "domain/BusObj.h"
#include "persistence/DataSet.h"
#include "screens/frmPersonEdit.h"
#include "shell/FormHelpers.h"

// The active rows of the statement and the one the share refers to, which
// may have been retired since. Without the table nothing is listed, but the
// "[New ...]" entry still lets the user add the first one.
static QString ActiveOrCurrent(const QString &table, const QString &sql, int currentId)
{
    return SqlIfTableExists(table, currentId > 0 ? sql + QStringLiteral(" OR ObjectID = ") + QString::number(currentId)
                                                 : sql);
}

static int IdOf(const TBaseObject *object)
{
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
    m_chosenRealEstateId = objectId;
    if (m_loaded)
        ApplyRealEstateChoice();
}

void TfmRealestateOwnershipEdit::LoadObject()
{
    TfmBaseEdit::LoadObject();
    m_loaded = true;
    if (m_chosenRealEstateId > 0)
        ApplyRealEstateChoice();
}

void TfmRealestateOwnershipEdit::ApplyRealEstateChoice()
{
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
    if (percent < 1 || percent > 100)
        return {QStringLiteral("Percentage ownership must be between 1 and 100%.")};
    if (ui->cboPerson->SelectedEntry() != TPickList::TEntryKind::Object)
        return {QStringLiteral("Please select a owner.")};
    if (ui->cboRealEstate->SelectedEntry() != TPickList::TEntryKind::Object)
        return {QStringLiteral("Please select a property.")};
    return {};
}
