// The home view on a household worked by hand. The year runs 1 July 2023 to
// 30 June 2024. Alice and Bob own Elm Street 60/40, Alice alone Oak Avenue.
//
//   income   Aug: salary 5,000 (budget 4,000), Elm rent 1,000 (budget 1,000)
//            Sep: Elm rent 1,000 (budget 1,000);  Oct: Oak rent 500
//   expenses budgets on 1 Jul: groceries 1,000, power 500, phone 300, clothes 100
//            Aug: groceries 1,600, power 700, phone 250, fuel 150, clothes 500
//            Sep: Elm council rates 1,800;  Jun: Elm depreciation 1,000 (not cash)
//   outside the year: rent of 30 June 2023 and of 1 July 2024
// The year 2025 - 2026 has no figures.
//
// Over budget for the year: rates 1,800, depreciation 1,000, groceries 600,
// clothes 400, power 200 (fuel 150 is sixth; the phone is under). Elm nets
// 2,000 - 2,800 = -800 (Alice -480, Bob -320); Oak 500. Year to date, net
// budget 6,000 - 1,900 = 4,100.
#include "ReportFixture.h"

#include "dashboard/HomeView.h"
#include "reportdata/DashboardData.h"
#include "reportdata/PropertyScheduleData.h"
#include "foundation/GlobalEvents.h"
#include "screens/ScreenForms.h"
#include "screens/frmFinTransList.h"
#include "shell/FormFactory.h"
#include "support/WindowTestSupport.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QValueAxis>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

struct THousehold
{
    TFinancialYear *Year = nullptr;
    TRealEstate *Elm = nullptr;
    TRealEstate *Oak = nullptr;
    TGLAccount *Groceries = nullptr;
    TGLAccount *Rent = nullptr;
};

// A year from 1 July to the last moment of the next 30 June.
TFinancialYear *SaveYear(TReportFixture &db, int firstYear)
{
    // The end is the last millisecond of 30 June, so any time on that day, including the
    // depreciation posted on 30 June 2024, falls inside the year rather than on its boundary.
    TFinancialYear *year =
        db.Year(EncodeDate(firstYear, 7, 1), EncodeDate(firstYear + 1, 6, 30) + EncodeTime(23, 59, 59, 999));
    // This name is the text that ShowYear later picks in the year combo box, so the format must
    // match the strings the tests pass.
    year->SetName(QString("%1 - %2").arg(firstYear).arg(firstYear + 1));
    db.Container()->Save(year);
    return year;
}

