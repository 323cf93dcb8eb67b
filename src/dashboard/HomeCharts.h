// The charts of the home view, filled from its figures: paired budget and
// actual bars per month (income or expenses), one bar per account over
// budget, one per property's net, and cash in and out as two lines. Each
// chart is emptied and filled anew; a chart keeps the palette it was given.
#pragma once

#include "reportdata/DashboardData.h"

#include <vector>

class QChart;
class QPalette;

// Series "Budget" and "Actual", one category per month.
void FillMonthChart(QChart *chart, const std::vector<TMonthFigures> &months, bool income);
// Series "Over budget", the furthest over at the top.
void FillOverBudgetChart(QChart *chart, const std::vector<TAccountOverBudget> &accounts);
// Series "Net for the year" or, with a person, "Share of net"; the first
// property at the top.
void FillPropertyChart(QChart *chart, const std::vector<TPropertyNet> &properties, bool personsShare);
// Series "Cash in" and "Cash out", x the month's index.
void FillCashChart(QChart *chart, const std::vector<TCashMonth> &months);

// A dark or light theme as the palette's window is, with its background and
// text colours.
void ApplyPalette(QChart *chart, const QPalette &palette);
