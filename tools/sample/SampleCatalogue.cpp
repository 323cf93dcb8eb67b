// The sample household's people, properties, budget and transaction kinds;
// see SampleCatalogue.h. Amounts are Australian dollars of the first year.
#include "SampleCatalogue.h"

namespace SampleCatalogue {

// The same text serves as both the account's FullName and its Name in the import, so earners need
// distinct first names to get distinct wages accounts.
QString WagesAccountName(const TEarner &person)
{
    return QStringLiteral("Wages ") + person.FirstName;
}

// The function-local static is built on the first call and lives to the end of the program, so
// callers may keep the returned reference. Other code indexes this vector in parallel with each
// property's Percents. A PayScale of 0.8 gives that earner 0.8 of the wages line, 5760 of 7200 per
// month in the first year.
const std::vector<TEarner> &Earners()
{
    static const std::vector<TEarner> people = {
        {"Mr", "Daniel", "Harper", 1.0},
        {"Ms", "Sophie", "Harper", 0.8},
    };
    return people;
}

// Each Percents list has one share per earner in the order of Earners(), and every row here sums
// to 100. A share of 0, as in {100, 0}, yields no ownership item at all, so that property has a
// single owner. FillAddresses pairs these rows with the stored properties by position, so the
// order must match the import.
const std::vector<TRentalProperty> &RentalProperties()
{
    static const std::vector<TRentalProperty> properties = {
        {"12 Banksia Street, Ballarat", "Banksia St", "12 Banksia Street", "Ballarat", "VIC", "3350",
         2009, 3, 14, 0.9, {50, 50}},
        {"4/27 Ocean Parade, Wollongong", "Ocean Pde", "4/27 Ocean Parade", "Wollongong", "NSW", "2500",
         2011, 10, 3, 1.1, {100, 0}},
        {"85 Jacaranda Avenue, Toowoomba", "Jacaranda Ave", "85 Jacaranda Avenue", "Toowoomba", "QLD", "4350",
         2013, 6, 21, 0.8, {60, 40}},
        {"9 Wattle Court, Geelong", "Wattle Ct", "9 Wattle Court", "Geelong", "VIC", "3220",
         2014, 11, 28, 1.0, {0, 100}},
    };
    return properties;
}

const std::vector<TBudgetLine> &BudgetLines()
{
    // A Person line has an empty Account because each earner's amount is booked on that earner's
    // own wages account. EveryMonths of 3 gives four occurrences a year and 12 gives one, in July.
    // Property lines are applied per property and scaled by its Scale, so a rent of 1950 becomes
    // 1755 per month at a scale of 0.9.
    static const std::vector<TBudgetLine> lines = {
        {"Rent Received", "Rent", 1950, 1, TScope::Property},
        {"Property Loan Interest", "Loan interest", 1150, 1, TScope::Property},
        {"Property Agent Fees", "Management fee", 150, 1, TScope::Property},
        {"Property Council Rates", "Council rates", 480, 3, TScope::Property},
        {"Property Water Rates", "Water rates", 210, 3, TScope::Property},
        {"Property Insurance", "Landlord insurance", 1250, 12, TScope::Property},
        {"", "Wages", 7200, 1, TScope::Person},
        {"Groceries", "Groceries", 1100, 1, TScope::Household},
        {"Mortgage Repayments", "Home loan repayment", 2400, 1, TScope::Household},
        {"Car.Fuel", "Fuel", 260, 1, TScope::Household},
        {"Electricity", "Electricity", 420, 3, TScope::Household},
        {"Phone and Internet", "Phone and internet", 140, 1, TScope::Household},
        {"Health Insurance", "Health insurance", 330, 1, TScope::Household},
    };
    return lines;
}

const std::vector<TActualKind> &ActualKinds()
{
    // Weight is relative to the other kinds: a weight of 14 makes a kind fourteen times as likely
    // as a weight-1 kind. Low and High bound the amount before the yearly growth and any property
    // scale. Property-scope descriptions hold "%1" for the property's short name, and the Person
    // kind leaves Account empty for the same reason as the budget's wages line.
    static const std::vector<TActualKind> kinds = {
        // Income
        {"", {"Salary", "Salary - fortnightly pay"}, 2900, 3400, TScope::Person, 6},
        {"Rent Received", {"Rent - %1", "Rent from agent - %1"}, 850, 1000, TScope::Property, 12},
        {"Interest Received", {"Interest - Savings Account", "Term deposit interest"}, 4, 60, TScope::Household, 2},
        {"Dividends Received", {"Dividend - BHP", "Dividend - CBA", "Dividend - Wesfarmers", "Dividend - Telstra"},
         90, 900, TScope::Household, 1},
        {"Other Income", {"Tax refund", "Birthday gift", "Sold bike on Gumtree", "Insurance refund"},
         20, 800, TScope::Household, 1},
        // Household expenses
        {"Groceries", {"Woolworths", "Coles", "Aldi", "IGA", "Harris Farm Markets", "Local butcher"},
         25, 260, TScope::Household, 14},
        {"Eating Out", {"Cafe", "Pizza night", "Thai takeaway", "Fish and chips", "Dinner out"},
         12, 140, TScope::Household, 6},
        {"Car.Fuel", {"Shell", "BP", "Ampol", "7-Eleven fuel"}, 40, 110, TScope::Household, 6},
        {"Car.Registration", {"Car registration renewal"}, 700, 950, TScope::Household, 1},
        {"Car.Servicing", {"Logbook service", "New tyres", "Brake pads", "Windscreen repair"},
         180, 900, TScope::Household, 1},
        {"Public Transport", {"Myki top-up", "Opal top-up", "Train fares"}, 20, 60, TScope::Household, 3},
        {"Electricity", {"AGL electricity bill", "Origin Energy bill"}, 180, 520, TScope::Household, 1},
        {"Gas", {"Gas bill"}, 60, 260, TScope::Household, 1},
        {"Water", {"Water bill"}, 150, 320, TScope::Household, 1},
        {"Phone and Internet", {"Telstra mobile", "NBN internet", "Optus mobile"}, 45, 110, TScope::Household, 2},
        {"Home and Contents Insurance", {"Home and contents insurance renewal"}, 1100, 1800, TScope::Household, 1},
        {"Car Insurance", {"Car insurance renewal"}, 800, 1300, TScope::Household, 1},
        {"Health Insurance", {"Bupa premium", "Medibank premium"}, 280, 380, TScope::Household, 1},
        {"Medical", {"GP visit", "Dentist", "Chemist Warehouse", "Physiotherapy"}, 20, 350, TScope::Household, 2},
        {"Clothing", {"Kmart", "Uniqlo", "Rebel Sport", "Myer"}, 20, 250, TScope::Household, 2},
        {"School Fees", {"School fees - term instalment", "School excursion", "Uniform shop"},
         60, 2500, TScope::Household, 1},
        {"Holidays", {"Qantas flights", "Airbnb", "Holiday park", "Theme park tickets"}, 150, 3500, TScope::Household, 1},
        {"Mortgage Repayments", {"Home loan repayment"}, 2300, 2500, TScope::Household, 2},
        {"Home Maintenance", {"Bunnings", "Plumber", "Electrician", "Garden supplies"}, 15, 600, TScope::Household, 2},
        // Investment properties
        {"Property Loan Interest", {"Loan interest - %1"}, 600, 1900, TScope::Property, 4},
        {"Property Council Rates", {"Council rates instalment - %1"}, 380, 720, TScope::Property, 1},
        {"Property Water Rates", {"Water rates - %1"}, 150, 300, TScope::Property, 1},
        {"Property Insurance", {"Landlord insurance - %1"}, 900, 1600, TScope::Property, 1},
        {"Property Repairs", {"Plumber - %1", "Hot water system - %1", "Smoke alarm service - %1",
                              "Gardening - %1", "Painting - %1"}, 80, 1800, TScope::Property, 2},
        {"Property Agent Fees", {"Management fee - %1", "Letting fee - %1", "Advertising - %1"},
         90, 450, TScope::Property, 3},
        {"Property Strata Fees", {"Strata levy - %1"}, 600, 1100, TScope::Property, 1},
        {"Property Depreciation", {"Depreciation of fittings - %1"}, 800, 3500, TScope::Property, 1},
        {"Property Capital Works", {"Capital works deduction - %1"}, 2000, 6000, TScope::Property, 1},
    };
    return kinds;
}

} // namespace SampleCatalogue
