// Helpers many windows share: completing a combo box's text, checking that a
// database is open, finding and closing the other open windows, showing and
// hiding list columns by their caption, and the hourglass cursor.
#pragma once

#include <QString>

class QComboBox;
class QTreeView;
class QWidget;

// Call from the combo box's text-changed handler: completes the typed text
// with the first item that begins with it (letter case ignored) and selects
// the completed part so further typing replaces it.
void AutoCompleteCombo(QComboBox *combo);
// Tells the user when no database is open.
bool CheckDatabaseOpen();
// Whether the open database holds a record in the table; false while the
// table has not been created yet.
bool HasRecords(const QString &table);
extern const QString NoFinancialYearMessage;
// Tells the user what to do while the database holds no financial year,
// which the reports on a year need; answers whether it holds one.
bool CheckFinancialYearExists();
// Whether a delete may go ahead: at once while the setting ConfirmOnDelete
// is off, otherwise only when the user answers the question with Yes (No
// is the default button, so a hurried Enter deletes nothing).
bool ConfirmDelete(const QString &question);
// The SELECT text, or an empty text (which lists nothing) while the table it
// reads has not been created yet: a class's table appears with its first save.
QString SqlIfTableExists(const QString &table, const QString &sql);
// True when a window other than the main window is open whose class name
// does not occur in the exclusion text.
bool OtherFormsOpen(const QString &exclusion);
// Closes those windows; one whose user keeps unsaved changes stays open.
// True when none is left.
bool CloseOtherForms(const QString &exclusion);
// The first column of the list's model whose caption is exactly the text,
// -1 when there is none.
int FindColumn(QTreeView *list, const QString &caption);
// A hidden column has width 0 but stays in the list, so FindColumn finds it.
// Showing gives it width 100. After either, the first column (sized
// automatically in every list) is fitted again to its caption and texts.
void ShowColumn(QTreeView *list, const QString &caption);
void HideColumn(QTreeView *list, const QString &caption);
// The first control inside the area that the Tab key stops at, in the
// window's Tab order; none when there is none.
QWidget *FirstTabControl(QWidget *window, QWidget *area);

