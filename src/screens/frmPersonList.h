// TfmPersonList: the people of the database (the members of the household,
// who own the properties and for whom the investment report is produced).
// Unlike most lists it offers Delete; deleting a person removes that
// person's ownership shares with it.
#pragma once

#include "shell/frmBaseListView.h"

class TfmPersonList : public TfmBaseListView
{
    Q_OBJECT
public:
    explicit TfmPersonList(QWidget *parent = nullptr);

protected:
    void FillList() override;
    void actDeleteExecute() override;
};
