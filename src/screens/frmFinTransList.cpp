// The transaction list ("Budget Summary"), see the header.
#include "screens/frmFinTransList.h"
#include "ui_frmFinTransList.h"

#include "domain/BusObj.h"
#include "domain/ObjectTitle.h"
#include "foundation/CsvFile.h"
#include "foundation/GlobalEvents.h"
#include "foundation/NumberFormat.h"
#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/ComboTyping.h"
#include "shell/FormFactory.h"
#include "shell/FormHelpers.h"
#include "shell/ListKeys.h"
#include "shell/RowModel.h"

#include <QDoubleValidator>
#include <QEvent>
#include <QHeaderView>
#include <QInputDialog>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include <memory>

namespace {

// Column order of both panes; MinimumWidths, the fitted widths in SetUpPane and the texts FillList
// builds all follow it.
enum TColumn { TypeColumn, ItemColumn, DateColumn, ForColumn, ActualColumn, BudgetColumn };
// Type and item share the room the others leave.
const int MinimumWidths[] = {0, 0, 65, 80, 80, 80};
// Room around a column's widest text.
const int ColumnPadding = 12;

// The same picture formats the cells, the totals and the sample figure that sets the amount column
// width, so the measured width matches what is shown.
QString Money(double value)
{
    return FormatFloat(QLatin1String(MoneyPicture), value);
}

// A total shows its amount followed by one blank.
QString TotalText(double value)
{
    return Money(value) + QLatin1Char(' ');
}

// How long typing may pause before the lists refill.
const int FindDelay = 250;

// An amount box's bound; none while it is empty or unreadable.
std::optional<double> AmountBound(const QLineEdit *edit)
{
    // The C locale matches the validators set in SetUpFindBar, so "1234.5" is read the same
    // whatever the user's locale; blank or unreadable text gives no bound.
    bool ok = false;
    const double value = QLocale::c().toDouble(edit->text().trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString AmountBoundText(const std::optional<double> &value)
{
    // Two decimals, so a bound of 12.5 is shown as 12.50.
    return value ? QLocale::c().toString(*value, 'f', 2) : QString();
}

} // namespace

TfmFinTransList::TfmFinTransList(QWidget *parent)
    : TfmBase(parent), ui(std::make_unique<Ui::TfmFinTransList>())
{
    // Loading stays true for the whole constructor, so handlers that check it ignore the changes
    // made while the window is built; FillList at the end then fills once.
    const QScopedValueRollback<bool> loading(Loading, true);
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" Budget Summary"));
    SetHelpContext(140);
    // Each pane bundles its list, its own row model (owned by the window), the totals strip and
    // its two total labels.
    m_income = {ui->ListIncome, new TRowModel(this), ui->pnlIncomeTotals, ui->pnlIncomeActual, ui->pnlIncomeBudget};
    m_expense = {ui->ListExpense, new TRowModel(this), ui->pnlExpenseTotals, ui->pnlExpenseActual,
                 ui->pnlExpenseBudget};
    SetUpPane(m_income, QStringLiteral("Income Item"));
    SetUpPane(m_expense, QStringLiteral("Expense Item"));
    // The expense list keeps its height when the window grows.
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);

    // The buttons trigger the actions, so a button and the action's other triggers run the same
    // handler.
    connect(ui->btnAdd, &QPushButton::clicked, ui->actAdd, &QAction::trigger);
    connect(ui->btnEdit, &QPushButton::clicked, ui->actEdit, &QAction::trigger);
    connect(ui->btnDelete, &QPushButton::clicked, ui->actDelete, &QAction::trigger);
    connect(ui->actAdd, &QAction::triggered, this, &TfmFinTransList::actAddExecute);
    connect(ui->actEdit, &QAction::triggered, this, &TfmFinTransList::actEditExecute);
    connect(ui->actDelete, &QAction::triggered, this, &TfmFinTransList::actDeleteExecute);
    connect(ui->radListByDate, &QRadioButton::clicked, this, &TfmFinTransList::radListByDateClick);
    // Both radio buttons go to one handler, which reads the state of each.
    connect(ui->radListByType, &QRadioButton::clicked, this, &TfmFinTransList::radListByDateClick);
    // Dates are taken on editingFinished rather than on every change, so the list refills once per
    // edit.
    connect(ui->deFrom, &QDateEdit::editingFinished, this, &TfmFinTransList::RangeLeft);
    connect(ui->deTo, &QDateEdit::editingFinished, this, &TfmFinTransList::RangeLeft);
    SetUpFindBar();

    Settings::ApplyTransactionListDefaults();
    ui->radListByDate->setChecked(Settings::FinTransListListByDate.Get());
    ui->radListByType->setChecked(Settings::FinTransListListByType.Get());
    // A stored range wins; without one, TransactionListOpeningRange chooses a range from today.
    const auto [from, to] = Settings::FinTransListDateRange.Exists()
                                ? std::pair(Settings::FinTransListDateFrom.Get(), Settings::FinTransListDateTo.Get())
                                : TransactionListOpeningRange(Today());
    ui->deFrom->SetValue(from);
    ui->deTo->SetValue(to);
    FillList();
}

