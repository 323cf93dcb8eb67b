// The report parameter windows' OK checks and stored choices, and the
// command-line report written to a PDF, on real databases.
#include "ReportFixture.h"

#include "database/DBManager.h"
#include "foundation/Configuration.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "reports/CommandLineReport.h"
#include "reports/frmBudgetVActSelect.h"
#include "reports/frmInvestReportSelect.h"
#include "reportview/ReportPages.h"
#include "reportview/ReportPreview.h"
#include "SampleHousehold.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Shows the window and waits for its first paint.
template <class T> std::unique_ptr<T> Opened()
{
    auto window = std::make_unique<T>();
    window->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return window;
}

// Closes the first preview window once its report has finished, so a report
// run returns, and keeps its caption; gives up after about five seconds.
void ClosePreviewWhenShown(const std::shared_ptr<QStringList> &captions, int triesLeft = 500)
{
    // The timer only fires while an event loop runs, such as the one the OK click waits in. Each
    // try that finds nothing schedules the next one 10 ms later, so 500 tries give the roughly
    // five seconds. The list is held by a shared pointer copied into the lambda, so it stays alive
    // for every later try.
    QTimer::singleShot(10, [captions, triesLeft] {
        // Only a visible preview whose page set has reached Finished is closed. A preview that is
        // still preparing is left for a later try.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *preview = qobject_cast<TfrReportPreview *>(widget); preview && preview->isVisible()
                && preview->PageSet() && preview->PageSet()->Status() == TQRStatus::Finished) {
                *captions << preview->windowTitle();
                preview->close();
                return;
            }
        // Once triesLeft reaches 0 nothing is rescheduled; the test then sees no caption when it
        // checks the list's size.
        if (triesLeft > 0)
            ClosePreviewWhenShown(captions, triesLeft - 1);
    });
}

} // namespace

// Each private slot is a Qt Test case, and cleanup() runs after every one of them.
class TestReportWindows : public TStrictWindowTest
{
    Q_OBJECT
public:
    // The command-line cases share one sample household.
    TestReportWindows() : TStrictWindowTest(TReset::Never) {}

private slots:
    void cleanup();
    void budgetVersusActualChecks();
    void bothKindsUntickedRunsActual();
    void investmentChecksInOrder();
    void commandLineReport_data();
    void commandLineReport();
};

void TestReportWindows::cleanup()
{
    // FreeConfig runs after the base cleanup so that the configuration a case loaded into memory
    // does not carry into the next case.
    TStrictWindowTest::cleanup();
    FreeConfig();
}

void TestReportWindows::budgetVersusActualChecks()
{
    TReportFixture db;
    // This is the only year, so index 0 of cboYear is this year, as the stored id checked below
    // shows.
    TFinancialYear *year = db.Year(EncodeDate(2001, 7, 1), EncodeDate(2002, 6, 30));
    auto window = Opened<TfmBudgetVActSelect>();
    QCOMPARE(window->windowTitle(), QString("Report Parameters"));
    QVERIFY(Child<QCheckBox>(*window, "chkSummary")->isChecked());
    // Each expected message is queued before the click that shows it, in the order the window
    // shows them.
    Responder().Expect(TMsgKind::Information, "Please select a Year to report on.");
    Child<QPushButton>(*window, "btnOk")->click();
    // Choosing a year stores its id in the window's settings node straight away, without pressing
    // OK.
    Child<QComboBox>(*window, "cboYear")->setCurrentIndex(0);
    QCOMPARE(Settings::ReportFinancialYearId.Get(Settings::ReportBudgetVActual.Node()), year->ObjectId());
    // With a year chosen, the next check is for transactions, and the fixture has none.
    Responder().Expect(TMsgKind::Information, "There are no transactions to report on.");
    Child<QPushButton>(*window, "btnOk")->click();
    // The report kinds exclude each other and are stored.
    Child<QCheckBox>(*window, "chkDetail")->click();
    QVERIFY(!Child<QCheckBox>(*window, "chkSummary")->isChecked());
    QCOMPARE(Settings::ReportType.Get(Settings::ReportBudgetVActual.Node()), QString("Detail"));
}

