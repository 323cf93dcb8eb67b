// The real-estate page; see the header.
#include "wizards/fraWizRealestate.h"
#include "ui_fraWizRealestate.h"

#include "foundation/DataTree.h"
#include "foundation/DateTime.h"
#include "foundation/Errors.h"
#include "persistence/SqlObjectContainer.h"
#include "wizards/WizardGrid.h"

#include <optional>

namespace {

// Column order matching the captions that SetColumns receives.
enum TRealEstateColumn { DescriptionColumn, PurchaseDateColumn };

// The date typed in the short date format; none when it is no date.
std::optional<TDateTime> ParsedDate(const QString &text)
{
    try {
        // Only EConvertError is turned into no value; any other exception from StrToDate passes on
        // to the caller.
        return StrToDate(text);
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}

} // namespace

TfrWizRealestate::TfrWizRealestate(QWidget *parent)
    : TfrWizardFrame(parent), ui(std::make_unique<Ui::TfrWizRealestate>())
{
    ui->setupUi(ContentArea());
    Grid = ui->Grid;
    SetHelpContext(310);
    connect(Grid, &TWizardGrid::CellTextEdited, this, &TfrWizRealestate::GridSetEditText);
    connect(Grid, &TWizardGrid::KeyDown, this, &TfrWizRealestate::GridKeyDown);
}

TfrWizRealestate::~TfrWizRealestate() = default;

QString TfrWizRealestate::PageTitle() const
{
    return QStringLiteral("Real Estate");
}

void TfrWizRealestate::InitializePage()
{
    SetInstructions(QStringLiteral(
        "For each investment property you own add a short description to list and an optional purchase date "
        "(format: dd/mm/yyyy).\r\n\r\nHint - use just the street number and name for each property "
        "description.\r\n\r\nUse the down arrow on your keyboard to add a new line."));
    Grid->SetColumns({QStringLiteral("Description"), QStringLiteral("Purchase Date")});
    // Only the description column gets a set width.
    Grid->setColumnWidth(DescriptionColumn, 300);
}

// Connected to a signal that has arguments; Qt drops them, since only the fact of an edit matters
// here.
void TfrWizRealestate::GridSetEditText()
{
    Edited = true;
}

void TfrWizRealestate::GridKeyDown(int key)
{
    // Unlike validation and the rebuild, this test also counts a row that has only a date.
    Grid->AddOrRemoveLastRow(key, [this](int row) {
        return !Grid->Cell(DescriptionColumn, row).isEmpty() || !Grid->Cell(PurchaseDateColumn, row).isEmpty();
    });
}

bool TfrWizRealestate::ValidatePage()
{
    TfrWizardFrame::ValidatePage();
    if (!Edited)
        return true;
    // This page's items are removed before the rebuild below, so it replaces them rather than
    // adding duplicates.
    RemovePageObjects();
    bool result = true;
    for (int row = 0; row < Grid->rowCount(); ++row) {
        const QString description = Grid->Cell(DescriptionColumn, row);
        // A row without a description is skipped even when it has a date, so that date is never
        // checked or kept.
        if (description.isEmpty())
            continue;
        if (AddsToCurrentDatabase()
            && GetObjectContainer()->ValueExists(QStringLiteral("TRealEstate"), QStringLiteral("Description"),
                                                 description)) {
            SetPageMessage(QStringLiteral("A property already exists in the database with the description \"")
                           + description + QStringLiteral("\" Please enter a different description."));
            result = false;
            // A database clash ends the checks at this row and later rows go unchecked, though the
            // rebuild below still covers every described row.
            break;
        }
        if (Grid->AnotherRow(row, [&](int other) { return Grid->Cell(DescriptionColumn, other) == description; })) {
            SetPageMessage(QStringLiteral("A property exists more than once in the list with the description \"")
                           + description + QLatin1Char('"'));
            // A duplicate description marks failure, but this row's date is still checked.
            result = false;
        }
        const QString date = Grid->Cell(PurchaseDateColumn, row);
        // An empty date is allowed. For "31/02/2004" or "soon", ParsedDate gives none and the
        // checks stop here.
        if (!date.isEmpty() && !ParsedDate(date)) {
            SetPageMessage(QStringLiteral("This purchase date is not valid \"") + date
                           + QStringLiteral("\" Please enter a date in the format dd/mm/yyyy (eg 24/07/2004)."));
            result = false;
            break;
        }
    }
    // Rebuilt on every outcome, so even a failure leaves the tree matching the grid.
    RebuildPageObjects();
    return result;
}

void TfrWizRealestate::RebuildPageObjects()
{
    if (!Edited)
        return;
    Edited = false;
    for (int row = 0; row < Grid->rowCount(); ++row) {
        const QString description = Grid->Cell(DescriptionColumn, row);
        if (description.isEmpty())
            continue;
        TDataTreeNode *property = AddImportObject(QStringLiteral("TRealEstate"));
        SetImportProperty(property, QStringLiteral("Description"), description);
        const QString date = Grid->Cell(PurchaseDateColumn, row);
        if (date.isEmpty())
            continue;
        const std::optional<TDateTime> purchased = ParsedDate(date);
        // The node is created even for an unparsable date, so such an item carries an empty
        // PurchaseDate node.
        TDataTreeNode *purchaseDate = property->FindNode(QStringLiteral("Properties.PurchaseDate"), true);
        if (purchased)
            purchaseDate->SetAsDateTime(*purchased);
        else
            Edited = true; // left empty, and checked again next time
    }
}
