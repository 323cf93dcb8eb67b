// Fixtures of the wizard tests; see the header.
#include "WizardTestSupport.h"

#include "database/DBManager.h"
#include "database/InitialTemplate.h"
#include "foundation/Settings.h"
#include "shell/FormFactory.h"
#include "wizards/WizardGrid.h"
#include "wizards/fraOwnershipFrameListBox.h"
#include "wizards/fraWizOwnership.h"
#include "wizards/frmWizard.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include "support/WindowTestSupport.h"

QString MakeDatabase(const QString &name, bool withTemplate)
{
    // mkpath makes any missing parent folders and also succeeds when the folder already exists, so
    // repeated calls do no harm.
    QDir().mkpath(GetDBManager()->DataDirectory());
    QString message;
    if (!GetDBManager()->CreateDatabase(name, message))
        qFatal("could not create %s: %s", qPrintable(name), qPrintable(message));
    // The template is imported only when asked for; a failed import also ends the run.
    if (withTemplate && !GetDBManager()->ImportFile(InitialTemplatePath(), message))
        qFatal("could not import the template: %s", qPrintable(message));
    // The name is read back from the current-database setting after creation and import, so the
    // caller gets the folder name and not the display name.
    return Settings::CurrentDatabase.Get();
}

TfmWizard *StartWizard(const QString &pages, bool addsToCurrentDatabase)
{
    // A null wizard from RunWizard is returned as it is, without waiting for a window.
    TfmWizard *wizard = RunWizard(pages, addsToCurrentDatabase);
    // Waiting until the window is exposed lets the later key and mouse events reach a window that
    // is really on screen.
    if (wizard && !QTest::qWaitForWindowExposed(wizard))
        qFatal("the wizard did not show");
    return wizard;
}

// The editor open in the grid, if any; moving to a cell opens one itself.
static QLineEdit *OpenEditor(TWizardGrid *grid)
{
    // Only a visible line edit inside the viewport counts as the open editor; hidden ones left
    // over from earlier edits are skipped.
    for (QLineEdit *editor : grid->viewport()->findChildren<QLineEdit *>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

void TypeIntoCell(TWizardGrid *grid, int column, int row, const QString &text)
{
    // setCurrentCell takes the row first and the column second; moving there can open an editor on
    // its own, which OpenEditor then finds.
    grid->setCurrentCell(row, column);
    // Scrolling brings the cell into view, so an editor opened for it is visible and passes
    // OpenEditor's check.
    grid->scrollTo(grid->model()->index(row, column));
    QLineEdit *editor = OpenEditor(grid);
    if (!editor) {
        // When moving opened no editor, one is opened on the cell explicitly.
        grid->edit(grid->model()->index(row, column));
        editor = OpenEditor(grid);
    }
    if (!editor)
        qFatal("no cell editor: is the page shown?");
    // Selecting all first makes the typed keys replace the old text instead of adding to it.
    editor->selectAll();
    // An empty text cannot be typed, so Delete on the selected text empties the cell.
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
}

void ChooseTab(TfmWizard *wizard, int index)
{
    // Setting the tab bar's index sends currentChanged, the same signal a click on the tab sends.
    Child<QTabBar>(wizard, "PageControl")->setCurrentIndex(index);
}

TfrOwnershipFrameListBoxItem *AddOwnership(TfrWizOwnership *page, const QString &property,
                                           const QList<QPair<QString, double>> &owners)
{
    // value(0) gives nullptr when no property has exactly that text.
    Child<QListWidget>(page, "lstRealEstate")->setCurrentItem(Child<QListWidget>(page, "lstRealEstate")->findItems(property, Qt::MatchExactly).value(0));
    Child<QPushButton>(page, "btnAddProperty")->click();
    // The item returned is the one the ownership list has selected after the add click.
    TfrOwnershipFrameListBoxItem *item = Child<TfrOwnershipFrameListBox>(page, "lstOwnership")->OwnershipItem(Child<TfrOwnershipFrameListBox>(page, "lstOwnership")->SelectedIndex());
    for (const auto &[person, percent] : owners) {
        Child<QListWidget>(page, "lstPeople")->setCurrentItem(Child<QListWidget>(page, "lstPeople")->findItems(person, Qt::MatchExactly).value(0));
        Child<QPushButton>(page, "btnAddPerson")->click();
        // The newly added owner is taken to be the last row, and its percentage box gets the
        // share; adding a person who is already there leaves the count unchanged.
        item->OwnerPercentBox(item->OwnerCount() - 1)->setValue(percent);
    }
    return item;
}
