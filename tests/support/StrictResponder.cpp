// The strict responder of the window tests; see StrictResponder.h.
#include "support/StrictResponder.h"

#include <QTest>

namespace {

// A kind outside the four listed gets an empty name.
QString KindName(TMsgKind kind)
{
    switch (kind) {
    case TMsgKind::Information: return QStringLiteral("information");
    case TMsgKind::Warning: return QStringLiteral("warning");
    case TMsgKind::Error: return QStringLiteral("error");
    case TMsgKind::Confirmation: return QStringLiteral("confirmation");
    }
    return QString();
}

// What an unannounced box is answered with: whatever keeps the user's data.
QMessageBox::StandardButton KeepingAnswer(QMessageBox::StandardButtons buttons)
{
    // The first of No, Cancel and Ok that the box offers wins, in that order: Yes|No gives No and
    // Ok|Cancel gives Cancel; a box with none of them gets NoButton.
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
        if (buttons.testFlag(answer))
            return answer;
    return QMessageBox::NoButton;
}

} // namespace

// Installs itself on construction; the destructor clears the responder only if it is still this
// one, so a responder installed later stays in place.
TStrictResponder::TStrictResponder()
{
    SetMessageResponder(this);
}

TStrictResponder::~TStrictResponder()
{
    if (MessageResponder() == this)
        SetMessageResponder(nullptr);
}

// Expectations queue in order; here the shown text must equal text exactly, while ExpectContaining
// needs it only to contain part.
void TStrictResponder::Expect(TMsgKind kind, const QString &text, QMessageBox::StandardButton answer)
{
    m_expected.append({TDialog::Message, kind, text, false, answer});
}

void TStrictResponder::ExpectContaining(TMsgKind kind, const QString &part, QMessageBox::StandardButton answer)
{
    m_expected.append({TDialog::Message, kind, part, true, answer});
}

// Matched on the dialog's title alone.
void TStrictResponder::ExpectMemo(const QString &title, QMessageBox::StandardButton answer)
{
    m_expected.append({TDialog::Memo, TMsgKind::Information, title, false, answer});
}

void TStrictResponder::ExpectFileName(const QString &fileName)
{
    // The file name is kept in Text, and it is what FileName returns for this dialog.
    m_expected.append({TDialog::File, TMsgKind::Information, fileName});
}

void TStrictResponder::ExpectPrint(bool accepted)
{
    m_expected.append({TDialog::Print, TMsgKind::Information, QString(), false, QMessageBox::NoButton, accepted});
}

void TStrictResponder::VerifyAllShown()
{
    if (m_expected.isEmpty())
        return;
    QStringList missing;
    for (const TExpected &expected : m_expected)
        missing << Describe(expected);
    // Cleared before failing, so a second call does not report the same leftovers again.
    m_expected.clear();
    QTest::qFail(qPrintable(QStringLiteral("Announced but never shown: ") + missing.join(QStringLiteral("; "))),
                 __FILE__, __LINE__);
}

QString TStrictResponder::Describe(const TExpected &expected)
{
    switch (expected.Dialog) {
    case TDialog::Message:
        // The " (part)" suffix marks a substring expectation in failure messages.
        return QStringLiteral("%1 box \"%2\"%3")
            .arg(KindName(expected.Kind), expected.Text,
                 expected.TextIsPart ? QStringLiteral(" (part)") : QString());
    case TDialog::Memo: return QStringLiteral("message dialog \"%1\"").arg(expected.Text);
    case TDialog::File: return QStringLiteral("file dialog");
    case TDialog::Print: return QStringLiteral("print dialog");
    }
    return QString();
}

bool TStrictResponder::Matches(const TExpected &expected, TDialog dialog, TMsgKind kind,
                               const QString &text)
{
    // A memo's kind is ignored, and file and print dialogs match any request of their type.
    if (expected.Dialog != dialog)
        return false;
    switch (dialog) {
    case TDialog::Message:
        return expected.Kind == kind && (expected.TextIsPart ? text.contains(expected.Text) : text == expected.Text);
    case TDialog::Memo: return text == expected.Text;
    case TDialog::File:
    case TDialog::Print: return true;
    }
    return false;
}

const TStrictResponder::TExpected *TStrictResponder::Next(TDialog dialog, TMsgKind kind, const QString &text,
                                                          const QString &shown)
{
    // Only the head of the queue is compared, so a dialog announced later but shown early still
    // fails; on failure nothing is removed from the queue.
    if (m_expected.isEmpty() || !Matches(m_expected.first(), dialog, kind, text)) {
        const QString announced =
            m_expected.isEmpty() ? QStringLiteral("nothing") : Describe(m_expected.first());
        QTest::qFail(qPrintable(QStringLiteral("Unexpected %1; announced next: %2").arg(shown, announced)),
                     __FILE__, __LINE__);
        return nullptr;
    }
    // Copied out of the list so the returned pointer stays valid after takeFirst; the next match
    // overwrites it.
    m_current = m_expected.takeFirst();
    return &m_current;
}

QMessageBox::StandardButton TStrictResponder::Message(const TMessage &message)
{
    // Recorded before the check, so a test can inspect even an unexpected box.
    Messages.append(message);
    const TExpected *expected =
        Next(TDialog::Message, message.Kind, message.Text,
             QStringLiteral("%1 box \"%2\"").arg(KindName(message.Kind), message.Text));
    return Answer(expected, message.Buttons);
}

QMessageBox::StandardButton TStrictResponder::Memo(const QString &title, const QString &text, int kind,
                                                   QMessageBox::StandardButtons buttons)
{
    Memos.append({title, text, kind, buttons});
    const TExpected *expected =
        Next(TDialog::Memo, TMsgKind::Information, title, QStringLiteral("message dialog \"%1\"").arg(title));
    return Answer(expected, buttons);
}

QMessageBox::StandardButton TStrictResponder::Answer(const TExpected *expected,
                                                     QMessageBox::StandardButtons buttons)
{
    // An unexpected dialog gets the data-keeping answer, and an expectation left at NoButton
    // defers to NextAnswer.
    if (!expected)
        return KeepingAnswer(buttons);
    return expected->Answer != QMessageBox::NoButton ? expected->Answer : NextAnswer(buttons);
}

QString TStrictResponder::FileName(const TFileRequest &request)
{
    FileRequests.append(request);
    const TExpected *expected = Next(TDialog::File, TMsgKind::Information, QString(),
                                     QStringLiteral("file dialog \"%1\"").arg(request.Caption));
    // An unexpected file dialog gets an empty name.
    return expected ? expected->Text : QString();
}

bool TStrictResponder::Print(bool)
{
    ++PrintRequests;
    const TExpected *expected = Next(TDialog::Print, TMsgKind::Information, QString(), QStringLiteral("print dialog"));
    // An unexpected print dialog counts as declined.
    return expected && expected->Accepted;
}
