// The data behind the investment summary's two pie charts: how the cash
// outgoings of the properties are met by rent, by the tax saving and by the
// owner. TdmGraph holds one table of slices for the actual figures and one
// for the budget figures; the report fills them with FillRepaymentPie and
// draws a pie over each (label from Source, value from Percentage).
#pragma once

#include <QObject>
#include <QString>

#include <vector>

struct TGraphSlice
{
    static constexpr int SourceLength = 20;

    QString Source;          // the slice's label, at most SourceLength characters
    double Percentage = 0;   // its share in per cent, a whole number
};

using TGraphTable = std::vector<TGraphSlice>;

class TdmGraph : public QObject
{
    Q_OBJECT

public:
    explicit TdmGraph(QObject *owner = nullptr);

    TGraphTable tblGraphActual;
    TGraphTable tblGraphBudget;
};

// One side's figures: the properties' total income, cash and non-cash
// expenses, and the tax saving (tax before less tax after investing).
struct TPieFigures
{
    double Income = 0;
    double CashExpenses = 0;
    double NonCashExpenses = 0;
    double TaxSaving = 0;
};

// Empties the table and fills it with the slices of the figures. The amount
// to be met is the cash expenses less the non-cash ones; rent meets it first,
// then the tax saving, and the owner the rest: "Rent ($900)" 60, "Tax Saving
// ($300)" 20, "Owner ($300)" 20. Amounts and shares are rounded to whole
// numbers, halves to even. When rent covers it, or nothing is to be met (0
// or below), there is one slice "Rent" of 100.
void FillRepaymentPie(TGraphTable &table, const TPieFigures &figures);
