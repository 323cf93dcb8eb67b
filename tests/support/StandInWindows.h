// Edit windows that stand in for the account and property windows in tests
// of the windows whose "[New Account]" and "[New Property]" entries open
// them: a name box is all such a test types into.
#pragma once

#include "shell/frmBaseEdit.h"

class QLineEdit;

class TStandInAccountEdit : public TfmBaseEdit
{
    Q_OBJECT
public:
    TStandInAccountEdit();
    QLineEdit *edtName;
};

class TStandInPropertyEdit : public TfmBaseEdit
{
    Q_OBJECT
public:
    TStandInPropertyEdit();
    QLineEdit *edtDescription;
};
