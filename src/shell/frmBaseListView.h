// TfmBaseListView: the base of list windows: a list of rows, Add, Edit and a
// hidden Delete, and the Active/All choice. Derived windows set the columns
// (Rows->SetColumns), fill the list from their SELECT text with FillRows and
// override the action handlers.
//
// The list (ListView) is a view on a TRowModel (Rows): every row carries its
// object's ObjectId, rows keep the order of the SELECT text, and Edit and
// Delete are enabled exactly while a row is selected. A double click on a
// row triggers actEdit.
#pragma once

#include "shell/frmBase.h"

#include <QStringList>

#include <functional>

class QAction;
class QPushButton;
class QRadioButton;
class QTreeView;
class TDataSet;
class TRowModel;

class TfmBaseListView : public TfmBase
{
    Q_OBJECT
public:
    explicit TfmBaseListView(QWidget *parent = nullptr);

    // Optional controls above the list (it has a QVBoxLayout); shown once asked for.
    QWidget *TopArea() const;
    // Edit and Delete are enabled only while a row is selected.
    virtual void UpdateButtons();
    // By caption; see FormHelpers.h.
    void ShowColumn(const QString &caption);
    void HideColumn(const QString &caption);
    // Replaces the rows with those of the SELECT text (none while no
    // database is open); texts gives the column texts of the current row.
    // The selection is cleared, the shown columns fit their texts and the
    // buttons follow.
    void FillRows(const QString &sql, const std::function<QStringList(const TDataSet &)> &texts);
    // The start of a list window, from its constructor: the list fills
    // with fill, and again on a click of Active or All; without an open
    // database the user is told and the window closes itself instead.
    void StartList(const std::function<void()> &fill);
    // The Active/All choice: with "All" the column captioned "Active" is
    // shown and the rows of allSql are listed, with "Active" the column is
    // hidden and the rows of activeSql are. Nothing is listed while the
    // table does not exist (no object of its class saved yet).
    void FillActiveOrAll(const QString &table, const QString &activeSql, const QString &allSql,
                         const std::function<QStringList(const TDataSet &)> &texts);
    // The "Active" column's text: "Active" or "Inactive" while "All" is
    // chosen, empty while "Active" is.
    QString ActiveText(bool active) const;
    // The selected row's ObjectId; 0 without a selection.
    int SelectedObjectId() const;
    // The edit window (a class name) that Add opens for a new object and
    // Edit and a double click open for the selected row's object.
    void SetEditForm(const QString &className);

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

protected:
    // Open the edit window set by SetEditForm (nothing without one); a
    // double click on a row runs actEditExecute too.
    virtual void actAddExecute();
    virtual void actEditExecute();
    virtual void actDeleteExecute();

private:
    QWidget *m_topArea;
    QString m_editForm;
};
