// The home view; see HomeView.h.
#include "dashboard/HomeView.h"
#include "ui_HomeView.h"

#include "dashboard/HomeCharts.h"
#include "foundation/Errors.h"
#include "foundation/GlobalEvents.h"
#include "foundation/NumberFormat.h"
#include "gui/Messages.h"
#include "gui/WaitCursor.h"
#include "persistence/SqlObjectContainer.h"
#include "reportdata/TransactionFilter.h"
#include "shell/FormFactory.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QAbstractAxis>
#include <QChart>
#include <QEvent>
#include <QPainter>
#include <QPrinter>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

// How long a burst of saves may pause before the figures are read again.
const int RefreshDelay = 150;

// Formats an amount with the two-section pattern, where the part after the semicolon is for
// negative values and puts them in parentheses: the year-to-date table uses it for every figure,
// the net row included.
QString Amount(double value)
{
    return FormatFloat(QStringLiteral("#,##0;(#,##0)"), value);
}

// Drops the time-of-day fraction of a TDateTime, so a filter bound covers whole days; for example
// 45000.75 becomes 45000.
TDateTime Day(TDateTime value)
{
    return std::floor(value);
}

// The item of a bar of a chart whose first item is at the top.
int TopDown(int barIndex, size_t count)
{
    // Bar charts draw category 0 at the bottom, while the figures list their first item for the
    // top. With 5 items, bar 0 (the bottom one) maps to item 4 and bar 4 maps to item 0.
    return int(count) - 1 - barIndex;
}

// Only bar series get the handler; the cash chart's line series are skipped. The receiver is the
// connection's context, so the handler is dropped when the view is destroyed.
void OnBarClicked(QChart *chart, QObject *receiver, const std::function<void(int, QBarSet *)> &handler)
{
    for (QAbstractSeries *series : chart->series()) {
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(series))
            QObject::connect(bars, &QAbstractBarSeries::clicked, receiver, handler);
    }
}

} // namespace

THomeView::THomeView(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::THomeView>()), m_refreshTimer(new QTimer(this))
{
    // The view's widgets must exist before the charts are attached to them.
    ui->setupUi(this);
    // The pairs and the views are matched by position, so both arrays must list the charts in the
    // same order. The over-budget and property titles stay empty here because ShowFigures sets
    // them from the figures.
    const std::pair<QChart *, QString> titles[] = {
        {new QChart, QStringLiteral("Income by month")},
        {new QChart, QStringLiteral("Expenses by month")},
        {new QChart, QString()},
        {new QChart, QString()},
        {new QChart, QStringLiteral("Cash in and out, 12 months")},
    };
    QChartView *const views[] = {ui->chvIncome, ui->chvExpenses, ui->chvOverBudget, ui->chvProperties, ui->chvCash};
    for (size_t index = 0; index < std::size(views); ++index) {
        titles[index].first->setTitle(titles[index].second);
        titles[index].first->setMargins(QMargins(2, 2, 2, 2));
        // QChartView takes ownership of the chart it is given.
        views[index]->setChart(titles[index].first);
        views[index]->setRenderHint(QPainter::Antialiasing);
        views[index]->setMinimumSize(200, 150);
    }
    // Charts() reads the charts back from the views, so fonts and palette can only be applied once
    // every view has its chart.
    ApplyPaletteToCharts();
    // A single-shot timer that restarts on every start(): each save within 150 ms of the last
    // pushes the refresh back, so a burst of saves produces one refresh.
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(RefreshDelay);
    connect(m_refreshTimer, &QTimer::timeout, this, &THomeView::Refresh);
    // activated fires only on a user's choice, not when FillChoices changes the index itself, so
    // refreshing cannot loop back into itself.
    connect(ui->cboYear, &QComboBox::activated, this, &THomeView::Refresh);
    connect(ui->cboPerson, &QComboBox::activated, this, &THomeView::Refresh);
    connect(ui->btnSavePng, &QPushButton::clicked, this, &THomeView::btnSavePngClick);
    connect(ui->btnPrint, &QPushButton::clicked, this, &THomeView::btnPrintClick);
    GetGlobalEvents()->Subscribe(this, QString(), QString(), QString(), GEVENT_ObjectUpdate,
                                 [this](const TEventSender &, const QString &, int) { RefreshLater(); });
}

THomeView::~THomeView()
{
    // The subscription's lambda captures this, so it must be removed before the view is gone.
    GetGlobalEvents()->Unsubscribe(this);
}

void THomeView::FillParent()
{
    // Puts the view beneath its siblings so the parent's other children stay visible on top of it.
    lower();
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
}

bool THomeView::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false lets the parent handle its resize as well; the view only copies the new
    // size.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void THomeView::RefreshLater()
{
    // While hidden, the view only marks the figures stale; showEvent picks the mark up, so a
    // hidden view never reads the database.
    m_stale = true;
    if (isVisible())
        m_refreshTimer->start();
}

