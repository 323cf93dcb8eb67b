// Entry point of QuenbyReportView, the companion program that shows one
// saved report in the same preview window as the main program, so that a
// report can be read, printed, saved again or mailed without the main
// program. The preview is its only window; the program ends when it closes.
//
//   QuenbyReportView [--home DIR] [REPORT.QRP]
//   QuenbyReportView --help | --version
//
// Its variables file, QuenbyReportView.ini in the program's folder, is only
// read: ReportEmailAddress is the recipient proposed for mailed reports.
#include "foundation/AppVars.h"
#include "foundation/Errors.h"
#include "foundation/FileModes.h"
#include "foundation/ProgramFolder.h"
#include "foundation/StartOptions.h"
#include "gui/Messages.h"
#include "gui/QuenbyApplication.h"
#include "reportview/ReportPages.h"
#include "reportview/ReportPreview.h"

#include <cstdio>

namespace {

QString Usage()
{
    return QStringLiteral("Usage: QuenbyReportView [--home DIR] [REPORT.QRP]\n\n"
                          "Shows a saved report (.QRP) in the report preview, where it can be\n"
                          "read, printed, exported, saved again or mailed. Without a file the\n"
                          "preview opens empty and a report can be opened from it.\n\n"
                          "Options:\n")
        + OptionLine(QStringLiteral("--help"), QStringLiteral("Show this help and exit."))
        + OptionLine(QStringLiteral("--version"), QStringLiteral("Show the version and exit."))
        + OptionLine(QStringLiteral("--home DIR"), QStringLiteral("The program's folder (QuenbyReportView.ini)."))
        + QStringLiteral("\nExample:\n  QuenbyReportView ~/Documents/Budget.QRP\n");
}

// The report named on the command line: the first argument that is not an
// option.
QString ReportArgument(QStringList arguments)
{
    arguments.removeFirst();
    const int home = arguments.indexOf(QStringLiteral("--home"));
    if (home >= 0)
        arguments.erase(arguments.begin() + home, arguments.begin() + std::min(home + 2, int(arguments.size())));
    return arguments.value(0);
}

// On standard error always, so that a script starting the viewer learns
// why it failed; in a box too when there is a screen to show one on.
void ReportFailure(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        ShowError(message);
}

} // namespace

int main(int argc, char *argv[])
{
    KeepNewFilesPrivate();
    const int answered =
        AnswerStartOptions(argc, argv, QStringLiteral("QuenbyReportView"), Usage(), {QStringLiteral("home")});
    if (answered >= 0)
        return answered;
    TQuenbyApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("QuenbyReportView"));
    app.setApplicationDisplayName(QStringLiteral("Quenby Report Viewer"));
    InitProgramFolder(app.arguments());

    TAppVars variables(ProgramFilePath(QStringLiteral("QuenbyReportView.ini")));
    try {
        variables.LoadFromFile(QString());
    } catch (const EFileError &error) {
        ReportFailure(error.message());
    }
    SetPreviewMailSettings({true, [&variables] {
                                const QString key = QStringLiteral("ReportEmailAddress");
                                return variables.ValueExists(key) ? variables.GetValue(key) : QString();
                            }});

    TQRPageSet pages;
    const QString report = ReportArgument(app.arguments());
    if (!report.isEmpty()) {
        try {
            pages.LoadFromFile(report);
        } catch (const EFileError &error) {
            ReportFailure(error.message());
            return 1;
        }
    }
    PreviewPageSet(&pages);
    return 0;
}
