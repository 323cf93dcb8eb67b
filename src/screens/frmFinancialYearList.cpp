// The financial year list, see the header.
#include "screens/frmFinancialYearList.h"

#include "persistence/DataSet.h"
#include "shell/FormHelpers.h"
#include "shell/RowModel.h"

#include <QRadioButton>

TfmFinancialYearList::TfmFinancialYearList(QWidget *parent)
    : TfmBaseListView(parent)
{
    setWindowTitle(QStringLiteral("Financial Years"));
    SetHelpContext(190);
    Rows->SetColumns({QStringLiteral("Year"), QStringLiteral("Active")});
    SetListedClass(QStringLiteral("TFinancialYear"), QStringLiteral("TfmFinancialYearEdit"));
    if (!CheckDatabaseOpen()) {
        close();
        return;
    }
    FillList();
}

void TfmFinancialYearList::FillList()
{
    const bool all = radAll->isChecked();
    const QString sql = all ? QStringLiteral("SELECT Name, Active, ObjectId FROM TFinancialYear ORDER BY Name")
                            : QStringLiteral("SELECT Name, Active, ObjectId FROM TFinancialYear WHERE Active = 1 ORDER BY Name");
    FillRows(SqlIfTableExists(QStringLiteral("TFinancialYear"), sql), [all](const TDataSet &row) {
        return QStringList{row.FieldByName(QStringLiteral("Name")).AsString(),
                           all ? ActiveText(row) : QString()};
    });
    ShowActiveColumn(all);
    FitColumns();
}
