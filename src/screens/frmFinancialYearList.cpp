// The financial year list, see the header.
#include "screens/frmFinancialYearList.h"

#include "persistence/DataSet.h"
#include "shell/FormHelpers.h"
#include "shell/RowModel.h"

// The list shows two columns, the year's name and its Active text; the edit window named here is
// opened for a row, and Delete works on TFinancialYear rows.
TfmFinancialYearList::TfmFinancialYearList(QWidget *parent)
    : TfmBaseListView(parent)
{
    setWindowTitle(QStringLiteral("Financial Years"));
    SetHelpContext(190);
    Rows->SetColumns({QStringLiteral("Year"), QStringLiteral("Active")});
    SetListedClass(QStringLiteral("TFinancialYear"), QStringLiteral("TfmFinancialYearEdit"));
    OfferDelete(QStringLiteral("TFinancialYear"), QStringLiteral("financial year"));
    FillListIfDatabaseOpen();
}

void TfmFinancialYearList::FillList()
{
    // ChooseActiveStatement picks between every year and only the active ones; both orders are by
    // Name.
    const QString sql =
        ChooseActiveStatement(QStringLiteral("SELECT Name, Active, ObjectId FROM TFinancialYear ORDER BY Name"),
                              QStringLiteral("SELECT Name, Active, ObjectId FROM TFinancialYear WHERE Active = 1 ORDER BY Name"));
    // ObjectId is selected but not shown in either column.
    FillRows(SqlIfTableExists(QStringLiteral("TFinancialYear"), sql), [this](const TDataSet &row) {
        return QStringList{row.FieldByName(QStringLiteral("Name")).AsString(), ActiveText(row)};
    });
    // Column widths are fitted after the rows are in, so they follow the filled contents.
    FitColumns();
}
