// The shell's windows opened by class name (Options and About from the menus).
#include "shell/ShellForms.h"

#include "shell/FormFactory.h"
#include "shell/frmAbout.h"
#include "shell/frmAppOptions.h"

void RegisterShellForms()
{
    RegisterForm<TfmAppOptions>();
    RegisterForm<TfmAbout>();
}
