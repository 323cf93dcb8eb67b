// TCurrencyEdit: the amount box of the edit windows. While the user types in
// it, it shows the plain number ("-1234.5"); otherwise the money picture
// ("1,234.50", "(12.50)"). Amounts are whole cents from the moment they are
// entered: typing allows two decimals and SetValue rounds, so what is stored
// is what the lists show.
#pragma once

#include <QLineEdit>

class TCurrencyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TCurrencyEdit(QWidget *parent = nullptr);

    double Value() const { return m_value; }
    // Rounds to cents; emits nothing, since only the user edits.
    void SetValue(double value);

signals:
    // The user changed the amount by typing.
    void ValueEdited(double value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void TextEdited(const QString &text);
    void ShowValue();

    double m_value = 0;
};
