// Stepped tax; see StepCalc.h.
#include "reportdata/StepCalc.h"

#include "foundation/Errors.h"

double TStepCalcItem::Calculate(double income, bool wholeIncome) const
{
    if (TaxPercent == 0)
        return 0;
    if (ToValue == 0) {
        if (wholeIncome)
            return income >= FromValue ? income * TaxPercent : 0;
        return income > FromValue ? (income - FromValue) * TaxPercent : 0;
    }
    // The upper bound is the next bracket's start less a cent, so a full
    // bracket counts one cent short of the published figure.
    if (income > ToValue && income >= FromValue)
        return (ToValue - FromValue) * TaxPercent;
    if (income > FromValue)
        return (income - FromValue) * TaxPercent;
    return 0;
}

int TStepCalcList::AddItem()
{
    m_items.emplace_back();
    return Count() - 1;
}

TStepCalcItem &TStepCalcList::Items(int index)
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("StepCalcList.Items: List index out of bounds (%1).").arg(index));
    return m_items[index];
}

double TStepCalcList::Calculate(double income) const
{
    const bool levy = m_items.size() == 1;
    double tax = 0;
    for (const TStepCalcItem &item : m_items)
        tax += item.Calculate(income, levy);
    return tax;
}
