// Registers the wizard pages with the form factory, so a wizard can be
// started from a list of their class names.
#pragma once

void RegisterWizardForms();