TfmFinTransList::~TfmFinTransList()
{
    // A window destroyed while shown loses its focus in ~QWidget, after the
    // lists are gone: a date box that finishes editing then must not refill them.
    ui->deFrom->disconnect(this);
    ui->deTo->disconnect(this);
}

// expandedTo keeps the hint at least as large as the layouts need.
QSize TfmFinTransList::sizeHint() const
{
    // Room for two lists of a month's transactions side by side with their
    // descriptions.
    return QSize(820, 600).expandedTo(minimumSizeHint());
}

// Called once per pane from the constructor. The lambdas below capture pane by reference, so pane
// must be m_income or m_expense itself, not a copy.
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
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->addActions({ui->actAdd, ui->actDelete, ui->actEdit, ui->actDuplicate});

    // Dates and six-figure amounts in parentheses fit whatever the font;
    // wider figures widen their columns as the list fills.
    QHeaderView *header = list->header();
    header->setStretchLastSection(false);
    // Type and Item stretch to share whatever width the fixed columns leave.
    header->setSectionResizeMode(TypeColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ItemColumn, QHeaderView::Stretch);
    // The date width is measured on a sample in the dd/mm/yy form FillList shows.
    const int dateWidth = list->fontMetrics().horizontalAdvance(QStringLiteral("28/08/88")) + ColumnPadding;
    // The amount width is the widest expected figure, -999999.99 as Money formats it, plus
    // padding, and never less than the Actual minimum; both amount columns and FitFigureColumn use
    // it.
    m_amountWidth = std::max(MinimumWidths[ActualColumn],
                             list->fontMetrics().horizontalAdvance(Money(-999999.99)) + ColumnPadding);
    const int fitted[] = {0, 0, dateWidth, 0, m_amountWidth, m_amountWidth};
    // The loop starts at DateColumn because Type and Item stretch. For gets its minimum here (its
    // fitted entry is 0), and FillList resizes it to its texts.
    for (int column = DateColumn; column <= BudgetColumn; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        header->resizeSection(column, qMax(MinimumWidths[column], fitted[column]));
    }

    // The totals strip is four pixels taller than a total label.
    pane.Totals->setFixedHeight(pane.Actual->sizeHint().height() + 4);
    // A resized column in either header realigns the total labels of both panes.
    connect(header, &QHeaderView::sectionResized, this, [this] {
        AlignTotals(m_income);
        AlignTotals(m_expense);
    });
    // Horizontal scrolling shifts the columns, so that pane's labels follow them.
    connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this, &pane] { AlignTotals(pane); });
    // Both the list and its totals strip are watched, so a resize of either realigns the labels
    // through eventFilter.
    list->installEventFilter(this);
    pane.Totals->installEventFilter(this);
    // Rows are selected in one list at a time.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, list](const QItemSelection &selected) {
                // Clearing the other list fires its selectionChanged with an empty selection,
                // which returns here instead of clearing this list in turn.
                if (selected.isEmpty())
                    return;
                (list == m_income.List ? m_expense.List : m_income.List)->clearSelection();
            });
    connect(list, &QTreeView::doubleClicked, this, &TfmFinTransList::actEditExecute);
    InstallListKeys(list, ui->btnEdit, ui->btnAdd, ui->btnDelete);
}

