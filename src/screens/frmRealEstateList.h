// TfmRealEstateList: the investment properties of the database with their
// purchase dates. Delete removes a property only while no transaction,
// share or import rule refers to it; otherwise it offers to retire it, so
// nothing is ever left pointing at a property that is gone.
#pragma once

#include "shell/frmBaseListView.h"

class TfmRealEstateList : public TfmBaseListView
{
    Q_OBJECT
public:
    explicit TfmRealEstateList(QWidget *parent = nullptr);

protected:
    void FillList() override;
};
