// TfmGLAccountTypeEdit: edits one account type of the user's chart: its
// name, the base type (Asset, Liability, Income, Expense) or the parent type
// it sits under, whether it is a cash type and whether it is still offered
// for accounts. Opened from the account type list and from the account
// window's "[New Type]" entry.
#pragma once

#include "shell/frmBaseEdit.h"

#include <memory>

namespace Ui {
class TfmGLAccountTypeEdit;
}

class TGLAccountType;

class TfmGLAccountTypeEdit : public TfmBaseEdit
{
    Q_OBJECT
public:
    explicit TfmGLAccountTypeEdit(QWidget *parent = nullptr);
    ~TfmGLAccountTypeEdit() override;

    TGLAccountType *AccountType() const;

protected:
    void ShowObject() override;
    QStringList Validate() override;

private:
    QString BaseTypesSql() const;
    QString ParentsSql() const;
    void BaseTypeChosen();
    void ActiveChange(bool checked);
    // The names follow the object: a parent or a base type may change them.
    void ShowNames();

    std::unique_ptr<Ui::TfmGLAccountTypeEdit> ui;
};
