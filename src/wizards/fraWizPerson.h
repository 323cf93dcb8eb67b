// TfrWizPerson: the people page. One grid row per person (first name, last
// name, title) with the names of the person's gross and net wages accounts,
// suggested from the name as the user types. Each named row becomes import
// items: the two wages accounts under the personal income account types and
// the person with the gross account as income account.
#pragma once

#include "wizards/fraWizardFrame.h"

#include <memory>

class TWizardGrid;

namespace Ui {
class TfrWizPerson;
}

class TfrWizPerson : public TfrWizardFrame
{
    Q_OBJECT
public:
    explicit TfrWizPerson(QWidget *parent = nullptr);
    ~TfrWizPerson() override;

    QString PageTitle() const override;
    void InitializePage() override;
    bool ValidatePage() override;

private:
    void GridSetEditText(int column, int row, const QString &text);
    void GridKeyDown(int key);
    bool RowHasName(int row) const;
    // Runs while the grid was edited since the last rebuild.
    void RebuildPageObjects();
    void AddWagesAccount(const QString &fullName, const QString &accountTypeFullName);

    TWizardGrid *Grid;

    std::unique_ptr<Ui::TfrWizPerson> ui;
    bool Edited = false;
};
