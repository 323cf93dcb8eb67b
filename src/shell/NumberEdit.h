// TNumberEdit: a box for a number within limits (a percentage, an amount).
// It takes only digits, one "." and up to its number of decimals, refuses a
// keystroke that would pass the upper limit, and while it is not being
// edited shows its value in the display picture (a percentage shown "##0").
// An empty box is 0.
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
    // A FormatFloat picture; empty shows the value as it is edited.
    void SetDisplayFormat(const QString &picture);

    double Value() const { return m_value; }
    // Rounded to the box's decimals; ValueChanged follows a change.
    void SetValue(double value);

signals:
    // After every change of the value, typed or set.
    void ValueChanged(double value);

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
