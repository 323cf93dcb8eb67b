// TDescriptionCombo: the description box of the transaction windows, an
// editable combo box of at most 80 characters whose entries, kept sorted,
// are the descriptions already used on one account. Typed text is completed
// with the first entry that begins with it (the completed part selected, so
// typing on replaces it), except right after Backspace, so that deleting the
// completed part does not bring it back.
#pragma once

#include <QComboBox>

class TDescriptionCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit TDescriptionCombo(QWidget *parent = nullptr);

    // The descriptions of the stored transactions of that account become the
    // entries (none for 0 or before the first transaction); the text stays.
    void FillDescriptions(int accountId);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void TextEdited();

    int m_lastKey = 0;
};
