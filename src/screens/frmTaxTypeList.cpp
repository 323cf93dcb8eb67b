// The tax type list, see the header.
#include "screens/frmTaxTypeList.h"

#include "persistence/DataSet.h"
#include "shell/FormHelpers.h"
#include "shell/RowModel.h"

TfmTaxTypeList::TfmTaxTypeList(QWidget *parent)
    : TfmBaseListView(parent)
{
    setWindowTitle(QStringLiteral("Tax Type List"));
    SetHelpContext(250);
    // The Active column shows each row's Active field as text.
    Rows->SetColumns({QStringLiteral("Tax Type"), QStringLiteral("Active")});
    SetListedClass(QStringLiteral("TTaxType"), QStringLiteral("TfmTaxTypeEdit"));
    OfferDelete(QStringLiteral("TTaxType"), QStringLiteral("tax type"));
    FillList();
}

void TfmTaxTypeList::FillList()
{
    const QString select = QStringLiteral("SELECT Name, ObjectID, Active FROM TTaxType");
    const QString order = QStringLiteral(" ORDER BY Name");
    // The first statement lists every tax type and the second only the active ones.
    // ChooseActiveStatement picks between them.
    const QString sql = ChooseActiveStatement(select + order, select + QStringLiteral(" WHERE Active = 1") + order);
    FillRows(SqlIfTableExists(QStringLiteral("TTaxType"), sql), [this](const TDataSet &row) {
        return QStringList{row.FieldByName(QStringLiteral("Name")).AsString(), ActiveText(row)};
    });
    FitColumns();
}
