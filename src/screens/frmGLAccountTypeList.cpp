// The account type list window, see the header.
#include "screens/frmGLAccountTypeList.h"

#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/FormFactory.h"
#include "shell/RowModel.h"

// The edit window class opened by both Add and Edit.
static const QString EditForm = QStringLiteral("TfmGLAccountTypeEdit");

TfmGLAccountTypeList::TfmGLAccountTypeList(QWidget *parent)
    : TfmBaseListView(parent)
{
    setWindowTitle(QStringLiteral(" Account Types"));
    OfferDelete(QStringLiteral("TGLAccountType"), QStringLiteral("account type"));
    SetHelpContext(90);
    // The Description column shows the type's full name.
    Rows->SetColumns({QStringLiteral("Description"), QStringLiteral("Active")});
    FillListIfDatabaseOpen();
}

void TfmGLAccountTypeList::FillList()
{
    // All types or only the active ones, both ordered by full name.
    const QString sql = ChooseActiveStatement(
        QStringLiteral("SELECT FullName, Active, ObjectID FROM TGLAccountType ORDER BY FullName"),
        QStringLiteral("SELECT FullName, Active, ObjectID FROM TGLAccountType WHERE Active = 1 ORDER BY FullName"));
    // If the type table does not exist yet, the SQL is empty and no rows are filled.
    FillRows(GetObjectContainer()->TableExists(QStringLiteral("TGLAccountType")) ? sql : QString(),
             [this](const TDataSet &row) {
                 return QStringList{row.FieldByName(QStringLiteral("FullName")).AsString(), ActiveText(row)};
             });
}

void TfmGLAccountTypeList::ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param)
{
    TfmBaseListView::ObjectUpdated(Sender, EventName, Param);
    // The base handling runs first; the list is refilled only when a type changed.
    if (Sender.ClassName() == QLatin1String("TGLAccountType"))
        FillList();
}

void TfmGLAccountTypeList::actAddExecute()
{
    TfmBaseListView::actAddExecute();
    // The base step runs first, then the edit window opens for a new type (id 0).
    OpenEditForm(EditForm, 0);
}

void TfmGLAccountTypeList::actEditExecute()
{
    // With no row selected the id is 0 and nothing opens.
    if (const int id = SelectedObjectId())
        OpenEditForm(EditForm, id);
}
