// The base list window with Add, Edit, Delete and the Active/All choice.
#include "shell/frmBaseListView.h"

#include "database/RecordReferences.h"
#include "domain/BusObj.h"
#include "domain/ObjectTitle.h"
#include "foundation/GlobalEvents.h"
#include "gui/Messages.h"
#include "gui/Reported.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/FormFactory.h"
#include "shell/FormHelpers.h"
#include "shell/ListKeys.h"
#include "shell/RowModel.h"
#include "ui_frmBaseListView.h"

#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <memory>

// The widest a list grows to show all its columns.
static constexpr int MaximumFittedWidth = 800;

TfmBaseListView::TfmBaseListView(QWidget *parent)
    : TfmBase(parent)
{
    // The uic-generated setupUi parents every widget to this window, so the pointers copied below
    // stay valid after the local ui is gone.
    Ui::TfmBaseListView ui;
    ui.setupUi(this);
    m_topArea = ui.TopArea;
    ListView = ui.ListView;
    // The model is parented to the window, which therefore owns it.
    Rows = new TRowModel(this);
    Rows->setObjectName(QStringLiteral("Rows"));
    ListView->setModel(Rows);
    btnAdd = ui.btnAdd;
    btnEdit = ui.btnEdit;
    btnDelete = ui.btnDelete;
    radActive = ui.radActive;
    radAll = ui.radAll;
    actAdd = ui.actAdd;
    actEdit = ui.actEdit;
    actDelete = ui.actDelete;
    // Delete stays hidden until OfferDelete shows it; the action is still wired below.
    btnDelete->hide();
    // Hidden until asked for, so an unused area takes no room above the list.
    m_topArea->hide();

    // Each button triggers its action, and each button follows its action's enabled state, so code
    // elsewhere only has to enable or disable the actions.
    const std::pair<QPushButton *, QAction *> pairs[] = {
        {btnAdd, actAdd}, {btnEdit, actEdit}, {btnDelete, actDelete}};
    for (const auto &[button, action] : pairs) {
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
    }
    // The handlers are virtual, so through these lambdas a derived window's overrides run.
    connect(actAdd, &QAction::triggered, this, ReportedSlot([this] { actAddExecute(); }));
    connect(actEdit, &QAction::triggered, this, ReportedSlot([this] { actEditExecute(); }));
    connect(actDelete, &QAction::triggered, this, ReportedSlot([this] { actDeleteExecute(); }));
    // Either choice refills the list; FillList learns which one is checked through
    // ChooseActiveStatement or ActiveText.
    for (QRadioButton *choice : {radActive, radAll})
        connect(choice, &QRadioButton::clicked, this, ReportedSlot([this] { FillList(); }));
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
    // Going through actEdit's enabled state means a double click does nothing while no row is
    // selected, or while a derived window has disabled Edit.
    connect(ListView, &QTreeView::doubleClicked, this, [this] {
        if (actEdit->isEnabled())
            actEdit->trigger();
    });
    InstallListKeys(ListView, btnEdit, btnAdd, btnDelete);
    // Nothing is selected yet, so Edit and Delete start disabled.
    UpdateButtons();
}

QSize TfmBaseListView::sizeHint() const
{
    // The window is at least 520 by 360, or larger if its layout asks for more.
    return TfmBase::sizeHint().expandedTo(QSize(520, 360));
}

QWidget *TfmBaseListView::TopArea() const
{
    // The area is shown on first request, even though the getter is const.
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
    // A null data set, whether from an empty text or from OpenQuery, empties the list. The
    // unique_ptr frees the query once the rows are copied.
    const std::unique_ptr<TDataSet> rows(sql.isEmpty() ? nullptr : GetObjectContainer()->OpenQuery(sql, nullptr));
    if (rows)
        Rows->Fill(*rows, texts);
    else
        Rows->Clear();
    RowsFilled();
}

void TfmBaseListView::FillRowTexts(const QList<QStringList> &rows)
{
    Rows->FillTexts(rows);
    RowsFilled();
}

void TfmBaseListView::RowsFilled()
{
    // The first column is sized to its texts, which only now are known.
    if (!ListView->isColumnHidden(0))
        ListView->resizeColumnToContents(0);
    // A reset model leaves nothing selected without saying so.
    UpdateButtons();
}

void TfmBaseListView::ShowActiveColumn(bool shown)
{
    if (shown)
        ShowColumn(QStringLiteral("Active"));
    else
        HideColumn(QStringLiteral("Active"));
}

