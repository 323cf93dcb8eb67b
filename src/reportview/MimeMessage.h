// The message a mail sender hands to the local mail system: one text, the
// header lines encoded for transport (RFC 2047 for non-ASCII text, RFC 2231
// for non-ASCII file names), the body and the attachments in base64.
// User text never reaches a header with a line break in it, so a subject or
// an address cannot add header lines of its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TMailMessage
{
    QString From;
    QStringList To;
    QStringList Cc;
    QStringList Bcc;
    QString Subject;
    // Lines joined with carriage return and line feed.
    QString Body;
    // Full paths; each file is sent under its own file name.
    QStringList Attachments;
};

// The text on one line: line breaks and other control characters become
// blanks.
QString OneLine(const QString &text);

// The message as sendmail -t reads it (lines end in a line feed); Bcc lines
// included, the mail system removes them. Throws EFileError when an
// attachment cannot be read.
QByteArray MimeMessage(const TMailMessage &message);
