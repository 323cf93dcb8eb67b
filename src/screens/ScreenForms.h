// The record screens opened by class name (from the main window's menus and
// from each other); RegisterScreenForms is called once at program start.
#pragma once

void RegisterScreenForms();
