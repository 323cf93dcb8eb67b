// TfmBaseListView: the base of list windows: a list of rows, Add, Edit and a
// hidden Delete, and the Active/All choice. Derived windows set the columns
// (Rows->SetColumns), call FillListIfDatabaseOpen at the end of their
// constructor, fill the list in FillList (ChooseActiveStatement, FillRows,
// ActiveText) and override the action handlers.
//
// A list of one class's objects may leave the common part of that to the
// base with SetListedClass: Add then opens the class's edit window for a new
// object, Edit (and a double click) for the selected row's object, and
// FillList runs whenever the Active/All choice is clicked or an object of
// the class is saved anywhere (the object-update event).
//
// A list of financial years, account types, accounts, properties or tax
// types offers Delete with OfferDelete: a record nothing refers to is
// deleted once the user agrees; for one that is referred to the list says by
// what and offers to make it inactive instead (RecordReferences.h). Either
// is one undo step ("Delete Account 'Rent'", "Make Inactive Account 'Rent'").
//
// The list (ListView) is a view on a TRowModel (Rows): every row carries its
// object's ObjectId, rows keep the order of the SELECT text, and Edit and
// Delete are enabled exactly while a row is selected. A double click on a
// row, or Enter, triggers actEdit; Insert presses Add and Delete the Delete
// button while it is offered; typing selects the first row that starts with
// the text (ListKeys.h).
#pragma once

#include "shell/frmBase.h"

#include <QStringList>

#include <functional>

class QAction;
class QPushButton;
class QRadioButton;
class QTreeView;
class TBaseObject;
class TDataSet;
class TRowModel;

class TfmBaseListView : public TfmBase
{
    Q_OBJECT
public:
    explicit TfmBaseListView(QWidget *parent = nullptr);

    // Room for a few columns of full names and a dozen rows, where a bare
    // list view would open a window too small to read.
    QSize sizeHint() const override;
    // Optional controls above the list (it has a QVBoxLayout); shown once asked for.
    QWidget *TopArea() const;
    // Edit and Delete are enabled only while a row is selected.
    virtual void UpdateButtons();
    // By caption; see FormHelpers.h.
    void ShowColumn(const QString &caption);
    void HideColumn(const QString &caption);
    // Replaces the rows with those of the SELECT text (none while no
    // database is open, and none for an empty text: a table not created
    // yet); texts gives the column texts of the current row.
    // The first column is fitted to its texts; the selection is cleared and
    // the buttons follow.
    void FillRows(const QString &sql, const std::function<QStringList(const TDataSet &)> &texts);
    // The same for rows that are no query's: each row's ObjectId is its
    // position counted from 1.
    void FillRowTexts(const QList<QStringList> &rows);
    // The column captioned "Active" is shown while the list holds all rows
    // and hidden while it holds the active ones only.
    void ShowActiveColumn(bool shown);
    // Sizes every shown column to its caption and texts, for lists whose
    // columns are all sized automatically, and widens the list to show them.
    void FitColumns();
    // The selected row's ObjectId; 0 without a selection.
    int SelectedObjectId() const;

protected:
    void SetListedClass(const QString &className, const QString &editFormClass);
    // Shows Delete for the records of the class, named noun ("account") in
    // the questions; actDeleteExecute then deletes or retires the selected one.
    void OfferDelete(const QString &className, const QString &noun);
    void ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param) override;
    // Refills the list; clicking Active or All runs it. Empty in the base.
    virtual void FillList();
    // A list window's creation: without an open database the user is told
    // and the window closes; otherwise FillList.
    void FillListIfDatabaseOpen();
    // The Active/All choice: with "All" the column captioned "Active" is
    // shown and allSql answered, with "Active" it is hidden and activeSql
    // answered.
    QString ChooseActiveStatement(const QString &allSql, const QString &activeSql);
    // The "Active" column's text for the current row (field "Active"):
    // "Active" or "Inactive" while "All" is chosen, empty otherwise.
    QString ActiveText(const TDataSet &row) const;

    // Empty in the base unless SetListedClass (Add, Edit) or OfferDelete
    // (Delete) says otherwise; a double click on a row runs actEditExecute too.
    virtual void actAddExecute();
    virtual void actEditExecute();
    virtual void actDeleteExecute();

    QTreeView *ListView;
    TRowModel *Rows;
    QPushButton *btnAdd;
    QPushButton *btnEdit;
    QPushButton *btnDelete;
    QRadioButton *radActive;
    QRadioButton *radAll;
    QAction *actAdd;
    QAction *actEdit;
    QAction *actDelete;

private:
    void RowsFilled();
    bool RetireReferenced(TBaseObject *record, const QString &references);

    QWidget *m_topArea;
    QString m_listedClass;
    QString m_editFormClass;
    QString m_deletedClass;
    QString m_deletedNoun;
};
