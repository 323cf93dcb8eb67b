// The stepped tax: a tax type's rates for one year are brackets, each with a
// lower bound and a rate, lowest first. Each bracket taxes the part of the
// income that lies inside it, so the tax is the sum of the brackets' taxes.
#pragma once

#include <vector>

class TStepCalcItem
{
public:
    double FromValue = 0;  // lower bound
    double ToValue = 0;    // upper bound; 0 for the open last bracket
    double TaxPercent = 0; // the rate as a fraction: 0.3 for 30 per cent

    // A bracket with an upper bound taxes the income between its bounds. The
    // open last bracket taxes the income above its lower bound, or, with
    // wholeIncome (a levy: a tax type with one bracket only), the whole
    // income once it reaches the lower bound.
    double Calculate(double income, bool wholeIncome = false) const;
};

class TStepCalcList
{
public:
    // Appends an empty bracket; its index.
    int AddItem();
    TStepCalcItem &Items(int index);
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

    // The sum of the brackets' taxes on the income.
    double Calculate(double income) const;

private:
    std::vector<TStepCalcItem> m_items;
};
