// TfmRealestateOwnershipEdit: edits one ownership share: which person owns
// what percentage of which property. Opened on its own, it saves the share
// at once. The property window opens it for its owners held: the property is
// fixed and OK hands the edited share back to the property window, which
// stores it along with the property. The percentage must lie between 1 and
// 100, and an owner and a property must be chosen.
#pragma once

#include "shell/frmBaseEdit.h"

#include <functional>
#include <memory>

// A share as the property window holds it until the property is saved.
struct TShareDraft
{
    int ShareId = 0; // 0: not stored yet
    int OwnerId = 0;
    QString OwnerName;
    double Percent = 0;
};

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
    // Edits the share for holder rather than the database: the property is
    // fixed to realEstateId, the window starts from draft when it has an
    // owner, and OK passes the edited share to keep instead of saving it.
    // The window goes when the holder does.
    void HoldFor(QObject *holder, int realEstateId, const TShareDraft &draft,
                 std::function<void(const TShareDraft &)> keep);
    bool SaveObject() override;

protected:
    void LoadObject() override;
    void ShowObject() override;
    QStringList Validate() override;

private:
    void ApplyRealEstateChoice();
    void ApplyDraft();

    std::unique_ptr<Ui::TfmRealestateOwnershipEdit> ui;
    bool m_loaded = false;
    int m_chosenRealEstateId = 0;
    TShareDraft m_draft;
    std::function<void(const TShareDraft &)> m_keep;
};