// In each Transaction call the fourth argument marks a budget (true) or an actual (false). The
// 4,000 budget and 5,000 actual salary pair shows this.
THousehold SaveHousehold(TReportFixture &db)
{
    THousehold h;
    h.Year = SaveYear(db, 2023);
    // The second year is not kept in the result. Tests reach it only by its name "2025 - 2026" in
    // the combo box.
    SaveYear(db, 2025);

    TGLAccount *salary = db.Account("Salary", db.AccountType("Salary", acIncome));
    h.Rent = db.Account("Rent Received", db.AccountType("Rent", acIncome));
    TGLAccountType *living = db.AccountType("Living", acExpense);
    h.Groceries = db.Account("Groceries", living);
    TGLAccount *power = db.Account("Power", living);
    TGLAccount *phone = db.Account("Phone", living);
    TGLAccount *fuel = db.Account("Fuel", living);
    TGLAccount *clothes = db.Account("Clothes", living);
    TGLAccount *rates = db.Account("Council Rates", db.AccountType("Property", acExpense));
    // Write-off is the only account type built with false as its third argument. The cash checks
    // expect depreciation to be left out while the over-budget and property checks still count it.
    TGLAccount *depreciation = db.Account("Depreciation", db.AccountType("Write-off", acExpense, false));

    TPerson *alice = db.Person("Alice", nullptr);
    TPerson *bob = db.Person("Bob", nullptr);
    h.Elm = db.Property("Elm Street");
    h.Oak = db.Property("Oak Avenue");
    // These shares give the per-person nets. For example, Elm's -800 times 40% gives Bob -320, and
    // times 60% gives Alice -480.
    db.Ownership(h.Elm, alice, 60);
    db.Ownership(h.Elm, bob, 40);
    db.Ownership(h.Oak, alice, 100);

    const TDateTime jul = EncodeDate(2023, 7, 1), aug = EncodeDate(2023, 8, 10), sep = EncodeDate(2023, 9, 5);
    db.Transaction(salary, aug, 4000, true);
    db.Transaction(salary, aug, 5000, false);
    db.Transaction(h.Rent, aug, 1000, true, "Rent", h.Elm);
    db.Transaction(h.Rent, aug, 1000, false, "Rent", h.Elm);
    db.Transaction(h.Rent, sep, 1000, true, "Rent", h.Elm);
    db.Transaction(h.Rent, sep, 1000, false, "Rent", h.Elm);
    db.Transaction(h.Rent, EncodeDate(2023, 10, 2), 500, false, "Rent", h.Oak);
    // The 999 amounts sit one day either side of the year. A 999 showing up in any total would
    // mean a boundary was crossed.
    db.Transaction(h.Rent, EncodeDate(2023, 6, 30), 999, false, "Rent of the year before", h.Elm);
    db.Transaction(h.Rent, EncodeDate(2024, 7, 1), 999, false, "Rent of the year after", h.Elm);
    // Each budget lands on 1 July (month 0) and each actual in August (month 1). The expense
    // budget therefore sums to 1,000 + 500 + 300 + 100 = 1,900, all in July.
    for (auto [account, budget, actual] : {std::tuple{h.Groceries, 1000, 1600}, std::tuple{power, 500, 700},
                                           std::tuple{phone, 300, 250}, std::tuple{clothes, 100, 500}}) {
        db.Transaction(account, jul, budget, true);
        db.Transaction(account, aug, actual, false);
    }
    // Fuel has no budget, so its whole 150 is over budget.
    db.Transaction(fuel, aug, 150, false);
    db.Transaction(rates, sep, 1800, false, "Rates", h.Elm);
    db.Transaction(depreciation, EncodeDate(2024, 6, 30), 1000, false, "Depreciation", h.Elm);
    return h;
}

// Finds the chart view by object name, so the names the tests pass must match the widget names in
// the view.
QChart *Chart(const THomeView &view, const QString &name)
{
    return Child<QChartView>(view, name)->chart();
}

QList<QBarSet *> BarSets(const THomeView &view, const QString &name)
{
    // Only series 0 is read, so each bar chart is expected to hold all its bar sets in its first
    // series.
    return qobject_cast<QAbstractBarSeries *>(Chart(view, name)->series().at(0))->barSets();
}

// Copies bar values in index order. For the month charts, index 0 is July.
QList<qreal> Values(const QBarSet *set)
{
    QList<qreal> values;
    for (int index = 0; index < set->count(); ++index)
        values.append(set->at(index));
    return values;
}

// "name value" of a horizontal bar chart, top to bottom.
QStringList TopDownBars(const THomeView &view, const QString &name)
{
    QChart *chart = Chart(view, name);
    const QStringList names = qobject_cast<QBarCategoryAxis *>(chart->axes(Qt::Vertical).at(0))->categories();
    const QList<qreal> values = Values(BarSets(view, name).at(0));
    QStringList bars;
    for (int index = 0; index < values.size(); ++index)
        bars.append(QString("%1 %2").arg(names.at(index)).arg(values.at(index)));
    std::reverse(bars.begin(), bars.end());
    return bars;
}

// Going by the expected figures, series 0 is money in and series 1 is money out, one point per
// month starting with July.
QList<qreal> LineYs(const THomeView &view, int series)
{
    QList<qreal> ys;
    for (const QPointF &point : qobject_cast<QLineSeries *>(Chart(view, "chvCash")->series().at(series))->points())
        ys.append(point.y());
    return ys;
}

// Starts twelve zero months from July. A repeated index keeps the last amount given, and
// Months({}) is a year of zeros.
QList<qreal> Months(std::initializer_list<std::pair<int, qreal>> amounts)
{
    QList<qreal> months(12, 0);
    for (auto [index, amount] : amounts)
        months[index] = amount;
    return months;
}

// The view is shown and refreshed before the year is picked. The figures of the picked year are
// what the checks then read.
void ShowYear(THomeView &view, const QString &year)
{
    view.show();
    view.Refresh();
    Pick(Child<QComboBox>(view, "cboYear"), year);
}

} // namespace

class TestHomeView : public QObject
{
    Q_OBJECT

private slots:
    // Registers the forms so that a bar click can open the transaction list.
    void initTestCase()
    {
        RegisterScreenForms();
    }

