// TfmRealEstateList: the investment properties of the database with their
// purchase dates. Properties are not deleted here (Delete stays hidden): a
// property is retired by clearing its Active box, so no transaction or share
// is ever left pointing at a property that is gone.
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
