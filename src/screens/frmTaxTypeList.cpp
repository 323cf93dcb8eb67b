// The tax type list, see the header.
#include "screens/frmTaxTypeList.h"

#include "persistence/DataSet.h"
#include "shell/FormHelpers.h"
#include "shell/RowModel.h"

#include <QRadioButton>

TfmTaxTypeList::TfmTaxTypeList(QWidget *parent)
    : TfmBaseListView(parent)
{
    setWindowTitle(QStringLiteral("Tax Type List"));
    SetHelpContext(250);
    Rows->SetColumns({QStringLiteral("Tax Type"), QStringLiteral("Active")});
    SetListedClass(QStringLiteral("TTaxType"), QStringLiteral("TfmTaxTypeEdit"));
    FillList();
}

void TfmTaxTypeList::FillList()
{
    const bool all = radAll->isChecked();
    const QString sql = QStringLiteral("SELECT Name, ObjectID, Active FROM TTaxType")
                        + (all ? QString() : QStringLiteral(" WHERE Active = 1")) + QStringLiteral(" ORDER BY Name");
    FillRows(SqlIfTableExists(QStringLiteral("TTaxType"), sql), [](const TDataSet &row) {
        return QStringList{row.FieldByName(QStringLiteral("Name")).AsString(), ActiveText(row)};
    });
    ShowActiveColumn(all);
    FitColumns();
}
