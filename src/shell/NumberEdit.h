// TNumberEdit: a box for a number within limits (a percentage, an amount).
// It takes only digits, a "-" where the limits allow negatives, one "." and
// up to its number of decimals, and refuses a keystroke that would pass the
// upper limit. While the user types in it, it shows the plain number
// ("-1234.5"); otherwise its display picture ("1,234.50", a percentage
// "##0"). An empty box is 0.
//
// Use in Designer: promote a QLineEdit to TNumberEdit (header shell/NumberEdit.h).
#pragma once

#include <QLineEdit>

class TNumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TNumberEdit(QWidget *parent = nullptr);

    void SetLimits(double minimum, double maximum);
    void SetDecimals(int decimals);
    // A FormatFloat picture; empty shows the value as it is typed.
    void SetDisplayFormat(const QString &picture);

    double Value() const { return m_value; }
    // Rounds to the box's decimals; emits nothing, since only the user edits.
    void SetValue(double value);

signals:
    // The user changed the number by typing.
    void ValueEdited(double value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void TextEdited(const QString &text);
    void ShowValue();

    class TValidator;
    TValidator *m_validator;
    QString m_picture;
    double m_value = 0;
};
