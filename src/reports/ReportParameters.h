// What the three report parameter windows share: drop-down lists of stored
// objects carrying each object's identity, and the currency picture edit
// with its "Default" button, stored in the report's parameter set.
#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDataSet;
class TDataTreeNode;

// Appends one entry per row of the statement: its text from rowText (the
// first field without one), its identity the field "ObjectId".
void AppendRows(QComboBox *combo, const QString &sql, const std::function<QString(const TDataSet &)> &rowText = {});
// Selects the entry carrying the identity; none when id is below 1 or absent.
void SelectById(QComboBox *combo, int id);
// The selected entry's identity; 0 without a selection.
int SelectedId(const QComboBox *combo);

// The checks before a report on properties: a year chosen in the combo, real
// estate, owners and transactions stored. Shows the first failing check's
// message and answers false; true when all pass.
bool PropertyReportCanRun(const QComboBox *yearCombo);

// Shows the stored picture (storing the default one when none is stored),
// stores every change, and lets the button put the default picture back.
void BindCurrencyFormat(QLineEdit *edit, QPushButton *defaultButton, TDataTreeNode *parameters);
