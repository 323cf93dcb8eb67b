// A sample household database of any size, for trying the program out, for
// benchmarks and for screenshots: the built-in initial chart, two earners
// with wages accounts, four investment properties owned in shares, ten
// financial years (1 July 2015 to 30 June 2025) with the Australian tax
// rates, a budget for every year and any number of actual transactions over
// the ten years. The same seed always gives the same database.
#pragma once

#include <QString>

#include <functional>

struct TSampleHouseholdOptions
{
    QString Name = QStringLiteral("Sample Household");
    int Transactions = 10000; // actual transactions; the budget comes on top
    quint32 Seed = 1;
    // Called with 0 to 100 while the actual transactions are written.
    std::function<void(int percent)> OnProgress;
};

// Creates a new database in the program's folder through the database
// manager, fills it and leaves it open as the current database; answers its
// folder name ("DB3"). The filling is one transaction: when it fails (or
// OnProgress throws), the new database is left empty and EQuenbyError tells
// why and names it.
QString CreateSampleHousehold(const TSampleHouseholdOptions &options);
