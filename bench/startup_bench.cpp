// How long the program takes to start on a large database against an empty
// one: from starting the process until the main window has painted the open
// database's home view with its figures (the time), and until the main
// window first painted at all (a counter). Each start is a process of its
// own (this executable started again with --start), which runs the
// program's start as main does and prints the times since its main began
// and its processor time. The households are made once,
// each in a program folder of its own: "empty" has the sample's accounts,
// years and budgets but no actual transaction, "large" 1,000,000 actual
// transactions (QUENBY_BENCH_TRANSACTIONS to change). range(1) = 1 removes
// the database's backups before each start, so that the start takes the
// day's backup as the first start of a day does.
#include "SampleHousehold.h"

#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/Configuration.h"
#include "foundation/ProgramFolder.h"
#include "gui/QuenbyApplication.h"
#include "mainwindow/frmMain.h"
#include "reports/ReportForms.h"
#include "screens/ScreenForms.h"
#include "screens/frmRestoreBackup.h"
#include "shell/ShellForms.h"
#include "shell/frmProgressDialog.h"
#include "wizards/WizardForms.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

namespace {

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Prints, in seconds since main began, when the main window first painted
// and when the home view first painted with its figures (its year choice
// filled), and the processor time by then; then ends the program.
class TFirstPaintWatch : public QObject
{
public:
    explicit TFirstPaintWatch(const QElapsedTimer &started) : m_started(started) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_done)
            return false;
        if (m_windowPainted < 0 && watched->isWidgetType())
            m_windowPainted = Seconds();
        if (!watched->inherits("THomeView"))
            return false;
        const auto *years = watched->findChild<QComboBox *>(QStringLiteral("cboYear"));
        if (years && years->count() > 0) {
            m_done = true;
            std::printf("%f %f %f\n", m_windowPainted, Seconds(), CpuSeconds());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    double Seconds() const { return double(m_started.nsecsElapsed()) / 1e9; }

    const QElapsedTimer &m_started;
    double m_windowPainted = -1;
    bool m_done = false;
};

// The program's start as its main runs it, up to the first paint.
int StartOnce(int argc, char **argv)
{
    QElapsedTimer started;
    started.start();
    TQuenbyApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("QuenbyTallowby"));
    InitProgramFolder(app.arguments());
    RegisterBusinessClasses();
    RegisterShellForms();
    RegisterScreenForms();
    RegisterWizardForms();
    RegisterReportForms();
    LoadProgramSettings();
    GetDBManager()->SetRestoreQuestion(AskRestoreBackup);
    TFirstPaintWatch watch(started);
    app.installEventFilter(&watch);
    {
        TfmMain mainWindow;
        TfmProgressDialog progress(&mainWindow);
        GetDBManager()->SetProgressReporter(&progress);
        mainWindow.show();
        app.exec();
        GetDBManager()->SetProgressReporter(nullptr);
    }
    SaveProgramSettings();
    return 0;
}

// Makes the household in the program folder and makes it the current database.
int MakeHousehold(int argc, char **argv, int transactions)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("QuenbyTallowby"));
    InitProgramFolder(app.arguments());
    RegisterBusinessClasses();
    GetConfig();
    TSampleHouseholdOptions options;
    options.Transactions = transactions;
    CreateSampleHousehold(options);
    FreeDBManager();
    SaveConfig();
    return 0;
}

QString Self;

// Runs this executable with the arguments and answers what it printed.
QByteArray RunSelf(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(Self, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qFatal("%s %s failed", qPrintable(Self), qPrintable(arguments.join(QLatin1Char(' '))));
    return process.readAllStandardOutput();
}

struct THome
{
    QTemporaryDir Folder;
    explicit THome(int transactions)
    {
        RunSelf({QStringLiteral("--make"), QString::number(transactions), QStringLiteral("--home"), Folder.path()});
    }
    void RemoveBackups() const
    {
        const QDir data(Folder.filePath(QStringLiteral("Data")));
        for (const QString &database : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(data.filePath(database + QStringLiteral("/Backups"))).removeRecursively();
    }
};

THome &Home(bool large)
{
    static THome empty(0);
    static THome big([] {
        const int count = qEnvironmentVariableIntValue("QUENBY_BENCH_TRANSACTIONS");
        return count > 0 ? count : 1000000;
    }());
    return large ? big : empty;
}

// range(0): 0 the empty household, 1 the large one; range(1): 1 the day's first start.
void BM_StartToHomeView(benchmark::State &state)
{
    THome &home = Home(state.range(0) != 0);
    const QStringList start{QStringLiteral("--start"), QStringLiteral("--home"), home.Folder.path()};
    // Once untimed: the day's backup is taken, and the file is in the
    // system's cache as for every start after the first.
    RunSelf(start);
    double windowPainted = 0;
    double cpu = 0;
    for (auto _ : state) {
        if (state.range(1))
            home.RemoveBackups();
        const QList<QByteArray> figures = RunSelf(start).trimmed().split(' ');
        windowPainted += figures.value(0).toDouble();
        state.SetIterationTime(figures.value(1).toDouble());
        cpu += figures.value(2).toDouble();
    }
    const double runs = double(state.iterations());
    state.counters["window painted ms"] = windowPainted * 1000 / runs;
    state.counters["CPU ms"] = cpu * 1000 / runs;
}

} // namespace

BENCHMARK(BM_StartToHomeView)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--start")
        return StartOnce(argc, argv);
    if (mode == "--make")
        return MakeHousehold(argc, argv, QByteArray(argv[2]).toInt());
    Self = QString::fromLocal8Bit(argv[0]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
