// The ownership page; see the header.
#include "wizards/fraWizOwnership.h"
#include "ui_fraWizOwnership.h"

#include "foundation/DataTree.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "wizards/fraOwnershipFrameListBox.h"

#include <QDoubleSpinBox>

#include <memory>

namespace {

const QString RealEstateClass = QStringLiteral("TRealEstate");
const QString PersonClass = QStringLiteral("TPerson");
// Each people-list entry keeps the first and last name in separate roles, so both are recovered
// exactly even though the shown text joins them with a blank.
const int FirstNameRole = Qt::UserRole;
const int LastNameRole = Qt::UserRole + 1;
// This text is shared by the failure for a listed property without owners and for a property left
// out of the list.
const QString NoOwners = QStringLiteral(" does not have any owners.");

QString PropertyName(const QString &description)
{
    // For example, the description Flat gives Real estate "Flat".
    return QStringLiteral("Real estate \"") + description + QLatin1Char('"');
}

} // namespace

TfrWizOwnership::TfrWizOwnership(QWidget *parent)
    : TfrWizardFrame(parent), ui(std::make_unique<Ui::TfrWizOwnership>())
{
    ui->setupUi(ContentArea());
    lstOwnership = ui->lstOwnership;
    lstRealEstate = ui->lstRealEstate;
    lstPeople = ui->lstPeople;
    btnAddProperty = ui->btnAddProperty;
    btnRemoveProperty = ui->btnRemoveProperty;
    btnAddPerson = ui->btnAddPerson;
    btnRemovePerson = ui->btnRemovePerson;
    SetHelpContext(320);
    connect(btnAddProperty, &QPushButton::clicked, this, &TfrWizOwnership::btnAddPropertyClick);
    connect(btnRemoveProperty, &QPushButton::clicked, this, &TfrWizOwnership::btnRemovePropertyClick);
    connect(btnAddPerson, &QPushButton::clicked, this, &TfrWizOwnership::btnAddPersonClick);
    connect(btnRemovePerson, &QPushButton::clicked, this, &TfrWizOwnership::btnRemovePersonClick);
    // Enter on an entry, or a double click, does what the add button beside
    // the list does; a person added goes on to their percentage.
    connect(lstRealEstate, &QListWidget::itemActivated, this, [this](QListWidgetItem *entry) {
        // The add handlers require a current, selected entry, so the activated entry is made
        // current first.
        lstRealEstate->setCurrentItem(entry);
        btnAddPropertyClick();
    });
    connect(lstPeople, &QListWidget::itemActivated, this, [this](QListWidgetItem *entry) {
        lstPeople->setCurrentItem(entry);
        btnAddPersonClick();
    });
}

TfrWizOwnership::~TfrWizOwnership() = default;

QString TfrWizOwnership::PageTitle() const
{
    return QStringLiteral("Ownership");
}

void TfrWizOwnership::InitializePage()
{
    SetInstructions(QStringLiteral(
        "Please select properties from the real estate list and add them to the ownership list by clicking on "
        "the add (<) button.\r\n\r\nAdd owners to each property in the ownership list by selecting people and "
        "clicking on the add (<) button, then type in the percent ownership.\r\n\r\nHint - A property in the "
        "Ownership list must be selected (by clicking on it) before owners can be added or removed (> button)."));
}

void TfrWizOwnership::PageActivated()
{
    // Both lists are rebuilt each time the page is shown, so they match the wizard's import items
    // as they are at that moment.
    FillRealEstateList();
    FillPeopleList();
}

bool TfrWizOwnership::ReleasePage()
{
    // Only the people list is emptied on leaving the page.
    lstPeople->clear();
    return true;
}

void TfrWizOwnership::FillRealEstateList()
{
    lstRealEstate->clear();
    // Only properties entered in this wizard are offered. They are listed by description, which is
    // also how the ownership items refer to them.
    for (TDataTreeNode *object : ImportObjects(RealEstateClass))
        lstRealEstate->addItem(ImportProperty(object, QStringLiteral("Description")));
}

void TfrWizOwnership::FillPeopleList()
{
    lstPeople->clear();
    TSqlObjectContainer *container = GetObjectContainer();
    // Stored people are offered only when the wizard adds to the open database and that database
    // has a person table. People whose Active is not 1 are left out.
    if (AddsToCurrentDatabase() && container->TableExists(PersonClass)) {
        const std::unique_ptr<TDataSet> people(
            container->OpenQuery(QStringLiteral("SELECT FirstName, LastName FROM TPerson WHERE Active = 1"), nullptr));
        for (people->First(); !people->Eof(); people->Next())
            AddPerson(people->FieldByName(QStringLiteral("FirstName")).AsString(),
                      people->FieldByName(QStringLiteral("LastName")).AsString());
    }
    for (TDataTreeNode *object : ImportObjects(PersonClass))
        AddPerson(ImportProperty(object, QStringLiteral("FirstName")),
                  ImportProperty(object, QStringLiteral("LastName")));
}

void TfrWizOwnership::AddPerson(const QString &firstName, const QString &lastName)
{
    auto *entry = new QListWidgetItem(firstName + QLatin1Char(' ') + lastName, lstPeople);
    entry->setData(FirstNameRole, firstName);
    entry->setData(LastNameRole, lastName);
}

bool TfrWizOwnership::IsImportPerson(const QString &firstName, const QString &lastName) const
{
    for (TDataTreeNode *object : ImportObjects(PersonClass))
        if (ImportProperty(object, QStringLiteral("FirstName")) == firstName
            && ImportProperty(object, QStringLiteral("LastName")) == lastName)
            return true;
    return false;
}

