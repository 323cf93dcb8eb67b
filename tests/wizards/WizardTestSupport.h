// What the wizard and database-window tests share on top of the test support
// library: databases made through the manager, a wizard started as the main
// window starts it, and typing into a page's grid as a user does.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TfmWizard;
class TfrOwnershipFrameListBoxItem;
class TfrWizOwnership;
class TWizardGrid;

// Creates a database of that name (current and open afterwards), with the
// initial template's chart when asked; answers its folder name.
QString MakeDatabase(const QString &name, bool withTemplate);
// RunWizard, then lets the wizard reach the screen.
TfmWizard *StartWizard(const QString &pages, bool addsToCurrentDatabase);
// Types the text into the cell's editor key by key (an empty text clears
// the cell). The grid's page must be the one shown.
void TypeIntoCell(TWizardGrid *grid, int column, int row, const QString &text);
// Turns to the page by its tab, as a click on the tab does.
void ChooseTab(TfmWizard *wizard, int index);
// Moves the property into the ownership list and gives it these owners
// ("First Last" as the people list shows them) with their percentages.
TfrOwnershipFrameListBoxItem *AddOwnership(TfrWizOwnership *page, const QString &property,
                                           const QList<QPair<QString, double>> &owners);
