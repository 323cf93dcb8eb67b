// The home view's charts; see HomeCharts.h.
#include "dashboard/HomeCharts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPalette>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The month's name without its year ("Jul-23" shows "Jul").
QString ShortMonth(const QString &name)
{
    return name.section(QLatin1Char('-'), 0, 0);
}

// The months on end: twelve names across do not fit under a chart of a
// third of the window.
QBarCategoryAxis *MonthAxis()
{
    auto *axis = new QBarCategoryAxis;
    axis->setLabelsAngle(-90);
    return axis;
}

// The last part of an account's full name: the chart has room for little.
QString LastNamePart(const QString &fullName)
{
    return fullName.section(QLatin1Char('.'), -1);
}

// Empties the chart and its axes; the theme and title stay.
void Clear(QChart *chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis *axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// The series on the two axes, the amounts from nought (so that a bar's
// length is its amount) to the furthest value, at round steps of at least a
// dollar: the numbers are whole dollars, and a smaller step (an empty or
// nearly empty chart) would print the same number twice. room widens the
// range to the right of the furthest values, for labels past the bars.
void Attach(QChart *chart, const QList<QAbstractSeries *> &series, QAbstractAxis *categories,
            const QList<qreal> &values, Qt::Alignment categoryAlignment, qreal room = 1)
{
    auto *amounts = new QValueAxis;
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    // Across the chart there is room for fewer numbers than up its side.
    amounts->setTickCount(categoryAlignment == Qt::AlignBottom ? 5 : 3);
    chart->addAxis(categories, categoryAlignment);
    chart->addAxis(amounts, categoryAlignment == Qt::AlignBottom ? Qt::AlignLeft : Qt::AlignBottom);
    for (QAbstractSeries *one : series) {
        chart->addSeries(one);
        one->attachAxis(categories);
        one->attachAxis(amounts);
    }
    qreal low = 0, high = 0;
    for (qreal value : values) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // The charts' labels stand right of a bar, also of a negative one, whose
    // right end is nought.
    high += (high - low) * (room - 1);
    amounts->setRange(low, std::max(high, low + amounts->tickCount() - 1));
    amounts->applyNiceNumbers();
}

// How far the amounts run past the longest bar, for its label.
constexpr qreal BarLabelRoom = 1.35;

// One bar per item, the first item at the top, in whole dollars, each
// labelled past its end (a short bar has no room for its amount inside).
void FillHorizontalBars(QChart *chart, const QString &setName, QStringList names, QList<qreal> values)
{
    Clear(chart);
    std::reverse(names.begin(), names.end());
    std::reverse(values.begin(), values.end());
    for (qreal &value : values)
        value = std::round(value);
    auto *set = new QBarSet(setName);
    set->append(values);
    auto *series = new QHorizontalBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(8);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    auto *categories = new QBarCategoryAxis;
    categories->append(names);
    Attach(chart, {series}, categories, values, Qt::AlignLeft, BarLabelRoom);
    chart->legend()->setVisible(false);
}

} // namespace

void FillMonthChart(QChart *chart, const std::vector<TMonthFigures> &months, bool income)
{
    Clear(chart);
    auto *budget = new QBarSet(QStringLiteral("Budget"));
    auto *actual = new QBarSet(QStringLiteral("Actual"));
    QBarCategoryAxis *categories = MonthAxis();
    QList<qreal> values;
    for (const TMonthFigures &month : months) {
        const qreal budgeted = income ? month.IncomeBudget : month.ExpenseBudget;
        const qreal spent = income ? month.IncomeActual : month.ExpenseActual;
        budget->append(budgeted);
        actual->append(spent);
        values << budgeted << spent;
        categories->append(ShortMonth(month.Name));
    }
    auto *series = new QBarSeries;
    series->append(budget);
    series->append(actual);
    Attach(chart, {series}, categories, values, Qt::AlignBottom);
    chart->legend()->setVisible(true);
}

void FillOverBudgetChart(QChart *chart, const std::vector<TAccountOverBudget> &accounts)
{
    QStringList names;
    QList<qreal> values;
    for (const TAccountOverBudget &account : accounts) {
        names.append(LastNamePart(account.Name));
        values.append(account.Over());
    }
    FillHorizontalBars(chart, QStringLiteral("Over budget"), names, values);
}

void FillPropertyChart(QChart *chart, const std::vector<TPropertyNet> &properties, bool personsShare)
{
    QStringList names;
    QList<qreal> values;
    for (const TPropertyNet &property : properties) {
        names.append(property.Description);
        values.append(personsShare ? property.Share : property.Net);
    }
    FillHorizontalBars(chart, personsShare ? QStringLiteral("Share of net") : QStringLiteral("Net for the year"), names,
                       values);
}

void FillCashChart(QChart *chart, const std::vector<TCashMonth> &months)
{
    Clear(chart);
    auto *cashIn = new QLineSeries;
    cashIn->setName(QStringLiteral("Cash in"));
    auto *cashOut = new QLineSeries;
    cashOut->setName(QStringLiteral("Cash out"));
    QBarCategoryAxis *categories = MonthAxis();
    QList<qreal> values;
    for (size_t index = 0; index < months.size(); ++index) {
        cashIn->append(qreal(index), months[index].In);
        cashOut->append(qreal(index), months[index].Out);
        values << months[index].In << months[index].Out;
        categories->append(ShortMonth(months[index].Name));
    }
    Attach(chart, {cashIn, cashOut}, categories, values, Qt::AlignBottom);
    chart->legend()->setVisible(true);
}

void ApplyPalette(QChart *chart, const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    chart->setTheme(window.lightness() < 128 ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->setBackgroundBrush(window);
    chart->setTitleBrush(text);
    chart->legend()->setLabelColor(text);
    for (QAbstractAxis *axis : chart->axes()) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
    }
    // The bars' labels stand beside them, on the chart's background.
    for (QAbstractSeries *series : chart->series()) {
        if (auto *bars = qobject_cast<QHorizontalBarSeries *>(series))
            for (QBarSet *set : bars->barSets())
                set->setLabelColor(text);
    }
}
