// TfmFinTransEntry: what the two transaction entry windows share (one
// transaction, TfmFinTransEdit, and a run of equal ones,
// TfmFinTransMultiEdit). Both have an account, a description, a date, a
// property and actual/budget, with the same lists and change handlers:
// - the account list: "[New Account]", then the active accounts by full
//   name; while the option "TransactionSubaccountsOnly" is on, accounts with
//   sub-accounts are left out. Both windows build it alike, so a position
//   handed from one to the other names the same entry;
// - the property list: "[New Property]", "[None]", then the active
//   properties and the transaction's own, active or not;
// - choosing an account offers the descriptions already used on it;
// - a date the user sets is remembered as the date of the next entry;
// - an account the budget reports leave out (gross wages) brings a note
//   saying where take-home pay belongs.
#pragma once

#include "foundation/Settings.h"
#include "shell/frmBaseEdit.h"

class QLabel;
class QRadioButton;
class TDateEdit;
class TDescriptionCombo;
class TFinTrans;
class TPickList;

class TfmFinTransEntry : public TfmBaseEdit
{
    Q_OBJECT
protected:
    struct TEntryControls
    {
        TPickList *Account;
        TDescriptionCombo *Description;
        TDateEdit *Date;
        TPickList *Property;
        QRadioButton *Actual;
        QRadioButton *Budget;
        QLabel *GrossNote;
    };

    // The actual/budget choice is remembered under that key.
    TfmFinTransEntry(const TBooleanSetting &isBudgetSetting, QWidget *parent);

    // Binds the lists to the working transaction and connects the shared
    // change handlers; once, right after the controls are made.
    void SetUpEntry(const TEntryControls &controls);
    TFinTrans *Transaction() const;
    // The message of each check, empty when it passes. A description of
    // blanks is missing; the account must be one of the listed accounts.
    QString DescriptionFailure() const;
    QString AccountFailure() const;

private:
    void ShowGrossNote();

    TEntryControls m_controls{};
    const TBooleanSetting &m_isBudgetSetting;
};
