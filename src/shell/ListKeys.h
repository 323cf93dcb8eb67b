// The keys of a list window's list: Enter opens the selected row, Insert adds
// a record and Delete deletes the selected one, each by pressing the window's
// own button, so a key does nothing the button would not (a hidden or
// disabled button is not pressed). Typing letters or digits selects the first
// row, from the top, whose first shown column starts with what was typed
// (letter case ignored); keys typed in quick succession make one text, a
// pause starts a new one.
#pragma once

class QAbstractButton;
class QTreeView;

// Any of the buttons may be null: the list has no such action.
void InstallListKeys(QTreeView *list, QAbstractButton *open, QAbstractButton *add, QAbstractButton *remove);