void TfmBaseListView::FitColumns()
{
    // Measured without the last column stretched over the rest of the list.
    QHeaderView *header = ListView->header();
    // The stretch setting is remembered here and restored at the end, so the caller's choice
    // survives the measuring.
    const bool stretch = header->stretchLastSection();
    header->setStretchLastSection(false);
    for (int column = 0; column < Rows->columnCount(); ++column)
        if (!ListView->isColumnHidden(column))
            ListView->resizeColumnToContents(column);
    // Room for every column beside the vertical scroll bar, so that a window
    // opened at its preferred size cuts none off; a very wide list scrolls.
    const int wanted = header->length() + ListView->verticalScrollBar()->sizeHint().width() + 2 * ListView->frameWidth();
    ListView->setMinimumWidth(std::min(wanted, MaximumFittedWidth));
    header->setStretchLastSection(stretch);
}

int TfmBaseListView::SelectedObjectId() const
{
    const QModelIndexList selected = ListView->selectionModel()->selectedRows();
    // Only the first selected row counts, and its model row is turned into that row's ObjectId.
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

void TfmBaseListView::SetListedClass(const QString &className, const QString &editFormClass)
{
    // While className is empty, Add and Edit do nothing and object updates never refill the list.
    m_listedClass = className;
    m_editFormClass = editFormClass;
}

void TfmBaseListView::OfferDelete(const QString &className, const QString &noun)
{
    m_deletedClass = className;
    m_deletedNoun = noun;
    btnDelete->show();
}

void TfmBaseListView::FillList()
{
}

void TfmBaseListView::ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param)
{
    // The base handling runs first. Then an event from the listed class refills the list, whatever
    // its event name.
    TfmBase::ObjectUpdated(Sender, EventName, Param);
    if (!m_listedClass.isEmpty() && Sender.ClassName() == m_listedClass)
        FillList();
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
    // Reading the choice and setting the column together keeps the shown column matched to the
    // statement returned.
    const bool all = radAll->isChecked();
    ShowActiveColumn(all);
    return all ? allSql : activeSql;
}

QString TfmBaseListView::ActiveText(const TDataSet &row) const
{
    // With "Active" chosen the column is hidden, so the field is not even read.
    if (!radAll->isChecked())
        return QString();
    return row.FieldByName(QStringLiteral("Active")).AsBoolean() ? QStringLiteral("Active") : QStringLiteral("Inactive");
}

void TfmBaseListView::actAddExecute()
{
    // ObjectId 0 asks the edit window for a new object.
    if (!m_editFormClass.isEmpty())
        OpenEditForm(m_editFormClass, 0);
}

void TfmBaseListView::actEditExecute()
{
    const int id = SelectedObjectId();
    if (!m_editFormClass.isEmpty() && id > 0)
        OpenEditForm(m_editFormClass, id);
}

void TfmBaseListView::actDeleteExecute()
{
    const int id = SelectedObjectId();
    // Without an offered class or a selected row, nothing happens and no message is shown.
    if (m_deletedClass.isEmpty() || id <= 0)
        return;
    // The record is loaded by its id, so its title and Active flag reflect the database before
    // anything is decided.
    const std::unique_ptr<TBaseObject> record(CreatePersistentObject(m_deletedClass, nullptr));
    record->SetObjectId(id);
    GetObjectContainer()->Load(record.get());
    const QList<TReferenceCount> counts = CountReferences(m_deletedClass, id);
    if (counts.isEmpty()) {
        if (!ConfirmDelete(QStringLiteral("Are you sure you want to delete this %1?").arg(m_deletedNoun)))
            return;
        // The journal step lives until the end of this block, so the deletion falls inside it.
        const TJournalStep step(QStringLiteral("Delete ") + ObjectTitle(record.get()));
        DeleteUnreferencedRecord(record.get());
    } else {
        // The verb agrees with the number of referring records: a single reference reads "uses",
        // while two transactions or references from several kinds read "use".
        const bool one = counts.size() == 1 && counts.first().Count == 1;
        const QString references = DescribeReferences(counts) + (one ? QStringLiteral(" uses this ")
                                                                     : QStringLiteral(" use this "))
                                   + m_deletedNoun + QStringLiteral(", so it can not be deleted.");
        if (!RetireReferenced(record.get(), references))
            return;
    }
    // Other windows learn of the change. FillList also runs here directly, for a list that did not
    // set the deleted class with SetListedClass.
    GetGlobalEvents()->Broadcast(record.get(), GEVENT_ObjectUpdate);
    FillList();
}

// An active record may be made inactive instead, which keeps what refers to
// it; No is the default answer. Answers whether it was.
bool TfmBaseListView::RetireReferenced(TBaseObject *record, const QString &references)
{
    // A record that is not a TBusObj, or is already inactive, only gets the information box and
    // the call answers false.
    auto *retired = qobject_cast<TBusObj *>(record);
    if (!retired || !retired->Active()) {
        ShowInformation(references);
        return false;
    }
    if (ShowMessage(TMsgKind::Confirmation, references + QStringLiteral(" Make it inactive instead?"),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    // The step covers both clearing the flag and the save, which makes them one undo step.
    const TJournalStep step(QStringLiteral("Make Inactive ") + ObjectTitle(retired));
    retired->SetActive(false);
    GetObjectContainer()->Save(retired);
    return true;
}
