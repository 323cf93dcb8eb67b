// TfmRealEstateEdit: edits one investment property: its description,
// address, purchase date and whether it is active, with the list of its
// owners and their shares. Owners are added, edited and deleted here through
// the ownership window, which saves each share at once; the property itself
// is saved on OK, and only while its shares total 100%.
#pragma once

#include "shell/frmBaseEdit.h"

#include <memory>

class TRealEstate;
class TRowModel;
namespace Ui {
class TfmRealEstateEdit;
}

class TfmRealEstateEdit : public TfmBaseEdit
{
    Q_OBJECT
public:
    explicit TfmRealEstateEdit(QWidget *parent = nullptr);
    ~TfmRealEstateEdit() override;

    TRealEstate *Estate() const;

protected:
    void ShowObject() override;
    QStringList Validate() override;
    void ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param) override;

private:
    void FillOwners();
    void UpdateOwnerButtons();
    int SelectedOwnershipId() const;
    bool OwnershipTotalIsRight() const;
    void LimitStreet();
    void btnOwnerAddClick();
    void btnOwnerEditClick();
    void btnOwnerDeleteClick();

    std::unique_ptr<Ui::TfmRealEstateEdit> ui;
    TRowModel *m_owners;
};
