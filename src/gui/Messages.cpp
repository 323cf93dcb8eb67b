// The message gateway: real Qt dialogs, or the installed responder.
#include "gui/Messages.h"

#include "foundation/DataTree.h"
#include "foundation/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QStandardPaths>

// The installed responder, not owned; null while the real dialogs are used.
static TMessageResponder *g_responder = nullptr;

void SetMessageResponder(TMessageResponder *responder)
{
    g_responder = responder;
}

TMessageResponder *MessageResponder()
{
    return g_responder;
}

static QString KindCaption(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Information: return QStringLiteral("Information");
    case TMsgKind::Warning: return QStringLiteral("Warning");
    case TMsgKind::Error: return QStringLiteral("Error");
    case TMsgKind::Confirmation: return QStringLiteral("Confirmation");
    }
    // Reached only by a value outside the enumerators.
    return QString();
}

static QMessageBox::Icon KindIcon(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Information: return QMessageBox::Information;
    case TMsgKind::Warning: return QMessageBox::Warning;
    case TMsgKind::Error: return QMessageBox::Critical;
    case TMsgKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QWidget *DialogParent()
{
    // The active window is preferred. Otherwise the first visible main window among the top-level
    // widgets is used, and nullptr leaves the box without a parent.
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->isVisible() && qobject_cast<QMainWindow *>(window))
            return window;
    return nullptr;
}

// Every message function ends here. The responder gets the whole TMessage, default button and
// detail included.
static QMessageBox::StandardButton ShowBox(const TMessageResponder::TMessage &message)
{
    if (g_responder)
        return g_responder->Message(message);
    QMessageBox box(KindIcon(message.Kind), KindCaption(message.Kind), message.Text, message.Buttons,
                    DialogParent());
    if (message.DefaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.DefaultButton);
    if (!message.Detail.isEmpty())
        box.setDetailedText(message.Detail);
    // exec() returns the standard button clicked, which is cast back to the enum.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton ShowMessage(TMsgKind kind, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    return ShowBox({kind, text, buttons, defaultButton});
}

void ShowInformation(const QString &text)
{
    ShowMessage(TMsgKind::Information, text);
}

void ShowWarning(const QString &text)
{
    ShowMessage(TMsgKind::Warning, text);
}

void ShowError(const QString &text, const QString &detail)
{
    // Built here directly, because ShowMessage has no detail parameter.
    ShowBox({TMsgKind::Error, text, QMessageBox::Ok, QMessageBox::NoButton, detail});
}

QMessageBox::StandardButton AskQuestion(QMessageBox::Icon icon, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    // NoIcon, Information and any other icon give an information box.
    TMsgKind kind = TMsgKind::Information;
    if (icon == QMessageBox::Warning)
        kind = TMsgKind::Warning;
    else if (icon == QMessageBox::Critical)
        kind = TMsgKind::Error;
    else if (icon == QMessageBox::Question)
        kind = TMsgKind::Confirmation;
    return ShowMessage(kind, text, buttons, defaultButton);
}

QString QtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Descriptions and pattern lists are taken in pairs, and a last description without patterns
    // is dropped. "Statements|*.csv;*.qif" becomes "Statements (*.csv *.qif)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
    }
    return filters.join(QStringLiteral(";;"));
}

