// The transaction list ("Budget Summary"), see the header.
#include "screens/frmFinTransList.h"
#include "ui_frmFinTransList.h"

#include "domain/BusObj.h"
#include "foundation/NumberFormat.h"
#include "foundation/Settings.h"
#include "persistence/SqlObjectContainer.h"
#include "persistence/SqlText.h"
#include "shell/FormFactory.h"
#include "shell/FormHelpers.h"
#include "shell/RowModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>

#include <memory>

namespace {

enum TColumn { TypeColumn, ItemColumn, DateColumn, ForColumn, ActualColumn, BudgetColumn };
// Type and item share the room the others leave.
const int MinimumWidths[] = {0, 0, 65, 80, 80, 80};
// Room around a column's widest text.
const int ColumnPadding = 12;

QString Money(double value)
{
    return FormatFloat(QLatin1String(MoneyPicture), value);
}

// A total shows its amount followed by one blank.
QString TotalText(double value)
{
    return Money(value) + QLatin1Char(' ');
}

} // namespace

QString TransactionListSql(TDateTime from, TDateTime to, bool byDate, bool withProperties)
{
    const QString range = QStringLiteral(" AND FT.DateTime >= ") + SqlFloat(from) +
                          QStringLiteral(" AND FT.DateTime <= ") + SqlFloat(to);
    QString sql = QStringLiteral(
                      "SELECT FT.Description, FT.ObjectID, FT.DateTime, FT.IsBudget, FT.Amount, GLA.FullName, "
                      "BAT.BaseType, '' as PropertyDescription FROM TFinTrans FT, TGLAccount GLA, TGLAccountType GLAT, "
                      "TGLBaseAccountType BAT WHERE FT.GLAccount_Class_ID = GLA.ObjectID AND "
                      "GLA.AccountType_Class_ID = GLAT.ObjectID AND GLAT.BaseAccountType_Class_ID = BAT.ObjectID AND "
                      "((FT.RealEstate_Class_ID < 0) OR (FT.RealEstate_Class_ID IS NULL))") +
                  range;
    if (withProperties)
        sql += QStringLiteral(" UNION ALL"
                              " SELECT FT.Description, FT.ObjectID, FT.DateTime, FT.IsBudget, FT.Amount,"
                              " GLA.FullName, BAT.BaseType,"
                              " R.Description as PropertyDescription"
                              " FROM TFinTrans FT, TGLAccount GLA, TRealEstate R,"
                              " TGLAccountType GLAT, TGLBaseAccountType BAT"
                              " WHERE FT.GLAccount_Class_ID = GLA.ObjectID"
                              " AND GLA.AccountType_Class_ID = GLAT.ObjectID"
                              " AND GLAT.BaseAccountType_Class_ID = BAT.ObjectID"
                              " AND FT.RealEstate_Class_ID = R.ObjectID") +
               range;
    sql += QStringLiteral(" ORDER BY BAT.BaseType");
    sql += byDate ? QStringLiteral(", FT.DateTime") : QStringLiteral(", GLA.FullName");
    return sql;
}

TfmFinTransList::TfmFinTransList(QWidget *parent)
    : TfmBase(parent), ui(std::make_unique<Ui::TfmFinTransList>())
{
    const QScopedValueRollback<bool> loading(Loading, true);
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" Budget Summary"));
    SetHelpContext(140);
    m_income = {ui->ListIncome, new TRowModel(this), ui->pnlIncomeTotals, ui->pnlIncomeActual, ui->pnlIncomeBudget};
    m_expense = {ui->ListExpense, new TRowModel(this), ui->pnlExpenseTotals, ui->pnlExpenseActual,
                 ui->pnlExpenseBudget};
    SetUpPane(m_income, QStringLiteral("Income Item"));
    SetUpPane(m_expense, QStringLiteral("Expense Item"));
    // The expense list keeps its height when the window grows.
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);

    connect(ui->btnAdd, &QPushButton::clicked, ui->actAdd, &QAction::trigger);
    connect(ui->btnEdit, &QPushButton::clicked, ui->actEdit, &QAction::trigger);
    connect(ui->btnDelete, &QPushButton::clicked, ui->actDelete, &QAction::trigger);
    connect(ui->actAdd, &QAction::triggered, this, &TfmFinTransList::actAddExecute);
    connect(ui->actEdit, &QAction::triggered, this, &TfmFinTransList::actEditExecute);
    connect(ui->actDelete, &QAction::triggered, this, &TfmFinTransList::actDeleteExecute);
    connect(ui->radListByDate, &QRadioButton::clicked, this, &TfmFinTransList::radListByDateClick);
    connect(ui->radListByType, &QRadioButton::clicked, this, &TfmFinTransList::radListByDateClick);
    connect(ui->deFrom, &QDateEdit::editingFinished, this, &TfmFinTransList::deFromExit);
    connect(ui->deTo, &QDateEdit::editingFinished, this, &TfmFinTransList::deToExit);

    Settings::ApplyTransactionListDefaults(Today());
    ui->radListByDate->setChecked(Settings::FinTransListListByDate.Get());
    ui->radListByType->setChecked(Settings::FinTransListListByType.Get());
    ui->deFrom->SetValue(Settings::FinTransListDateFrom.Get());
    ui->deTo->SetValue(Settings::FinTransListDateTo.Get());
    FillList();
}

