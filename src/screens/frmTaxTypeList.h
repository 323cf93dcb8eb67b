// TfmTaxTypeList: the list of tax types, active ones or all. Tax types are
// added and changed through the edit window; Delete removes one that no tax
// rate refers to.
#pragma once

#include "shell/frmBaseListView.h"

class TfmTaxTypeList : public TfmBaseListView
{
    Q_OBJECT
public:
    explicit TfmTaxTypeList(QWidget *parent = nullptr);

protected:
    void FillList() override;
};
