// The tax rate list, see the header.
#include "screens/frmTaxRateList.h"
#include "ui_frmTaxRateList.h"

#include "foundation/NumberFormat.h"
#include "domain/ObjectTitle.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/frmTaxRateEdit.h"
#include "shell/FormHelpers.h"
#include "shell/RowModel.h"

#include <QLayout>
#include <QPushButton>
#include <QRadioButton>

TfmTaxRateList::TfmTaxRateList(QWidget *parent)
    : TfmBaseListView(parent), ui(std::make_unique<Ui::TfmTaxRateList>())
{
    // The year filter's designed widgets are built on a widget of their own and added to the
    // base's top area layout.
    auto *yearFilter = new QWidget(TopArea());
    ui->setupUi(yearFilter);
    TopArea()->layout()->addWidget(yearFilter);
    setWindowTitle(QStringLiteral("Tax Rate List"));
    SetHelpContext(270);
    Rows->SetColumns({QStringLiteral("Year"), QStringLiteral("Tax Type"), QStringLiteral("From Value"),
                      QStringLiteral("Tax Percent")});
    // Column indexes count from zero, so 2 and 3 are From Value and Tax Percent.
    Rows->SetRightAligned(2);
    Rows->SetRightAligned(3);
    SetListedClass(QStringLiteral("TTaxRate"), QStringLiteral("TfmTaxRateEdit"));
    // The rate query reads no Active column, so there is nothing for these two choices to filter.
    radActive->hide();
    radAll->hide();
    btnDelete->show();
    // Filled once: "All Years" (no year) above the active years.
    ui->cboYear->AddNoneEntry(QStringLiteral("All Years"));
    ui->cboYear->SetQuery(&ActiveFinancialYearsSql);
    ui->cboYear->Fill();
    // Activated comes only from the user's choice, and each choice refills the list.
    connect(ui->cboYear, &QComboBox::activated, this, &TfmTaxRateList::FillList);
    FillList();
}

TfmTaxRateList::~TfmTaxRateList() = default;

void TfmTaxRateList::FillList()
{
    // The inner joins leave out any rate whose tax type or year row is missing.
    QString sql = QStringLiteral(
        "SELECT TR.FromValue, TR.TaxPercent, TR.ObjectID, TT.Name as TypeName, FY.Name as YearName "
        "FROM TTaxRate TR, TTaxType TT, TFinancialYear FY "
        "WHERE TR.TaxType_Class_ID = TT.ObjectID AND TR.FinancialYear_Class_ID = FY.ObjectID");
    // A year id of 0 adds no condition, so every year is listed.
    if (const int yearId = ui->cboYear->SelectedObjectId())
        sql += QStringLiteral(" AND FY.ObjectId = ") + QString::number(yearId);
    // This order lists the brackets of one year and tax type by rising threshold.
    sql += QStringLiteral(" ORDER BY FY.Name, TT.Name, TR.FromValue");
    FillRows(SqlIfTableExists(QStringLiteral("TTaxRate"), sql), [](const TDataSet &row) {
        return QStringList{row.FieldByName(QStringLiteral("YearName")).AsString(),
                           row.FieldByName(QStringLiteral("TypeName")).AsString(),
                           FormatFloat(QStringLiteral("#,###,###,##0"), row.FieldByName(QStringLiteral("FromValue")).AsFloat()),
                           FormatFloat(QStringLiteral("#0.0%"), row.FieldByName(QStringLiteral("TaxPercent")).AsFloat() * 100)};
    });
    FitColumns();
}

void TfmTaxRateList::actDeleteExecute()
{
    // An id of 0 or less means no row is selected, and nothing happens.
    const int id = SelectedObjectId();
    if (id <= 0 || !ConfirmDelete(QStringLiteral("Are you sure you want to delete this Tax Rate?")))
        return;
    // The step is built before the delete, so the title is read while the row still exists. The
    // step lasts until the method returns.
    const TJournalStep step(QStringLiteral("Delete ") + StoredObjectTitle(QStringLiteral("TTaxRate"), id));
    // The id is bound as a parameter.
    GetObjectContainer()->ExecSQL(QStringLiteral("DELETE FROM TTaxRate WHERE ObjectID = ?"), {id});
    FillList();
}
