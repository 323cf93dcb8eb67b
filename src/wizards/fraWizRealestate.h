// TfrWizRealestate: the real-estate page. One grid row per investment
// property: a description and an optional purchase date (d/MM/yyyy). Each
// described row becomes a "TRealEstate" import item, which the ownership
// page then offers for pairing with owners.
#pragma once

#include "wizards/fraWizardFrame.h"

#include <memory>

class TWizardGrid;

namespace Ui {
class TfrWizRealestate;
}

class TfrWizRealestate : public TfrWizardFrame
{
    Q_OBJECT
public:
    explicit TfrWizRealestate(QWidget *parent = nullptr);
    ~TfrWizRealestate() override;

    QString PageTitle() const override;
    void InitializePage() override;
    bool ValidatePage() override;

private:
    void GridSetEditText();
    void GridKeyDown(int key);
    // Runs while the grid was edited since the last rebuild.
    void RebuildPageObjects();

    TWizardGrid *Grid;

    std::unique_ptr<Ui::TfrWizRealestate> ui;
    bool Edited = false;
};
