// The mail sender; see AFQuickMail.h.
#include "reportview/AFQuickMail.h"

#include "gui/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>

namespace {

// Used at construction and whenever SetErrorMessage gets empty text, so Send never shows a message
// without words.
const QString DefaultErrorMessage = QStringLiteral("Error sending mail");

// Checked before anything is handed over, so that a mail program never
// opens a message that lacks a file the user expects in it.
int CheckAttachments(const QStringList &files)
{
    // The first path that is not a regular file, or that cannot be opened for reading, decides the
    // result. The file closes again when the if statement ends.
    for (const QString &path : files) {
        if (!QFileInfo(path).isFile())
            return mrAttachmentNotFound;
        if (QFile file(path); !file.open(QIODevice::ReadOnly))
            return mrAttachmentOpenFailure;
    }
    return mrSuccess;
}

} // namespace

TAFQuickMail::TAFQuickMail(QObject *parent) : QObject(parent), m_errorMessage(DefaultErrorMessage) {}

QString TAFQuickMail::ErrorMessage() const
{
    return m_errorMessage;
}

void TAFQuickMail::SetErrorMessage(const QString &text)
{
    // Empty text restores the default rather than storing an empty message.
    m_errorMessage = text.isEmpty() ? DefaultErrorMessage : text;
}

QComboBox *TAFQuickMail::ComboAccounts() const
{
    return m_comboAccounts;
}

void TAFQuickMail::SetComboAccounts(QComboBox *combo)
{
    // The pointer is stored even when null. Only a real combo is refilled, and the default account
    // is selected only when at least one address was added.
    m_comboAccounts = combo;
    if (!combo)
        return;
    combo->clear();
    combo->addItems(AccountAddresses());
    if (combo->count() > 0)
        combo->setCurrentIndex(DefaultAccountIndex());
}

bool TAFQuickMail::Send()
{
    // The body lines are joined with CRLF into one text.
    const int result =
        SendMail(Subject, TextToSend.join(QStringLiteral("\r\n")), FileNames, ToEmail, ToCCEmail, ToBCCEmail, FromEmail);
    if (result == mrSuccess)
        return true;
    // A connected handler for the code takes over. Otherwise the generic message is shown with the
    // numeric code in brackets.
    if (!HandleError(result))
        ShowError(ErrorMessage() + QStringLiteral(" (") + QString::number(result) + QStringLiteral(")."));
    return false;
}

int TAFQuickMail::SendMail(const QString &subject, const QString &body, const QStringList &files,
                           const QStringList &to, const QStringList &cc, const QStringList &bcc, const QString &from)
{
    const QString compose = ComposeProgram();
    // ShowDialog blanks the sendmail program, so the message goes through the compose program and
    // the user sees it before it leaves.
    const QString sendmail = ShowDialog ? QString() : SendmailProgram();
    if (compose.isEmpty() && sendmail.isEmpty())
        return mrNoMailInterface;
    // Attachments are checked before either path, so both sending routes fail the same way on a
    // missing file.
    if (const int result = CheckAttachments(files); result != mrSuccess)
        return result;

    const TMailMessage message{from, to, cc, bcc, subject, body, files};
    // When a sendmail program is available it is preferred over composing, and only that path
    // honours ReceiptRequested.
    if (!sendmail.isEmpty())
        return SendMailDirectly(sendmail, message, ReceiptRequested);
    return ComposeMail(compose, message);
}

bool TAFQuickMail::HandleError(int code)
{
    // Each code is mapped to its signal. Unmapped codes, and codes whose signal has no receiver,
    // return false, so Send falls back to the generic message.
    void (TAFQuickMail::*signal)(TAFQuickMail *) = nullptr;
    switch (code) {
    case mrUserAbort: signal = &TAFQuickMail::OnUserAbort; break;
    case mrTooManyFiles: signal = &TAFQuickMail::OnTooManyFiles; break;
    case mrTooManyRecipients: signal = &TAFQuickMail::OnTooManyRecips; break;
    case mrAttachmentNotFound: signal = &TAFQuickMail::OnAttachmentNotFound; break;
    case mrAttachmentOpenFailure: signal = &TAFQuickMail::OnAttachmentOpenFailure; break;
    case mrTextTooLarge: signal = &TAFQuickMail::OnTextTooLarge; break;
    default: return false;
    }
    if (!isSignalConnected(QMetaMethod::fromSignal(signal)))
        return false;
    emit(this->*signal)(this);
    return true;
}

void AttachMailFailureMessages(TAFQuickMail *mail)
{
    // Only four signals get messages. Missing or unopenable attachments stay unconnected and fall
    // back to Send's generic message. With mail as the context, these connections end when mail is
    // destroyed.
    QObject::connect(mail, &TAFQuickMail::OnTooManyFiles, mail,
                     [] { ShowError(QStringLiteral("Email message not sent, too many attached files.")); });
    QObject::connect(mail, &TAFQuickMail::OnTooManyRecips, mail,
                     [] { ShowError(QStringLiteral("Email message not sent, too many recipients.")); });
    QObject::connect(mail, &TAFQuickMail::OnTextTooLarge, mail,
                     [] { ShowError(QStringLiteral("Email message not sent, body text too large.")); });
    // A user's cancel is shown as information rather than as an error.
    QObject::connect(mail, &TAFQuickMail::OnUserAbort, mail,
                     [] { ShowInformation(QStringLiteral("Email message not sent, canceled by user.")); });
}
