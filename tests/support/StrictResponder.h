// The responder window tests install: every message box, message dialog,
// file dialog and print dialog must have been announced by the test, in
// order; anything else fails the running test. A test thus states what the
// user is shown and what the user answers:
//
//   responder.Expect(TMsgKind::Warning, "Could not open database.");
//   responder.Expect(TMsgKind::Warning, caption + " - Data has changed, ...", QMessageBox::No);
//
// What was shown stays in Messages, Memos and FileRequests for further checks
// (buttons offered, default button).
#pragma once

#include "gui/Messages.h"

#include <QList>

class TStrictResponder : public TMessageResponder
{
public:
    // Installs itself as the message responder; the destructor removes it.
    TStrictResponder();
    ~TStrictResponder() override;
    TStrictResponder(const TStrictResponder &) = delete;
    TStrictResponder &operator=(const TStrictResponder &) = delete;

    // The next box is of this kind with exactly this text. NoButton answers
    // as the box would by default for a user pressing Enter on OK (OK, else Yes).
    void Expect(TMsgKind kind, const QString &text, QMessageBox::StandardButton answer = QMessageBox::NoButton);
    // The same for a text that holds the part (file names, system errors).
    void ExpectContaining(TMsgKind kind, const QString &part,
                          QMessageBox::StandardButton answer = QMessageBox::NoButton);
    // The next message dialog has this title.
    void ExpectMemo(const QString &title, QMessageBox::StandardButton answer = QMessageBox::NoButton);
    // The next file dialog is answered with this name (empty: cancelled).
    void ExpectFileName(const QString &fileName);
    // The next print or printer-setup dialog is accepted or cancelled.
    void ExpectPrint(bool accepted);

    // Fails the running test when an announced dialog never came; call it
    // in cleanup().
    void VerifyAllShown();

    QMessageBox::StandardButton Message(const TMessage &message) override;
    QMessageBox::StandardButton Memo(const QString &title, const QString &text, int kind,
                                     QMessageBox::StandardButtons buttons) override;
    QString FileName(const TFileRequest &request) override;
    bool Print(bool setupOnly) override;

private:
    enum class TDialog { Message, Memo, File, Print };
    struct TExpected
    {
        TDialog Dialog;
        TMsgKind Kind = TMsgKind::Information;
        QString Text;
        bool TextIsPart = false;
        QMessageBox::StandardButton Answer = QMessageBox::NoButton;
        bool Accepted = true;
    };

    // The announced dialog, or nullptr after failing the test when the
    // dialog shown (described) is not the next one announced; that one then
    // stays announced.
    const TExpected *Next(TDialog dialog, TMsgKind kind, const QString &text, const QString &shown);
    static bool Matches(const TExpected &expected, TDialog dialog, TMsgKind kind, const QString &text);
    static QString Describe(const TExpected &expected);
    // The announced answer, the box's usual one, or the keeping one for a
    // box that was not announced.
    QMessageBox::StandardButton Answer(const TExpected *expected, QMessageBox::StandardButtons buttons);

    QList<TExpected> m_expected;
    TExpected m_current;
};
