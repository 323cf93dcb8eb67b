// TAFQuickMail hands a message with attachments to the user's mail program.
// With ShowDialog, or when no direct sender is installed, the message opens
// in the mail program's compose window through xdg-email; without it the
// message goes straight out through sendmail -t. Both programs are started
// with argument lists (never through a shell) and can be replaced through
// the environment variables QUENBY_MAIL_COMPOSE and QUENBY_SENDMAIL.
//
// The outcome is a result code in the numbering callers already know
// (TMailResult); codes that have an event raise it, others end in the
// general message "Error sending mail (n).".
#pragma once

#include "reportview/MailHandOver.h"

#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class TAFQuickMail : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FromEmail MEMBER FromEmail)
    Q_PROPERTY(QStringList TextToSend MEMBER TextToSend)
    Q_PROPERTY(QStringList ToEmail MEMBER ToEmail)
    Q_PROPERTY(QString Subject MEMBER Subject)
    Q_PROPERTY(QStringList ToCCEmail MEMBER ToCCEmail)
    Q_PROPERTY(QStringList ToBCCEmail MEMBER ToBCCEmail)
    Q_PROPERTY(QString ErrorMessage READ ErrorMessage WRITE SetErrorMessage)
    Q_PROPERTY(QStringList FileNames MEMBER FileNames)
    Q_PROPERTY(QComboBox *ComboAccounts READ ComboAccounts WRITE SetComboAccounts)
    Q_PROPERTY(bool ShowDialog MEMBER ShowDialog)
    Q_PROPERTY(bool ReceiptRequested MEMBER ReceiptRequested)

public:
    explicit TAFQuickMail(QObject *parent = nullptr);

    // Sender address; written as the From line of a message sent directly
    // (the compose window chooses its own).
    QString FromEmail;
    // Body lines, joined with carriage return and line feed.
    QStringList TextToSend;
    // Recipients, one a line: "address" or "Name <address>".
    QStringList ToEmail;
    QString Subject;
    QStringList ToCCEmail;
    QStringList ToBCCEmail;
    // Full paths of the attachments.
    QStringList FileNames;
    bool ShowDialog = false;
    // Asks the mail system for delivery notices (sendmail -N); the compose
    // window has its own setting for that.
    bool ReceiptRequested = false;

    QString ErrorMessage() const;
    // Empty text restores "Error sending mail".
    void SetErrorMessage(const QString &text);

    // Receives the account addresses with the default one selected.
    QComboBox *ComboAccounts() const;
    void SetComboAccounts(QComboBox *combo);

    // Linux keeps no store of mail accounts: the account data are empty and
    // messages go out from the mail program's own default account.
    QString DefaultAccountName() const { return QString(); }
    QString DefaultAccountAddress() const { return QString(); }
    int DefaultAccountIndex() const { return 0; }
    QStringList AccountAddresses() const { return QStringList(); }

    // True when the mail program took the message; otherwise the failure is
    // reported (an event, or the general message) and the answer is false.
    bool Send();
    // Hands the message over and answers a TMailResult. Blocks until the
    // mail program returns, with a limit: a compose window still open after
    // the limit counts as handed over, a sendmail still running is stopped.
    int SendMail(const QString &subject, const QString &body, const QStringList &files, const QStringList &to,
                 const QStringList &cc, const QStringList &bcc, const QString &from);
    // Raises the event of a result code; false when the code has none or
    // nobody listens to it.
    bool HandleError(int code);

signals:
    void OnAttachmentNotFound(TAFQuickMail *sender);
    void OnAttachmentOpenFailure(TAFQuickMail *sender);
    void OnTooManyFiles(TAFQuickMail *sender);
    void OnTooManyRecips(TAFQuickMail *sender);
    void OnTextTooLarge(TAFQuickMail *sender);
    void OnUserAbort(TAFQuickMail *sender);

private:
    QString m_errorMessage;
    QPointer<QComboBox> m_comboAccounts;
};

// The messages every sending window shows for the events: too many files,
// too many recipients and a body too large as errors, a cancel as
// information.
void AttachMailFailureMessages(TAFQuickMail *mail);
