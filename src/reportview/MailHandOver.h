// The two local mail interfaces of a Linux desktop behind the mail sender:
// the user's mail program with its compose window (xdg-email) and the mail
// system's sendmail. Each program is found on the search path (sendmail
// also in /usr/sbin and /usr/lib, where it usually lives) unless the
// environment names another: QUENBY_MAIL_COMPOSE, QUENBY_SENDMAIL.
#pragma once

#include "reportview/MimeMessage.h"

#include <QString>

// Outcomes of handing a message over, numbered as the mail interfaces of
// other systems number them, so that callers and users see familiar codes.
enum TMailResult {
    mrNoMailInterface = -1,
    mrSuccess = 0,
    mrUserAbort = 1,
    mrFailure = 2,
    mrTooManyFiles = 9,
    mrTooManyRecipients = 10,
    mrAttachmentNotFound = 11,
    mrAttachmentOpenFailure = 12,
    mrTextTooLarge = 18,
};

// Full path of the program, empty when it is not installed.
QString ComposeProgram();
QString SendmailProgram();

// Both answer a TMailResult; the attachments must exist and be readable.
//
// Opens the message in the compose window. The mail program reads the
// attachments whenever it likes, possibly after the caller has deleted its
// files, so it gets copies that stay until this program ends.
int ComposeMail(const QString &program, const TMailMessage &message);
// Sends the message at once; receipt asks for delivery notices.
int SendMailDirectly(const QString &program, const TMailMessage &message, bool receipt);
