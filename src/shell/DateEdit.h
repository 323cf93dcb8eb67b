// TDateEdit: the date box of the edit and list windows, in the short date
// form "d/MM/yyyy" with a drop-down calendar, read and written as the
// program's day counts. Day 0 ("no date") is the box's lowest date and shows
// as an empty box, so a stored transaction without a date is shown as such;
// a new box is empty.
// A date typed into the empty box starts from today's date with the day
// being typed, and the calendar of an empty box opens on today's month.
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

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
