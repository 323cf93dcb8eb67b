// The date box of the windows, see the header.
#include "shell/DateEdit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

namespace {

const QDate NoDate = ToQDate(0);
const int FirstYear = 1900;
const int LastYear = 2999;

// The characters a typed date is made of.
bool IsDateChar(QChar c)
{
    return c.isDigit() || c == QLatin1Char('/') || c == QLatin1Char('.');
}

// A two-digit year lies within the eighty years before today and the
// nineteen after it.
int WholeYear(int year, int digits, const QDate &today)
{
    if (digits > 2)
        return year;
    int whole = today.year() / 100 * 100 + year;
    if (whole > today.year() + 19)
        whole -= 100;
    return whole;
}

// Day, month and year as written; year digits 0 when the year is missing.
struct TParts
{
    int Day = 0, Month = 0, Year = 0, YearDigits = 0;
    bool Ok = false;
};

TParts SplitDigits(const QString &text)
{
    // Digits alone: ddMM, ddMMyy or ddMMyyyy.
    TParts parts;
    if (text.size() != 4 && text.size() != 6 && text.size() != 8)
        return parts;
    parts.Day = text.mid(0, 2).toInt();
    parts.Month = text.mid(2, 2).toInt();
    parts.YearDigits = text.size() - 4;
    parts.Year = parts.YearDigits ? text.mid(4).toInt() : 0;
    parts.Ok = true;
    return parts;
}

TParts SplitSeparated(const QString &text)
{
    // d/M, d/M/yy or d/M/yyyy with "/" or "." between the parts.
    static const QRegularExpression Form(
        QStringLiteral("^(\\d{1,2})[/.](\\d{1,2})(?:[/.](\\d{2}|\\d{4}))?$"));
    TParts parts;
    const QRegularExpressionMatch match = Form.match(text);
    if (!match.hasMatch())
        return parts;
    parts.Day = match.captured(1).toInt();
    parts.Month = match.captured(2).toInt();
    parts.YearDigits = int(match.capturedLength(3));
    parts.Year = parts.YearDigits ? match.captured(3).toInt() : 0;
    parts.Ok = true;
    return parts;
}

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
    // A date set or chosen after an unreadable one clears the mark; Enter
    // announces the kept date again, which does not.
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate &now) {
        if (HasTypingError() && now != MarkedDate)
            ShowTypingError(QString());
    });
}

TDateTime TDateEdit::Value() const
{
    return date() <= NoDate ? 0 : ToDateTime(date());
}

void TDateEdit::SetValue(TDateTime value)
{
    setDate(value <= 0 ? NoDate : ToQDate(value));
}

QDate TDateEdit::ReadTyped(const QString &typed, const QDate &today, QString *why)
{
    const QString text = typed.trimmed();
    why->clear();
    if (text.isEmpty())
        return {};
    const bool digitsOnly = !text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('.'));
    const TParts parts = digitsOnly ? SplitDigits(text) : SplitSeparated(text);
    if (!parts.Ok) {
        *why = tr("\"%1\" is not a date: type it as day/month/year, e.g. 15/3/2025.").arg(text);
        return {};
    }
    const int year = parts.YearDigits ? WholeYear(parts.Year, parts.YearDigits, today) : today.year();
    if (parts.Month < 1 || parts.Month > 12) {
        *why = tr("\"%1\" is not a date: there is no month %2.").arg(text).arg(parts.Month);
        return {};
    }
    if (year < FirstYear || year > LastYear) {
        *why = tr("\"%1\" is not a date: the year must lie between %2 and %3.")
                   .arg(text).arg(FirstYear).arg(LastYear);
        return {};
    }
    const QDate date(year, parts.Month, parts.Day);
    if (!date.isValid()) {
        *why = tr("\"%1\" is not a date: %2 has no day %3.")
                   .arg(text, QLocale().monthName(parts.Month)).arg(parts.Day);
        return {};
    }
    return date;
}

bool TDateEdit::HasTypingError() const
{
    return !TypingError.isEmpty();
}

QString TDateEdit::UnreadableText() const
{
    return Unreadable;
}

