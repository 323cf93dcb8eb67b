// The people page; see the header.
#include "wizards/fraWizPerson.h"
#include "ui_fraWizPerson.h"

#include "foundation/DataTree.h"
#include "persistence/SqlObjectContainer.h"
#include "wizards/WizardGrid.h"


namespace {

// Column order of the grid. SetColumns in InitializePage lists the captions in this same order,
// and every Cell call indexes by these values.
enum TPersonColumn { FirstNameColumn, LastNameColumn, TitleColumn, GrossColumn, NetColumn };

// Class name given to the wages account import items. It is also the class that the database and
// import-item lookups of existing account names search.
const QString AccountClass = QStringLiteral("TGLAccount");

// The two wages accounts of a row: their column and the word the messages use.
struct TWagesAccount
{
    // Grid column that holds this account's name.
    int Column;
    // Word put into the duplicate and already-exists messages.
    const char *Kind;
    // Written as AccountTypeFullName on the created account item.
    const char *AccountType;
};
// ValidatePage and RebuildPageObjects both iterate this array, so both accounts of a row go
// through the same checks and creation, gross first.
const TWagesAccount WagesAccounts[] = {
    {GrossColumn, "gross", "Income.Personal(Gross)"},
    {NetColumn, "net", "Income.Personal(Net)"},
};

// For name "John" and kind "Gross" this gives "Wages John(Gross)".
QString SuggestedAccount(const QString &name, const QString &kind)
{
    return QStringLiteral("Wages ") + name + QLatin1Char('(') + kind + QLatin1Char(')');
}

} // namespace

TfrWizPerson::TfrWizPerson(QWidget *parent)
    : TfrWizardFrame(parent), ui(std::make_unique<Ui::TfrWizPerson>())
{
    ui->setupUi(ContentArea());
    Grid = ui->Grid;
    SetHelpContext(300);
    connect(Grid, &TWizardGrid::CellTextEdited, this, &TfrWizPerson::GridSetEditText);
    connect(Grid, &TWizardGrid::KeyDown, this, &TfrWizPerson::GridKeyDown);
}

TfrWizPerson::~TfrWizPerson() = default;

QString TfrWizPerson::PageTitle() const
{
    return QStringLiteral("People");
}

void TfrWizPerson::InitializePage()
{
    SetInstructions(QStringLiteral(
        "Please enter names of the people that budgets will be created for or are owners of investment real "
        "estate.\r\n\r\nFor each person an income (wages) account needs to be created for  gross (including tax) "
        "and net (after tax) income.\r\n\r\nHint - Use the persons name as part of each wages account name eg "
        "\"John Wages(Gross)\". The wizard will fill in suggested account names as  you type in each persons "
        "name.\r\n\r\nUse the down arrow on your keyboard to add a new line."));
    Grid->SetColumns({QStringLiteral("First Name"), QStringLiteral("Last Name"), QStringLiteral("Title"),
                      QStringLiteral("Wages Account(Gross)"), QStringLiteral("Wages Account(Net)")});
    // Wide enough for the suggested account names of most first names.
    for (const auto &[column, width] : {std::pair{FirstNameColumn, 90}, {LastNameColumn, 90}, {TitleColumn, 40},
                                        {GrossColumn, 150}})
        Grid->setColumnWidth(column, width);
}

// Called on every text edit of a cell. It marks the page edited so the next ValidatePage checks
// and rebuilds again, then refreshes the suggested account names.
void TfrWizPerson::GridSetEditText(int column, int row, const QString &text)
{
    Edited = true;
    // Suggestions follow the first name, or the last name only while the first name is empty. The
    // text is the edited cell's new content, so typing "John" as first name sets "Wages
    // John(Gross)" and "Wages John(Net)", overwriting whatever the two account cells held.
    const bool suggests = column == FirstNameColumn
                          || (column == LastNameColumn && Grid->Cell(FirstNameColumn, row).isEmpty());
    if (!suggests)
        return;
    Grid->SetCell(GrossColumn, row, SuggestedAccount(text, QStringLiteral("Gross")));
    Grid->SetCell(NetColumn, row, SuggestedAccount(text, QStringLiteral("Net")));
}

void TfrWizPerson::GridKeyDown(int key)
{
    // The grid receives the key together with the same name test that ValidatePage and
    // RebuildPageObjects use to skip rows.
    Grid->AddOrRemoveLastRow(key, [this](int row) { return RowHasName(row); });
}

// A row counts when either name is non-empty. A row with only a title or account names is ignored
// by validation and by the rebuild.
bool TfrWizPerson::RowHasName(int row) const
{
    return !Grid->Cell(FirstNameColumn, row).isEmpty() || !Grid->Cell(LastNameColumn, row).isEmpty();
}

