// TfmRealestateOwnershipEdit: edits one ownership share: which person owns
// what percentage of which property. The property window opens it for its
// owners; a share is saved here at once, and the property window's owner
// list follows through the object-update event. The percentage must lie
// between 1 and 100, and an owner and a property must be chosen.
#pragma once

#include "shell/frmBaseEdit.h"

#include <memory>

class TRealEstateOwnership;
namespace Ui {
class TfmRealestateOwnershipEdit;
}

class TfmRealestateOwnershipEdit : public TfmBaseEdit
{
    Q_OBJECT
public:
    explicit TfmRealestateOwnershipEdit(QWidget *parent = nullptr);
    ~TfmRealestateOwnershipEdit() override;

    TRealEstateOwnership *Ownership() const;
    // Chooses the property as the user would in the property list: at once
    // when the window has loaded, otherwise right after it has.
    void SelectRealEstate(int objectId);

protected:
    void LoadObject() override;
    void ShowObject() override;
    QStringList Validate() override;

private:
    void ApplyRealEstateChoice();

    std::unique_ptr<Ui::TfmRealestateOwnershipEdit> ui;
    bool m_loaded = false;
    int m_chosenRealEstateId = 0;
};