    // Closing forms between tests keeps a list opened by one click test from being the last
    // application form seen by the next.
    void cleanup()
    {
        ResetProgramAndWindows();
    }

    // Income budget in August is 5,000, made of salary 4,000 and Elm rent 1,000. August actual
    // income is 6,000, made of 5,000 plus 1,000. August expenses are 1,600 + 700 + 250 + 150 + 500
    // = 3,200.
    void monthsAndYearToDateFromTheCharts()
    {
        TReportFixture db;
        SaveHousehold(db);
        THomeView view;
        ShowYear(view, "2023 - 2024");
        const QList<QBarSet *> income = BarSets(view, "chvIncome");
        QCOMPARE(income.at(0)->label(), QString("Budget"));
        QCOMPARE(Values(income.at(0)), Months({{1, 5000}, {2, 1000}}));
        QCOMPARE(Values(income.at(1)), Months({{1, 6000}, {2, 1000}, {3, 500}}));
        const QList<QBarSet *> expenses = BarSets(view, "chvExpenses");
        QCOMPARE(Values(expenses.at(0)), Months({{0, 1900}}));
        QCOMPARE(Values(expenses.at(1)), Months({{1, 3200}, {2, 1800}, {11, 1000}}));
        // A year that is over counts whole.
        const TMonthFigures &sums = view.Data().YearToDate();
        // Income actual is 6,000 + 1,000 + 500 = 7,500. Expense actual is 3,200 + 1,800 + 1,000 =
        // 6,000. Neither includes the 999 rents.
        QCOMPARE(QList<double>({sums.IncomeActual, sums.IncomeBudget, sums.ExpenseActual, sums.ExpenseBudget}),
                 QList<double>({7500, 6000, 6000, 1900}));
        // 6,000 - 1,900 = 4,100, shown with a thousands separator.
        QVERIFY(Child<QLabel>(view, "lblYearToDate")->text().contains("4,100"));
        // Cash leaves out the non-cash depreciation and the years either side.
        QCOMPARE(LineYs(view, 0), Months({{1, 6000}, {2, 1000}, {3, 500}}));
        // Money out is August 3,200 and September 1,800, with no June entry because depreciation
        // is not counted as cash.
        QCOMPARE(LineYs(view, 1), Months({{1, 3200}, {2, 1800}}));
    }

    // Over budget means actual minus budget. Rates (1,800) and depreciation (1,000) have no
    // budget, fuel's 150 falls outside the top five, and the phone at 250 is below its 300. The
    // biggest bar is drawn on top.
    void overBudgetTopFiveAndPropertyNets()
    {
        TReportFixture db;
        SaveHousehold(db);
        THomeView view;
        ShowYear(view, "2023 - 2024");
        QCOMPARE(TopDownBars(view, "chvOverBudget"),
                 QStringList({"Council Rates 1800", "Depreciation 1000", "Groceries 600", "Clothes 400", "Power 200"}));
        QCOMPARE(TopDownBars(view, "chvProperties"), QStringList({"Elm Street -800", "Oak Avenue 500"}));

        // Bob owns only Elm, so Oak drops from the chart and the chart title names his share.
        Pick(Child<QComboBox>(view, "cboPerson"), "Bob Citizen");
        QCOMPARE(TopDownBars(view, "chvProperties"), QStringList({"Elm Street -320"}));
        QCOMPARE(Chart(view, "chvProperties")->title(), QString("Bob Citizen's share of property net"));
        Pick(Child<QComboBox>(view, "cboPerson"), "Alice Citizen");
        QCOMPARE(TopDownBars(view, "chvProperties"), QStringList({"Elm Street -480", "Oak Avenue 500"}));
    }

