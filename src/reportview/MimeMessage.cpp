// Builds the transport form of a message; see MimeMessage.h.
#include "reportview/MimeMessage.h"

#include "foundation/Errors.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUuid>

namespace {

// A line holding an encoded word should stay within 76 characters: 39 bytes
// of text make 52 of base64, 64 with the markers, room left for "Subject: ".
const int EncodedWordBytes = 39;
// Longer plain text goes as encoded words too, because those fold onto
// continuation lines and keep each line short.
const int PlainHeaderLength = 66;
const int Base64LineLength = 76;

bool IsPlainAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// Encoded words for a header text, split between whole characters and
// folded onto continuation lines.
QByteArray EncodedWords(const QString &text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
        const QByteArray character = text.mid(i, pair ? 2 : 1).toUtf8();
        if (pair)
            ++i;
        if (chunk.size() + character.size() > EncodedWordBytes) {
            words << chunk;
            chunk.clear();
        }
        chunk += character;
    }
    if (!chunk.isEmpty())
        words << chunk;
    for (QByteArray &word : words)
        word = "=?UTF-8?B?" + word.toBase64() + "?=";
    return words.join("\n ");
}

// Unstructured header text such as the subject.
QByteArray HeaderText(const QString &text)
{
    const QString line = OneLine(text);
    if (IsPlainAscii(line) && !line.contains(QLatin1String("=?")) && line.size() <= PlainHeaderLength)
        return line.toLatin1();
    return EncodedWords(line);
}

QByteArray QuotedString(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + quoted.toLatin1() + '"';
}

// A display name: plain, quoted when it holds characters with a meaning in
// an address, encoded when it is not ASCII.
QByteArray DisplayName(const QString &name)
{
    if (!IsPlainAscii(name) || name.contains(QLatin1String("=?")))
        return EncodedWords(name);
    static const QRegularExpression specials(QStringLiteral("[()<>\\[\\]:;@\\\\,.\"]"));
    if (!name.contains(specials))
        return name.toLatin1();
    return QuotedString(name);
}

// "address" or "Name <address>" as the user wrote it.
QByteArray Address(const QString &line)
{
    static const QRegularExpression named(QStringLiteral("^(.*)<([^<>]*)>$"));
    const QString text = OneLine(line).trimmed();
    const QRegularExpressionMatch match = named.match(text);
    if (!match.hasMatch())
        return text.toUtf8();
    QString name = match.captured(1).trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    const QByteArray address = match.captured(2).trimmed().toUtf8();
    if (name.isEmpty())
        return address;
    return DisplayName(name) + " <" + address + '>';
}

QByteArray AddressHeader(const char *field, const QStringList &lines)
{
    QList<QByteArray> addresses;
    for (const QString &line : lines)
        if (!OneLine(line).trimmed().isEmpty())
            addresses << Address(line);
    if (addresses.isEmpty())
        return QByteArray();
    return QByteArray(field) + ": " + addresses.join(",\n ") + '\n';
}

// A file name as a MIME parameter: quoted, or percent-encoded UTF-8 (RFC 2231).
QByteArray FileNameParameter(const char *parameter, const QString &fileName)
{
    if (IsPlainAscii(fileName))
        return QByteArray(parameter) + '=' + QuotedString(fileName);
    return QByteArray(parameter) + "*=UTF-8''" + fileName.toUtf8().toPercentEncoding();
}

QByteArray Base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    lines.reserve(encoded.size() + encoded.size() / Base64LineLength + 1);
    for (qsizetype at = 0; at < encoded.size(); at += Base64LineLength)
        lines += encoded.mid(at, Base64LineLength) + '\n';
    return lines;
}

QByteArray TextPart(const QString &body)
{
    return "Content-Type: text/plain; charset=UTF-8\n"
           "Content-Transfer-Encoding: base64\n\n"
           + Base64Lines(body.toUtf8());
}

QByteArray AttachmentPart(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()));
    const QString fileName = QFileInfo(path).fileName();
    const QByteArray type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().toLatin1();
    return "Content-Type: " + type + ";\n " + FileNameParameter("name", fileName) + "\n"
           "Content-Disposition: attachment;\n " + FileNameParameter("filename", fileName) + "\n"
           "Content-Transfer-Encoding: base64\n\n"
           + Base64Lines(file.readAll());
}

} // namespace

QString OneLine(const QString &text)
{
    QString line = text;
    for (QChar &c : line)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return line;
}

QByteArray MimeMessage(const TMailMessage &message)
{
    QByteArray text;
    if (!OneLine(message.From).trimmed().isEmpty())
        text += "From: " + Address(message.From) + '\n';
    text += AddressHeader("To", message.To);
    text += AddressHeader("Cc", message.Cc);
    text += AddressHeader("Bcc", message.Bcc);
    if (!message.Subject.isEmpty())
        text += "Subject: " + HeaderText(message.Subject) + '\n';
    text += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + '\n';
    text += "MIME-Version: 1.0\n";

    if (message.Attachments.isEmpty())
        return text + TextPart(message.Body);

    // Base64 never holds "=_", so the boundary cannot occur in a part.
    const QByteArray boundary = "=_" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    text += "Content-Type: multipart/mixed;\n boundary=\"" + boundary + "\"\n\n";
    text += "--" + boundary + '\n' + TextPart(message.Body);
    for (const QString &path : message.Attachments)
        text += "--" + boundary + '\n' + AttachmentPart(path);
    return text + "--" + boundary + "--\n";
}
