// The bank statement import window, see the header.
#include "screens/frmBankImport.h"
#include "ui_frmBankImport.h"

#include "database/DBManager.h"
#include "database/DatabaseStatistics.h"
#include "foundation/GlobalEvents.h"
#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "gui/WaitCursor.h"
#include "screens/ImportChoices.h"
#include "screens/ImportLinesModel.h"
#include "shell/ComboTyping.h"
#include "shell/FormFactory.h"
#include "shell/FormHelpers.h"
#include "shell/frmProgressDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QScopedValueRollback>

namespace {

// Same order as the cboDelimiter captions Comma, Semicolon, Tab: the combo index and the array
// index are used for each other in both directions.
const char DelimiterChoices[] = {',', ';', '\t'};

// Tells every open window that transactions were added or removed.
void BroadcastTransactionsChanged()
{
    // A blank TFinTrans serves only as the sender; receivers such as ObjectUpdated go by the
    // sender's class name.
    TFinTrans sender;
    GetGlobalEvents()->Broadcast(&sender, GEVENT_ObjectUpdate);
}

} // namespace

TfmBankImport::TfmBankImport(QWidget *parent)
    : TfmBase(parent), ui(std::make_unique<Ui::TfmBankImport>()), m_model(new TImportLinesModel(this))
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Import Bank Statement"));
    SetHelpContext(400);
    ui->cboDelimiter->addItems({QStringLiteral("Comma"), QStringLiteral("Semicolon"), QStringLiteral("Tab")});
    ui->cboDateOrder->addItems(
        {QStringLiteral("Day/Month/Year"), QStringLiteral("Month/Day/Year"), QStringLiteral("Year-Month-Day")});
    ui->tvwLines->setModel(m_model);
    // The grid's account and property cells use the same lists as the drop-downs below the grid.
    ui->tvwLines->setItemDelegateForColumn(TImportLinesModel::AccountColumn,
                                           new TImportChoiceDelegate(TImportChoice::Account, this));
    ui->tvwLines->setItemDelegateForColumn(TImportLinesModel::PropertyColumn,
                                           new TImportChoiceDelegate(TImportChoice::Property, this));
    ui->tvwLines->verticalHeader()->hide();
    // Rows are the font height plus 6 pixels, which keeps a long statement compact.
    ui->tvwLines->verticalHeader()->setDefaultSectionSize(ui->tvwLines->fontMetrics().height() + 6);
    ui->tvwLines->horizontalHeader()->setSectionResizeMode(TImportLinesModel::DescriptionColumn, QHeaderView::Stretch);
    // Disabled until a file is opened; OpenFile enables it depending on the format.
    ui->gbxMapping->setEnabled(false);
    EnableTypeToNarrow(ui->cboAccount);
    EnableTypeToNarrow(ui->cboProperty);

    connect(ui->btnBrowse, &QPushButton::clicked, this, &TfmBankImport::btnBrowseClick);
    // Connected to activated, which fires on user choices only, so the setCurrentIndex calls in
    // ShowLayout do not re-enter these handlers.
    connect(ui->cboDelimiter, &QComboBox::activated, this, &TfmBankImport::cboDelimiterChange);
    for (QComboBox *box : {ui->cboDateOrder, ui->cboDateColumn, ui->cboDescriptionColumn, ui->cboAmountColumn,
                           ui->cboDebitColumn, ui->cboCreditColumn})
        connect(box, &QComboBox::activated, this, &TfmBankImport::MappingChange);
    // clicked, like activated above, fires only on user action, not on setChecked.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(ui->chkHeader), static_cast<QAbstractButton *>(ui->chkDecimalComma),
                                    static_cast<QAbstractButton *>(ui->radSignedAmount), static_cast<QAbstractButton *>(ui->radDebitCredit)})
        connect(button, &QAbstractButton::clicked, this, &TfmBankImport::MappingChange);
    connect(ui->btnAssign, &QPushButton::clicked, this, &TfmBankImport::btnAssignClick);
    connect(ui->btnRules, &QPushButton::clicked, this, &TfmBankImport::btnRulesClick);
    connect(ui->btnImport, &QPushButton::clicked, this, &TfmBankImport::btnImportClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->tvwLines->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfmBankImport::tvwLinesSelectionChange);
    // Keeps the summary and the Import button in step with every tick and assignment.
    connect(m_model, &TImportLinesModel::LinesChanged, this, &TfmBankImport::UpdateSummary);
    // A new statement drops the selection without telling the view's handler.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ui->btnAssign->setEnabled(false); });
    ui->btnAssign->setEnabled(false);
    // Shows the zero counts and leaves Import disabled until a line is ticked.
    UpdateSummary();
}

