// The new-database page; see the header.
#include "wizards/fraWizNewDatabase.h"
#include "ui_fraWizNewDatabase.h"

#include "database/DBManager.h"
#include "database/DatabaseName.h"
#include "database/InitialTemplate.h"
#include "foundation/DataTree.h"
#include "foundation/Errors.h"
#include "gui/Messages.h"

TfrWizNewDatabase::TfrWizNewDatabase(QWidget *parent)
    : TfrWizardFrame(parent), ui(std::make_unique<Ui::TfrWizNewDatabase>())
{
    // The generated controls go into the frame's content area rather than directly onto the page.
    ui->setupUi(ContentArea());
    edtName = ui->edtName;
    SetHelpContext(70);
}

TfrWizNewDatabase::~TfrWizNewDatabase() = default;

QString TfrWizNewDatabase::PageTitle() const
{
    return QStringLiteral("Database Name");
}

void TfrWizNewDatabase::InitializePage()
{
    SetInstructions(QStringLiteral(
        "Please type a name for the new database.\r\n\r\nThis name will be used on the title of the various "
        "Tallowby reports so it is a good idea to use something descriptive eg the name of the person(s) that "
        "budget data or property ownership data is going to be entered for.\r\n\r\nAlso if there are to be more "
        "than one database created each should have a unique name."));
    // LoadTemplate reports its own failure to the user, so initialization goes on to the end
    // either way.
    LoadTemplate();
}

// The new database starts as the template: its chart of account types and
// accounts becomes the start of the wizard's import.
void TfrWizNewDatabase::LoadTemplate()
{
    TDataTree *tree = WizardTree();
    try {
        tree->LoadFromFile(InitialTemplatePath());
    } catch (const EQuenbyError &error) {
        // Half a chart would be worse than none.
        tree->Clear();
        tree->SetName(QStringLiteral("Root"));
        ShowError(QStringLiteral("The initial template could not be read, so a database made by this wizard will "
                                 "start without the usual account types and accounts.\n\n")
                  + error.message());
    }
}

bool TfrWizNewDatabase::ValidatePage()
{
    // The base result is not used; only the checks below decide whether the page passes.
    TfrWizardFrame::ValidatePage();
    // The open-windows check runs before the name checks, so its refusal comes first.
    if (!OtherWindowsClosed(
            QStringLiteral("All forms (except wizard) must be closed before a new database can be created.")))
        return false;
    const QString name = edtName->text();
    // A name made only of blanks, such as three spaces, fails here. The untrimmed text is what the
    // character check and creation use.
    if (name.trimmed().isEmpty()) {
        SetPageMessage(QStringLiteral("Please enter a name for the new database."));
        return false;
    }
    if (!IsValidDatabaseName(name)) {
        SetPageMessage(QStringLiteral("The database name \"%1\" contains characters that are not allowed. Please use "
                                      "only letters, digits, blanks and %2")
                           .arg(name, AllowedDatabaseNameSymbols()));
        return false;
    }
    return true;
}

bool TfrWizNewDatabase::ApplyPage()
{
    TfrWizardFrame::ApplyPage();
    QString message;
    // The manager fills message on success or failure. The message is shown either way, and the
    // page passes only when the database was made.
    const bool created = GetDBManager()->CreateDatabase(edtName->text(), message);
    SetPageMessage(message);
    return created;
}
