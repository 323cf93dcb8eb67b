// The date box of the windows, see the header.
#include "shell/DateEdit.h"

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
}

TDateTime TDateEdit::Value() const
{
    return date() <= NoDate ? 0 : ToDateTime(date());
}

void TDateEdit::SetValue(TDateTime value)
{
    setDate(value <= 0 ? NoDate : ToQDate(value));
}
