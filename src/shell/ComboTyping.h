// Drop-down lists that take typing: entering the box selects its text, and the text typed into the box narrows the
// list below it to the entries that contain it (letter case ignored), the
// first that starts with it highlighted, else the first of them ("bud" is
// "Budget" before "Actual and budget"); Enter or Tab takes the highlighted entry, and
// the box emits activated for it as for a click. Leaving the box with text
// that names no entry puts the chosen entry's text back, so the box never
// shows what it does not hold.
#pragma once

class QComboBox;

// Makes the box editable (nothing typed is ever added to the list) with the
// narrowing list; the entries stay the box's own.
void EnableTypeToNarrow(QComboBox *combo);
