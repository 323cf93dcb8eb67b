// TfmTaxTypeEdit: edits one tax type, a named kind of tax tied to an account
// type. It needs a name and an account type; names need not be unique.
#pragma once

#include "shell/frmBaseEdit.h"

#include <memory>

namespace Ui {
class TfmTaxTypeEdit;
}

class TTaxType;

class TfmTaxTypeEdit : public TfmBaseEdit
{
    Q_OBJECT
public:
    explicit TfmTaxTypeEdit(QWidget *parent = nullptr);
    ~TfmTaxTypeEdit() override;

    TTaxType *TaxType() const;

protected:
    void ShowObject() override;
    QStringList Validate() override;

private:
    QString AccountTypesSql() const;

    std::unique_ptr<Ui::TfmTaxTypeEdit> ui;
};