static QString AskFileName(QWidget *parent, const TMessageResponder::TFileRequest &request,
                           const QString &defaultSuffix)
{
    if (g_responder)
        return g_responder->FileName(request);
    // The real dialog falls back to DialogParent() only when the caller passes no parent.
    QFileDialog dialog(parent ? parent : DialogParent(), request.Caption);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(QtFileFilter(request.Filter));
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setDirectory(request.Directory);
    if (!request.SuggestedName.isEmpty())
        dialog.selectFile(request.SuggestedName);
    // Cancelling, or accepting with nothing selected, gives the empty name that means cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// The kind of file a dialog is for: the extensions of its filter's first
// patterns ("csv" for "CSV files|*.csv", "csv_qif" for "Statements|*.csv;*.qif"),
// "any" for "*.*".
static QString FileKind(const QString &filter)
{
    QStringList extensions;
    // Only the filter's first pattern list is used. For each pattern the text after the last dot
    // is lowered and stripped of non-alphanumerics: "*.CSV" gives "csv", while "*.*" leaves
    // nothing, which gives "any".
    for (const QString &pattern : filter.section(QLatin1Char('|'), 1, 1).split(QLatin1Char(';'))) {
        QString extension = pattern.section(QLatin1Char('.'), -1).toLower();
        extension.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
        if (!extension.isEmpty())
            extensions << extension;
    }
    return extensions.isEmpty() ? QStringLiteral("any") : extensions.join(QLatin1Char('_'));
}

static TDataTreeNode *FolderNode(const QString &kind)
{
    // Each file kind's remembered folder is a node under the file-dialog folders setting, keyed by
    // the kind string.
    return Settings::FileDialogFolders.Node()->FindNode(kind, true);
}

// The folder last used for a kind of file while it still exists, else the
// user's documents folder; never the program's own folder.
static QString DialogFolder(const QString &kind)
{
    const QString folder = FolderNode(kind)->AsString();
    // A remembered folder that has since been deleted or was never set falls back to the documents
    // folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Every file dialog starts in the folder of its kind (unless the caller
// names one) and remembers the folder the user chose.
static QString RunFileDialog(QWidget *parent, TMessageResponder::TFileRequest request, const QString &defaultSuffix)
{
    const QString kind = FileKind(request.Filter);
    if (request.Directory.isEmpty())
        request.Directory = DialogFolder(kind);
    // A relative suggested name is joined to the start folder: "Report.txt" with
    // "/home/u/Documents" gives "/home/u/Documents/Report.txt". An absolute name is kept as given.
    if (!request.SuggestedName.isEmpty() && QFileInfo(request.SuggestedName).isRelative())
        request.SuggestedName = QDir(request.Directory).filePath(request.SuggestedName);
    const QString fileName = AskFileName(parent, request, defaultSuffix);
    // The folder is stored only when a name comes back, from the real dialog or from the
    // responder, so a cancel keeps the last one.
    if (!fileName.isEmpty())
        FolderNode(kind)->SetAsString(QFileInfo(fileName).absolutePath());
    return fileName;
}

QString AskSaveFileName(QWidget *parent, const QString &caption, const QString &suggestedName,
                        const QString &filter, const QString &defaultSuffix)
{
    // A leading dot is dropped: ".txt" and "txt" both give "txt".
    QString suffix = defaultSuffix;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return RunFileDialog(parent, {true, caption, suggestedName, filter, QString()}, suffix);
}

QString AskOpenFileName(QWidget *parent, const QString &caption, const QString &filter,
                        const QString &directory)
{
    // An empty directory lets RunFileDialog fill in the remembered folder.
    return RunFileDialog(parent, {false, caption, QString(), filter, directory}, QString());
}

bool AskPrint(QWidget *parent, QPrinter *printer)
{
    // The responder is told which dialog was asked for (false for print, true for page setup); the
    // printer is not touched.
    if (g_responder)
        return g_responder->Print(false);
    QPrintDialog dialog(printer, parent ? parent : DialogParent());
    return dialog.exec() == QDialog::Accepted;
}

bool AskPrinterSetup(QWidget *parent, QPrinter *printer)
{
    if (g_responder)
        return g_responder->Print(true);
    QPageSetupDialog dialog(printer, parent ? parent : DialogParent());
    return dialog.exec() == QDialog::Accepted;
}

TMessageResponder::~TMessageResponder() = default;

QMessageBox::StandardButton TMessageResponder::NextAnswer(QMessageBox::StandardButtons buttons)
{
    // Scripted answers come first, even one that is not among the buttons offered.
    if (!Answers.isEmpty())
        return Answers.takeFirst();
    // An empty button set also answers Ok.
    if (buttons.testFlag(QMessageBox::Ok) || buttons == QMessageBox::NoButton)
        return QMessageBox::Ok;
    if (buttons.testFlag(QMessageBox::Yes))
        return QMessageBox::Yes;
    // The lowest button offered.
    return static_cast<QMessageBox::StandardButton>(buttons.toInt() & -buttons.toInt());
}

QMessageBox::StandardButton TMessageResponder::Message(const TMessage &message)
{
    // Recorded before answering, so Messages already holds this box when NextAnswer runs.
    Messages.append(message);
    return NextAnswer(message.Buttons);
}

QMessageBox::StandardButton TMessageResponder::Memo(const QString &title, const QString &text,
                                                    int kind, QMessageBox::StandardButtons buttons)
{
    Memos.append({title, text, kind, buttons});
    return NextAnswer(buttons);
}

QString TMessageResponder::FileName(const TFileRequest &request)
{
    FileRequests.append(request);
    // An empty queue yields an empty name, which callers read as a cancel.
    return FileNames.isEmpty() ? QString() : FileNames.takeFirst();
}

bool TMessageResponder::Print(bool)
{
    ++PrintRequests;
    // With no scripted answer, the dialog counts as accepted.
    return PrintAnswers.isEmpty() ? true : PrintAnswers.takeFirst();
}

// Only message boxes are listed; memo dialogs are kept apart in Memos.
QStringList TMessageResponder::Texts() const
{
    QStringList texts;
    for (const TMessage &message : Messages)
        texts << message.Text;
    return texts;
}
