// The mail sender: what reaches the compose program and sendmail (recipients,
// subject, body, attachments), header lines that user text cannot break,
// and how the programs' outcomes become result codes, events and messages.
#include "FakeMailPrograms.h"

#include "gui/Messages.h"
#include "reportview/AFQuickMail.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <unistd.h>

namespace {

// The header lines of a message (continuation lines joined) and its text.
struct TParsedMessage
{
    // Field and value pairs in message order. Repeated fields stay as separate pairs.
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Text;

    // The first field with the name, matched regardless of case. An absent header and an empty
    // header both give an empty array.
    QByteArray Header(const QByteArray &name) const
    {
        for (const auto &[field, value] : Headers)
            if (field.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return QByteArray();
    }
};

TParsedMessage ParseMessage(const QByteArray &message)
{
    TParsedMessage parsed;
    // The header ends at the first empty line. The message is expected with bare line-feed line
    // ends.
    const qsizetype end = message.indexOf("\n\n");
    for (const QByteArray &line : message.left(end).split('\n')) {
        // A line starting with a space continues the header before it. It is appended with its
        // leading space kept.
        if (line.startsWith(' ') && !parsed.Headers.isEmpty())
            parsed.Headers.last().second += line;
        else
            parsed.Headers.append({line.left(line.indexOf(':')), line.mid(line.indexOf(':') + 2)});
    }
    // Skips the two line feeds that end the header.
    parsed.Text = message.mid(end + 2);
    return parsed;
}

// The parts of a multipart message.
QList<TParsedMessage> Parts(const TParsedMessage &message)
{
    const QByteArray type = message.Header("Content-Type");
    // Takes the text after boundary=" and drops its last character, the closing quote. For
    // 'multipart/mixed; boundary="b1"' this gives b1, so the boundary must be the last parameter.
    const QByteArray boundary = type.mid(type.indexOf("boundary=\"") + 10).chopped(1);
    // The line feed belongs to the delimiter, so each part starts on the line after it.
    const QByteArray delimiter = "--" + boundary + '\n';
    QList<TParsedMessage> parts;
    qsizetype at = message.Text.indexOf(delimiter);
    while (at >= 0) {
        const qsizetype start = at + delimiter.size();
        at = message.Text.indexOf(delimiter, start);
        // The last part ends at the closing "--boundary--" line. Every other part ends at the next
        // delimiter.
        const qsizetype end = at >= 0 ? at : message.Text.indexOf("--" + boundary + "--", start);
        parts << ParseMessage(message.Text.mid(start, end - start));
    }
    return parts;
}

// Encoded words back to text.
QString Decoded(const QByteArray &header)
{
    // Blanks between two encoded words belong to neither.
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?=(\\s+(?==\\?UTF-8\\?))?"));
    QByteArray text = header;
    QByteArray result;
    qsizetype at = 0;
    // The header is read as Latin-1, one character per byte, so match positions index the byte
    // array directly. Example: "=?UTF-8?B?QQ==?= =?UTF-8?B?Qg==?=" gives "AB" because the blank
    // between the two words is dropped.
    auto match = word.globalMatch(QString::fromLatin1(text));
    while (match.hasNext()) {
        const auto m = match.next();
        result += text.mid(at, m.capturedStart() - at);
        result += QByteArray::fromBase64(m.captured(1).toLatin1());
        at = m.capturedEnd();
    }
    result += text.mid(at);
    return QString::fromUtf8(result);
}

QByteArray Body(const TParsedMessage &part)
{
    // Parts are expected in base64. Decoding skips the line breaks between base64 lines.
    return QByteArray::fromBase64(part.Text);
}

QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // The open result is not checked. The path is returned either way.
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

} // namespace

class TestQuickMail : public QObject
{
    Q_OBJECT

private slots:
    // Neither program is configured until a test creates a fake one.
    void init()
    {
        qunsetenv("QUENBY_MAIL_COMPOSE");
        qunsetenv("QUENBY_SENDMAIL");
        m_responder = std::make_unique<TMessageResponder>();
        SetMessageResponder(m_responder.get());
    }
    void cleanup()
    {
        SetMessageResponder(nullptr);
        qunsetenv("QUENBY_MAIL_COMPOSE");
        qunsetenv("QUENBY_SENDMAIL");
    }

