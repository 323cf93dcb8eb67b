// The reindex window; see the header.
#include "screens/frmDatabaseReindex.h"
#include "ui_frmDatabaseReindex.h"

#include "database/DBManager.h"
#include "foundation/DataTree.h"
#include "foundation/Errors.h"
#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "gui/WaitCursor.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/FormHelpers.h"

#include <QPushButton>

TfmDatabseReindex::TfmDatabseReindex(QWidget *parent)
    : TfmBaseButton(parent), ui(std::make_unique<Ui::TfmDatabseReindex>())
{
    ui->setupUi(ContentArea());
    lblProgress = ui->lblProgress;
    setWindowTitle(QStringLiteral("Reindex Database"));
    SetHelpContext(360);
    // OK starts the run; Cancel only closes the window.
    connect(btnOk, &QPushButton::clicked, this, &TfmDatabseReindex::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
}

TfmDatabseReindex::~TfmDatabseReindex() = default;

void TfmDatabseReindex::btnOkClick()
{
    // The success message and close come only when every database was reindexed; otherwise Reindex
    // has already shown the failures and the window stays open.
    if (Reindex()) {
        ShowInformation(QStringLiteral("Reindex Complete."));
        close();
    }
}

bool TfmDatabseReindex::Reindex()
{
    // The window's own class name is passed so this window is not counted among the other open
    // forms.
    if (OtherFormsOpen(QString::fromLatin1(staticMetaObject.className()))) {
        ShowInformation(QStringLiteral("Please close other open forms first."));
        return false;
    }
    TDBManager *manager = GetDBManager();
    // Read before the loop because each TryOpenDatabase in ReindexDatabase changes which database
    // is current.
    const QString previous = Settings::CurrentDatabase.Get();
    QStringList failures;
    {
        // The wait cursor lives only inside this block, so it is gone before any failure message
        // is shown.
        const TWaitCursor busy;
        for (const TDatabaseEntry &database : manager->ListDatabases())
            ReindexDatabase(database, failures);
        SetProgress(QString());
        // Leaving the user in the last database of the list would have them
        // carry on in another household's data.
        QString message;
        // Reopening is skipped when no database was current or when the last one opened already is
        // the previous one; a failed reopen joins the failures.
        if (!previous.isEmpty() && Settings::CurrentDatabase.Get() != previous
            && !manager->TryOpenDatabase(previous, message))
            failures << QStringLiteral("Could not open Database: ") + previous + QStringLiteral(" again.\n") + message;
    }
    if (failures.isEmpty())
        return true;
    // All failures go into one message, each separated from the next by a blank line.
    ShowInformation(failures.join(QStringLiteral("\n\n")));
    return false;
}

void TfmDatabseReindex::ReindexDatabase(const TDatabaseEntry &database, QStringList &failures)
{
    const QString folder = database.Folder;
    // Named by folder and by the name the user knows it by.
    const QString named = folder + QStringLiteral(" \"") + database.Name + QLatin1Char('"');
    QString message;
    // A database that cannot be opened is recorded and skipped, and the loop goes on with the next
    // one.
    if (!GetDBManager()->TryOpenDatabase(folder, message)) {
        failures << QStringLiteral("Could not open Database: ") + named + QLatin1Char('\n') + message;
        return;
    }
    TSqlObjectContainer *container = GetObjectContainer();
    QStringList tables;
    container->GetTableNames(tables);
    try {
        // A backup is made before the first table is touched. An EDatabaseError from the backup or
        // from any table ends this database's remaining tables and becomes a single failure entry.
        GetDBManager()->BackUp(TBackupReason::Reindex);
        for (int i = 0; i < tables.size(); ++i) {
            SetProgress(QStringLiteral("Reindexing %1 %2 of %3").arg(folder).arg(i).arg(tables.size()));
            container->Reindex(tables.at(i));
        }
    } catch (const EDatabaseError &error) {
        failures << QStringLiteral("Could not reindex Database: ") + named + QLatin1Char('\n') + error.message();
    }
}

void TfmDatabseReindex::SetProgress(const QString &text)
{
    lblProgress->setText(text);
    // repaint draws the label at once, since the loop runs without returning to the event loop.
    lblProgress->repaint();
    emit ProgressChanged(text);
}
