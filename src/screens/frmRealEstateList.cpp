// The list of properties, see the header.
#include "screens/frmRealEstateList.h"
#include "ui_frmRealEstateList.h"

#include "foundation/DateTime.h"
#include "persistence/DataSet.h"
#include "shell/RowModel.h"


TfmRealEstateList::TfmRealEstateList(QWidget *parent)
    : TfmBaseListView(parent)
{
    Ui::TfmRealEstateList().setupUi(this);
    SetHelpContext(230);
    SetEditForm(QStringLiteral("TfmRealEstateEdit"));
    Rows->SetColumns({QStringLiteral("Description"), QStringLiteral("Purchase Date"), QStringLiteral("Active")});
    StartList([this] { FillList(); });
}

void TfmRealEstateList::FillList()
{
    FillActiveOrAll(
        QStringLiteral("TRealEstate"),
        QStringLiteral("SELECT Description, Active, PurchaseDate, ObjectId FROM TRealEstate WHERE Active = 1 "
                       "ORDER BY Description"),
        QStringLiteral("SELECT Description, Active, PurchaseDate, ObjectId FROM TRealEstate ORDER BY Description"),
        [this](const TDataSet &row) {
            const TDateTime purchased = row.Fields(2).AsDateTime();
            return QStringList{row.Fields(0).AsString(),
                               purchased > 0 ? FormatDateTime(QStringLiteral("dd/mm/yyyy"), purchased) : QString(),
                               ActiveText(row.Fields(1).AsBoolean())};
        });
}

void TfmRealEstateList::ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param)
{
    TfmBaseListView::ObjectUpdated(Sender, EventName, Param);
    if (Sender.ClassName() == QLatin1String("TRealEstate"))
        FillList();
}
