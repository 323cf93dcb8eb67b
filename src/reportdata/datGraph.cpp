// Pie chart data; see datGraph.h.
#include "reportdata/datGraph.h"

#include <cmath>

namespace {

// Nearest whole number, halves to the even neighbour.
double Whole(double value)
{
    return std::nearbyint(value);
}

void AddSlice(TGraphTable &table, const QString &caption, double amount, double percentage)
{
    const QString label = caption + QStringLiteral(" ($") + QString::number(qint64(Whole(amount)))
        + QLatin1Char(')');
    table.push_back({label.left(TGraphSlice::SourceLength), Whole(percentage)});
}

} // namespace

TdmGraph::TdmGraph(QObject *owner)
    : QObject(owner)
{
}

void FillRepaymentPie(TGraphTable &table, const TPieFigures &figures)
{
    table.clear();
    const double toMeet = figures.CashExpenses - figures.NonCashExpenses;
    const double rent = figures.Income;
    // Nothing to be met leaves nothing to share out (and no share to divide
    // by it).
    if (rent >= toMeet || toMeet <= 0) {
        AddSlice(table, QStringLiteral("Rent"), toMeet, 100);
        return;
    }
    AddSlice(table, QStringLiteral("Rent"), rent, rent / toMeet * 100);
    double remainder = toMeet - rent;
    if (figures.TaxSaving > 0) {
        const double saved = remainder > figures.TaxSaving ? figures.TaxSaving : remainder;
        AddSlice(table, QStringLiteral("Tax Saving"), saved, saved / toMeet * 100);
        remainder -= figures.TaxSaving;
    }
    if (remainder > 0)
        AddSlice(table, QStringLiteral("Owner"), remainder, remainder / toMeet * 100);
}
