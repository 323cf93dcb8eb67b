// TfmBaseListView: the base of list windows: a list of rows, Add, Edit and a
// hidden Delete, and the Active/All choice. Derived windows add columns,
// fill the list and override the action handlers.
#pragma once

#include "shell/frmBase.h"

class QAction;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class TfmBaseListView : public TfmBase
{
    Q_OBJECT
public:
    explicit TfmBaseListView(QWidget *parent = nullptr);

    // Optional controls above the list (it has a QVBoxLayout); shown once asked for.
    QWidget *TopArea() const;
    // Edit and Delete are enabled only while a row is selected.
    virtual void UpdateButtons();
    void ShowColumn(const QString &caption);
    void HideColumn(const QString &caption);

    QTreeWidget *ListView;
    QPushButton *btnAdd;
    QPushButton *btnEdit;
    QPushButton *btnDelete;
    QRadioButton *radActive;
    QRadioButton *radAll;
    QAction *actAdd;
    QAction *actEdit;
    QAction *actDelete;

protected:
    // Empty in the base; a double click on a row runs actEditExecute too.
    virtual void actAddExecute();
    virtual void actEditExecute();
    virtual void actDeleteExecute();

private:
    QWidget *m_topArea;
};
