// The one gateway for message boxes and the file, print and printer-setup
// dialogs. Every window goes through it, so tests can install a scripted
// responder that records what the user would have been shown and answers it.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

enum class TMsgKind { Information, Warning, Error, Confirmation };

// The default button answers Enter; a question whose Yes discards or deletes
// something names No, so that a hurried Enter keeps the user's data. Without
// one the box chooses (its first affirmative button).
QMessageBox::StandardButton ShowMessage(TMsgKind kind, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
void ShowInformation(const QString &text);
void ShowWarning(const QString &text);
// The detail, when given, stays behind the box's "Show Details..." button:
// the sentence is for the user, the detail for whoever helps them.
void ShowError(const QString &text, const QString &detail = QString());
// The same box chosen by its icon (Critical = error, Question = confirmation).
QMessageBox::StandardButton AskQuestion(QMessageBox::Icon icon, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The window boxes and file dialogs are centred on: the active window, or
// the program's main window while none is active (at start).
QWidget *DialogParent();

// Filters are written "Text Files|*.txt|All Files|*.*" (description and
// patterns alternating, several patterns separated by ";"). An empty result
// means the user cancelled. A dialog starts in the folder last used for its
// kind of file (the extension of the filter's first pattern), or in the
// user's documents folder; a suggested name without a folder is placed there.
QString AskSaveFileName(QWidget *parent, const QString &caption, const QString &suggestedName,
                        const QString &filter, const QString &defaultSuffix);
// The open dialog starts in the directory when one is given.
QString AskOpenFileName(QWidget *parent, const QString &caption, const QString &filter,
                        const QString &directory = QString());
// The print dialog and the printer (page) setup dialog; true when accepted.
bool AskPrint(QWidget *parent, QPrinter *printer);
bool AskPrinterSetup(QWidget *parent, QPrinter *printer);

// Converts "Text Files|*.txt|All Files|*.*" into Qt's "Text Files (*.txt);;All Files (*.*)".
QString QtFileFilter(const QString &filter);

// Stands in for the user while installed: records every request and answers
// from the scripted queues, first in first out. With a queue empty the
// answer is OK (or Yes when OK is not offered), an empty file name (cancel)
// and an accepted print dialog. Override the virtual functions to act while
// a box is "open".
class TMessageResponder
{
public:
    struct TMessage
    {
        TMsgKind Kind;
        QString Text;
        QMessageBox::StandardButtons Buttons;
        QMessageBox::StandardButton DefaultButton;
        // Behind the box's "Show Details..." button (an engine's own words).
        QString Detail = QString();
    };
    struct TMemo
    {
        QString Title;
        QString Text;
        int Kind;
        QMessageBox::StandardButtons Buttons;
    };
    struct TFileRequest
    {
        bool Save;
        QString Caption;
        QString SuggestedName;
        QString Filter;
        QString Directory;
    };

    virtual ~TMessageResponder();

    virtual QMessageBox::StandardButton Message(const TMessage &message);
    virtual QMessageBox::StandardButton Memo(const QString &title, const QString &text, int kind,
                                             QMessageBox::StandardButtons buttons);
    virtual QString FileName(const TFileRequest &request);
    virtual bool Print(bool setupOnly);

    // The texts of the message boxes, in order.
    QStringList Texts() const;

    QList<TMessage> Messages;
    QList<TMemo> Memos;
    QList<TFileRequest> FileRequests;
    int PrintRequests = 0;

    QList<QMessageBox::StandardButton> Answers;
    QStringList FileNames;
    QList<bool> PrintAnswers;

protected:
    QMessageBox::StandardButton NextAnswer(QMessageBox::StandardButtons buttons);
};

// nullptr puts the real dialogs back. The responder is not owned.
void SetMessageResponder(TMessageResponder *responder);
TMessageResponder *MessageResponder();
