// TfmFinancialYearList: the list of financial years, active ones or all.
// Years are added and their Active flag changed through the edit window;
// Delete removes a year no transaction or tax rate refers to.
#pragma once

#include "shell/frmBaseListView.h"

class TfmFinancialYearList : public TfmBaseListView
{
    Q_OBJECT
public:
    explicit TfmFinancialYearList(QWidget *parent = nullptr);

protected:
    void FillList() override;
};
