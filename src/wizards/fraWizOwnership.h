// TfrWizOwnership: the ownership page. The user moves properties entered in
// this wizard into the ownership list, adds owners to each from the people
// of this wizard (and, when the wizard adds to the open database, the people
// stored there) and types each owner's percentage. Every owner of every
// property becomes a "TRealEstateOwnership" import item.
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
