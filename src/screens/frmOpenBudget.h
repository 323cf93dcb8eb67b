// TfmOpenBudget: lists every database of the data directory by its name and
// folder and opens the one the user picks, after closing the other windows,
// which show data of the database being left.
#pragma once

#include "shell/frmBaseButton.h"

#include <memory>

class QTreeWidget;

namespace Ui {
class TfmOpenBudget;
}

class TfmOpenBudget : public TfmBaseButton
{
    Q_OBJECT
public:
    explicit TfmOpenBudget(QWidget *parent = nullptr);
    ~TfmOpenBudget() override;

protected:
    void FirstPaint() override;

private:
    void FillList();
    void btnOkClick();
    void btnCancelClick();
    void OpenDatabase(const QString &folder);

    QTreeWidget *DBList;

    std::unique_ptr<Ui::TfmOpenBudget> ui;
};
