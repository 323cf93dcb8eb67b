// The list of properties, see the header.
#include "screens/frmRealEstateList.h"
#include "ui_frmRealEstateList.h"

#include "foundation/DateTime.h"
#include "persistence/DataSet.h"
#include "shell/FormHelpers.h"
#include "shell/RowModel.h"


TfmRealEstateList::TfmRealEstateList(QWidget *parent)
    : TfmBaseListView(parent)
{
    // As in the people list, the generated Ui object only builds the widgets and is not kept.
    Ui::TfmRealEstateList().setupUi(this);
    SetHelpContext(230);
    Rows->SetColumns({QStringLiteral("Description"), QStringLiteral("Purchase Date"), QStringLiteral("Active")});
    SetListedClass(QStringLiteral("TRealEstate"), QStringLiteral("TfmRealEstateEdit"));
    OfferDelete(QStringLiteral("TRealEstate"), QStringLiteral("property"));
    FillListIfDatabaseOpen();
}

void TfmRealEstateList::FillList()
{
    // Fields are read by name below, so the column order here is free. ObjectId comes last and is
    // not shown.
    const QString sql = ChooseActiveStatement(
        QStringLiteral("SELECT Description, Active, PurchaseDate, ObjectId FROM TRealEstate ORDER BY Description"),
        QStringLiteral("SELECT Description, Active, PurchaseDate, ObjectId FROM TRealEstate WHERE Active = 1 "
                       "ORDER BY Description"));
    FillRows(SqlIfTableExists(QStringLiteral("TRealEstate"), sql), [this](const TDataSet &row) {
        // A purchase date that is not above 0 counts as unset and shows as an empty cell.
        const TDateTime purchased = row.FieldByName(QStringLiteral("PurchaseDate")).AsDateTime();
        return QStringList{row.FieldByName(QStringLiteral("Description")).AsString(),
                           purchased > 0 ? FormatDateTime(QStringLiteral("dd/mm/yyyy"), purchased) : QString(),
                           ActiveText(row)};
    });
    FitColumns();
}