    void propertyNetIsTheSchedulesNetRent()
    {
        TReportFixture db;
        const THousehold h = SaveHousehold(db);
        // Groceries posted with a property are no rental deduction.
        db.Transaction(h.Groceries, EncodeDate(2023, 9, 9), 250, false, "Groceries", h.Elm);
        // A person id of 0 gives whole-property nets, as the -800 check after the loop shows.
        // Bob's id gives his share.
        for (int personId : {0, db.Container()->FindObjectId("TPerson", "FirstName", "Bob")}) {
            TDashboardData home;
            // The as-of date lies after the year ends, so the dashboard counts the whole year, as
            // the schedule does.
            home.Load(h.Year->ObjectId(), personId, EncodeDate(2024, 7, 1));
            TPropertyScheduleData schedule;
            schedule.Load(h.Year->ObjectId(), personId);
            // The sections must match in count and in order, because they are compared index by
            // index.
            QCOMPARE(home.Properties().size(), schedule.Sections().size());
            for (size_t index = 0; index < schedule.Sections().size(); ++index) {
                const TScheduleSection &section = schedule.Sections()[index];
                QCOMPARE(home.Properties()[index].Description, section.Description);
                QCOMPARE(home.Properties()[index].Net, section.NetRent.Amount);
                QCOMPARE(home.Properties()[index].Share, section.NetRent.Share);
            }
        }
        TDashboardData home;
        home.Load(h.Year->ObjectId(), 0, EncodeDate(2024, 7, 1));
        // Still -800, not -1,050: the 250 of groceries posted against Elm does not reduce Elm's
        // net.
        QCOMPARE(home.Properties().front().Net, -800.0);
    }

    // As of 15 August 2023, the so-far period ends with August (month index 1). The September
    // rates and June depreciation drop out, which leaves fuel fourth. The July budgets still count
    // in full.
    void soFarEndsWithTheMonthOfTheDay()
    {
        TReportFixture db;
        const THousehold h = SaveHousehold(db);
        TDashboardData data;
        data.Load(h.Year->ObjectId(), 0, EncodeDate(2023, 8, 15));
        QCOMPARE(data.SoFarEnd(), data.Months().at(1).End);
        QCOMPARE(data.YearToDate().ExpenseActual, 3200.0);
        QStringList over;
        for (const TAccountOverBudget &account : data.OverBudget())
            over << QString("%1 %2").arg(account.Name).arg(account.Over());
        QCOMPARE(over, QStringList({"Groceries 600", "Clothes 400", "Power 200", "Fuel 150"}));
        // The twelve months up to August 2023.
        QCOMPARE(data.Cash().front().Name, QString("Sep-22"));
        QCOMPARE(data.Cash().back().In, 6000.0);

        // A day before the year begins puts the so-far end ahead of the start, so nothing counts
        // yet.
        data.Load(h.Year->ObjectId(), 0, EncodeDate(2023, 6, 1));
        QVERIFY(data.SoFarEnd() < data.Year().Start);
        QCOMPARE(data.YearToDate().IncomeActual, 0.0);
        QVERIFY(data.OverBudget().empty());
    }

    // The 2025 year has no transactions. Properties are still listed, each with a net of 0.
    void yearWithoutFigures()
    {
        TReportFixture db;
        SaveHousehold(db);
        THomeView view;
        ShowYear(view, "2025 - 2026");
        for (const char *chart : {"chvIncome", "chvExpenses"}) {
            for (const QBarSet *set : BarSets(view, chart))
                QCOMPARE(Values(set), Months({}));
        }
        QCOMPARE(TopDownBars(view, "chvOverBudget"), QStringList());
        QCOMPARE(Chart(view, "chvOverBudget")->title(), QString("Nothing over budget so far"));
        QCOMPARE(TopDownBars(view, "chvProperties"), QStringList({"Elm Street 0", "Oak Avenue 0"}));
        QCOMPARE(LineYs(view, 0), Months({}));
        // Whole dollars, each number once.
        for (const char *name : {"chvIncome", "chvOverBudget", "chvProperties", "chvCash"}) {
            for (QAbstractAxis *axis : Chart(view, name)->axes()) {
                if (const auto *amounts = qobject_cast<QValueAxis *>(axis)) {
                    // Step is the range divided by the gaps between ticks. For example, 0 to 4
                    // with 5 ticks gives 1, while 0 to 1 with 5 ticks gives 0.25, which fails.
                    const double step = (amounts->max() - amounts->min()) / (amounts->tickCount() - 1);
                    QVERIFY2(step >= 1 && step == std::round(step), name);
                }
            }
        }
    }

    void missingYearOrPersonIsAnError()
    {
        TReportFixture db;
        const THousehold h = SaveHousehold(db);
        TDashboardData data;
        // The year id plus 100 and person 999 match no saved record, and each load is expected to
        // throw rather than return empty figures.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, data.Load(h.Year->ObjectId() + 100, 0, Today()));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, data.Load(h.Year->ObjectId(), 999, Today()));
    }

