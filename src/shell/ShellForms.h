// Registers the shell's windows that other code opens by class name.
#pragma once

void RegisterShellForms();
