// The tax-rate import page; see the header.
#include "wizards/fraWizTaxImport.h"
#include "ui_fraWizTaxImport.h"

#include "database/DBManager.h"
#include "foundation/Errors.h"
#include "foundation/Settings.h"
#include "gui/MemoDlg.h"
#include "gui/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Caption of the error dialogs this page opens.
const QString MessageTitle = QStringLiteral("Tax Import Wizard");
// The value "Import.Type" must hold for a file to be accepted.
const QString TaxRateImportType = QStringLiteral("TaxRateImport");
// Below the installation prefix; the install target puts the files there.
const QString InstalledTaxFolder = QStringLiteral("quenbytallowby/tax");

void ShowFileError(const QString &text)
{
    // Shown as an error memo with only an OK button.
    ShowMemoDialog(MessageTitle, text, mkError, QMessageBox::Ok);
}

// The manager's log as lines, without the line break that ends each.
QStringList LogLines(const QString &text)
{
    // "a\r\n\r\nb\r\n" gives ["a", "b"]; blank lines are dropped along with the breaks.
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

QString TaxRateFolder()
{
    // For a program in "<prefix>/bin" this is "<prefix>/bin/../share/quenbytallowby/tax", which
    // cleanPath turns into "<prefix>/share/quenbytallowby/tax".
    const QString besideProgram =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") + InstalledTaxFolder;
    if (QFileInfo(besideProgram).isDir())
        return QDir::cleanPath(besideProgram);
    // Next, the standard data folders are searched for the same relative folder.
    const QString installed = QStandardPaths::locate(QStandardPaths::GenericDataLocation, InstalledTaxFolder,
                                                     QStandardPaths::LocateDirectory);
    if (!installed.isEmpty())
        return installed;
#ifdef QUENBY_SOURCE_DATA_DIR
    // Last comes the compile-time source folder when the build defines it; otherwise the file
    // dialog gets an empty start folder.
    return QStringLiteral(QUENBY_SOURCE_DATA_DIR "/tax");
#else
    return QString();
#endif
}

TfrWizTaxImport::TfrWizTaxImport(QWidget *parent)
    : TfrWizardFrame(parent), ui(std::make_unique<Ui::TfrWizTaxImport>())
{
    ui->setupUi(ContentArea());
    edtName = ui->edtName;
    dtnSearch = ui->dtnSearch;
    memDescription = ui->memDescription;
    radAllDatabases = ui->radAllDatabases;
    radCurrentDatabase = ui->radCurrentDatabase;
    SetHelpContext(70);
    QPalette palette = memDescription->palette();
    // Gives the description box the same read-only look the base frame gives its instructions box.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    memDescription->setPalette(palette);
    connect(dtnSearch, &QPushButton::clicked, this, &TfrWizTaxImport::dtnSearchClick);
}

TfrWizTaxImport::~TfrWizTaxImport() = default;

QString TfrWizTaxImport::PageTitle() const
{
    return QStringLiteral("Tax Rate Import");
}

void TfrWizTaxImport::InitializePage()
{
    SetInstructions(
        QStringLiteral("Select the tax rate file to import by clicking on the search button (...) to locate it."));
}

void TfrWizTaxImport::dtnSearchClick()
{
    const QString fileName = AskOpenFileName(this, QStringLiteral("Select Tax Rate File"),
                                             QStringLiteral("XML files|*.xml|All files|*.*"), TaxRateFolder());
    // An empty name means the dialog was cancelled; the previous choice stays.
    if (fileName.isEmpty())
        return;
    if (!QFileInfo(fileName).isFile()) {
        ShowInformation(QStringLiteral("File not found."));
        return;
    }
    try {
        m_fileTree.LoadFromFile(fileName);
    } catch (const EQuenbyError &error) {
        ShowFileError(QStringLiteral("Error reading file: ") + error.message());
        return;
    }
    const TDataTreeNode *type = m_fileTree.FindNode(QStringLiteral("Import.Type"), false);
    // A file without "Import.Type", or with another type, is refused before the description or
    // name on the page changes.
    if (!type || type->AsString() != TaxRateImportType) {
        ShowFileError(QStringLiteral("This is not a Tax Rate Import file."));
        return;
    }
    const TDataTreeNode *description = m_fileTree.FindNode(QStringLiteral("Import.Description"), false);
    memDescription->setPlainText(description ? description->AsString() : QString());
    // Set only after every check passes, so a non-empty edtName always names an accepted file.
    // ValidatePage relies on that.
    edtName->setText(fileName);
}

bool TfrWizTaxImport::ValidatePage()
{
    TfrWizardFrame::ValidatePage();
    // Windows are checked first because the import closes and reopens databases.
    if (!OtherWindowsClosed(QStringLiteral("All forms (except wizard) must be closed before data can be imported.")))
        return false;
    if (edtName->text().isEmpty()) {
        SetPageMessage(QStringLiteral("No import file has been selected."));
        return false;
    }
    return true;
}

void TfrWizTaxImport::BuildTargetList(const QString &currentDatabase)
{
    // Cleared first, so a second Finish does not repeat targets.
    m_targets.clear();
    if (radCurrentDatabase->isChecked()) {
        // When "current database" is chosen but none is open, the list stays empty and nothing is
        // imported.
        if (!currentDatabase.isEmpty())
            m_targets << currentDatabase;
        return;
    }
    // Otherwise the targets are every database the manager lists, in its order.
    for (const TDatabaseEntry &database : GetDBManager()->ListDatabases())
        m_targets << database.Folder;
}

bool TfrWizTaxImport::ApplyPage()
{
    TfrWizardFrame::ApplyPage();
    TDBManager *manager = GetDBManager();
    // Read before CloseDatabase, so the same database can be reopened afterwards.
    const QString currentDatabase = Settings::CurrentDatabase.Get();
    BuildTargetList(currentDatabase);
    manager->CloseDatabase();

    bool result = true;
    QStringList log;
    // A failure in one database does not stop the others; it only makes the result false.
    for (const QString &folder : m_targets)
        if (!ImportInto(folder, log))
            result = false;

    // The user goes on in the database that was current before.
    if (!currentDatabase.isEmpty()) {
        QString message;
        if (!manager->TryOpenDatabase(currentDatabase, message)) {
            log << QStringLiteral("Could not open the current database - (") + currentDatabase
                       + QStringLiteral(") again: ") + message;
            result = false;
        }
    }

    QString text;
    for (const QString &line : log)
        text += line + QStringLiteral("\r\n");
    // The log, each line ending in a line break, becomes the page message, which the wizard
    // collects at Finish.
    SetPageMessage(text);
    return result;
}

bool TfrWizTaxImport::ImportInto(const QString &folder, QStringList &log)
{
    TDBManager *manager = GetDBManager();
    const QString heading = QStringLiteral("Updated database - (") + folder + QLatin1Char(')');
    QString message;
    if (!manager->TryOpenDatabase(folder, message)) {
        // The log gets the heading, the error and a blank separator line.
        log << heading << QStringLiteral("Error opening database: ") + message << QString();
        return false;
    }
    log << heading + QStringLiteral(" \"") + Settings::DatabaseName.Get(manager->DBInfo())
               + QLatin1Char('"');

    bool imported = false;
    try {
        imported = manager->ImportFile(edtName->text(), message, TEngineFailure::UndoFile, TBackupReason::TaxRateImport);
        if (imported)
            log << LogLines(message);
        else
            log << QStringLiteral("Error: ") + LogLines(message).join(QStringLiteral("\r\n"));
    } catch (const EQuenbyError &error) {
        // An exception counts as not imported, and the log says so.
        log << QStringLiteral("Error: ") + error.message()
            << QStringLiteral("Nothing was imported into this database.");
    }
    // Blank line separating this database's entries from the next one's.
    log << QString();
    return imported;
}
