// Enter and Escape in a child window behave as in a dialog: Enter presses the
// window's OK (or the push button that has the focus) and Escape its Cancel.
// Child windows are plain widgets inside the MDI area, where Qt gives these
// keys no meaning; the base windows install this once for all.
#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

// Only keys that no control of the window used reach it: a multi-line edit
// keeps its Enter, an open drop-down list its Escape. Enter in a list (a
// list or tree, a scrolled list of items, or a box in one of their rows)
// belongs to the list: it opens or edits the row, or does nothing, and
// never presses OK; in an editable grid it is the window's. A hidden or disabled
// button is not pressed.
void InstallDialogKeys(QWidget *window, QAbstractButton *okButton, QAbstractButton *cancelButton);
// The same for a window whose Enter and Escape depend on its state: each
// function answers whether it used the key. A focused push button still
// takes Enter for itself.
void InstallDialogKeys(QWidget *window, const std::function<bool()> &enter, const std::function<bool()> &escape);
// Clicks the button when it is shown and enabled; answers whether it did.
bool PressButton(QAbstractButton *button);