bool TfmFinTransList::eventFilter(QObject *watched, QEvent *event)
{
    // A Resize of any watched widget realigns both panes; the event still goes on to the base
    // filter.
    if (event->type() == QEvent::Resize) {
        AlignTotals(m_income);
        AlignTotals(m_expense);
    }
    return TfmBase::eventFilter(watched, event);
}

void TfmFinTransList::AlignTotals(const TPane &pane)
{
    const QHeaderView *header = pane.List->header();
    // origin is the x of the list viewport's left edge in the totals strip's coordinates, found
    // through the window. Adding sectionViewportPosition, which goes negative when the list is
    // scrolled, places each label under its column: with the viewport at 10 and Actual at 400, the
    // label starts at 410.
    const int origin = pane.Totals->mapFrom(this, pane.List->viewport()->mapTo(this, QPoint(0, 0))).x();
    const int height = pane.Totals->height();
    pane.Actual->setGeometry(origin + header->sectionViewportPosition(ActualColumn), 0,
                             header->sectionSize(ActualColumn), height);
    pane.Budget->setGeometry(origin + header->sectionViewportPosition(BudgetColumn), 0,
                             header->sectionSize(BudgetColumn), height);
}

void TfmFinTransList::SetUpFindBar()
{
    ui->cboKind->addItems({QStringLiteral("Actual and budget"), QStringLiteral("Actual"), QStringLiteral("Budget")});
    // Each amount box accepts numbers in the same C locale and with the same two decimals that
    // AmountBound parses.
    for (QLineEdit *amount : {ui->edtAmountFrom, ui->edtAmountTo}) {
        auto *validator = new QDoubleValidator(amount);
        validator->setLocale(QLocale::c());
        validator->setNotation(QDoubleValidator::StandardNotation);
        validator->setDecimals(2);
        amount->setValidator(validator);
        amount->setPlaceholderText(QStringLiteral("any"));
        // textEdited fires only for the user's typing, not for ShowFind's setText. m_findTimer is
        // read only when the lambda runs, so creating it just below is in time.
        connect(amount, &QLineEdit::textEdited, this, [this] { m_findTimer->start(); });
    }
    m_findTimer = new QTimer(this);
    // Single shot and restarted on each change, so the list refills 250 ms after the last
    // keystroke; typing a word quickly fills only once.
    m_findTimer->setSingleShot(true);
    m_findTimer->setInterval(FindDelay);
    connect(m_findTimer, &QTimer::timeout, this, &TfmFinTransList::FillList);
    // textChanged also fires for setText, so this checks Loading; ShowFind sets Loading so that
    // its own setText schedules no fill.
    connect(ui->edtFind, &QLineEdit::textChanged, this, [this] {
        if (!Loading)
            m_findTimer->start();
    });
    // activated fires only for the user's choice, not for the setCurrentIndex calls in ShowFind
    // and FillPickList.
    for (QComboBox *combo : {ui->cboAccount, ui->cboProperty, ui->cboKind})
        connect(combo, &QComboBox::activated, this, &TfmFinTransList::FillList);
    for (QComboBox *combo : {ui->cboAccount, ui->cboProperty, ui->cboKind, ui->cboSavedFilter})
        EnableTypeToNarrow(combo);
    connect(ui->cboSavedFilter, &QComboBox::activated, this, &TfmFinTransList::cboSavedFilterActivated);
    connect(ui->btnSaveFilter, &QPushButton::clicked, this, &TfmFinTransList::btnSaveFilterClick);
    connect(ui->btnDuplicate, &QPushButton::clicked, ui->actDuplicate, &QAction::trigger);
    connect(ui->btnExportCsv, &QPushButton::clicked, this, &TfmFinTransList::btnExportCsvClick);
    connect(ui->actDuplicate, &QAction::triggered, this, &TfmFinTransList::actDuplicateExecute);
    connect(ui->actFind, &QAction::triggered, this, &TfmFinTransList::actFindExecute);
    connect(ui->actClearFind, &QAction::triggered, this, &TfmFinTransList::actClearFindExecute);
    addActions({ui->actFind, ui->actClearFind});
    // The count label lives in the status bar; ShowCount writes it after every fill.
    m_count = new QLabel(ui->StatusBar);
    m_count->setObjectName(QStringLiteral("lblCount"));
    ui->StatusBar->addWidget(m_count);
    FillPickLists();
    ShowSavedFilterNames();
}

