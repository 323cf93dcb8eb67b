// The account list window, see the header.
#include "screens/frmGLAccountList.h"
#include "ui_frmGLAccountList.h"

#include "foundation/Settings.h"
#include "gui/WaitCursor.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/FormFactory.h"
#include "shell/FormHelpers.h"
#include "shell/RowModel.h"

#include <QLayout>

// The edit window class opened by both Add and Edit.
static const QString EditForm = QStringLiteral("TfmGLAccountEdit");

TfmGLAccountList::TfmGLAccountList(QWidget *parent)
    : TfmBaseListView(parent), ui(std::make_unique<Ui::TfmGLAccountList>())
{
    // The "Show Account Type" box gets its own widget, placed in the top area above the list.
    auto *top = new QWidget;
    ui->setupUi(top);
    TopArea()->layout()->addWidget(top);
    setWindowTitle(QStringLiteral(" Accounts"));
    OfferDelete(QStringLiteral("TGLAccount"), QStringLiteral("account"));
    SetHelpContext(110);
    Rows->SetColumns({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Active")});
    // Set before the handler is connected, so it stores nothing.
    ui->chkShowAccountType->setChecked(Settings::GLAccountListShowAccountType.Get());
    connect(ui->chkShowAccountType, &QCheckBox::clicked, this, &TfmGLAccountList::chkShowAccountTypeClick);
    FillListIfDatabaseOpen();
}

TfmGLAccountList::~TfmGLAccountList() = default;

QSize TfmGLAccountList::sizeHint() const
{
    // At least 620 pixels wide; the height is the base window's.
    return TfmBaseListView::sizeHint().expandedTo(QSize(620, 0));
}

void TfmGLAccountList::FillList()
{
    // The wait cursor lasts for the whole fill.
    const TWaitCursor busy;
    const QString typeCaption = QStringLiteral("Type");
    // The Type column is shown or hidden on each fill, while the query always fetches the type
    // name.
    if (ui->chkShowAccountType->isChecked())
        ShowColumn(typeCaption);
    else
        HideColumn(typeCaption);
    // The WHERE clause joins the two tables, so only accounts whose type row exists are listed.
    const QString select = QStringLiteral(
        "SELECT A.FullName as AccountFullName, A.Active, A.ObjectId, AT.FullName as TypeFullName "
        "FROM TGLAccount A, TGLAccountType AT WHERE A.AccountType_Class_ID = AT.ObjectID");
    // Types are ordered by full name in descending order, and accounts within a type in ascending
    // order.
    const QString order = QStringLiteral(" ORDER BY AT.FullName DESC, A.FullName");
    const QString sql = ChooseActiveStatement(select + order, select + QStringLiteral(" AND A.Active = 1") + order);
    // The join reads both tables, so both must exist; otherwise the SQL is empty and no rows are
    // filled.
    const bool tablesExist = GetObjectContainer()->TableExists(QStringLiteral("TGLAccount"))
                             && GetObjectContainer()->TableExists(QStringLiteral("TGLAccountType"));
    FillRows(tablesExist ? sql : QString(), [this](const TDataSet &row) {
        return QStringList{row.FieldByName(QStringLiteral("AccountFullName")).AsString(),
                           row.FieldByName(QStringLiteral("TypeFullName")).AsString(), ActiveText(row)};
    });
}

void TfmGLAccountList::chkShowAccountTypeClick(bool checked)
{
    // The choice is stored before the refill, so it is remembered even if the fill is slow or
    // fails.
    Settings::GLAccountListShowAccountType.Set(checked);
    FillList();
}

void TfmGLAccountList::ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param)
{
    TfmBaseListView::ObjectUpdated(Sender, EventName, Param);
    // The base handling runs first; the list is refilled only for account updates.
    if (Sender.ClassName() == QLatin1String("TGLAccount"))
        FillList();
}

void TfmGLAccountList::actAddExecute()
{
    // The base step runs first, then the edit window opens for a new account (id 0).
    TfmBaseListView::actAddExecute();
    OpenEditForm(EditForm, 0);
}

void TfmGLAccountList::actEditExecute()
{
    // With no row selected the id is 0 and nothing opens.
    if (const int id = SelectedObjectId())
        OpenEditForm(EditForm, id);
}
