// Registers the record and database windows with the form factory, so the
// main window's menus open them by class name.
#pragma once

void RegisterScreenForms();