void THomeView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A zero delay moves the refresh to the next pass of the event loop, after the show has
    // finished.
    if (m_stale)
        m_refreshTimer->start(0);
}

void THomeView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        ApplyPaletteToCharts();
}

QList<QChart *> THomeView::Charts() const
{
    return {ui->chvIncome->chart(), ui->chvExpenses->chart(), ui->chvOverBudget->chart(), ui->chvProperties->chart(),
            ui->chvCash->chart()};
}

void THomeView::ApplyPaletteToCharts()
{
    QFont title = font();
    title.setBold(true);
    QFont labels = font();
    // For example, a 10-point widget font gives 8-point axis labels.
    labels.setPointSizeF(labels.pointSizeF() * 0.8);
    for (QChart *chart : Charts()) {
        ApplyPalette(chart, palette());
        chart->setTitleFont(title);
        // Axes are made anew with each fill, so ShowFigures must run this again after filling the
        // charts.
        for (QAbstractAxis *axis : chart->axes())
            axis->setLabelsFont(labels);
    }
}

void THomeView::Refresh()
{
    // Stops a pending timer so a refresh already under way is not followed by a second one.
    m_refreshTimer->stop();
    // Returning here keeps m_stale set, so the next showEvent tries again.
    if (!GetObjectContainer()->IsOpen())
        return;
    m_stale = false;
    const TWaitCursor wait;
    FillChoices();
    // With an empty year list, currentData is invalid and reads as 0, which leads to the empty
    // figures below.
    const int yearId = ui->cboYear->currentData().toInt();
    if (yearId > 0)
        m_data.Load(yearId, ui->cboPerson->currentData().toInt(), Today());
    else
        m_data = TDashboardData();
    ShowFigures();
    emit Refreshed();
}

void THomeView::FillChoices()
{
    // A year or person saved or deleted meanwhile: the lists anew, the
    // choice kept while it exists. Another database starts afresh.
    const QString database = GetObjectContainer()->DatabasePath();
    // Year and person ids belong to one database, so a different path clears both lists. Their
    // current data then reads as 0 and no previous choice is carried over.
    if (database != m_database) {
        m_database = database;
        ui->cboYear->clear();
        ui->cboPerson->clear();
    }
    const int yearId = ui->cboYear->currentData().toInt();
    const std::vector<TDashboardYear> years = DashboardYears();
    ui->cboYear->clear();
    for (const TDashboardYear &year : years)
        ui->cboYear->addItem(year.Name, year.Id);
    const int yearIndex = ui->cboYear->findData(yearId);
    // If the chosen year no longer exists, findData gives -1 and the year CurrentYearId picks for
    // today is chosen instead.
    ui->cboYear->setCurrentIndex(yearIndex >= 0 ? yearIndex : ui->cboYear->findData(CurrentYearId(years, Today())));

    const int personId = ui->cboPerson->currentData().toInt();
    ui->cboPerson->clear();
    ui->cboPerson->addItem(QStringLiteral("All owners"), 0);
    for (const TDashboardPerson &person : DashboardPeople())
        ui->cboPerson->addItem(person.Name, person.Id);
    // If the chosen person is gone, findData gives -1, which qMax turns into 0, the "All owners"
    // entry.
    ui->cboPerson->setCurrentIndex(qMax(0, ui->cboPerson->findData(personId)));
}

void THomeView::ShowFigures()
{
    // Id 0 is "All owners", so only a specific person switches the property chart to shares.
    const bool person = ui->cboPerson->currentData().toInt() > 0;
    FillMonthChart(ui->chvIncome->chart(), m_data.Months(), true);
    FillMonthChart(ui->chvExpenses->chart(), m_data.Months(), false);
    FillOverBudgetChart(ui->chvOverBudget->chart(), m_data.OverBudget());
    FillPropertyChart(ui->chvProperties->chart(), m_data.Properties(), person);
    FillCashChart(ui->chvCash->chart(), m_data.Cash());
    ui->chvOverBudget->chart()->setTitle(m_data.OverBudget().empty() ? QStringLiteral("Nothing over budget so far")
                                                                      : QStringLiteral("Furthest over budget so far"));
    ui->chvProperties->chart()->setTitle(
        person ? ui->cboPerson->currentText() + QStringLiteral("'s share of property net")
               : QStringLiteral("Property net for the year"));
    ApplyPaletteToCharts();
    // The fills replace the bar series, so the click handlers must be connected after them, to the
    // new series.
    ConnectClicks();
    ShowYearToDate();
}

