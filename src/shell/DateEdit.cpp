// The date box of the windows, see the header.
#include "shell/DateEdit.h"

#include <QCalendarWidget>
#include <QKeyEvent>

namespace {

const QDate NoDate = ToQDate(0);

} // namespace

TDateEdit::TDateEdit(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("d/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(NoDate);
    // An empty special text would switch the special value off.
    setSpecialValueText(QStringLiteral(" "));
    setDate(NoDate);
    calendarWidget()->installEventFilter(this);
}

TDateTime TDateEdit::Value() const
{
    return date() <= NoDate ? 0 : ToDateTime(date());
}

void TDateEdit::SetValue(TDateTime value)
{
    setDate(value <= 0 ? NoDate : ToQDate(value));
}

// The empty box shows no sections to type into; a digit typed there goes
// into the day of today's date, and the month and year follow as usual.
void TDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (Value() == 0 && !event->text().isEmpty() && event->text().front().isDigit()) {
        setDate(QDate::currentDate());
        setSelectedSection(QDateTimeEdit::DaySection);
    }
    QDateEdit::keyPressEvent(event);
}

// The calendar would otherwise open on the box's lowest date, December 1899.
bool TDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == calendarWidget() && event->type() == QEvent::Show && Value() == 0)
        calendarWidget()->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    return QDateEdit::eventFilter(watched, event);
}
