// The amount box of the windows, see the header.
#include "shell/CurrencyEdit.h"

#include "foundation/NumberFormat.h"

#include <QRegularExpressionValidator>

TCurrencyEdit::TCurrencyEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,12}(\\.[0-9]{0,2})?")),
                                                 this));
    connect(this, &QLineEdit::textEdited, this, &TCurrencyEdit::TextEdited);
    ShowValue();
}

void TCurrencyEdit::SetValue(double value)
{
    m_value = RoundDecimal(value, 2);
    ShowValue();
}

void TCurrencyEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    ShowValue();
    selectAll();
}

void TCurrencyEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    ShowValue();
}

void TCurrencyEdit::TextEdited(const QString &text)
{
    double value = 0;
    // A box emptied or holding only "-" or "." is 0 so far.
    if (!TryStrToFloat(text, value))
        value = 0;
    value = RoundDecimal(value, 2);
    if (value == m_value)
        return;
    m_value = value;
    emit ValueEdited(value);
}

void TCurrencyEdit::ShowValue()
{
    setText(hasFocus() ? FloatToStrGeneral(m_value) : FormatFloat(QLatin1String(MoneyPicture), m_value));
}
