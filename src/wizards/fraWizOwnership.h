// TfrWizOwnership: the ownership page. The user moves properties entered in
// this wizard into the ownership list, adds owners to each from the people
// of this wizard (and, when the wizard adds to the open database, the people
// stored there) and types each owner's percentage. Every owner of every
// property becomes a "TRealEstateOwnership" import item. The page passes
// only when every property of this wizard has owners whose shares make 100%.
// By keys: Enter on a property adds it to the ownership list, Enter on a
// person adds them as an owner of the selected property and goes on to
// their percentage, Enter on an owner goes to their percentage.
#pragma once

#include "wizards/fraWizardFrame.h"

#include <memory>

class QListWidget;
class QPushButton;
class TfrOwnershipFrameListBox;

namespace Ui {
class TfrWizOwnership;
}

class TfrWizOwnership : public TfrWizardFrame
{
    Q_OBJECT
public:
    explicit TfrWizOwnership(QWidget *parent = nullptr);
    ~TfrWizOwnership() override;

    QString PageTitle() const override;
    void InitializePage() override;
    void PageActivated() override;
    bool ReleasePage() override;
    bool ValidatePage() override;

private:
    void btnAddPropertyClick();
    void btnRemovePropertyClick();
    void btnAddPersonClick();
    void btnRemovePersonClick();
    void FillRealEstateList();
    void FillPeopleList();
    void AddPerson(const QString &firstName, const QString &lastName);
    bool IsImportPerson(const QString &firstName, const QString &lastName) const;
    // Why the ownership cannot be created: the first property of the list
    // that is unknown, has no owners, shares other than 100% or an unknown
    // owner, else the first property of this wizard not in the list. Empty
    // when there is none.
    QString OwnershipFailure() const;
    void RebuildPageObjects();

    TfrOwnershipFrameListBox *lstOwnership;
    QListWidget *lstRealEstate;
    QListWidget *lstPeople;
    QPushButton *btnAddProperty;
    QPushButton *btnRemoveProperty;
    QPushButton *btnAddPerson;
    QPushButton *btnRemovePerson;

    std::unique_ptr<Ui::TfrWizOwnership> ui;
    // A property left the list since the last check: its items must go.
    bool PropertyRemoved = false;
};