    void savedTransactionRefreshesTheView()
    {
        TReportFixture db;
        const THousehold h = SaveHousehold(db);
        THomeView view;
        ShowYear(view, "2023 - 2024");
        TFinTrans trans;
        trans.SetGLAccount(h.Groceries);
        trans.SetDateTime(EncodeDate(2023, 8, 20));
        trans.SetAmount(400);
        trans.SetIsBudget(false);
        db.Container()->Save(&trans);
        // Saving alone is not expected to refresh the view. The broadcast update triggers it, and
        // QTRY_COMPARE polls until the charts change.
        GetGlobalEvents()->Broadcast(&trans, GEVENT_ObjectUpdate);
        // Groceries becomes 1,600 + 400 = 2,000 against a 1,000 budget. It ties with depreciation
        // at 1,000 and is expected third, behind rates.
        QTRY_COMPARE(TopDownBars(view, "chvOverBudget").at(2), QString("Groceries 1000"));
    }

    void clickingABarOpensTheListFiltered()
    {
        TReportFixture db;
        const THousehold h = SaveHousehold(db);
        THomeView view;
        ShowYear(view, "2023 - 2024");
        // Emits the series' clicked signal directly, then reads the filter from the newest open
        // form. qFatal stops the run if that form is not a transaction list.
        const auto clickAndRead = [&view](const QString &chart, int set, int index) {
            auto *series = qobject_cast<QAbstractBarSeries *>(Chart(view, chart)->series().at(0));
            emit series->clicked(index, series->barSets().at(set));
            const QList<QWidget *> forms = ApplicationForms();
            auto *list = qobject_cast<TfmFinTransList *>(forms.isEmpty() ? nullptr : forms.last());
            if (!list)
                qFatal("no transaction list opened");
            return list->FilterShown();
        };
        // The bar at the bottom is the last property.
        TTransactionFilter filter = clickAndRead("chvProperties", 0, 0);
        QCOMPARE(filter.PropertyId, h.Oak->ObjectId());
        QCOMPARE(filter.From, EncodeDate(2023, 7, 1));
        QCOMPARE(filter.To, EncodeDate(2024, 6, 30));
        // Index 4 is the top bar of five, the largest over-budget figure.
        filter = clickAndRead("chvOverBudget", 0, 4);
        QCOMPARE(filter.AccountId, db.Container()->FindObjectId("TGLAccount", "Name", "Council Rates"));
        // Set 0 is the budget and index 1 is August, so the filter spans 1 to 31 August. An
        // account id of 0 means no account is chosen.
        filter = clickAndRead("chvIncome", 0, 1);
        QCOMPARE(filter.From, EncodeDate(2023, 8, 1));
        QCOMPARE(filter.To, EncodeDate(2023, 8, 31));
        QCOMPARE(filter.Kind, TTransactionKind::Budget);
        QCOMPARE(filter.AccountId, 0);
    }

    // After the palette change, each checked chart uses the dark theme, takes the window colour as
    // its background and takes the window text colour for its axis labels.
    void followsADarkPalette()
    {
        TReportFixture db;
        SaveHousehold(db);
        THomeView view;
        ShowYear(view, "2023 - 2024");
        QPalette dark = view.palette();
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        view.setPalette(dark);
        for (const char *name : {"chvIncome", "chvCash"}) {
            QChart *chart = Chart(view, name);
            QCOMPARE(chart->theme(), QChart::ChartThemeDark);
            QCOMPARE(chart->backgroundBrush().color(), QColor(30, 30, 30));
            QCOMPARE(chart->axes(Qt::Horizontal).at(0)->labelsBrush().color(), QColor(230, 230, 230));
        }
    }

    void savesAPng()
    {
        TReportFixture db;
        SaveHousehold(db);
        THomeView view;
        view.resize(800, 600);
        ShowYear(view, "2023 - 2024");
        QTemporaryDir folder;
        // The image has the widget's size. A path into a folder that does not exist throws a file
        // error.
        view.SaveAsPng(folder.filePath("home.png"));
        QCOMPARE(QImage(folder.filePath("home.png")).size(), QSize(800, 600));
        QVERIFY_THROWS_EXCEPTION(EFileError, view.SaveAsPng(folder.filePath("missing/home.png")));
    }
};

// The moc include is needed because the test class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestHomeView)
#include "tst_HomeView.moc"
