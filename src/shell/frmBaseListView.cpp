// The base list window with Add, Edit, Delete and the Active/All choice.
#include "shell/frmBaseListView.h"

#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/FormHelpers.h"
#include "shell/RowModel.h"
#include "ui_frmBaseListView.h"

#include <QRadioButton>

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
    for (QRadioButton *choice : {radActive, radAll})
        connect(choice, &QRadioButton::clicked, this, [this] { FillList(); });
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
    connect(ListView, &QTreeView::doubleClicked, this, [this] {
        if (actEdit->isEnabled())
            actEdit->trigger();
    });
    UpdateButtons();
}

QSize TfmBaseListView::sizeHint() const
{
    return TfmBase::sizeHint().expandedTo(QSize(520, 360));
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
    const std::unique_ptr<TDataSet> rows(sql.isEmpty() ? nullptr : GetObjectContainer()->OpenQuery(sql, nullptr));
    if (rows)
        Rows->Fill(*rows, texts);
    else
        Rows->Clear();
    // The first column is sized to its texts, which only now are known.
    if (!ListView->isColumnHidden(0))
        ListView->resizeColumnToContents(0);
    // A reset model leaves nothing selected without saying so.
    UpdateButtons();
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

void TfmBaseListView::FillList()
{
}

void TfmBaseListView::FillListIfDatabaseOpen()
{
    if (CheckDatabaseOpen())
        FillList();
    else
        close(); // during construction: the window goes once the event loop runs
}

QString TfmBaseListView::ChooseActiveStatement(const QString &allSql, const QString &activeSql)
{
    const QString caption = QStringLiteral("Active");
    if (radAll->isChecked()) {
        ShowColumn(caption);
        return allSql;
    }
    HideColumn(caption);
    return activeSql;
}

QString TfmBaseListView::ActiveText(const TDataSet &row) const
{
    if (!radAll->isChecked())
        return QString();
    return row.FieldByName(QStringLiteral("Active")).AsBoolean() ? QStringLiteral("Active") : QStringLiteral("Inactive");
}

void TfmBaseListView::actAddExecute()
{
}

void TfmBaseListView::actEditExecute()
{
}

void TfmBaseListView::actDeleteExecute()
{
}
