// TfrWizNewDatabase: the first page of the new-database wizard. It takes the
// new database's name and fills the wizard's result tree with the initial
// template (the starting chart of account types and accounts); at Finish it
// creates the database, which then receives the wizard's import.
#pragma once

#include "wizards/fraWizardFrame.h"

#include <memory>

class QLineEdit;

namespace Ui {
class TfrWizNewDatabase;
}

class TfrWizNewDatabase : public TfrWizardFrame
{
    Q_OBJECT
public:
    explicit TfrWizNewDatabase(QWidget *parent = nullptr);
    ~TfrWizNewDatabase() override;

    QString PageTitle() const override;
    void InitializePage() override;
    bool ValidatePage() override;
    bool ApplyPage() override;

private:
    void LoadTemplate();

    QLineEdit *edtName;

    std::unique_ptr<Ui::TfrWizNewDatabase> ui;
};
