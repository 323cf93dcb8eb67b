// TDateEdit: the date box of every window, in the short date form
// "d/MM/yyyy" with a drop-down calendar, read and written as the program's
// day counts. Day 0 ("no date") is the box's lowest date and shows as an
// empty box, so a stored transaction without a date is shown as such; a new
// box is empty.
// Dates are typed as people write them: focus selects the whole date, and
// "15/3/2025", "15/03/25", "15032025" or "15.3.2025" are read when the box is
// left or Enter is pressed; Ctrl+A selects the whole date as well. "t" gives
// today, "+" and "-" step a day. A text that cannot be read stays in the box
// as typed, marked, with the reason in the tooltip; the box's date is then
// not what it shows, so the edit windows refuse to save until it is
// corrected. The calendar of an empty box opens on today's month.
#pragma once

#include "foundation/DateTime.h"

#include <QDateEdit>

class TDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit TDateEdit(QWidget *parent = nullptr);

    // The date part only; 0 while the box is empty.
    TDateTime Value() const;
    // The time of day is dropped; 0 (or a day before it) empties the box.
    void SetValue(TDateTime value);

    // The date in text typed as people write it, relative to today for a
    // missing year or a two-digit one. An empty text gives a null date with
    // no reason; an unreadable one a null date and the reason in why.
    static QDate ReadTyped(const QString &text, const QDate &today, QString *why);

    // Whether the last typed text could not be read.
    bool HasTypingError() const;
    // That text as typed; empty when there is none.
    QString UnreadableText() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    QString textFromDateTime(const QDateTime &dateTime) const override;

private:
    bool IsTypingText(const QString &text) const;
    // Whether the text is typing in progress or the unreadable text kept.
    bool IsTypedText(const QString &text) const;
    void ReadTypedText();
    void ShowTypingError(const QString &why, const QString &text = QString());

    bool Typing = false;
    QString TypingError;
    QString Unreadable;
    QDate MarkedDate;
    QString BaseToolTip;
};
