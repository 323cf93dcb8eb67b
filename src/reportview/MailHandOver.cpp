// Starting xdg-email and sendmail; see MailHandOver.h.
#include "reportview/MailHandOver.h"

#include "foundation/Errors.h"
#include "gui/WaitCursor.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// xdg-email finds the mail program within seconds; a mail program that was
// not running yet keeps xdg-email waiting for as long as it stays open.
const int ComposeWaitMs = 15000;
// A local sendmail only queues the message; minutes mean it is stuck.
const int SendmailWaitMs = 5 * 60 * 1000;
// The kernel refuses a single argument above 128 KiB.
const int MaxComposeBodyBytes = 100000;

QString FindProgram(const char *variable, const QString &name, const QStringList &otherFolders)
{
    QString program = qEnvironmentVariable(variable);
    if (program.isEmpty())
        program = name;
    if (QFileInfo(program).isAbsolute()) {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable() ? program : QString();
    }
    const QString found = QStandardPaths::findExecutable(program);
    if (!found.isEmpty() || otherFolders.isEmpty())
        return found;
    return QStandardPaths::findExecutable(program, otherFolders);
}

enum class TRunEnd { NotStarted, Exited, Crashed, PastLimit };

// Starts the program, feeds it the input and waits until it ends or the
// limit passes. The windows repaint meanwhile but take no input, so that
// nothing else starts while the message is on its way. A program past the
// limit runs on when letRunOn, else it is stopped.
TRunEnd RunProgram(const QString &program, const QStringList &arguments, const QByteArray &input, int limitMs,
                   bool letRunOn, int &exitCode)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(program, arguments);
    if (!process->waitForStarted())
        return TRunEnd::NotStarted;
    process->write(input);
    process->closeWriteChannel();

    if (process->state() != QProcess::NotRunning) {
        TWaitCursor busy;
        QEventLoop loop;
        QObject::connect(process.get(), &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    if (process->state() != QProcess::NotRunning) {
        if (letRunOn) {
            // Deleting a QProcess kills its program; this one goes when it ends.
            QProcess *running = process.release();
            QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        } else {
            process->kill();
            process->waitForFinished();
        }
        return TRunEnd::PastLimit;
    }
    exitCode = process->exitCode();
    return process->exitStatus() == QProcess::NormalExit ? TRunEnd::Exited : TRunEnd::Crashed;
}

// Holds the private folder (readable by the user only) for attachment
// copies; a child of the application object, so it goes when the program ends.
class TMailOutbox : public QObject
{
public:
    using QObject::QObject;
    QTemporaryDir Folder{QDir::tempPath() + QStringLiteral("/QuenbyMail-XXXXXX")};
    int Copies = 0;
};

// A copy of the file under its own name, empty when it cannot be made.
// xdg-email hands attachments to Thunderbird as one quoted, comma-separated
// list, so commas and apostrophes in the name become "_".
QString KeepForMailProgram(const QString &path)
{
    static QPointer<TMailOutbox> outbox;
    if (!outbox)
        outbox = new TMailOutbox(QCoreApplication::instance());
    if (!outbox->Folder.isValid())
        return QString();
    // A folder per copy, so two attachments may share a file name.
    const QString folder = outbox->Folder.filePath(QString::number(++outbox->Copies));
    QString name = QFileInfo(path).fileName();
    name.replace(QLatin1Char(','), QLatin1Char('_')).replace(QLatin1Char('\''), QLatin1Char('_'));
    const QString copy = folder + QLatin1Char('/') + name;
    return QDir().mkdir(folder) && QFile::copy(path, copy) ? copy : QString();
}

void AddRecipients(QStringList &arguments, const QString &option, const QStringList &lines)
{
    for (const QString &line : lines) {
        const QString address = OneLine(line).trimmed();
        if (!address.isEmpty())
            arguments << option << address;
    }
}

// xdg-email's exit codes.
int ComposeResult(int exitCode)
{
    switch (exitCode) {
    case 0: return mrSuccess;
    case 2: return mrAttachmentNotFound;
    case 3: return mrNoMailInterface; // no mail program found
    case 5: return mrAttachmentOpenFailure;
    default: return mrFailure;
    }
}

} // namespace

QString ComposeProgram()
{
    return FindProgram("QUENBY_MAIL_COMPOSE", QStringLiteral("xdg-email"), QStringList());
}

QString SendmailProgram()
{
    return FindProgram("QUENBY_SENDMAIL", QStringLiteral("sendmail"),
                       {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/lib")});
}

int ComposeMail(const QString &program, const TMailMessage &message)
{
    if (message.Body.toUtf8().size() > MaxComposeBodyBytes)
        return mrTextTooLarge;
    // Everything passed is already UTF-8.
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.Subject.isEmpty())
        arguments << QStringLiteral("--subject") << OneLine(message.Subject);
    if (!message.Body.isEmpty())
        arguments << QStringLiteral("--body") << message.Body;
    // Every address goes after its option, so none can pass for an option.
    AddRecipients(arguments, QStringLiteral("--to"), message.To);
    AddRecipients(arguments, QStringLiteral("--cc"), message.Cc);
    AddRecipients(arguments, QStringLiteral("--bcc"), message.Bcc);
    for (const QString &path : message.Attachments) {
        const QString copy = KeepForMailProgram(path);
        if (copy.isEmpty())
            return mrAttachmentOpenFailure;
        arguments << QStringLiteral("--attach") << copy;
    }

    int exitCode = 0;
    switch (RunProgram(program, arguments, QByteArray(), ComposeWaitMs, true, exitCode)) {
    case TRunEnd::NotStarted: return mrNoMailInterface;
    case TRunEnd::Exited: return ComposeResult(exitCode);
    case TRunEnd::Crashed: return mrFailure;
    case TRunEnd::PastLimit: return mrSuccess; // its compose window is open
    }
    return mrFailure;
}

int SendMailDirectly(const QString &program, const TMailMessage &message, bool receipt)
{
    QByteArray text;
    try {
        text = MimeMessage(message);
    } catch (const EFileError &) {
        return mrAttachmentOpenFailure;
    }
    // -t: recipients from the header lines; -oi: a line with a single dot
    // does not end the message.
    QStringList arguments{QStringLiteral("-t"), QStringLiteral("-oi")};
    if (receipt)
        arguments << QStringLiteral("-N") << QStringLiteral("success,delay,failure");

    int exitCode = 0;
    switch (RunProgram(program, arguments, text, SendmailWaitMs, false, exitCode)) {
    case TRunEnd::NotStarted: return mrNoMailInterface;
    case TRunEnd::Exited: return exitCode == 0 ? mrSuccess : mrFailure;
    case TRunEnd::Crashed:
    case TRunEnd::PastLimit: return mrFailure;
    }
    return mrFailure;
}
