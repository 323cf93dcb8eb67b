// The fixed facts of the sample household: its two earners, its four
// investment properties with their ownership shares, the ten financial years
// it covers, the lines of its yearly budget and the kinds of everyday
// transaction it books. Every account named here is a leaf income or expense
// account of the built-in initial chart, or one of the earners' wages accounts.
#pragma once

#include <QString>

#include <vector>

namespace SampleCatalogue {

// 1 July of the first financial year; the years run to 30 June of the last.
const int FirstYear = 2015;
const int YearCount = 10;

// Rents, wages and prices rise by this much a year from the first year on.
const double YearlyGrowth = 0.03;

struct TEarner
{
    QString Title;
    QString FirstName;
    QString LastName;
    double PayScale; // of the budget's wages line
};

// Account full name of the person's gross wages.
QString WagesAccountName(const TEarner &person);

struct TRentalProperty
{
    QString Description; // the property's name in the database
    QString ShortName;   // as it appears in transaction descriptions
    QString Street, Place, State, PostCode;
    int PurchaseYear, PurchaseMonth, PurchaseDay;
    double Scale;                 // of its rents and costs
    std::vector<double> Percents; // per person, in the order of Earners()
};

const std::vector<TEarner> &Earners();
const std::vector<TRentalProperty> &RentalProperties();

// Who a line or kind of transaction belongs to: the household as a whole,
// one property (booked with that property), or one earner (on the earner's
// wages account, so Account is empty).
enum class TScope { Household, Property, Person };

struct TBudgetLine
{
    QString Account;
    QString Description;
    double Amount;   // per occurrence in the first year, before scaling
    int EveryMonths; // 1 monthly, 3 quarterly, 12 yearly (in July)
    TScope Scope;
};

const std::vector<TBudgetLine> &BudgetLines();

struct TActualKind
{
    QString Account;
    // A "%1" in a description takes the property's short name.
    std::vector<QString> Descriptions;
    double Low, High; // amount range in the first year, before scaling
    TScope Scope;
    int Weight;       // how often the kind occurs, relative to the others
};

const std::vector<TActualKind> &ActualKinds();

} // namespace SampleCatalogue
