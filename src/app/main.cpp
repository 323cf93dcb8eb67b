// Entry point of QuenbyTallowby: settles the program's folder, the business
// classes and the settings, runs the main window, and at the end writes the
// settings back and closes the database.
#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/ProgramFolder.h"
#include "gui/QuenbyApplication.h"
#include "screens/ScreenForms.h"
#include "shell/frmMain.h"
#include "shell/ShellForms.h"
#include "shell/frmProgressDialog.h"
#include "wizards/WizardForms.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    TQuenbyApplication app(argc, argv);
    app.setApplicationName("QuenbyTallowby");
    InitProgramFolder(app.arguments());
    RegisterBusinessClasses();
    RegisterShellForms();
    RegisterScreenForms();
    RegisterWizardForms();
    app.setWindowIcon(QIcon(":/icons/app.svg"));
    LoadProgramSettings();

    int result = 0;
    {
        TfmMain mainWindow;
        TfmProgressDialog progress(&mainWindow);
        GetDBManager()->SetProgressReporter(&progress);
        // Closing the main window ends the program even while a top-level
        // window is still open.
        app.setQuitOnLastWindowClosed(false);
        QObject::connect(&mainWindow, &TfmMain::MainWindowClosed, &app, &QApplication::quit);
        mainWindow.show();
        result = app.exec();
        GetDBManager()->SetProgressReporter(nullptr);
    }
    SaveProgramSettings();
    return result;
}
