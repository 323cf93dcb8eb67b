// Registers every window of the program, see the header.
#include "mainwindow/AllForms.h"

#include "reports/ReportForms.h"
#include "screens/ScreenForms.h"
#include "shell/ShellForms.h"
#include "wizards/WizardForms.h"

void RegisterAllForms()
{
    RegisterShellForms();
    RegisterScreenForms();
    RegisterWizardForms();
    RegisterReportForms();
}
