// The base list window with Add, Edit, Delete and the Active/All choice.
#include "shell/frmBaseListView.h"

#include "persistence/SqlObjectContainer.h"
#include "shell/FormFactory.h"
#include "shell/FormHelpers.h"
#include "shell/RowModel.h"
#include "ui_frmBaseListView.h"

#include <memory>

TfmBaseListView::TfmBaseListView(QWidget *parent)
    : TfmBase(parent)
{
    Ui::TfmBaseListView ui;
    ui.setupUi(this);
    m_topArea = ui.TopArea;
    ListView = ui.ListView;
    Rows = new TRowModel(this);
    ListView->setModel(Rows);
    btnAdd = ui.btnAdd;
    btnEdit = ui.btnEdit;
    btnDelete = ui.btnDelete;
    radActive = ui.radActive;
    radAll = ui.radAll;
    actAdd = ui.actAdd;
    actEdit = ui.actEdit;
    actDelete = ui.actDelete;
    btnDelete->hide();
    // Hidden until asked for, so an unused area takes no room above the list.
    m_topArea->hide();

    const std::pair<QPushButton *, QAction *> pairs[] = {
        {btnAdd, actAdd}, {btnEdit, actEdit}, {btnDelete, actDelete}};
    for (const auto &[button, action] : pairs) {
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
    }
    connect(actAdd, &QAction::triggered, this, [this] { actAddExecute(); });
    connect(actEdit, &QAction::triggered, this, [this] { actEditExecute(); });
    connect(actDelete, &QAction::triggered, this, [this] { actDeleteExecute(); });
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
    connect(ListView, &QTreeView::doubleClicked, this, [this] {
        if (actEdit->isEnabled())
            actEdit->trigger();
    });
    UpdateButtons();
}

QWidget *TfmBaseListView::TopArea() const
{
    m_topArea->show();
    return m_topArea;
}

void TfmBaseListView::UpdateButtons()
{
    const bool selected = ListView->selectionModel()->hasSelection();
    actEdit->setEnabled(selected);
    actDelete->setEnabled(selected);
}

void TfmBaseListView::FillRows(const QString &sql, const std::function<QStringList(const TDataSet &)> &texts)
{
    const std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(sql, nullptr));
    if (rows)
        Rows->Fill(*rows, texts);
    else
        Rows->Clear();
    for (int column = 0; column < Rows->columnCount(); ++column)
        if (!ListView->isColumnHidden(column))
            ListView->resizeColumnToContents(column);
    // A reset model leaves nothing selected without saying so.
    UpdateButtons();
}

void TfmBaseListView::StartList(const std::function<void()> &fill)
{
    connect(radActive, &QRadioButton::clicked, this, fill);
    connect(radAll, &QRadioButton::clicked, this, fill);
    if (CheckDatabaseOpen())
        fill();
    else
        deleteLater();
}

void TfmBaseListView::FillActiveOrAll(const QString &table, const QString &activeSql, const QString &allSql,
                                      const std::function<QStringList(const TDataSet &)> &texts)
{
    const QString activeColumn = QStringLiteral("Active");
    if (radAll->isChecked())
        ShowColumn(activeColumn);
    else
        HideColumn(activeColumn);
    if (GetObjectContainer()->TableExists(table)) {
        FillRows(radAll->isChecked() ? allSql : activeSql, texts);
        return;
    }
    Rows->Clear();
    UpdateButtons();
}

QString TfmBaseListView::ActiveText(bool active) const
{
    if (!radAll->isChecked())
        return QString();
    return active ? QStringLiteral("Active") : QStringLiteral("Inactive");
}

int TfmBaseListView::SelectedObjectId() const
{
    const QModelIndexList selected = ListView->selectionModel()->selectedRows();
    return selected.isEmpty() ? 0 : Rows->ObjectId(selected.first().row());
}

void TfmBaseListView::ShowColumn(const QString &caption)
{
    ::ShowColumn(ListView, caption);
}

void TfmBaseListView::HideColumn(const QString &caption)
{
    ::HideColumn(ListView, caption);
}

void TfmBaseListView::SetEditForm(const QString &className)
{
    m_editForm = className;
}

void TfmBaseListView::actAddExecute()
{
    if (!m_editForm.isEmpty())
        OpenEditForm(m_editForm, 0);
}

void TfmBaseListView::actEditExecute()
{
    const int id = SelectedObjectId();
    if (!m_editForm.isEmpty() && id > 0)
        OpenEditForm(m_editForm, id);
}

void TfmBaseListView::actDeleteExecute()
{
}
