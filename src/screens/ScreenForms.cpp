// The record screens registered with the form factory, one line per window.
#include "screens/ScreenForms.h"

#include "screens/frmFinTransEdit.h"
#include "screens/frmFinTransList.h"
#include "screens/frmFinTransMultiEdit.h"
#include "shell/FormFactory.h"

void RegisterScreenForms()
{
    RegisterForm<TfmFinTransEdit>();
    RegisterForm<TfmFinTransMultiEdit>();
    RegisterForm<TfmFinTransList>();
}
