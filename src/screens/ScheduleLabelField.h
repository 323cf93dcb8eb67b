// The account window's "Tax schedule label" drop-down: the rental schedule
// labels of the account's kind (income or deduction) and "Not on the
// schedule". It shows the stored label, or the one proposed from the
// account's name and type when none is stored, and stores a label only once
// the user has picked one, so that a proposal follows later renames.
#pragma once

#include <QObject>

class QComboBox;
class QFormLayout;
class TGLAccount;

class TScheduleLabelField : public QObject
{
    Q_OBJECT
public:
    // Adds the labelled drop-down as the layout's last row.
    TScheduleLabelField(QFormLayout *layout, QWidget *parent);

    QComboBox *Combo() const { return m_combo; }
    // Refills the entries for the account's kind and selects its label.
    void Show(const TGLAccount *account);
    // Stores the picked label for the saved account; nothing unless picked.
    void Store(int accountId);
    bool Picked() const { return m_picked; }

signals:
    // The user picked an entry.
    void Changed();

private:
    QComboBox *m_combo;
    bool m_picked = false;
};
