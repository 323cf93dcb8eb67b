// The number box, see the header.
#include "shell/NumberEdit.h"

#include "foundation/NumberFormat.h"

#include <QFocusEvent>
#include <QRegularExpression>
#include <QValidator>

// Digits with one "." and a limited number of decimals, never beyond the
// limits; a positive text below the minimum may still grow into a valid one.
class TNumberEdit::TValidator : public QValidator
{
public:
    explicit TValidator(QObject *parent) : QValidator(parent) {}

    State validate(QString &input, int &) const override
    {
        const QString sign = Minimum < 0 ? QStringLiteral("-?") : QString();
        const QRegularExpression pattern(QStringLiteral("^%1\\d*(\\.\\d{0,%2})?$").arg(sign).arg(Decimals));
        if (!pattern.match(input).hasMatch() || (Decimals == 0 && input.contains(QLatin1Char('.'))))
            return Invalid;
        double value = 0;
        if (!TryStrToFloat(input, value))
            return Intermediate; // "", "." or "-"
        // More digits only take a number further from zero.
        if (value > Maximum || (value < 0 && value < Minimum))
            return Invalid;
        return value < Minimum ? Intermediate : Acceptable;
    }

    double Minimum = 0;
    double Maximum = 1e15;
    int Decimals = 2;
};

TNumberEdit::TNumberEdit(QWidget *parent)
    : QLineEdit(parent), m_validator(new TValidator(this))
{
    setValidator(m_validator);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, &TNumberEdit::TextEdited);
    ShowValue();
}

void TNumberEdit::SetLimits(double minimum, double maximum)
{
    m_validator->Minimum = minimum;
    m_validator->Maximum = maximum;
}

void TNumberEdit::SetDecimals(int decimals)
{
    m_validator->Decimals = decimals;
}

void TNumberEdit::SetDisplayFormat(const QString &picture)
{
    m_picture = picture;
    ShowValue();
}

void TNumberEdit::SetValue(double value)
{
    m_value = RoundDecimal(value, m_validator->Decimals);
    ShowValue();
}

void TNumberEdit::TextEdited(const QString &text)
{
    double value = 0;
    // A box emptied or holding only "-" or "." is 0 so far.
    if (!TryStrToFloat(text, value))
        value = 0;
    if (value == m_value)
        return;
    m_value = value;
    emit ValueEdited(m_value);
}

// A context menu or pop-up taking the focus for a moment is no end of the
// editing, so the text being typed stays.
void TNumberEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    ShowValue();
    selectAll();
}

void TNumberEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        ShowValue();
}

// Edited: the plain number; otherwise the display picture (setText does not
// ask the validator).
void TNumberEdit::ShowValue()
{
    const bool editing = hasFocus() || m_picture.isEmpty();
    setText(editing ? FloatToStrGeneral(m_value) : FormatFloat(m_picture, m_value));
}