TfmFinTransList::~TfmFinTransList() = default;

QSize TfmFinTransList::sizeHint() const
{
    // Room for two lists of a month's transactions side by side with their
    // descriptions.
    return QSize(820, 600).expandedTo(minimumSizeHint());
}

void TfmFinTransList::SetUpPane(TPane &pane, const QString &itemCaption)
{
    pane.Rows->SetColumns({QStringLiteral("Type"), itemCaption, QStringLiteral("Date"), QStringLiteral("For"),
                           QStringLiteral("Actual"), QStringLiteral("Budget")});
    pane.Rows->SetRightAligned(ActualColumn);
    pane.Rows->SetRightAligned(BudgetColumn);
    QTreeView *list = pane.List;
    list->setModel(pane.Rows);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->addActions({ui->actAdd, ui->actDelete, ui->actEdit});

    // Dates and six-figure amounts in parentheses fit whatever the font.
    QHeaderView *header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(TypeColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ItemColumn, QHeaderView::Stretch);
    const int dateWidth = list->fontMetrics().horizontalAdvance(QStringLiteral("28/08/88")) + ColumnPadding;
    const int amountWidth = list->fontMetrics().horizontalAdvance(Money(-999999.99)) + ColumnPadding;
    const int fitted[] = {0, 0, dateWidth, 0, amountWidth, amountWidth};
    for (int column = DateColumn; column <= BudgetColumn; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, qMax(MinimumWidths[column], fitted[column]));
    }

    pane.Totals->setFixedHeight(pane.Actual->sizeHint().height() + 4);
    connect(header, &QHeaderView::sectionResized, this, [this] {
        AlignTotals(m_income);
        AlignTotals(m_expense);
    });
    connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this, &pane] { AlignTotals(pane); });
    list->installEventFilter(this);
    pane.Totals->installEventFilter(this);
    // At most one row is selected in the window.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, list](const QItemSelection &selected) {
                if (selected.isEmpty())
                    return;
                (list == m_income.List ? m_expense.List : m_income.List)->clearSelection();
            });
    connect(list, &QTreeView::doubleClicked, this, &TfmFinTransList::actEditExecute);
}

bool TfmFinTransList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        AlignTotals(m_income);
        AlignTotals(m_expense);
    }
    return TfmBase::eventFilter(watched, event);
}

void TfmFinTransList::AlignTotals(const TPane &pane)
{
    const QHeaderView *header = pane.List->header();
    const int origin = pane.Totals->mapFrom(this, pane.List->viewport()->mapTo(this, QPoint(0, 0))).x();
    const int height = pane.Totals->height();
    pane.Actual->setGeometry(origin + header->sectionViewportPosition(ActualColumn), 0,
                             header->sectionSize(ActualColumn), height);
    pane.Budget->setGeometry(origin + header->sectionViewportPosition(BudgetColumn), 0,
                             header->sectionSize(BudgetColumn), height);
}