    void composeReceivesTheMessageAsArguments()
    {
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
        TFakeMailProgram sendmail("QUENBY_SENDMAIL");
        QTemporaryDir files;
        const QString report = WriteFile(files, "Home 2004.QRP", "report pages");
        // The apostrophe and comma test how attachment names are passed on. The length is given so
        // all 8 bytes are kept.
        const QString archive = WriteFile(files, "O'Brien, Home 05_03_2004.zip", QByteArray("PK\x03\x04 zip", 8));

        TAFQuickMail mail;
        mail.ShowDialog = true;
        mail.Subject = "Budget: Home";
        mail.TextToSend = {"First line", "Second line"};
        // A recipient starting with '-' still follows its own --to, so it cannot be read as an
        // option.
        mail.ToEmail = {"ann@example.org", "Bob Brown <bob@example.org>", "-x@example.org"};
        mail.ToCCEmail = {"carol@example.org"};
        mail.ToBCCEmail = {"dave@example.org"};
        mail.FileNames = {report, archive};
        QVERIFY(mail.Send());

        QVERIFY(!sendmail.WasRun());
        QStringList arguments = compose.Arguments();
        // The mail program may read an attachment after the caller has
        // removed its file: it gets copies under the same names.
        const QStringList attachments = arguments.mid(arguments.size() - 4);
        // Body lines are joined with CRLF. Each recipient gets its own option, and the attachments
        // are the last four arguments as two --attach pairs.
        QCOMPARE(arguments.mid(0, arguments.size() - 4),
                 (QStringList{"--utf8", "--subject", "Budget: Home", "--body", "First line\r\nSecond line",
                              "--to", "ann@example.org", "--to", "Bob Brown <bob@example.org>",
                              "--to", "-x@example.org", "--cc", "carol@example.org",
                              "--bcc", "dave@example.org"}));
        QCOMPARE(attachments.at(0), QString("--attach"));
        QCOMPARE(QFileInfo(attachments.at(1)).fileName(), QString("Home 2004.QRP"));
        // xdg-email passes the names to Thunderbird in a quoted, comma-separated list.
        QCOMPARE(QFileInfo(attachments.at(3)).fileName(), QString("O_Brien_ Home 05_03_2004.zip"));
        // The copies hold the original bytes, and the original can be deleted while its copy
        // remains.
        QCOMPARE(compose.Attachment(1), QByteArray("report pages"));
        QCOMPARE(compose.Attachment(2), QByteArray("PK\x03\x04 zip", 8));
        QVERIFY(QFile::remove(report));
        QVERIFY(QFile::exists(attachments.at(1)));
    }

    void composeLeavesOutEmptyParts()
    {
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
        TAFQuickMail mail;
        mail.ShowDialog = true;
        mail.ToEmail = {"", "  "};
        // Blank and space-only recipients are dropped, leaving just --utf8.
        QVERIFY(mail.Send());
        QCOMPARE(compose.Arguments(), QStringList{"--utf8"});
    }

