// Resolves the program's folder; see ProgramFolder.h.
#include "foundation/ProgramFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// Set only by InitProgramFolder; it stays empty until then, so the lookup falls through to the
// environment variable.
QString &HomeOption()
{
    static QString home;
    return home;
}

QString ChosenFolder()
{
    if (!HomeOption().isEmpty())
        return HomeOption();
    const QString fromEnvironment = qEnvironmentVariable("QUENBY_TALLOWBY_HOME");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

// Only the first "--home" counts, and only when a value follows it; that value is taken as given.
void InitProgramFolder(const QStringList &arguments)
{
    const int at = arguments.indexOf(QStringLiteral("--home"));
    if (at >= 0 && at + 1 < arguments.size())
        HomeOption() = arguments.at(at + 1);
}

QString ProgramFolder()
{
    // A relative folder resolves against the current directory at each call; mkpath runs each
    // time, so a folder removed while running is made again.
    const QString folder = QDir::cleanPath(QDir(ChosenFolder()).absolutePath());
    QDir().mkpath(folder);
    return folder;
}

QString ProgramFilePath(const QString &fileName)
{
    return ProgramFolder() + QLatin1Char('/') + fileName;
}