void TestReportWindows::bothKindsUntickedRunsActual()
{
    TReportFixture db;
    TFinancialYear *year = db.Year(EncodeDate(2001, 7, 1), EncodeDate(2002, 6, 30));
    // One income transaction of 10 inside the year, so that the report has something to show.
    db.Transaction(db.Account("Rent A", db.AccountType("Rent", acIncome)), EncodeDate(2001, 7, 3), 10, false);
    TDataTreeNode *parameters = Settings::ReportBudgetVActual.Node();
    // The year is stored before the window opens, so the window starts with it already chosen.
    Settings::ReportFinancialYearId.Set(year->ObjectId(), parameters);
    auto window = Opened<TfmBudgetVActSelect>();
    // chkActual starts ticked, so this click unticks it, and the line below shows that the change
    // is stored at once.
    Child<QCheckBox>(*window, "chkActual")->click();
    QVERIFY(!Settings::ReportShowActual.Get(parameters));
    const auto previews = std::make_shared<QStringList>();
    // This is scheduled before the click, because the click returns only after the report run
    // ends, which needs the preview to be closed.
    ClosePreviewWhenShown(previews);
    Child<QPushButton>(*window, "btnOk")->click();
    QCOMPARE(previews->size(), 1);
    // With no kind ticked, OK ticks Actual again, stores that choice, and still runs exactly one
    // report.
    QVERIFY(Child<QCheckBox>(*window, "chkActual")->isChecked());
    QVERIFY(Settings::ReportShowActual.Get(parameters));
}

// No person and no year: both are told, in this order, and nothing runs.
void TestReportWindows::investmentChecksInOrder()
{
    TReportFixture db;
    TGLAccount *wages = db.Account("Salary", db.AccountType("Wages", acIncome));
    // Jane's income account is Salary. The person combo later shows her as "Jane Citizen".
    db.Person("Jane", wages);
    db.Year(EncodeDate(2001, 7, 1), EncodeDate(2002, 6, 30));
    auto window = Opened<TfmInvestReportSelect>();
    QCOMPARE(window->windowTitle(), QString("Investment Summary"));
    Responder().Expect(TMsgKind::Information, "Please select a Person to report on.");
    // Both messages come from one click: the person check comes first, then the year check.
    Responder().Expect(TMsgKind::Information, "Please select a Year to report on.");
    Child<QPushButton>(*window, "btnOk")->click();
    Child<QComboBox>(*window, "cboYear")->setCurrentIndex(0);
    // With a year chosen, the person check still comes first. The real estate check follows
    // because the fixture holds no real estate records.
    Responder().Expect(TMsgKind::Information, "Please select a Person to report on.");
    Responder().Expect(TMsgKind::Information, "Please enter at least one Real Estate record.");
    Child<QPushButton>(*window, "btnOk")->click();
    Child<QComboBox>(*window, "cboPerson")->setCurrentIndex(0);
    QCOMPARE(Child<QComboBox>(*window, "cboPerson")->currentText(), QString("Jane Citizen"));
    Responder().Expect(TMsgKind::Information, "Please enter at least one Real Estate record.");
    // Only the real estate message is left, and with no records no report runs.
    Child<QPushButton>(*window, "btnOk")->click();
}

