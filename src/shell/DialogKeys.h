// Enter and Escape in a child window behave as in a dialog: Enter presses the
// window's OK (or the push button that has the focus) and Escape its Cancel.
// Child windows are plain widgets inside the MDI area, where Qt gives these
// keys no meaning; the base windows install this once for all.
#pragma once

class QAbstractButton;
class QWidget;

// Only keys that no control of the window used reach it: a multi-line edit
// keeps its Enter, an open drop-down list its Escape. A hidden or disabled
// button is not pressed.
void InstallDialogKeys(QWidget *window, QAbstractButton *okButton, QAbstractButton *cancelButton);
