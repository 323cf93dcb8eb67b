// Registers every window of the program by its class name: the shell's, the
// record screens', the wizards' and the reports'.
#pragma once

void RegisterAllForms();
