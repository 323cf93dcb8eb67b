// TfmRealEstateEdit: edits one investment property: its description,
// address, purchase date and whether it is active, with the list of its
// owners and their shares. Owners are added, edited and deleted here, each
// share through the ownership window held for this one; the window keeps the
// changed shares and stores them with the property on OK, in one database
// transaction and only while the shares total 100%. Cancel stores nothing.
#pragma once

#include "screens/frmRealestateOwnershipEdit.h"
#include "shell/frmBaseEdit.h"

#include <QList>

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
    bool HasChanges() const override;
    void StoreObject() override;
    void ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param) override;

private:
    // A share of the owner list; Key finds it again when its ownership
    // window hands it back.
    struct TShareRow
    {
        int Key;
        TShareDraft Share;
        bool Changed;
    };

    void LoadShares();
    void FillOwners();
    void StoreShare(const TShareDraft &draft);
    void KeepShare(int key, const TShareDraft &share);
    void OpenShare(int key, const TShareDraft &share);
    void UpdateOwnerButtons();
    int SelectedRow() const;
    bool OwnershipTotalIsRight() const;
    void LimitStreet();
    void btnOwnerAddClick();
    void btnOwnerEditClick();
    void btnOwnerDeleteClick();

    std::unique_ptr<Ui::TfmRealEstateEdit> ui;
    TRowModel *m_owners;
    QList<TShareRow> m_shares;
    QList<int> m_removedShares;
    bool m_sharesChanged = false;
    int m_lastKey = 0;
};