TfmBankImport::~TfmBankImport() = default;

QSize TfmBankImport::sizeHint() const
{
    // At least 980 by 620, larger if the layout needs more.
    return QSize(980, 620).expandedTo(TfmBase::sizeHint());
}

void TfmBankImport::FirstPaint()
{
    TfmBase::FirstPaint();
    // Without an open database there is nothing to offer, so the window closes before the lists
    // are filled.
    if (!CheckDatabaseOpen()) {
        close();
        return;
    }
    FillChoices();
}

void TfmBankImport::ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param)
{
    TfmBase::ObjectUpdated(Sender, EventName, Param);
    const QString sender = Sender.ClassName();
    // Accounts or properties saved in another window refill both drop-downs and the names shown in
    // the grid.
    if (sender == QLatin1String("TGLAccount") || sender == QLatin1String("TRealEstate"))
        FillChoices();
}

void TfmBankImport::FillChoices()
{
    const TImportChoiceNames names = FillImportChoices(ui->cboAccount, ui->cboProperty);
    // The grid cells then show the same names as the drop-downs.
    m_model->SetNames(names.Accounts, names.Properties);
}

void TfmBankImport::btnBrowseClick()
{
    const QString path = AskOpenFileName(this, QStringLiteral("Import Bank Statement"),
                                         QStringLiteral("Bank Statements|*.csv;*.txt;*.ofx;*.qfx;*.qif|All Files|*.*"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    OpenFile(path);
}

void TfmBankImport::OpenFile(const QString &path)
{
    try {
        const TWaitCursor busy;
        // Built in a temporary first: when opening throws, m_file and the grid keep the previous
        // statement.
        auto file = std::make_unique<TStatementFile>(OpenStatementFile(path));
        m_file = std::move(file);
    } catch (const EStatementError &error) {
        ShowWarning(error.message());
        return;
    }
    ui->edtFile->setText(QDir::toNativeSeparators(path));
    ui->lblFormat->setText(m_file->Reader->Name());
    const TStatementMapping mapping = m_file->Reader->Mapping();
    const bool columns = mapping == TStatementMapping::Columns;
    // A format without mapping disables the whole group. Other non-column formats keep only the
    // date order and decimal comma controls.
    ui->gbxMapping->setEnabled(mapping != TStatementMapping::None);
    for (QWidget *columnsOnly : {static_cast<QWidget *>(ui->cboDelimiter), static_cast<QWidget *>(ui->chkHeader),
                             static_cast<QWidget *>(ui->cboDateColumn),
                             static_cast<QWidget *>(ui->cboDescriptionColumn), static_cast<QWidget *>(ui->radSignedAmount),
                             static_cast<QWidget *>(ui->radDebitCredit), static_cast<QWidget *>(ui->cboAmountColumn),
                             static_cast<QWidget *>(ui->cboDebitColumn), static_cast<QWidget *>(ui->cboCreditColumn)})
        columnsOnly->setEnabled(columns);
    // The stored layout is shown first, because ReadLines reads the layout back from the controls.
    ShowLayout(m_file->Layout);
    ReadLines();
}

void TfmBankImport::FillColumnLists()
{
    // The first row supplies the number of columns and, when the header box is ticked, their
    // captions.
    const QStringList header = m_file && !m_file->Table.Rows.isEmpty() ? m_file->Table.Rows.first() : QStringList();
    const bool named = ui->chkHeader->isChecked();
    for (QComboBox *box : {ui->cboDateColumn, ui->cboDescriptionColumn, ui->cboAmountColumn, ui->cboDebitColumn,
                           ui->cboCreditColumn}) {
        // An empty box has invalid data; -1 then selects "[None]".
        const int chosen = box->currentData().isValid() ? box->currentData().toInt() : -1;
        box->clear();
        box->addItem(QStringLiteral("[None]"), -1);
        for (int i = 0; i < header.size(); ++i)
            box->addItem(named ? QStringLiteral("%1: %2").arg(i + 1).arg(header[i].simplified().left(30))
                               : QStringLiteral("Column %1").arg(i + 1),
                         i);
        // A column the new file does not have falls back to "[None]".
        box->setCurrentIndex(qMax(0, box->findData(chosen)));
    }
}

void TfmBankImport::ShowLayout(const TCsvLayout &layout)
{
    // Loading is set until this returns, so cboDelimiterChange and MappingChange do nothing while
    // controls are being set.
    const QScopedValueRollback<bool> loading(Loading, true);
    // The delimiter's position in DelimiterChoices is its combo index; for example, ';' selects
    // index 1, Semicolon.
    ui->cboDelimiter->setCurrentIndex(int(std::find(std::begin(DelimiterChoices), std::end(DelimiterChoices),
                                                    layout.Delimiter) - std::begin(DelimiterChoices)));
    ui->chkHeader->setChecked(layout.HasHeader);
    ui->chkDecimalComma->setChecked(layout.DecimalComma);
    ui->cboDateOrder->setCurrentIndex(int(layout.DateOrder));
    // Refilled before the columns are selected, using the header box just set.
    FillColumnLists();
    const auto select = [](QComboBox *box, int column) { box->setCurrentIndex(qMax(0, box->findData(column))); };
    select(ui->cboDateColumn, layout.DateColumn);
    select(ui->cboDescriptionColumn, layout.DescriptionColumn);
    select(ui->cboAmountColumn, layout.AmountColumn);
    select(ui->cboDebitColumn, layout.DebitColumn);
    select(ui->cboCreditColumn, layout.CreditColumn);
    // A signed amount is chosen when there is an amount column, or when neither a debit nor a
    // credit column is set.
    const bool signedAmount = layout.AmountColumn >= 0 || (layout.DebitColumn < 0 && layout.CreditColumn < 0);
    (signedAmount ? ui->radSignedAmount : ui->radDebitCredit)->setChecked(true);
}

TCsvLayout TfmBankImport::LayoutShown() const
{
    TCsvLayout layout;
    // qMax turns "no selection" (-1) into the first choice.
    layout.Delimiter = DelimiterChoices[qMax(0, ui->cboDelimiter->currentIndex())];
    layout.HasHeader = ui->chkHeader->isChecked();
    layout.DecimalComma = ui->chkDecimalComma->isChecked();
    layout.DateOrder = TDateOrder(qMax(0, ui->cboDateOrder->currentIndex()));
    layout.DateColumn = ui->cboDateColumn->currentData().toInt();
    layout.DescriptionColumn = ui->cboDescriptionColumn->currentData().toInt();
    const bool signedAmount = ui->radSignedAmount->isChecked();
    // The columns of the style not chosen are sent as -1, so the reader sees only one amount
    // style.
    layout.AmountColumn = signedAmount ? ui->cboAmountColumn->currentData().toInt() : -1;
    layout.DebitColumn = signedAmount ? -1 : ui->cboDebitColumn->currentData().toInt();
    layout.CreditColumn = signedAmount ? -1 : ui->cboCreditColumn->currentData().toInt();
    return layout;
}

void TfmBankImport::cboDelimiterChange()
{
    if (Loading || !m_file)
        return;
    try {
        // May throw for a delimiter that does not fit the file; the shown layout then stays as it
        // was.
        ChangeCsvDelimiter(*m_file, DelimiterChoices[ui->cboDelimiter->currentIndex()]);
    } catch (const EStatementError &error) {
        ShowWarning(error.message());
        return;
    }
    // The file's layout is shown again, because the new delimiter can change its columns.
    ShowLayout(m_file->Layout);
    ReadLines();
}

void TfmBankImport::MappingChange()
{
    if (Loading || !m_file)
        return;
    // Only column formats have column lists whose captions follow the header box.
    if (m_file->Reader->Mapping() == TStatementMapping::Columns)
        FillColumnLists(); // the captions follow the header box
    // The changed layout is stored before reading, then applied.
    RememberStatementLayout(*m_file, LayoutShown());
    ReadLines();
}

void TfmBankImport::ReadLines()
{
    const TWaitCursor busy;
    // The lines are read again with the shown layout and matched afresh. SetLines replaces the
    // model's lines, so earlier assignments and ticks in the grid are lost.
    TImportLines lines = ReadImportLines(*m_file, LayoutShown());
    TImportMatcher().Match(lines);
    m_model->SetLines(lines);
    ui->tvwLines->resizeColumnToContents(TImportLinesModel::ImportColumn);
    ui->tvwLines->resizeColumnToContents(TImportLinesModel::DateColumn);
    ui->tvwLines->resizeColumnToContents(TImportLinesModel::AmountColumn);
    // Fixed widths for the account and status columns, whose text can be long.
    ui->tvwLines->setColumnWidth(TImportLinesModel::AccountColumn, 170);
    ui->tvwLines->setColumnWidth(TImportLinesModel::StatusColumn, 200);
}

void TfmBankImport::UpdateSummary()
{
    int ticked = 0, duplicates = 0, unreadable = 0;
    for (const TImportLine &line : m_model->Lines()) {
        // Each bool adds 0 or 1.
        ticked += line.Ticked;
        duplicates += line.Duplicate;
        unreadable += !line.Line.IsReadable();
    }
    ui->lblSummary->setText(QStringLiteral("%1 lines: %2 to import, %3 duplicates, %4 unreadable")
                                .arg(m_model->Lines().size())
                                .arg(ticked)
                                .arg(duplicates)
                                .arg(unreadable));
    // Import is possible only with at least one ticked line.
    ui->btnImport->setEnabled(ticked > 0);
}

void TfmBankImport::tvwLinesSelectionChange()
{
    const QModelIndexList rows = ui->tvwLines->selectionModel()->selectedRows();
    ui->btnAssign->setEnabled(!rows.isEmpty());
    // A single selected row puts its description in the rule text as a starting point; several
    // rows leave it as it is.
    if (rows.size() == 1)
        ui->edtRuleText->setText(m_model->Lines()[rows.first().row()].Line.Description);
}

void TfmBankImport::btnAssignClick()
{
    // No selection gives invalid data, which reads as 0 and is refused.
    const int account = ui->cboAccount->currentData().toInt();
    if (account <= 0) {
        ShowInformation(QStringLiteral("Please select an account for this item."));
        ui->cboAccount->setFocus();
        return;
    }
    // 0 here is "[None]", which clears the property.
    const int property = ui->cboProperty->currentData().toInt();
    QList<int> rows;
    for (const QModelIndex &index : ui->tvwLines->selectionModel()->selectedRows())
        rows.append(index.row());
    // The assignment is made before the rule checks, so it stands even when no rule is saved.
    m_model->Assign(rows, account, property);
    if (!ui->chkRemember->isChecked())
        return;
    if (ui->edtRuleText->text().trimmed().isEmpty()) {
        ShowInformation(QStringLiteral("Please enter the text the descriptions contain."));
        ui->edtRuleText->setFocus();
        return;
    }
    TImportRule rule{0, ui->edtRuleText->text().trimmed(), account, property};
    BankImport::SaveRule(rule);
    // Unticked so that the next assignment does not save another rule unasked.
    ui->chkRemember->setChecked(false);
    // The new rule also suggests the account for the lines that have none.
    m_model->FillUnassigned(TImportMatcher());
}

void TfmBankImport::btnRulesClick()
{
    ShowFormByName(QStringLiteral("TfmBankImportRuleList"));
}

void TfmBankImport::btnImportClick()
{
    const TImportLines &lines = m_model->Lines();
    // The count in the question is the lines ticked now.
    const auto ticked = std::count_if(lines.begin(), lines.end(), [](const TImportLine &line) { return line.Ticked; });
    // m_file is set here: Import is enabled only with ticked lines, and lines exist only after a
    // file was opened.
    const QString fileName = QFileInfo(m_file->Path).fileName();
    if (AskQuestion(QMessageBox::Question, QStringLiteral("Import %1 transactions from %2?").arg(ticked).arg(fileName),
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    int stored = 0;
    {
        const TWaitCursor busy;
        TfmProgressDialog progress(this);
        // A backup is taken before any transaction is stored.
        GetDBManager()->BackUp(TBackupReason::StatementImport);
        // The message reports the number actually stored, which may differ from the number ticked.
        stored = BankImport::StoreLines(lines, fileName, &progress);
        // Inside the block, so the wait cursor and the progress window are gone before the
        // messages below.
        RefreshStatistics();
    }
    BroadcastTransactionsChanged();
    ShowInformation(QStringLiteral("%1 transactions were imported.").arg(stored));
    // The file is read and matched again after storing, so the grid is rebuilt against the updated
    // database.
    ReadLines();
}

// Removes the last stored import batch after asking, when BankImport reports that it can still be
// undone.
void UndoLastBankImport()
{
    if (!CheckDatabaseOpen())
        return;
    const QPair<QString, int> batch = BankImport::LastBatch();
    // An empty source name with a count of 0 means there is no batch.
    if (batch.first.isEmpty() && batch.second == 0) {
        ShowInformation(QStringLiteral("There is no import to undo."));
        return;
    }
    if (!BankImport::LastImportIsUndoable()) {
        // When the batch cannot be undone, this message is shown instead.
        ShowInformation(BankImport::LaterChangesFirst);
        return;
    }
    if (AskQuestion(QMessageBox::Question,
                    QStringLiteral("Remove the %1 transactions imported from %2?").arg(batch.second).arg(batch.first),
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // A backup is taken before the transactions are removed.
    GetDBManager()->BackUp(TBackupReason::UndoImport);
    const int removed = BankImport::UndoLastImport();
    BroadcastTransactionsChanged();
    ShowInformation(QStringLiteral("%1 transactions were removed.").arg(removed));
}
