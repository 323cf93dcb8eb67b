// The database list; see the header.
#include "screens/frmOpenBudget.h"
#include "ui_frmOpenBudget.h"

#include "database/DBManager.h"
#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "shell/FormHelpers.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Column indices of the database list.
enum TDatabaseColumn { NameColumn, FolderColumn };

// Shown in the name column for a database whose entry is not readable; its folder is still listed.
const QString UnreadableName = QStringLiteral("(its DBInfo.xml cannot be read)");

// This window's class name, so the check for open forms passes over the window itself.
QString OwnClassName()
{
    return QString::fromLatin1(TfmOpenBudget::staticMetaObject.className());
}

} // namespace

TfmOpenBudget::TfmOpenBudget(QWidget *parent)
    : TfmBaseButton(parent), ui(std::make_unique<Ui::TfmOpenBudget>())
{
    ui->setupUi(ContentArea());
    DBList = ui->DBList;
    setWindowTitle(QStringLiteral(" Open Database"));
    SetHelpContext(60);
    DBList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(btnOk, &QPushButton::clicked, this, &TfmOpenBudget::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfmOpenBudget::btnCancelClick);
    // A double-click does the same as OK.
    connect(DBList, &QTreeWidget::itemDoubleClicked, this, &TfmOpenBudget::btnOkClick);
}

TfmOpenBudget::~TfmOpenBudget() = default;

void TfmOpenBudget::FirstPaint()
{
    TfmBaseButton::FirstPaint();
    // The list is filled after the base first-paint step, not in the constructor.
    FillList();
}

void TfmOpenBudget::FillList()
{
    // Cleared first, so a refill does not add duplicate rows.
    DBList->clear();
    for (const TDatabaseEntry &database : GetDBManager()->ListDatabases()) {
        auto *row = new QTreeWidgetItem(DBList);
        row->setText(NameColumn, database.Readable ? database.Name : UnreadableName);
        row->setText(FolderColumn, database.Folder);
    }
}

void TfmOpenBudget::btnOkClick()
{
    const QTreeWidgetItem *row = DBList->currentItem();
    // Nothing happens without a current row that is also selected.
    if (!row || !row->isSelected())
        return;
    // The folder column names the database to open.
    const QString folder = row->text(FolderColumn);
    // Only asks when other windows are open; No, or a refused close, leaves everything as it is.
    if (OtherFormsOpen(OwnClassName())) {
        if (AskQuestion(QMessageBox::Information,
                        QStringLiteral("There are currently forms open, is it OK to close these and change to the "
                                       "new Data Directory?"),
                        QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        if (!CloseOtherForms(OwnClassName()))
            return;
    }
    OpenDatabase(folder);
}

void TfmOpenBudget::OpenDatabase(const QString &folder)
{
    TDBManager *manager = GetDBManager();
    // Read before opening, so the database that was current can be reopened below.
    const QString previous = Settings::CurrentDatabase.Get();
    QString message;
    // On success this window closes; the message is only used on failure.
    if (manager->OpenDatabase(folder, message)) {
        close();
        return;
    }
    // Opening closed the database the user was in; rather than leave the
    // program without one, that database is opened again.
    QString ignored;
    // No reopen when there was no previous database or it is the folder that just failed; the
    // reopen's own message is ignored.
    if (!previous.isEmpty() && previous != folder)
        manager->OpenDatabase(previous, ignored);
    ShowError(QStringLiteral("Could not open database.\n\n") + message);
}

void TfmOpenBudget::btnCancelClick()
{
    // Cancel clears the modified flag, so closing does not ask.
    SetModified(false);
    close();
}