// Each row holds the arguments that follow the program name, and the exit code expected: 0 when
// the report is written, 2 for a bad argument or database.
void TestReportWindows::commandLineReport_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // The rows expecting 0 use this text, so it names a year held by the sample household.
    const QString year = "2020 - 2021";
    QTest::newRow("budget") << QStringList{"--report", "budget", "--from", "1/07/2020", "--to", "30/06/2021"} << 0;
    QTest::newRow("budget-vs-actual") << QStringList{"--report", "budget-vs-actual", "--year", year, "--kind", "budget", "--detail"} << 0;
    QTest::newRow("investment") << QStringList{"--report", "investment", "--person", "Daniel Harper", "--year", year} << 0;
    QTest::newRow("property-schedule") << QStringList{"--report", "property-schedule", "--person", "Daniel Harper", "--year", year} << 0;
    // Without --person, the property schedule covers every owner.
    QTest::newRow("property-schedule all owners") << QStringList{"--report", "property-schedule", "--year", year} << 0;
    QTest::newRow("property-schedule unknown property")
        << QStringList{"--report", "property-schedule", "--year", year, "--property", "Nowhere"} << 2;
    QTest::newRow("unknown report") << QStringList{"--report", "profit"} << 2;
    // 31/02/2020 is not a real date, so the argument is rejected.
    QTest::newRow("bad date") << QStringList{"--report", "budget", "--from", "31/02/2020", "--to", "1/03/2020"} << 2;
    // A year name containing quote characters matches no year and gives exit code 2.
    QTest::newRow("unknown year") << QStringList{"--report", "budget-vs-actual", "--year", "1999' OR '1'='1"} << 2;
    QTest::newRow("bad kind") << QStringList{"--report", "budget-vs-actual", "--year", year, "--kind", "all"} << 2;
    QTest::newRow("no database") << QStringList{"--report", "budget", "--from", "1/07/2020", "--to", "30/06/2021",
                                                "--database", "../DB1"} << 2;
}

// Written into a PDF, a CSV and an XLSX file from the sample household,
// each its owner's alone; a bad argument exits non-zero without a file; the
// settings file is never written.
void TestReportWindows::commandLineReport()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    // The static lambda runs only for the first row. It builds the household with 2000
    // transactions, saves the configuration, and then frees the database manager and the
    // configuration, so each run of the report has to open them again itself.
    static const bool made = [] {
        TSampleHouseholdOptions options;
        options.Transactions = 2000;
        CreateSampleHousehold(options);
        SaveConfig();
        FreeDBManager();
        FreeConfig();
        return true;
    }();
    QVERIFY(made);
    // This is the configuration file's content before the run. It is empty if the file cannot be
    // opened.
    const QByteArray configBefore = [] {
        QFile file(ConfigFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QString pdf = ProgramFilePath("out.pdf");
    const QString csv = ProgramFilePath("out.csv");
    const QString xlsx = ProgramFilePath("out.xlsx");
    // Old outputs are deleted so that a failing row cannot pass on files left by an earlier row.
    for (const QString &output : {pdf, csv, xlsx})
        QFile::remove(output);
    // "QuenbyTallowby" comes first and takes the program-name place of argv[0], so the parser sees
    // only what follows as options.
    QCOMPARE(RunCommandLineReport(QStringList{"QuenbyTallowby"} + arguments
                                  + QStringList{"--pdf", pdf, "--csv", csv, "--xlsx", xlsx}),
             exitCode);
    // Each file starts as its kind does: a PDF, a CSV heading row of texts
    // and amounts, a zip archive.
    const std::pair<QString, QRegularExpression> outputs[] = {
        {pdf, QRegularExpression("^%PDF-")},
        {csv, QRegularExpression("^[A-Z][a-z]+,[A-Z][a-z ]+,[^\r]*(Actual|Budget|Share)[^\r]*\r\n[^\r]+\r\n")},
        {xlsx, QRegularExpression("^PK")},
    };
    // And each is readable by its owner alone.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    for (const auto &[output, start] : outputs) {
        QFile file(output);
        // Opening must succeed exactly when the exit code is 0, so a failing row must leave no
        // file at all.
        QCOMPARE(file.open(QIODevice::ReadOnly), exitCode == 0);
        if (exitCode == 0) {
            // Only the first 4000 bytes are read. They are read as Latin-1, so a binary PDF or zip
            // header still converts one byte to one character.
            QVERIFY2(start.match(QString::fromLatin1(file.read(4000))).hasMatch(), qPrintable(output));
            QVERIFY2(!(file.permissions() & others), qPrintable(output));
        }
    }
    QFile config(ConfigFileName());
    QVERIFY(config.open(QIODevice::ReadOnly));
    // The configuration file must be byte for byte the same as before the run.
    QCOMPARE(config.readAll(), configBefore);
    // The run must leave the database closed.
    QVERIFY(!GetDBManager()->IsDatabaseOpen());
}

QTEST_MAIN(TestReportWindows)
#include "tst_ReportWindows.moc"
