// What the wizard tests share: a fresh program folder with no windows for
// every case, databases made through the manager, a wizard started as the
// main window starts it, and typing into a page's grid as a user does.
#pragma once

#include "gui/Messages.h"

#include <QString>
#include <QStringList>

class TfmWizard;
class TWizardGrid;

// Closes every window and forgets every setting and database.
void ResetProgramAndWindows();
// Creates a database of that name (current and open afterwards), with the
// initial template's chart when asked; answers its folder name.
QString MakeDatabase(const QString &name, bool withTemplate);
// RunWizard, then lets the wizard reach the screen.
TfmWizard *StartWizard(const QString &pages, bool addsToCurrentDatabase);
// Opens the cell's editor and types the text into it key by key.
void TypeIntoCell(TWizardGrid *grid, int column, int row, const QString &text);
// Turns to the page by its tab, as a click on the tab does.
void ChooseTab(TfmWizard *wizard, int index);

// Records every box and memo; each test says what it expected, in order.
// Answers come from the scripted queue (Yes/OK when it is empty).
class TWizardResponder : public TMessageResponder
{
public:
    // The memo texts (the wizard's closing messages), in order.
    QStringList MemoTexts() const;
};
