// The "Email Database" command; see EmailDatabase.h.
#include "screens/EmailDatabase.h"

#include "database/DBManager.h"
#include "database/DatabaseArchive.h"
#include "foundation/AppVars.h"
#include "foundation/DataTree.h"
#include "foundation/DateTime.h"
#include "foundation/Errors.h"
#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "gui/WaitCursor.h"
#include "reportview/AFQuickMail.h"
#include "shell/FormHelpers.h"
#include "shell/frmProgressDialog.h"

namespace {

const QString MainWindowClass = QStringLiteral("TfmMain");

// Opens the current database again when it goes, however the work in
// between ended. The user is told when that fails, since the program would
// otherwise go on without a database and without saying so.
class TReopenDatabaseAtEnd
{
public:
    TReopenDatabaseAtEnd() = default;
    TReopenDatabaseAtEnd(const TReopenDatabaseAtEnd &) = delete;
    TReopenDatabaseAtEnd &operator=(const TReopenDatabaseAtEnd &) = delete;

    ~TReopenDatabaseAtEnd()
    {
        QString message;
        bool opened = false;
        try {
            opened = GetDBManager()->OpenCurrentDatabase(message);
        } catch (const EQuenbyError &error) {
            message = error.message();
        }
        if (!opened)
            ShowWarning(QStringLiteral("The database could not be opened again after e-mailing it.\n\n") + message);
    }
};

bool UserAgrees(const QString &question)
{
    return AskQuestion(QMessageBox::Information, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void MailArchive(const QString &path, const QString &baseName)
{
    TAFQuickMail mail;
    AttachMailFailureMessages(&mail);
    TAppVars *vars = GetAppVars();
    if (vars->ValueExists(Settings::ReportEmailAddressVariable))
        mail.ToEmail << vars->GetValue(Settings::ReportEmailAddressVariable);
    mail.Subject = QStringLiteral("Quenby Database For: ") + baseName;
    mail.FileNames = QStringList{path};
    mail.ShowDialog = true;
    mail.Send();
}

// Packing a large database takes seconds: the hourglass, and the progress
// window once it has taken one.
TDatabaseArchive PackDatabase(const QString &folder, const QString &baseName)
{
    const TWaitCursor busy;
    TfmProgressDialog progress;
    return TDatabaseArchive(folder, baseName, &progress);
}

} // namespace

void EmailCurrentDatabase()
{
    if (!CheckDatabaseOpen())
        return;
    if (!UserAgrees(QStringLiteral(
            "This will email the data files for the currently selected database, is this what you want to do?")))
        return;
    if (OtherFormsOpen(MainWindowClass)) {
        if (!UserAgrees(QStringLiteral("There are currently forms open, is it OK to close these and change to the "
                                       "new Data Directory?")))
            return;
        if (!CloseOtherForms(MainWindowClass))
            return;
    }

    TDBManager *manager = GetDBManager();
    const QString folder = manager->DataDirectory() + QLatin1Char('/')
                           + Settings::CurrentDatabase.Get();
    const QString baseName = Settings::DatabaseName.Get(manager->DBInfo())
                             + QLatin1Char(' ') + FormatDateTime(QStringLiteral("dd_mm_yyyy"), Today());

    // Destroyed in reverse order: the archive is removed, then the database
    // opened again, also when packing or mailing fails.
    const TReopenDatabaseAtEnd reopen;
    manager->CloseDatabase();
    const TDatabaseArchive archive = PackDatabase(folder, baseName);
    MailArchive(archive.FilePath(), baseName);
}