void TfmFinTransList::FillPickList(QComboBox *combo, const QString &allText, const QString &sql)
{
    // The chosen id is remembered across the refill and chosen again if it is still listed;
    // otherwise index 0, the "all" entry with id 0, is chosen.
    const int chosen = combo->currentData().toInt();
    combo->clear();
    combo->addItem(allText, 0);
    TSqlObjectContainer *container = GetObjectContainer();
    // The table is the word after " FROM ": "SELECT ObjectID, FullName FROM TGLAccount ORDER BY
    // FullName" gives TGLAccount. A missing table leaves only the "all" entry.
    const QString table = sql.section(QStringLiteral(" FROM "), 1).section(QLatin1Char(' '), 0, 0);
    if (container->IsOpen() && container->TableExists(table)) {
        const std::unique_ptr<TDataSet> rows(container->OpenQuery(sql, nullptr));
        // Column 0 must be the id and column 1 the text shown.
        for (rows->First(); !rows->Eof(); rows->Next())
            combo->addItem(rows->Fields(1).AsString(), rows->Fields(0).AsInteger());
    }
    combo->setCurrentIndex(qMax(0, combo->findData(chosen)));
}

void TfmFinTransList::FillPickLists()
{
    FillPickList(ui->cboAccount, QStringLiteral("(All accounts)"),
                 QStringLiteral("SELECT ObjectID, FullName FROM TGLAccount ORDER BY FullName"));
    FillPickList(ui->cboProperty, QStringLiteral("(All properties)"),
                 QStringLiteral("SELECT ObjectID, Description FROM TRealEstate ORDER BY Description"));
}

void TfmFinTransList::ShowSavedFilterNames()
{
    ui->cboSavedFilter->clear();
    // The blank first entry stands for no saved filter; actClearFindExecute returns to it.
    ui->cboSavedFilter->addItem(QString());
    ui->cboSavedFilter->addItems(SavedFilterNames());
}

TTransactionFilter TfmFinTransList::FilterShown() const
{
    TTransactionFilter filter;
    filter.From = ui->deFrom->Value();
    filter.To = ui->deTo->Value();
    filter.Text = ui->edtFind->text();
    filter.AccountId = ui->cboAccount->currentData().toInt();
    filter.PropertyId = ui->cboProperty->currentData().toInt();
    filter.AmountFrom = AmountBound(ui->edtAmountFrom);
    filter.AmountTo = AmountBound(ui->edtAmountTo);
    // The cboKind entries were added in TTransactionKind order; qMax turns the -1 of an empty
    // combo into the first kind.
    filter.Kind = TTransactionKind(qMax(0, ui->cboKind->currentIndex()));
    return filter;
}

void TfmFinTransList::ShowFind(const TTransactionFilter &filter)
{
    // Sets only the find fields, not the date range. Loading keeps edtFind's handler from
    // scheduling a fill, and the caller fills afterwards.
    const QScopedValueRollback<bool> loading(Loading, true);
    ui->edtFind->setText(filter.Text);
    // An id that is not listed falls back to the "all" entry.
    ui->cboAccount->setCurrentIndex(qMax(0, ui->cboAccount->findData(filter.AccountId)));
    ui->cboProperty->setCurrentIndex(qMax(0, ui->cboProperty->findData(filter.PropertyId)));
    ui->edtAmountFrom->setText(AmountBoundText(filter.AmountFrom));
    ui->edtAmountTo->setText(AmountBoundText(filter.AmountTo));
    ui->cboKind->setCurrentIndex(int(filter.Kind));
}

void TfmFinTransList::ShowFilter(const TTransactionFilter &filter)
{
    {
        // The dates are set under Loading, so the date handlers, if they fire, neither store the
        // range nor fill; FillList below fills once.
        const QScopedValueRollback<bool> loading(Loading, true);
        ui->deFrom->SetValue(filter.From);
        ui->deTo->SetValue(filter.To);
    }
    ShowFind(filter);
    FillList();
}

