// Entry point of QuenbyTallowby: settles the program's folder, the business
// classes and the settings, runs the main window, and at the end writes the
// settings back and closes the database. Started with --report it produces
// one report into a file instead, without any window; --help and --version
// print and end before any window or display is needed.
#include "database/DBManager.h"
#include "database/LeftoverFiles.h"
#include "domain/BusObj.h"
#include "foundation/FileModes.h"
#include "foundation/ProgramFolder.h"
#include "foundation/StartOptions.h"
#include "gui/Messages.h"
#include "gui/QuenbyApplication.h"
#include "mainwindow/SingleInstance.h"
#include "mainwindow/AllForms.h"
#include "mainwindow/frmMain.h"
#include "reports/CommandLineReport.h"
#include "screens/frmRestoreBackup.h"
#include "shell/frmProgressDialog.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    KeepNewFilesPrivate();
    // Help, the version and a mistyped option are answered before anything
    // starts, so that they work without a display.
    const int answered = AnswerStartOptions(argc, argv, QStringLiteral("QuenbyTallowby"), CommandLineUsage(),
                                            CommandLineOptionNames());
    if (answered >= 0)
        return answered;
    const bool commandLineReport = IsCommandLineReport(argc, argv);
    // A report from a script needs no display (a server, a CI job).
    if (commandLineReport && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TQuenbyApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("QuenbyTallowby"));
    InitProgramFolder(app.arguments());
    RegisterBusinessClasses();
    if (commandLineReport)
        return RunCommandLineReport(app.arguments());
    RegisterAllForms();
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    // Before anything in the folder is touched: a second copy ends here.
    TSingleInstance instance(ProgramFolder());
    if (!instance.Acquire()) {
        ShowWarning(AlreadyRunningMessage(ProgramFolder()));
        return 0;
    }
    RemoveLeftoverFiles();
    LoadProgramSettings();
    GetDBManager()->SetRestoreQuestion(AskRestoreBackup);

    int result = 0;
    {
        TfmMain mainWindow;
        TfmProgressDialog progress(&mainWindow);
        GetDBManager()->SetProgressReporter(&progress);
        // Closing the main window ends the program even while a top-level
        // window is still open.
        app.setQuitOnLastWindowClosed(false);
        QObject::connect(&mainWindow, &TfmMain::MainWindowClosed, &app, &QApplication::quit);
        QObject::connect(&instance, &TSingleInstance::anotherCopyStarted, &mainWindow, [&mainWindow] {
            if (mainWindow.isMinimized())
                mainWindow.showNormal();
            mainWindow.raise();
            mainWindow.activateWindow();
        });
        mainWindow.show();
        result = app.exec();
        GetDBManager()->SetProgressReporter(nullptr);
    }
    SaveProgramSettings();
    return result;
}
