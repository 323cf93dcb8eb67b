// The list of people, see the header.
#include "screens/frmPersonList.h"
#include "ui_frmPersonList.h"

#include "domain/ObjectTitle.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/FormHelpers.h"
#include "shell/RowModel.h"

#include <QPushButton>

TfmPersonList::TfmPersonList(QWidget *parent)
    : TfmBaseListView(parent)
{
    // The generated Ui object only builds the widgets and is discarded. Controls are reached
    // through the base class members, such as Rows and btnDelete.
    Ui::TfmPersonList().setupUi(this);
    SetHelpContext(210);
    // These three headers match, in order, the three texts the FillRows lambda returns for each
    // row.
    Rows->SetColumns({QStringLiteral("First Name"), QStringLiteral("Last Name"), QStringLiteral("Active")});
    SetListedClass(QStringLiteral("TPerson"), QStringLiteral("TfmPersonEdit"));
    btnDelete->show();
    FillListIfDatabaseOpen();
}

void TfmPersonList::FillList()
{
    // Both statements end with ObjectId, which is selected but not shown. The lambda below builds
    // only the visible texts.
    const QString sql = ChooseActiveStatement(
        QStringLiteral("SELECT FirstName, LastName, Active, ObjectId FROM TPerson ORDER BY FirstName, LastName"),
        QStringLiteral("SELECT FirstName, LastName, Active, ObjectId FROM TPerson WHERE Active = 1 "
                       "ORDER BY FirstName, LastName"));
    FillRows(SqlIfTableExists(QStringLiteral("TPerson"), sql), [this](const TDataSet &row) {
        return QStringList{row.FieldByName(QStringLiteral("FirstName")).AsString(),
                           row.FieldByName(QStringLiteral("LastName")).AsString(), ActiveText(row)};
    });
    FitColumns();
}

// The person's ownership shares go with the person, in one transaction, so
// no share is left pointing at a person who is gone.
void TfmPersonList::actDeleteExecute()
{
    // An id of 0 means no row is selected, and nothing happens.
    const int id = SelectedObjectId();
    if (!id || !ConfirmDelete(QStringLiteral("Are you sure you want to delete this Person?")))
        return;
    TSqlObjectContainer *container = GetObjectContainer();
    // The journal title is read while the person row still exists, which is before the deletes
    // below.
    const TJournalStep step(QStringLiteral("Delete ") + StoredObjectTitle(QStringLiteral("TPerson"), id));
    TTransactionGuard transaction(container);
    // Each table is tested on its own, so a database lacking the ownership table still deletes the
    // person. Commit is reached only after both statements.
    if (container->TableExists(QStringLiteral("TPerson")))
        container->ExecSQL(QStringLiteral("DELETE FROM TPerson WHERE ObjectID = ?"), {id});
    if (container->TableExists(QStringLiteral("TRealEstateOwnership")))
        container->ExecSQL(QStringLiteral("DELETE FROM TRealEstateOwnership WHERE Owner_Class_ID = ?"), {id});
    transaction.Commit();
    // Refilling drops the deleted person from the list.
    FillList();
}