void THomeView::ShowYearToDate()
{
    const TMonthFigures &sums = m_data.YearToDate();
    // Id 0 is what the emptied figures carry when there is no year.
    if (m_data.Year().Id == 0) {
        ui->lblYearToDate->setText(QStringLiteral("No financial year yet."));
        return;
    }
    if (m_data.SoFarEnd() < m_data.Year().Start) {
        ui->lblYearToDate->setText(m_data.Year().Name + QStringLiteral(" has not begun."));
        return;
    }
    // For the Net row, income 12000 against expenses 9500 gives 2500; expenses of 13000 give
    // -1000, which Amount formats with its negative section.
    const auto row = [](const QString &caption, double actual, double budget) {
        return QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td><td align=\"right\">%3</td></tr>")
            .arg(caption, Amount(actual), Amount(budget));
    };
    const QString text = QStringLiteral("<p><b>Year to date</b><br>%1 to %2</p>")
                             .arg(FormatDateTime(QStringLiteral("d mmm yyyy"), m_data.Year().Start),
                                  FormatDateTime(QStringLiteral("d mmm yyyy"), m_data.SoFarEnd()))
        + QStringLiteral("<table cellspacing=\"4\"><tr><td></td><td align=\"right\"><b>Actual</b></td>"
                         "<td align=\"right\"><b>Budget</b></td></tr>")
        + row(QStringLiteral("Income"), sums.IncomeActual, sums.IncomeBudget)
        + row(QStringLiteral("Expenses"), sums.ExpenseActual, sums.ExpenseBudget)
        + row(QStringLiteral("<b>Net</b>"), sums.IncomeActual - sums.ExpenseActual,
              sums.IncomeBudget - sums.ExpenseBudget)
        + QStringLiteral("</table>");
    ui->lblYearToDate->setText(text);
}

void THomeView::ConnectClicks()
{
    for (QChart *chart : {ui->chvIncome->chart(), ui->chvExpenses->chart()}) {
        OnBarClicked(chart, this, [this](int index, QBarSet *set) {
            // The category index is the month's position in Months(); at() throws if the two ever
            // disagree. The set's label tells whether the Budget bar or the Actual bar was
            // clicked.
            const TMonthFigures &month = m_data.Months().at(size_t(index));
            TTransactionFilter filter;
            filter.From = Day(month.Start);
            filter.To = Day(month.End);
            filter.Kind = set->label() == QLatin1String("Budget") ? TTransactionKind::Budget : TTransactionKind::Actual;
            OpenTransactions(filter);
        });
    }
    OnBarClicked(ui->chvOverBudget->chart(), this, [this](int index, QBarSet *) {
        TTransactionFilter filter;
        filter.From = Day(m_data.Year().Start);
        // The range ends at SoFarEnd, matching the "so far" figures the chart shows.
        filter.To = Day(m_data.SoFarEnd());
        filter.AccountId = m_data.OverBudget().at(size_t(TopDown(index, m_data.OverBudget().size()))).AccountId;
        OpenTransactions(filter);
    });
    OnBarClicked(ui->chvProperties->chart(), this, [this](int index, QBarSet *) {
        TTransactionFilter filter;
        filter.From = Day(m_data.Year().Start);
        // Property nets cover the whole year, so the filter spans Start to End, actual
        // transactions only.
        filter.To = Day(m_data.Year().End);
        filter.PropertyId = m_data.Properties().at(size_t(TopDown(index, m_data.Properties().size()))).PropertyId;
        filter.Kind = TTransactionKind::Actual;
        OpenTransactions(filter);
    });
}

void THomeView::OpenTransactions(const TTransactionFilter &filter)
{
    QWidget *list = ShowFormByName(QStringLiteral("TfmFinTransList"));
    // invokeMethod finds ShowFilter by name at run time. A false result is turned into an
    // exception so the user is not left with an unfiltered list.
    if (!QMetaObject::invokeMethod(list, "ShowFilter", Q_ARG(TTransactionFilter, filter)))
        throw EQuenbyError(QStringLiteral("The transaction list cannot show the chosen transactions."));
}

void THomeView::SaveAsPng(const QString &fileName)
{
    // grab() renders the view with all its children, charts and year-to-date text included.
    if (!grab().save(fileName, "PNG"))
        throw EFileError(QStringLiteral("The picture could not be saved as %1.").arg(fileName));
}

void THomeView::Print(QPrinter *printer)
{
    const QPixmap picture = grab();
    QPainter painter(printer);
    const QRect page = painter.viewport();
    // Fits the picture within the page while keeping its shape. For example, 1600 by 900 on a 3000
    // by 2000 page gives about 3000 by 1687, drawn from the top-left corner.
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    // The page is sent when the painter is destroyed at the end of the method.
    painter.drawPixmap(QRect(page.topLeft(), size), picture);
}

void THomeView::btnSavePngClick()
{
    const QString fileName = AskSaveFileName(this, QStringLiteral("Save as PNG"), QStringLiteral("Home.png"),
                                             QStringLiteral("PNG Pictures|*.png"), QStringLiteral("png"));
    // An empty name means the dialog was cancelled.
    if (!fileName.isEmpty())
        SaveAsPng(fileName);
}

void THomeView::btnPrintClick()
{
    QPrinter printer;
    // Landscape suits the view's wide layout.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (AskPrint(this, &printer))
        Print(&printer);
}