    void sendmailReceivesAMimeMessage()
    {
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
        TFakeMailProgram sendmail("QUENBY_SENDMAIL");
        QTemporaryDir files;
        // 1000 bytes cycling through 0 to 255, so every byte value must survive the encoding.
        QByteArray binary;
        for (int i = 0; i < 1000; ++i)
            binary += char(i % 256);
        const QString archive = WriteFile(files, "Home 05_03_2004.zip", binary);

        TAFQuickMail mail;
        mail.FromEmail = "me@example.org";
        mail.Subject = "Quenby Database For: Home 05_03_2004";
        // A line holding only "." would end the input for sendmail. Passing -oi stops that.
        mail.TextToSend = {"Line one", ".", "Line three"};
        mail.ToEmail = {"ann@example.org", "Bob Brown <bob@example.org>"};
        mail.ToCCEmail = {"carol@example.org"};
        mail.ToBCCEmail = {"dave@example.org"};
        mail.FileNames = {archive};
        QVERIFY(mail.Send());

        QVERIFY(!compose.WasRun());
        // -t makes sendmail take recipients from the headers, which is why a Bcc header is
        // written.
        QCOMPARE(sendmail.Arguments(), (QStringList{"-t", "-oi"}));
        const TParsedMessage message = ParseMessage(sendmail.Input());
        QCOMPARE(message.Header("From"), QByteArray("me@example.org"));
        QCOMPARE(message.Header("To"), QByteArray("ann@example.org, Bob Brown <bob@example.org>"));
        QCOMPARE(message.Header("Cc"), QByteArray("carol@example.org"));
        QCOMPARE(message.Header("Bcc"), QByteArray("dave@example.org"));
        QCOMPARE(message.Header("Subject"), QByteArray("Quenby Database For: Home 05_03_2004"));
        QCOMPARE(message.Header("MIME-Version"), QByteArray("1.0"));

        const QList<TParsedMessage> parts = Parts(message);
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0).Header("Content-Type"), QByteArray("text/plain; charset=UTF-8"));
        QCOMPARE(Body(parts.at(0)), QByteArray("Line one\r\n.\r\nLine three"));
        QCOMPARE(parts.at(1).Header("Content-Disposition"), QByteArray("attachment; filename=\"Home 05_03_2004.zip\""));
        QCOMPARE(Body(parts.at(1)), binary);
        // No line of the whole input may exceed 78 characters, the line-length limit of the mail
        // standard.
        for (const QByteArray &line : sendmail.Input().split('\n'))
            QVERIFY2(line.size() <= 78, line.constData());
    }

    void receiptAsksForDeliveryNotices()
    {
        TFakeMailProgram sendmail("QUENBY_SENDMAIL");
        TAFQuickMail mail;
        mail.ToEmail = {"ann@example.org"};
        mail.ReceiptRequested = true;
        QVERIFY(mail.Send());
        // -N asks for delivery status notices on success, delay and failure.
        QCOMPARE(sendmail.Arguments(), (QStringList{"-t", "-oi", "-N", "success,delay,failure"}));
        // Without attachments the message is a single text part.
        const TParsedMessage message = ParseMessage(sendmail.Input());
        // Only a plain text part is sent, and its body decodes to nothing.
        QCOMPARE(message.Header("Content-Type"), QByteArray("text/plain; charset=UTF-8"));
        QCOMPARE(Body(message), QByteArray());
    }

    // User text never starts a header line of its own.
    void headersKeepUserTextOnOneLine_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("recipient");
        // Each row tries to start a Bcc line with CRLF, LF or U+2028, in the subject or in a
        // recipient.
        QTest::newRow("subject") << "Report\r\nBcc: evil@example.org" << "ann@example.org";
        QTest::newRow("bare line feed") << "Report\nBcc: evil@example.org" << "ann@example.org";
        QTest::newRow("unicode line separator") << QString("Report") + QChar(0x2028) + "Bcc: evil@example.org"
                                                << "ann@example.org";
        QTest::newRow("recipient") << "Report" << "ann@example.org\nBcc: evil@example.org";
        QTest::newRow("named recipient") << "Report" << "Ann\r\nBcc: evil@example.org <ann@example.org>";
    }
    void headersKeepUserTextOnOneLine()
    {
        QFETCH(QString, subject);
        QFETCH(QString, recipient);
        TFakeMailProgram sendmail("QUENBY_SENDMAIL");
        TAFQuickMail mail;
        mail.Subject = subject;
        mail.ToEmail = {recipient};
        QVERIFY(mail.Send());
        const TParsedMessage message = ParseMessage(sendmail.Input());
        // An empty Bcc shows the text did not become a header line of its own.
        QVERIFY(message.Header("Bcc").isEmpty());
        QVERIFY(Decoded(message.Header("Subject")).startsWith("Report"));

        // The same mail object is sent again through the compose program, whose arguments must be
        // free of line breaks.
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
        mail.ShowDialog = true;
        QVERIFY(mail.Send());
        for (const QString &argument : compose.Arguments())
            QVERIFY2(!argument.contains('\n') && !argument.contains('\r') && !argument.contains(QChar(0x2028)),
                     qPrintable(argument));
    }

    void nonAsciiTextIsEncoded()
    {
        TFakeMailProgram sendmail("QUENBY_SENDMAIL");
        QTemporaryDir files;
        const QString attachment = WriteFile(files, QString("Müller Straße.QRP"), "x");
        // Forty "€ " pairs make the subject long enough that it must be folded. The emoji is
        // outside the Basic Multilingual Plane.
        const QString subject = QString("Grüße aus Köln, Haushalt ") + QString("€ ").repeated(40) + "😀 Ende";
        TAFQuickMail mail;
        mail.Subject = subject;
        mail.ToEmail = {"Jürgen Groß <juergen@example.org>", "\"Smith, Ann\" <ann@example.org>"};
        mail.FileNames = {attachment};
        QVERIFY(mail.Send());

        const QByteArray text = sendmail.Input();
        const TParsedMessage message = ParseMessage(text);
        // Decoding the folded encoded words must give back the exact subject.
        QCOMPARE(Decoded(message.Header("Subject")), subject);
        QCOMPARE(Decoded(message.Header("To")), QString("Jürgen Groß <juergen@example.org>, \"Smith, Ann\" <ann@example.org>"));
        // The non-ASCII file name is sent percent-encoded in UTF-8, using the filename* form.
        QCOMPARE(Parts(message).at(1).Header("Content-Disposition"),
                 QByteArray("attachment; filename*=UTF-8''M%C3%BCller%20Stra%C3%9Fe.QRP"));
        const qsizetype headerEnd = text.indexOf("\n\n");
        // Every header line is at most 78 characters and holds only ASCII bytes.
        for (const QByteArray &line : text.left(headerEnd).split('\n')) {
            QVERIFY2(line.size() <= 78, line.constData());
            for (char c : line)
                QVERIFY2(uchar(c) < 0x80, line.constData());
        }
    }

    void programsChosenByDialogAndAvailability_data()
    {
        QTest::addColumn<bool>("showDialog");
        QTest::addColumn<bool>("composeInstalled");
        QTest::addColumn<bool>("sendmailInstalled");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("used");
        // With the dialog only the compose program is used. Without it sendmail is used first and
        // the compose program as fallback. No usable program gives mrNoMailInterface.
        QTest::newRow("dialog") << true << true << true << int(mrSuccess) << "compose";
        QTest::newRow("dialog without compose program") << true << false << true << int(mrNoMailInterface) << "";
        QTest::newRow("direct") << false << true << true << int(mrSuccess) << "sendmail";
        QTest::newRow("direct without sendmail") << false << true << false << int(mrSuccess) << "compose";
        QTest::newRow("no mail program") << false << false << false << int(mrNoMailInterface) << "";
    }
    void programsChosenByDialogAndAvailability()
    {
        QFETCH(bool, showDialog);
        QFETCH(bool, composeInstalled);
        QFETCH(bool, sendmailInstalled);
        QFETCH(int, result);
        QFETCH(QString, used);
        // Both fakes are made first. Making one missing afterwards points its variable at a
        // program that does not exist.
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
        TFakeMailProgram sendmail("QUENBY_SENDMAIL");
        if (!composeInstalled)
            MakeMailProgramMissing("QUENBY_MAIL_COMPOSE");
        if (!sendmailInstalled)
            MakeMailProgramMissing("QUENBY_SENDMAIL");
        TAFQuickMail mail;
        mail.ShowDialog = showDialog;
        // SendMail returns the result code itself, where Send returns only true or false.
        QCOMPARE(mail.SendMail(QString(), QString(), {}, {}, {}, {}, QString()), result);
        QCOMPARE(compose.WasRun(), used == "compose");
        QCOMPARE(sendmail.WasRun(), used == "sendmail");
    }

    void attachmentsCheckedBeforeHandOver_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("result");
        QTest::newRow("missing") << false << int(mrAttachmentNotFound);
        QTest::newRow("unreadable") << true << int(mrAttachmentOpenFailure);
    }
    void attachmentsCheckedBeforeHandOver()
    {
        QFETCH(bool, exists);
        QFETCH(int, result);
        // Root ignores the missing read permission, so the unreadable row could not fail there.
        if (exists && geteuid() == 0)
            QSKIP("root reads every file");
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
        TFakeMailProgram sendmail("QUENBY_SENDMAIL");
        QTemporaryDir files;
        const QString path = exists ? WriteFile(files, "report.QRP", "x") : files.filePath("gone.QRP");
        // Leaves only the owner's write permission. On the missing path nothing is changed.
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        // Both the dialog path and the direct path must reject the file before any program runs.
        for (bool dialog : {true, false}) {
            TAFQuickMail mail;
            mail.ShowDialog = dialog;
            mail.FileNames = {path};
            QCOMPARE(mail.SendMail("s", QString(), mail.FileNames, {}, {}, {}, QString()), result);
        }
        QVERIFY(!compose.WasRun());
        QVERIFY(!sendmail.WasRun());
    }

    void composeBodyBeyondTheArgumentLimitIsTooLarge()
    {
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
        TAFQuickMail mail;
        mail.ShowDialog = true;
        // A 200000-character body goes beyond the argument limit of the compose program.
        mail.TextToSend = {QString(200000, 'x')};
        // The event fires once, Send returns false and the program is never started.
        QSignalSpy tooLarge(&mail, &TAFQuickMail::OnTextTooLarge);
        QVERIFY(!mail.Send());
        QCOMPARE(tooLarge.count(), 1);
        QVERIFY(!compose.WasRun());
    }

    // The exit codes of xdg-email and sendmail as result codes.
    void programOutcomesBecomeResultCodes_data()
    {
        // Compose exit codes 1 to 5 map to separate results, while sendmail's refused and
        // temporary-failure codes both give mrFailure.
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("result");
        QTest::newRow("compose accepted") << QByteArray("QUENBY_MAIL_COMPOSE") << 0 << int(mrSuccess);
        QTest::newRow("compose syntax") << QByteArray("QUENBY_MAIL_COMPOSE") << 1 << int(mrFailure);
        QTest::newRow("compose file missing") << QByteArray("QUENBY_MAIL_COMPOSE") << 2 << int(mrAttachmentNotFound);
        QTest::newRow("compose no mail program") << QByteArray("QUENBY_MAIL_COMPOSE") << 3 << int(mrNoMailInterface);
        QTest::newRow("compose failed") << QByteArray("QUENBY_MAIL_COMPOSE") << 4 << int(mrFailure);
        QTest::newRow("compose no permission") << QByteArray("QUENBY_MAIL_COMPOSE") << 5 << int(mrAttachmentOpenFailure);
        QTest::newRow("sendmail accepted") << QByteArray("QUENBY_SENDMAIL") << 0 << int(mrSuccess);
        QTest::newRow("sendmail refused") << QByteArray("QUENBY_SENDMAIL") << 67 << int(mrFailure);
        QTest::newRow("sendmail temporary failure") << QByteArray("QUENBY_SENDMAIL") << 75 << int(mrFailure);
    }
    void programOutcomesBecomeResultCodes()
    {
        QFETCH(QByteArray, variable);
        QFETCH(int, exitCode);
        QFETCH(int, result);
        TFakeMailProgram program(variable.constData(), exitCode);
        TAFQuickMail mail;
        // The dialog flag picks the program under test: compose when set, sendmail otherwise.
        mail.ShowDialog = variable == "QUENBY_MAIL_COMPOSE";
        QCOMPARE(mail.SendMail("s", QString(), {}, {"ann@example.org"}, {}, {}, QString()), result);
    }

    // Each code with an event raises it when somebody listens; otherwise,
    // and for codes without an event, the general message is shown.
    void resultCodesRaiseTheirEvents_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("event");
        QTest::newRow("user abort") << int(mrUserAbort) << "OnUserAbort";
        QTest::newRow("too many files") << int(mrTooManyFiles) << "OnTooManyFiles";
        QTest::newRow("too many recipients") << int(mrTooManyRecipients) << "OnTooManyRecips";
        QTest::newRow("attachment not found") << int(mrAttachmentNotFound) << "OnAttachmentNotFound";
        QTest::newRow("attachment open failure") << int(mrAttachmentOpenFailure) << "OnAttachmentOpenFailure";
        QTest::newRow("text too large") << int(mrTextTooLarge) << "OnTextTooLarge";
        QTest::newRow("failure") << int(mrFailure) << "";
        QTest::newRow("no mail interface") << int(mrNoMailInterface) << "";
    }
    void resultCodesRaiseTheirEvents()
    {
        QFETCH(int, code);
        QFETCH(QString, event);
        TAFQuickMail mail;
        // With no listener, every code returns false and the general message is shown instead.
        QVERIFY(!mail.HandleError(code));

        // Spies watch only the signals TAFQuickMail declares itself; the offset skips those of
        // QObject. The "2" prefix is what Qt's SIGNAL macro produces.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        const QMetaObject *meta = mail.metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(&mail, "2" + meta->method(i).methodSignature()));
        // With listeners present, true comes back only for a code that has an event.
        QCOMPARE(mail.HandleError(code), !event.isEmpty());
        QStringList raised;
        // A signal counts as raised only if it fired once and carried this mail object as its
        // first argument.
        for (const auto &spy : spies)
            if (spy->count() == 1 && spy->at(0).at(0).value<TAFQuickMail *>() == &mail)
                raised << QString::fromLatin1(spy->signal()).section('(', 0, 0);
        QCOMPARE(raised, event.isEmpty() ? QStringList() : QStringList{event});
    }

    void generalMessageNamesTheCode()
    {
        // Exit code 1 from sendmail gives mrFailure, shown as (2).
        TFakeMailProgram sendmail("QUENBY_SENDMAIL", 1);
        TAFQuickMail mail;
        mail.ToEmail = {"ann@example.org"};
        QVERIFY(!mail.Send());
        // A set error message replaces the default text. Clearing it brings back "Error sending
        // mail".
        mail.SetErrorMessage("Could not send the report");
        QVERIFY(!mail.Send());
        mail.SetErrorMessage(QString());
        QCOMPARE(mail.ErrorMessage(), QString("Error sending mail"));
        // With both programs missing the code is the one shown as (-1).
        MakeMailProgramMissing("QUENBY_SENDMAIL");
        MakeMailProgramMissing("QUENBY_MAIL_COMPOSE");
        QVERIFY(!mail.Send());
        QCOMPARE(m_responder->Texts(), (QStringList{"Error sending mail (2).", "Could not send the report (2).",
                                                    "Error sending mail (-1)."}));
        // The general message is an error.
        QCOMPARE(m_responder->Messages.first().Kind, TMsgKind::Error);
    }

    void standardFailureMessages()
    {
        TAFQuickMail mail;
        // Connects handlers that show the standard texts, so HandleError returns true for these
        // codes.
        AttachMailFailureMessages(&mail);
        for (int code : {mrTooManyFiles, mrTooManyRecipients, mrTextTooLarge, mrUserAbort})
            QVERIFY(mail.HandleError(code));
        QCOMPARE(m_responder->Texts(),
                 (QStringList{"Email message not sent, too many attached files.",
                              "Email message not sent, too many recipients.",
                              "Email message not sent, body text too large.",
                              "Email message not sent, canceled by user."}));
        // Text too large is reported as an error, while cancelling is only information.
        QCOMPARE(m_responder->Messages.at(2).Kind, TMsgKind::Error);
        QCOMPARE(m_responder->Messages.at(3).Kind, TMsgKind::Information);
    }

    void noAccountStoreLeavesTheAccountDataEmpty()
    {
        // The stale item checks that the combo is cleared, not just left unfilled.
        QComboBox combo;
        combo.addItems({"stale"});
        TAFQuickMail mail;
        mail.SetComboAccounts(&combo);
        QCOMPARE(combo.count(), 0);
        QVERIFY(mail.AccountAddresses().isEmpty());
        QVERIFY(mail.DefaultAccountAddress().isEmpty());
    }

private:
    std::unique_ptr<TMessageResponder> m_responder;
};

QTEST_MAIN(TestQuickMail)
#include "tst_QuickMail.moc"
