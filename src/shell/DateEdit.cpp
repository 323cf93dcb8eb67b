// The date box, see the header.
#include "shell/DateEdit.h"

#include "foundation/Errors.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QWidgetAction>

TDateEdit::TDateEdit(QWidget *parent)
    : QLineEdit(parent), m_popup(new QMenu(this)), m_calendar(new QCalendarWidget(m_popup))
{
    // Day, month and year of up to 4 digits, separated by "/".
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]{0,10}")), this));
    setPlaceholderText(QStringLiteral("d/mm/yyyy"));
    QAction *drop = addAction(QIcon(QStringLiteral(":/icons/calendar.svg")), QLineEdit::TrailingPosition);
    drop->setToolTip(QStringLiteral("Choose from the calendar (Alt+Down)"));
    connect(drop, &QAction::triggered, this, &TDateEdit::ShowCalendar);

    m_calendar->setGridVisible(true);
    auto *holder = new QWidgetAction(m_popup);
    holder->setDefaultWidget(m_calendar);
    m_popup->addAction(holder);
    connect(m_calendar, &QCalendarWidget::clicked, this, &TDateEdit::CalendarPicked);
    connect(m_calendar, &QCalendarWidget::activated, this, &TDateEdit::CalendarPicked);
    connect(this, &QLineEdit::textEdited, this, &TDateEdit::TextEdited);
}

void TDateEdit::SetValue(TDateTime value)
{
    m_valueBeforeTyping = value;
    ChangeValue(value);
    ShowValue();
}

void TDateEdit::ShowCalendar()
{
    m_calendar->setSelectedDate(m_value > 0 ? ToQDate(m_value) : QDate::currentDate());
    m_popup->popup(mapToGlobal(rect().bottomLeft()));
    m_calendar->setFocus();
}

void TDateEdit::CalendarPicked(const QDate &date)
{
    m_popup->close();
    SetValue(ToDateTime(date));
    setFocus();
}

void TDateEdit::TextEdited(const QString &text)
{
    if (text.trimmed().isEmpty()) {
        ChangeValue(0);
        return;
    }
    try {
        ChangeValue(StrToDate(text));
    } catch (const EConvertError &) {
        ChangeValue(m_valueBeforeTyping);
    }
}

void TDateEdit::ChangeValue(TDateTime value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit ValueChanged(m_value);
}

void TDateEdit::ShowValue()
{
    setText(m_value > 0 ? DateToStr(m_value) : QString());
}

void TDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && event->modifiers().testFlag(Qt::AltModifier)) {
        ShowCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TDateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    m_valueBeforeTyping = m_value;
}

// The text now shows the date the box holds: a typed date in the short form,
// text that is no date replaced by the date from before.
void TDateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        ShowValue();
}
