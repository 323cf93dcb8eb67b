// The record maintenance windows opened by class name.
#include "screens/ScreenForms.h"

#include "screens/frmGLAccountEdit.h"
#include "screens/frmGLAccountList.h"
#include "screens/frmGLAccountTypeEdit.h"
#include "screens/frmGLAccountTypeList.h"
#include "shell/FormFactory.h"

void RegisterScreenForms()
{
    RegisterForm<TfmGLAccountTypeList>();
    RegisterForm<TfmGLAccountTypeEdit>();
    RegisterForm<TfmGLAccountList>();
    RegisterForm<TfmGLAccountEdit>();
}