void TfrWizOwnership::btnAddPropertyClick()
{
    const QListWidgetItem *entry = lstRealEstate->currentItem();
    // Nothing happens without a selected entry, and a property already in the ownership list is
    // not added a second time.
    if (!entry || !entry->isSelected() || lstOwnership->ItemExists(entry->text()))
        return;
    auto *item = new TfrOwnershipFrameListBoxItem(lstOwnership);
    item->SetDescription(entry->text());
    lstOwnership->AddItem(item);
    // The new item becomes the selected one, so the next person added goes to it.
    item->SetSelected(true);
}

void TfrWizOwnership::btnRemovePropertyClick()
{
    const int index = lstOwnership->SelectedIndex();
    if (index == -1)
        return;
    lstOwnership->DeleteItem(index);
    // AnyModified cannot see an item that has been deleted, which is why a separate flag is
    // needed.
    PropertyRemoved = true;
}

void TfrWizOwnership::btnAddPersonClick()
{
    const QListWidgetItem *entry = lstPeople->currentItem();
    const int index = lstOwnership->SelectedIndex();
    // Owners are added only to the selected property.
    if (!entry || !entry->isSelected() || index == -1)
        return;
    TfrOwnershipFrameListBoxItem *item = lstOwnership->OwnershipItem(index);
    const QString firstName = entry->data(FirstNameRole).toString();
    const QString lastName = entry->data(LastNameRole).toString();
    item->AddOwner(firstName, lastName);
    // AddOwner skips a person who already owns the property, so the index found here may be that
    // existing row. Either way, the focus lands in a box that exists.
    item->OwnerPercentBox(item->OwnerIndex(firstName, lastName))->setFocus(Qt::TabFocusReason);
}

void TfrWizOwnership::btnRemovePersonClick()
{
    const int index = lstOwnership->SelectedIndex();
    // With no property selected nothing is removed. With no owner selected, RemoveSelectedOwner
    // returns without change.
    if (index != -1)
        lstOwnership->OwnershipItem(index)->RemoveSelectedOwner();
}

bool TfrWizOwnership::ValidatePage()
{
    TfrWizardFrame::ValidatePage();
    if (lstOwnership->AnyModified() || PropertyRemoved) {
        // The rebuild follows RemovePageObjects, so the page's items are written afresh from the
        // current list.
        RemovePageObjects();
        RebuildPageObjects();
    }
    // Checked every time, so that a second Finish cannot pass what the
    // first refused.
    const QString failure = OwnershipFailure();
    SetPageMessage(failure);
    return failure.isEmpty();
}

QString TfrWizOwnership::OwnershipFailure() const
{
    TSqlObjectContainer *container = GetObjectContainer();
    for (int i = 0; i < lstOwnership->ItemCount(); ++i) {
        const TfrOwnershipFrameListBoxItem *item = lstOwnership->OwnershipItem(i);
        const QString property = PropertyName(item->Description());
        // A listed property is unknown when no TRealEstate import item carries its description.
        if (!FindImportObject(RealEstateClass, QStringLiteral("Description"), item->Description()))
            return property + QStringLiteral(" not found.");
        if (item->OwnerCount() == 0)
            return property + NoOwners;
        // The cached total is used here. Shares of 50 and 49.9 sum to 99.9, which is 0.1 away from
        // 100 and beyond the tolerance, so they fail.
        if (!TotalsHundredPercent(item->TotalPercent()))
            return property + QStringLiteral(" total ownership percentage does not equal 100%.");
        for (int o = 0; o < item->OwnerCount(); ++o) {
            const TOwnershipItemRec owner = item->GetOwner(o);
            // An owner is known when a person of this wizard has both names. Only when the wizard
            // adds to the open database does the container's stored person also count.
            const bool known = IsImportPerson(owner.FirstName, owner.LastName)
                               || (AddsToCurrentDatabase() && container->PersonExists(owner.FirstName, owner.LastName));
            // The first unknown owner ends the check; the message names the person, then the
            // property.
            if (!known)
                return QStringLiteral("Person \"") + owner.FirstName + QLatin1Char(' ') + owner.LastName
                       + QStringLiteral("\" not found. ") + property;
        }
    }
    // A property of this wizard left out of the ownership list has no owners.
    for (TDataTreeNode *object : ImportObjects(RealEstateClass)) {
        const QString description = ImportProperty(object, QStringLiteral("Description"));
        // This pass runs only after every listed property has passed, so problems in the list are
        // reported first.
        if (!lstOwnership->ItemExists(description))
            return PropertyName(description) + NoOwners;
    }
    return QString();
}

void TfrWizOwnership::RebuildPageObjects()
{
    // One ownership item is made per owner of each property; for example, two properties with two
    // owners each give four items.
    for (int i = 0; i < lstOwnership->ItemCount(); ++i) {
        const TfrOwnershipFrameListBoxItem *item = lstOwnership->OwnershipItem(i);
        for (int o = 0; o < item->OwnerCount(); ++o) {
            const TOwnershipItemRec owner = item->GetOwner(o);
            TDataTreeNode *ownership = AddImportObject(QStringLiteral("TRealEstateOwnership"));
            SetImportProperty(ownership, QStringLiteral("RealEstateDescription"), item->Description());
            SetImportProperty(ownership, QStringLiteral("PersonFirstName"), owner.FirstName);
            SetImportProperty(ownership, QStringLiteral("PersonLastName"), owner.LastName);
            // The percentage is stored as a number, not as text, under the item's properties.
            ownership->FindNode(QStringLiteral("Properties.OwnedPercent"), true)->SetAsFloat(owner.Percent);
        }
    }
    // Clearing the flags means a later check with no edits skips the rebuild. Any typed
    // percentage, owner change or removed property sets them again.
    lstOwnership->SetAllModified(false);
    PropertyRemoved = false;
}