void TfmFinTransList::FillList()
{
    struct TTotals
    {
        double Actual = 0;
        double Budget = 0;
    } income, expense;
    // Stopping the timer keeps a pending keystroke fill from running again right after this one.
    m_findTimer->stop();
    m_income.Shown.clear();
    m_expense.Shown.clear();

    TSqlObjectContainer *container = GetObjectContainer();
    const TTransactionFilter filter = FilterShown();
    int total = 0;
    // Without an open database or a TFinTrans table, both panes empty, the totals show zero and
    // the count reads 0 of 0.
    if (container->IsOpen() && container->TableExists(QStringLiteral("TFinTrans"))) {
        // Passed to the queries so they can do without the property table when it does not exist.
        const bool withProperties = container->TableExists(QStringLiteral("TRealEstate"));
        const TBoundSql query = TransactionListQuery(filter, ui->radListByDate->isChecked(), withProperties);
        const std::unique_ptr<TSqliteStatement> rows = PrepareBound(container->Database(), query);
        while (rows->Step()) {
            // Column 6 decides the pane: acIncome goes to income, any other value to expense. The
            // column positions read here must follow TransactionListQuery's select order.
            const bool isIncome = rows->Value(6).toInt() == acIncome;
            (isIncome ? m_income : m_expense)
                .Shown.push_back({rows->Value(1).toInt(), rows->Value(5).toString(), rows->Value(0).toString(),
                                  rows->Value(2).toDouble(), rows->Value(7).toString(), rows->Value(4).toDouble(),
                                  rows->Value(3).toInt() == 1});
        }
        // An unfiltered fill counts its range for the filters that follow.
        if (filter.FindsAll())
            RememberRangeCount(filter, int(m_income.Shown.size() + m_expense.Shown.size()));
        // Reuses the remembered count while the range is unchanged; otherwise it runs one count
        // query.
        total = RangeCount(filter, withProperties);
    }
    // Collects distinct property texts from both panes, so both For columns get the same width.
    QSet<QString> properties;
    for (auto [pane, totals] : {std::pair{&m_income, &income}, std::pair{&m_expense, &expense}}) {
        std::vector<std::pair<int, QStringList>> texts;
        texts.reserve(pane->Shown.size());
        for (const TListedRow &row : pane->Shown) {
            (row.IsBudget ? totals->Budget : totals->Actual) += row.Amount;
            properties.insert(row.Property);
            const QString amount = Money(row.Amount);
            texts.push_back({row.ObjectId,
                             {row.Account, row.Description, FormatDateTime(QStringLiteral("dd/mm/yy"), row.Date),
                              row.Property, row.IsBudget ? QString() : amount, row.IsBudget ? amount : QString()}});
        }
        pane->Rows->Fill(texts);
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
    for (const TPane *pane : {&m_income, &m_expense}) {
        FitFigureColumn(pane->List, ActualColumn, pane->Actual, m_amountWidth);
        FitFigureColumn(pane->List, BudgetColumn, pane->Budget, m_amountWidth);
    }
    // For example, 12 shown out of 340 in the range reads "12 of 340 transactions".
    ShowCount(int(m_income.Shown.size() + m_expense.Shown.size()), total);
}

// Only From and To are kept and every other field is reset, so the remembered filter stands for
// the whole range.
void TfmFinTransList::RememberRangeCount(const TTransactionFilter &filter, int count)
{
    m_countedRange = TTransactionFilter();
    m_countedRange.From = filter.From;
    m_countedRange.To = filter.To;
    m_rangeCount = count;
}

int TfmFinTransList::RangeCount(const TTransactionFilter &filter, bool withProperties)
{
    // m_rangeCount is -1 while no count is known; ObjectUpdated sets it to -1 after a transaction
    // change.
    if (m_rangeCount >= 0 && m_countedRange.From == filter.From && m_countedRange.To == filter.To)
        return m_rangeCount;
    // The range is stored first, so the count query runs on m_countedRange, the range alone,
    // without the find text or the other bounds.
    RememberRangeCount(filter, 0);
    const TBoundSql query = TransactionCountQuery(m_countedRange, withProperties);
    const std::unique_ptr<TSqliteStatement> count = PrepareBound(GetObjectContainer()->Database(), query);
    // The count query gives one row; its first column is the count.
    count->Step();
    m_rangeCount = count->Value(0).toInt();
    return m_rangeCount;
}

void TfmFinTransList::ShowCount(int shown, int total)
{
    const QString picture = QStringLiteral("#,##0");
    m_count->setText(QStringLiteral("%1 of %2 transactions").arg(FormatFloat(picture, shown), FormatFloat(picture, total)));
}

QList<int> TfmFinTransList::SelectedObjectIds() const
{
    QList<int> ids;
    for (const TPane *pane : {&m_income, &m_expense}) {
        QModelIndexList selected = pane->List->selectionModel()->selectedRows();
        // selectedRows follow the order of selection; sorting puts the ids in list order, income
        // before expense.
        std::sort(selected.begin(), selected.end());
        for (const QModelIndex &index : std::as_const(selected))
            ids << pane->Rows->ObjectId(index.row());
    }
    return ids;
}

void TfmFinTransList::ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param)
{
    TfmBase::ObjectUpdated(Sender, EventName, Param);
    const QString className = Sender.ClassName();
    // Account or property changes refill the pick lists, keeping the chosen entries where they are
    // still listed.
    if (className == QLatin1String("TGLAccount") || className == QLatin1String("TRealEstate"))
        FillPickLists();
    if (className == QLatin1String("TFinTrans")) {
        // A transaction change makes the remembered count stale, so it is dropped before the
        // refill.
        m_rangeCount = -1;
        FillList();
    }
}