bool TfrWizPerson::ValidatePage()
{
    // The base call clears the previous page message.
    TfrWizardFrame::ValidatePage();
    // Nothing typed since the last rebuild: the import items already match the grid.
    if (!Edited)
        return true;
    // This page's items are removed first, so FindImportObject below finds only account items from
    // other pages and not the ones this page queued last time.
    RemovePageObjects();
    TSqlObjectContainer *container = GetObjectContainer();
    bool result = true;
    for (int row = 0; row < Grid->rowCount(); ++row) {
        if (!RowHasName(row))
            continue;
        const QString firstName = Grid->Cell(FirstNameColumn, row);
        const QString lastName = Grid->Cell(LastNameColumn, row);
        // For "John" and "Smith" this is "\"John Smith\"", quoted for the messages.
        const QString personName = QLatin1Char('"') + firstName + QLatin1Char(' ') + lastName + QLatin1Char('"');
        // A duplicate name only marks the page failed and checking goes on, so the message set
        // last is the one shown.
        if (Grid->AnotherRow(row, [&](int other) {
                return Grid->Cell(FirstNameColumn, other) == firstName && Grid->Cell(LastNameColumn, other) == lastName;
            })) {
            SetPageMessage(QStringLiteral("The same persons name ") + personName
                           + QStringLiteral(" has been enetered more than once."));
            result = false;
        }
        // A person already in the open database ends the check at once. The items are rebuilt
        // before returning, so the tree matches the grid even on failure.
        if (AddsToCurrentDatabase() && container->PersonExists(firstName, lastName)) {
            SetPageMessage(QStringLiteral("The person ") + personName
                           + QStringLiteral(" already exists in the database."));
            RebuildPageObjects();
            return false;
        }
        for (const TWagesAccount &account : WagesAccounts) {
            const QString name = Grid->Cell(account.Column, row);
            if (Grid->AnotherRow(row, [&](int other) { return Grid->Cell(account.Column, other) == name; })) {
                SetPageMessage(
                    QStringLiteral("The same wages (%1) account name \"%2\" has been enetered more than once.")
                        .arg(QLatin1String(account.Kind), name));
                result = false;
            }
        }
        for (const TWagesAccount &account : WagesAccounts) {
            const QString name = Grid->Cell(account.Column, row);
            // An account name counts as taken when the open database has one (only for wizards
            // that add to it) or another page has already queued an account item with that full
            // name.
            if ((AddsToCurrentDatabase() && container->ValueExists(AccountClass, QStringLiteral("FullName"), name))
                || FindImportObject(AccountClass, QStringLiteral("FullName"), name)) {
                SetPageMessage(QStringLiteral("The wages (%1) account name \"%2\" already exists.")
                                   .arg(QLatin1String(account.Kind), name));
                RebuildPageObjects();
                return false;
            }
        }
    }
    // Runs on pass and on duplicate failure alike, which also clears Edited.
    RebuildPageObjects();
    return result;
}

void TfrWizPerson::RebuildPageObjects()
{
    if (!Edited)
        return;
    // Cleared before the loop, so until the grid is edited again both ValidatePage and this method
    // return early.
    Edited = false;
    for (int row = 0; row < Grid->rowCount(); ++row) {
        if (!RowHasName(row))
            continue;
        // Each non-empty account cell becomes its own account item ahead of the person. An empty
        // cell creates no account.
        for (const TWagesAccount &account : WagesAccounts)
            if (!Grid->Cell(account.Column, row).isEmpty())
                AddWagesAccount(Grid->Cell(account.Column, row), QLatin1String(account.AccountType));
        TDataTreeNode *person = AddImportObject(QStringLiteral("TPerson"));
        // Only the gross account is tied to the person, as its income account. The net account
        // item is created but not referenced here.
        const QPair<const char *, int> properties[] = {{"FirstName", FirstNameColumn},
                                                       {"LastName", LastNameColumn},
                                                       {"Title", TitleColumn},
                                                       {"IncomeAccountFullName", GrossColumn}};
        // An empty cell sets no property, so the item gets no "Properties.<name>" node for it.
        for (const auto &[property, column] : properties)
            if (!Grid->Cell(column, row).isEmpty())
                SetImportProperty(person, QLatin1String(property), Grid->Cell(column, row));
    }
}

void TfrWizPerson::AddWagesAccount(const QString &fullName, const QString &accountTypeFullName)
{
    TDataTreeNode *account = AddImportObject(AccountClass);
    // Name, FullName and Description all get the same text. FullName is what the lookups in
    // ValidatePage compare against.
    for (const char *property : {"Name", "FullName", "Description"})
        SetImportProperty(account, QLatin1String(property), fullName);
    SetImportProperty(account, QStringLiteral("AccountTypeFullName"), accountTypeFullName);
}
