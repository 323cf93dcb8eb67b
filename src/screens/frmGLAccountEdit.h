// TfmGLAccountEdit: edits one ledger account: its name and description, its
// account type and the account it is a sub-account of, and whether it is
// still offered for transactions. Opened from the account list and from the
// "[New Account]" entries of the transaction and person windows.
#pragma once

#include "shell/frmBaseEdit.h"

#include <memory>

namespace Ui {
class TfmGLAccountEdit;
}

class TGLAccount;
class TScheduleLabelField;

class TfmGLAccountEdit : public TfmBaseEdit
{
    Q_OBJECT
public:
    explicit TfmGLAccountEdit(QWidget *parent = nullptr);
    ~TfmGLAccountEdit() override;

    TGLAccount *Account() const;

protected:
    void ShowObject() override;
    QStringList Validate() override;
    // A picked schedule label is a change, saved with the account in its step.
    bool HasChanges() const override;
    void StoreObject() override;

private:
    QString AccountTypesSql() const;
    QString ParentsSql() const;
    // What follows the user's choice of a type or a parent.
    void AccountTypeChosen(TPickList::TEntryKind kind);
    void ParentChosen();

    std::unique_ptr<Ui::TfmGLAccountEdit> ui;
    TScheduleLabelField *m_scheduleLabel;
};