// Runs change on each id inside one journal step and one database transaction, then sends one
// broadcast for them all.
void TfmFinTransList::ChangeTransactions(const QList<int> &objectIds, const QString &verb,
                                         const std::function<void(TSqlObjectContainer *, TFinTrans &)> &change)
{
    TSqlObjectContainer *container = GetObjectContainer();
    // One id is labelled by the verb and its stored title; several by the verb and a count, such
    // as "Delete 3 Transactions".
    const TJournalStep step(objectIds.size() == 1
                                ? QString(verb + QLatin1Char(' ') + StoredObjectTitle(QStringLiteral("TFinTrans"), objectIds[0]))
                                : QStringLiteral("%1 %2 Transactions").arg(verb).arg(objectIds.size()));
    TTransactionGuard guard(container);
    for (const int objectId : objectIds) {
        TFinTrans transaction;
        transaction.SetObjectId(objectId);
        change(container, transaction);
    }
    // Commit is reached only after every id has been changed.
    guard.Commit();
    TFinTrans sender;
    // The blank sender carries only its class; this window's own ObjectUpdated then drops the
    // count and refills.
    GetGlobalEvents()->Broadcast(&sender, GEVENT_ObjectUpdate);
}

void TfmFinTransList::actAddExecute()
{
    // Id 0 opens the edit window for a new transaction.
    OpenEditForm(QStringLiteral("TfmFinTransEdit"), 0);
}

void TfmFinTransList::actEditExecute()
{
    // Opens one edit window for each selected transaction; none when nothing is selected.
    for (const int objectId : SelectedObjectIds())
        OpenEditForm(QStringLiteral("TfmFinTransEdit"), objectId);
}

void TfmFinTransList::actDeleteExecute()
{
    const QList<int> objectIds = SelectedObjectIds();
    if (objectIds.isEmpty())
        return;
    const QString question = objectIds.size() == 1
                                 ? QStringLiteral("Are you sure you want to delete this item?")
                                 : QStringLiteral("Are you sure you want to delete these %1 transactions?")
                                       .arg(objectIds.size());
    if (!ConfirmDelete(question))
        return;
    ChangeTransactions(objectIds, QStringLiteral("Delete"), [](TSqlObjectContainer *container, TFinTrans &transaction) {
        // Deletes by id alone, without loading the transaction first.
        container->Delete(&transaction);
    });
}

