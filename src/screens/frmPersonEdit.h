// TfmPersonEdit: edits one person: title, first and last name, the wages
// account that holds the person's income, and whether the person is active.
// A person needs a first or a last name, and no two people may share a name.
#pragma once

#include "shell/frmBaseEdit.h"

#include <memory>

class TPerson;
namespace Ui {
class TfmPersonEdit;
}

// A person as lists show one: first and last name with a blank between
// them, or the one of the two that is given.
QString PersonDisplayName(const QString &firstName, const QString &lastName);

class TfmPersonEdit : public TfmBaseEdit
{
    Q_OBJECT
public:
    explicit TfmPersonEdit(QWidget *parent = nullptr);
    ~TfmPersonEdit() override;

    TPerson *Person() const;

protected:
    void ShowObject() override;
    QStringList Validate() override;

private:

    std::unique_ptr<Ui::TfmPersonEdit> ui;
};
