// TfmTaxRateList: the tax rates of every financial year or of one, each row a
// bracket (year, tax type, threshold, percent) in the order the tax is worked
// out. Rates can be deleted here; the year filter lists the years active
// when the window opened.
#pragma once

#include "shell/frmBaseListView.h"

#include <memory>

namespace Ui {
class TfmTaxRateList;
}

class TfmTaxRateList : public TfmBaseListView
{
    Q_OBJECT
public:
    explicit TfmTaxRateList(QWidget *parent = nullptr);
    ~TfmTaxRateList() override;

protected:
    void FillList() override;
    void actDeleteExecute() override;

private:
    std::unique_ptr<Ui::TfmTaxRateList> ui;
};
