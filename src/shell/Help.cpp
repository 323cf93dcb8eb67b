// Opens the shipped help file in the user's browser. A browser cannot read
// Qt resources, so the file is copied into the program's folder first.
#include "shell/Help.h"

#include "foundation/Errors.h"
#include "foundation/ProgramFolder.h"
#include "gui/Messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSaveFile>

static const char HelpResource[] = ":/help/QuenbyTallowby.html";

static std::function<void(const QUrl &)> g_opener;

void SetHelpOpener(std::function<void(const QUrl &)> opener)
{
    g_opener = std::move(opener);
}

// Rewritten each time so the copy always matches the program's version.
static QString WriteHelpFile()
{
    QFile source(QString::fromLatin1(HelpResource));
    if (!source.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("The help file is missing from the program: %1")
                             .arg(source.fileName()));
    const QByteArray content = source.readAll();
    const QString path = ProgramFilePath(QStringLiteral("QuenbyTallowby.html"));
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly) || target.write(content) != content.size()
        || !target.commit())
        throw EFileError(QStringLiteral("Could not write the help file %1: %2")
                             .arg(path, target.errorString()));
    return path;
}

void ShowHelpTopic(int context)
{
    const QString path = WriteHelpFile();
    QUrl url = QUrl::fromLocalFile(path);
    if (context > 0)
        url.setFragment(QStringLiteral("context-%1").arg(context));
    if (g_opener)
        g_opener(url);
    else if (!QDesktopServices::openUrl(url))
        ShowWarning(QStringLiteral("The help could not be opened: no program to show web pages was found.\n\n"
                                   "The help is the file %1; open it in a web browser.")
                        .arg(QDir::toNativeSeparators(path)));
}
