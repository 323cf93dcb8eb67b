// The wizard pages opened by class name.
#include "wizards/WizardForms.h"

#include "shell/FormFactory.h"
#include "wizards/fraWizNewDatabase.h"
#include "wizards/fraWizOwnership.h"
#include "wizards/fraWizPerson.h"
#include "wizards/fraWizRealestate.h"
#include "wizards/fraWizTaxImport.h"

// Each page class must be registered here before RunWizard can create it by name through the form
// factory.
void RegisterWizardForms()
{
    RegisterForm<TfrWizNewDatabase>();
    RegisterForm<TfrWizPerson>();
    RegisterForm<TfrWizRealestate>();
    RegisterForm<TfrWizOwnership>();
    RegisterForm<TfrWizTaxImport>();
}