void TfmFinTransList::actDuplicateExecute()
{
    const QList<int> objectIds = SelectedObjectIds();
    if (objectIds.isEmpty())
        return;
    ChangeTransactions(objectIds, QStringLiteral("Duplicate"), [](TSqlObjectContainer *container, TFinTrans &original) {
        container->Load(&original);
        // The copy keeps description, account, amount, kind and property but is dated today; never
        // having been stored, it is saved as a new transaction.
        TFinTrans copy;
        copy.SetDescription(original.Description());
        copy.SetGLAccount(original.GLAccount());
        copy.SetAmount(original.Amount());
        copy.SetIsBudget(original.IsBudget());
        copy.SetRealEstate(original.RealEstate());
        copy.SetDateTime(Today());
        container->Save(&copy);
    });
}

void TfmFinTransList::actFindExecute()
{
    ui->edtFind->setFocus(Qt::ShortcutFocusReason);
    // Selecting all lets the next keystrokes replace the old search text.
    ui->edtFind->selectAll();
}

void TfmFinTransList::actClearFindExecute()
{
    // A default filter clears the find fields but leaves the date range; the saved-filter combo
    // goes back to its blank entry.
    ShowFind(TTransactionFilter());
    ui->cboSavedFilter->setCurrentIndex(0);
    FillList();
}

void TfmFinTransList::cboSavedFilterActivated(int index)
{
    // The blank entry or an unknown name gives no filter, and nothing changes. A saved filter sets
    // only the find fields; the dates stay as shown.
    if (const std::optional<TTransactionFilter> filter = SavedFilter(ui->cboSavedFilter->itemText(index))) {
        ShowFind(*filter);
        FillList();
    }
}

void TfmFinTransList::btnSaveFilterClick()
{
    // The dialog offers the selected filter's name; Cancel or a blank name saves nothing.
    const QString name = QInputDialog::getText(this, QStringLiteral("Save Filter"), QStringLiteral("Filter name:"),
                                               QLineEdit::Normal, ui->cboSavedFilter->currentText())
                             .trimmed();
    if (name.isEmpty())
        return;
    SaveFilter(name, FilterShown());
    ShowSavedFilterNames();
    // Chooses the saved name in the refreshed list.
    ui->cboSavedFilter->setCurrentIndex(ui->cboSavedFilter->findText(name));
}

void TfmFinTransList::ExportCsv(const QString &fileName) const
{
    QList<QStringList> records{{QStringLiteral("Account"), QStringLiteral("Description"), QStringLiteral("Date"),
                                QStringLiteral("Property"), QStringLiteral("Actual"), QStringLiteral("Budget")}};
    // Writes only the rows shown, income first and then expense, with dates as yyyy-mm-dd and
    // amounts with two decimals instead of the list's own formats.
    for (const TPane *pane : {&m_income, &m_expense})
        for (const TListedRow &row : pane->Shown) {
            const QString amount = QString::number(row.Amount, 'f', 2);
            records << QStringList{row.Account,
                                   row.Description,
                                   FormatDateTime(QStringLiteral("yyyy-mm-dd"), row.Date),
                                   row.Property,
                                   row.IsBudget ? QString() : amount,
                                   row.IsBudget ? amount : QString()};
        }
    WriteCsvFile(fileName, records);
}

void TfmFinTransList::btnExportCsvClick()
{
    const QString fileName = AskSaveFileName(this, QStringLiteral("Export CSV"), QStringLiteral("Transactions.csv"),
                                             QStringLiteral("CSV files|*.csv"), QStringLiteral("csv"));
    // An empty name means the user cancelled the dialog.
    if (!fileName.isEmpty())
        ExportCsv(fileName);
}

void TfmFinTransList::radListByDateClick()
{
    // Ignores the setChecked calls made while the constructor runs under Loading.
    if (Loading)
        return;
    Settings::FinTransListListByDate.Set(ui->radListByDate->isChecked());
    Settings::FinTransListListByType.Set(ui->radListByType->isChecked());
    FillList();
}

// The range the user chose is remembered whole, so that the list reopens on
// it rather than on a range of its own choosing.
void TfmFinTransList::RangeLeft()
{
    // Ignores date changes made under Loading, such as those from ShowFilter, so they are neither
    // stored nor refilled.
    if (Loading)
        return;
    Settings::FinTransListDateFrom.Set(ui->deFrom->Value());
    Settings::FinTransListDateTo.Set(ui->deTo->Value());
    FillList();
}