void TfmFinTransList::FillList()
{
    struct TTotals
    {
        double Actual = 0;
        double Budget = 0;
    } income, expense;
    QSet<QString> properties;
    m_income.Rows->Clear();
    m_expense.Rows->Clear();

    TSqlObjectContainer *container = GetObjectContainer();
    if (container->IsOpen() && container->TableExists(QStringLiteral("TFinTrans"))) {
        const std::unique_ptr<TDataSet> rows(container->OpenQuery(
            TransactionListSql(ui->deFrom->Value(), ui->deTo->Value(), ui->radListByDate->isChecked(),
                               container->TableExists(QStringLiteral("TRealEstate"))),
            nullptr));
        const TField &fullName = rows->FieldByName(QStringLiteral("FullName"));
        const TField &description = rows->FieldByName(QStringLiteral("Description"));
        const TField &dateTime = rows->FieldByName(QStringLiteral("DateTime"));
        const TField &property = rows->FieldByName(QStringLiteral("PropertyDescription"));
        const TField &isBudget = rows->FieldByName(QStringLiteral("IsBudget"));
        const TField &amount = rows->FieldByName(QStringLiteral("Amount"));
        const TField &baseType = rows->FieldByName(QStringLiteral("BaseType"));
        const auto fill = [&](TRowModel *model, TGLBaseType type, TTotals &totals) {
            rows->SetFilter([&baseType, type](const TDataSet &) { return baseType.AsInteger() == int(type); });
            model->Fill(*rows, [&](const TDataSet &) {
                const bool budget = isBudget.AsBoolean();
                const double value = amount.AsFloat();
                (budget ? totals.Budget : totals.Actual) += value;
                properties.insert(property.AsString());
                return QStringList{fullName.AsString(),
                                   description.AsString(),
                                   FormatDateTime(QStringLiteral("dd/mm/yy"), dateTime.AsDateTime()),
                                   property.AsString(),
                                   budget ? QString() : Money(value),
                                   budget ? Money(value) : QString()};
            });
        };
        fill(m_income.Rows, acIncome, income);
        fill(m_expense.Rows, acExpense, expense);
    }
    // The property column is as wide as the descriptions it shows.
    int forWidth = MinimumWidths[ForColumn];
    for (const QString &description : std::as_const(properties))
        forWidth = qMax(forWidth, ui->ListIncome->fontMetrics().horizontalAdvance(description) + ColumnPadding);
    for (const TPane *pane : {&m_income, &m_expense})
        pane->List->header()->resizeSection(ForColumn, forWidth);
    ui->pnlIncomeActual->setText(TotalText(income.Actual));
    ui->pnlIncomeBudget->setText(TotalText(income.Budget));
    ui->pnlExpenseActual->setText(TotalText(expense.Actual));
    ui->pnlExpenseBudget->setText(TotalText(expense.Budget));
}

int TfmFinTransList::SelectedObjectId() const
{
    for (const TPane *pane : {&m_income, &m_expense}) {
        const QModelIndexList selected = pane->List->selectionModel()->selectedRows();
        if (!selected.isEmpty())
            return pane->Rows->ObjectId(selected.first().row());
    }
    return 0;
}

void TfmFinTransList::ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param)
{
    TfmBase::ObjectUpdated(Sender, EventName, Param);
    if (Sender.ClassName() == QLatin1String("TFinTrans"))
        FillList();
}

void TfmFinTransList::actAddExecute()
{
    OpenEditForm(QStringLiteral("TfmFinTransEdit"), 0);
}

void TfmFinTransList::actEditExecute()
{
    if (const int objectId = SelectedObjectId())
        OpenEditForm(QStringLiteral("TfmFinTransEdit"), objectId);
}

void TfmFinTransList::actDeleteExecute()
{
    const int objectId = SelectedObjectId();
    if (!objectId || !ConfirmDelete(QStringLiteral("Are you sure you want to delete this item?")))
        return;
    GetObjectContainer()->ExecSQL(QStringLiteral("DELETE FROM TFinTrans WHERE ObjectID = ?"), {objectId});
    FillList();
}

void TfmFinTransList::radListByDateClick()
{
    if (Loading)
        return;
    Settings::FinTransListListByDate.Set(ui->radListByDate->isChecked());
    Settings::FinTransListListByType.Set(ui->radListByType->isChecked());
    FillList();
}

void TfmFinTransList::deFromExit()
{
    if (Loading)
        return;
    Settings::FinTransListDateFrom.Set(ui->deFrom->Value());
    FillList();
}

void TfmFinTransList::deToExit()
{
    if (Loading)
        return;
    Settings::FinTransListDateTo.Set(ui->deTo->Value());
    FillList();
}
