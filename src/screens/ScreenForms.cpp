// The screens opened by class name, one line per window.
#include "screens/ScreenForms.h"

#include "screens/frmBudgetNameEdit.h"
#include "screens/frmDatabseReindex.h"
#include "screens/frmOpenBudget.h"
#include "shell/FormFactory.h"

void RegisterScreenForms()
{
    RegisterForm<TfmOpenBudget>();
    RegisterForm<TfmBudgetNameEdit>();
    RegisterForm<TfmDatabseReindex>();
}
