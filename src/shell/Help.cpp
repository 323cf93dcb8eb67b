// The user's help: the help window for F1, and the copy for a web browser.
#include "shell/Help.h"

#include "foundation/Errors.h"
#include "foundation/ProgramFolder.h"
#include "gui/Messages.h"
#include "shell/HelpWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>

static const char HelpResource[] = ":/help/QuenbyTallowby.html";

static std::function<void(const QUrl &)> g_opener;
static QPointer<THelpWindow> g_window;

void SetHelpOpener(std::function<void(const QUrl &)> opener)
{
    g_opener = std::move(opener);
}

QUrl HelpTopicUrl(int context)
{
    // Context 150 gives the resource URL with the fragment "context-150"; 0 or less gives no
    // fragment, which is the top of the page.
    QUrl url(QStringLiteral("qrc") + QLatin1String(HelpResource));
    if (context > 0)
        url.setFragment(QStringLiteral("context-%1").arg(context));
    return url;
}

// The open dialog, so that the help can be used beside it, else the
// program's main window.
static QWidget *HelpOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // Without a dialog, the first visible main window among the top-level widgets; nullptr leaves
    // the help window without an owner.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(widget) && widget->isVisible())
            return widget;
    return nullptr;
}

// One help window; it moves to a new owner when a dialog has opened since.
static THelpWindow *HelpWindow()
{
    QWidget *owner = HelpOwner();
    if (g_window && g_window->parentWidget() != owner)
        g_window->setParent(owner, Qt::Window);
    if (!g_window) {
        g_window = new THelpWindow(owner);
        // Closing frees the window and the guarded pointer turns null, so the next call builds a
        // fresh one.
        g_window->setAttribute(Qt::WA_DeleteOnClose);
        const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen->availableGeometry();
        // Placed only when built: its size is at most nine tenths of the screen's free area (1920
        // by 1040 allows 1728 by 936), centred on the owner, then clipped to that area.
        QRect frame(QPoint(), g_window->size().boundedTo(area.size() * 9 / 10));
        frame.moveCenter(owner ? owner->frameGeometry().center() : area.center());
        g_window->setGeometry(frame.intersected(area));
    }
    return g_window;
}

void ShowHelpTopic(int context)
{
    const QUrl url = HelpTopicUrl(context);
    // A set opener receives the URL instead, and no help window is made.
    if (g_opener) {
        g_opener(url);
        return;
    }
    THelpWindow *window = HelpWindow();
    window->show();
    window->ShowTopic(url);
    window->raise();
    window->activateWindow();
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
    // QSaveFile writes aside and replaces the file only at commit, so a short write or a failed
    // commit leaves any earlier copy in place.
    if (!target.open(QIODevice::WriteOnly) || target.write(content) != content.size()
        || !target.commit())
        throw EFileError(QStringLiteral("Could not write the help file %1: %2")
                             .arg(path, target.errorString()));
    return path;
}

void OpenHelpInBrowser(const QString &section)
{
    const QString path = WriteHelpFile();
    QUrl url = QUrl::fromLocalFile(path);
    if (!section.isEmpty())
        url.setFragment(section);
    if (!QDesktopServices::openUrl(url))
        ShowWarning(QStringLiteral("The help could not be opened in a web browser: no program to show "
                                   "web pages was found.\n\nThe help is the file %1; the help window "
                                   "shows the same pages.")
                        .arg(QDir::toNativeSeparators(path)));
}