bool TDateEdit::IsTypingText(const QString &text) const
{
    return std::all_of(text.begin(), text.end(), IsDateChar);
}

bool TDateEdit::IsTypedText(const QString &text) const
{
    return (Typing && IsTypingText(text)) || (HasTypingError() && text == Unreadable);
}

// While a date is typed freely, or an unreadable one is kept, the text need
// not fit the box's sections, and is never turned into a nearby date.
QValidator::State TDateEdit::validate(QString &input, int &pos) const
{
    if (IsTypedText(input))
        return QValidator::Intermediate;
    return QDateEdit::validate(input, pos);
}

void TDateEdit::fixup(QString &input) const
{
    if (!IsTypedText(input))
        QDateEdit::fixup(input);
}

// The unreadable text stays shown until the date is set again.
QString TDateEdit::textFromDateTime(const QDateTime &dateTime) const
{
    return HasTypingError() ? Unreadable : QDateEdit::textFromDateTime(dateTime);
}

// Reads what was typed: a readable date becomes the box's date, an emptied
// box its empty value, and anything else keeps the last date and is marked.
void TDateEdit::ReadTypedText()
{
    if (!Typing)
        return;
    Typing = false;
    QString why;
    const QString text = lineEdit()->text();
    const QDate typed = ReadTyped(text, QDate::currentDate(), &why);
    if (!why.isEmpty()) {
        ShowTypingError(why, text.trimmed());
        return;
    }
    setDate(typed.isValid() ? typed : NoDate);
    ShowTypingError(QString());
}

// Marks the box with the reason and shows the text, or clears the mark and
// shows the box's date again (setting the special text shows the box anew).
// An empty box shows its special text, which then is the unreadable one.
void TDateEdit::ShowTypingError(const QString &why, const QString &text)
{
    if (!HasTypingError())
        BaseToolTip = toolTip();
    TypingError = why;
    Unreadable = text;
    MarkedDate = date();
    setToolTip(why.isEmpty() ? BaseToolTip : why);
    setStyleSheet(why.isEmpty() ? QString() : QStringLiteral("QDateEdit { border: 2px solid #c62828; }"));
    setSpecialValueText(why.isEmpty() ? QStringLiteral(" ") : text);
}

void TDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        // The whole text, not one part of the date, so typing replaces it.
        lineEdit()->selectAll();
        return;
    }
    const QString text = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (plain && text.size() == 1 && IsDateChar(text.front())) {
        // Typed text goes into the line as it is and is read on leaving.
        Typing = true;
        lineEdit()->insert(text);
        return;
    }
    if ((Typing || HasTypingError()) && plain
        && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        Typing = true;
        QApplication::sendEvent(lineEdit(), event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        ReadTypedText();
    if (plain && (text == QLatin1String("t") || text == QLatin1String("T"))) {
        Typing = false;
        setDate(QDate::currentDate());
        // Today may be the date an unreadable text was typed over.
        if (HasTypingError())
            ShowTypingError(QString());
        lineEdit()->selectAll();
        return;
    }
    if (plain && (text == QLatin1String("+") || text == QLatin1String("-"))) {
        ReadTypedText();
        const QDate from = Value() == 0 ? QDate::currentDate() : date();
        setDate(from.addDays(text == QLatin1String("+") ? 1 : -1));
        lineEdit()->selectAll();
        return;
    }
    if (!Typing && plain && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        && lineEdit()->selectedText() == lineEdit()->text()) {
        // Emptying the whole box clears the date.
        Typing = true;
        lineEdit()->clear();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

// The whole date is selected, so typing replaces it; after a click the
// selection waits for the click to be handled.
void TDateEdit::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    lineEdit()->selectAll();
    QTimer::singleShot(0, lineEdit(), &QLineEdit::selectAll);
}

void TDateEdit::focusOutEvent(QFocusEvent *event)
{
    ReadTypedText();
    QDateEdit::focusOutEvent(event);
}

// The calendar would otherwise open on the box's lowest date, December 1899.
bool TDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == calendarWidget() && event->type() == QEvent::Show && Value() == 0)
        calendarWidget()->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    return QDateEdit::eventFilter(watched, event);
}
