// TDateEdit: the date box of the edit windows. The date is typed in the short
// form "d/MM/yyyy" (a two-digit or missing year as everywhere in the program)
// or picked from a calendar that drops down from the button in the box, or
// with Alt+Down. An empty box is "no date" (0). A typed date counts as soon as
// it reads as one; text that is no date gives back the date the box held
// before the typing, which the box shows again when it loses the focus.
//
// Use in Designer: promote a QLineEdit to TDateEdit (header shell/DateEdit.h).
#pragma once

#include "foundation/DateTime.h"

#include <QLineEdit>

class QCalendarWidget;
class QMenu;

class TDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TDateEdit(QWidget *parent = nullptr);

    // 0 while the box is empty.
    TDateTime Value() const { return m_value; }
    void SetValue(TDateTime value);
    // Drops the calendar down under the box, on the box's date or today.
    void ShowCalendar();
    QCalendarWidget *Calendar() const { return m_calendar; }

signals:
    // After every change of the value, typed, picked or set.
    void ValueChanged(TDateTime value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void TextEdited(const QString &text);
    void CalendarPicked(const QDate &date);
    void ChangeValue(TDateTime value);
    void ShowValue();

    QMenu *m_popup;
    QCalendarWidget *m_calendar;
    TDateTime m_value = 0;
    TDateTime m_valueBeforeTyping = 0;
};
