// The restore window, see the header.
#include "screens/frmRestoreBackup.h"

#include "database/DBManager.h"
#include "gui/Messages.h"
#include "gui/WaitCursor.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/FormHelpers.h"
#include "shell/RowModel.h"

#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The date and time are shown in the short format of the current locale.
QString TakenText(const TBackupEntry &backup)
{
    return QLocale().toString(backup.Taken, QLocale::ShortFormat);
}

QString TransactionsText(const TBackupEntry &backup)
{
    // A negative count means the backup could not be read.
    const qint64 count = TransactionCount(backup.Path);
    return count < 0 ? QStringLiteral("unreadable") : QLocale().toString(count);
}

} // namespace

TfmRestoreBackup::TfmRestoreBackup(QWidget *parent)
    : TfmBaseListView(parent)
{
    setWindowTitle(QStringLiteral("Restore Backup"));
    SetHelpContext(420);
    // Backups are made by the program and never edited.
    radActive->hide();
    radAll->hide();
    btnAdd->hide();
    // Restore uses the Edit button and runs through actEditExecute.
    btnEdit->setText(QStringLiteral("Rest&ore"));
    Rows->SetColumns({QStringLiteral("Taken"), QStringLiteral("Operation"), QStringLiteral("Size"),
                      QStringLiteral("Transactions")});
    // The Size and Transactions columns are right-aligned.
    Rows->SetRightAligned(2);
    Rows->SetRightAligned(3);
    FillListIfDatabaseOpen();
}

void TfmRestoreBackup::FillList()
{
    // The backups are kept, so a selected row can be mapped back to its entry later.
    m_backups = ListBackups(GetObjectContainer()->DatabasePath());
    QList<QStringList> rows;
    for (const TBackupEntry &backup : std::as_const(m_backups))
        rows << QStringList{TakenText(backup), BackupReasonText(backup.Reason),
                            QLocale().formattedDataSize(backup.Size), TransactionsText(backup)};
    FillRowTexts(rows);
    FitColumns();
}

void TfmRestoreBackup::actEditExecute()
{
    // The row id is one more than the index into m_backups. With no selection the id is 0, which
    // gives -1 and returns.
    const int index = SelectedObjectId() - 1;
    if (index < 0 || index >= m_backups.size())
        return;
    // Open windows would go on showing, and saving, the state being replaced.
    if (OtherFormsOpen(QString::fromLatin1(staticMetaObject.className()))) {
        ShowInformation(QStringLiteral("Please close other open forms first."));
        return;
    }
    // This copy stays valid after FillList below replaces m_backups, so the final message can
    // still use it.
    const TBackupEntry backup = m_backups.at(index);
    const QString question = QStringLiteral("Restore the backup taken %1 (%2)?\n\nThe database as it is now is "
                                            "backed up first, so this can be undone.")
                                 .arg(TakenText(backup), BackupReasonText(backup.Reason));
    if (AskQuestion(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    {
        // The wait cursor lasts only for the restore itself, not the refill or the message.
        const TWaitCursor busy;
        GetDBManager()->RestoreBackup(backup.Path);
    }
    // The refill shows the backups as they are after the restore, including the one the question
    // says is taken first.
    FillList();
    ShowInformation(QStringLiteral("The backup taken %1 was restored.").arg(TakenText(backup)));
}

bool AskRestoreBackup(const QString &question)
{
    // No is the default button, so pressing Enter declines.
    return AskQuestion(QMessageBox::Warning, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}
