// The message dialog for long texts (wizard logs, error reports): the text in
// a scrollable memo, answer buttons from a button set, and Save, which writes
// the text to a file named after the message kind and the time.
#pragma once

#include <QDialog>
#include <QMessageBox>

class QPushButton;
namespace Ui { class TfmMemoDlg; }

// Message kinds, numbered as the callers pass them.
enum TMemoKind { mkWarning = 0, mkError = 1, mkInformation = 2, mkConfirmation = 3, mkMessage = 4 };

// Qt has no plain "All" answer; the memo dialog uses this value for it.
constexpr QMessageBox::StandardButton MemoAllButton = QMessageBox::SaveAll;

// Modal; answers the button clicked (Help answers OK; the close box Cancel).
// Goes through the message responder when one is installed.
QMessageBox::StandardButton ShowMemoDialog(const QString &title, const QString &text, int kind,
                                           QMessageBox::StandardButtons buttons);

class TfmMemoDlg : public QDialog
{
    Q_OBJECT
public:
    TfmMemoDlg(const QString &title, const QString &text, int kind,
               QMessageBox::StandardButtons buttons, QWidget *parent = nullptr);
    ~TfmMemoDlg() override;

    // The answer of the button clicked; Cancel until one is.
    QMessageBox::StandardButton Answer() const;
    // The file name the Save dialog suggests.
    QString SuggestedFileName() const;
    // The answer buttons in their order, Save excluded.
    QList<QPushButton *> AnswerButtons() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnSaveClick();
    void AddAnswerButton(const QString &caption, QMessageBox::StandardButton answer);

    Ui::TfmMemoDlg *ui;
    QMessageBox::StandardButton m_answer = QMessageBox::Cancel;
    QString m_suggestedFileName;
    QList<QPushButton *> m_answerButtons;
};
