// The shared part of the transaction entry windows, see the header.
#include "screens/FinTransEntry.h"

#include "domain/BusObj.h"
#include "gui/Reported.h"
#include "persistence/SqlObjectContainer.h"
#include "reportdata/ReportStatements.h"
#include "screens/DescriptionCombo.h"
#include "shell/DateEdit.h"
#include "shell/PickList.h"

#include <QLabel>
#include <QRadioButton>

// The base edit window works on a new TFinTrans. The budget setting is kept by reference, so the
// object passed in must outlive the window.
TfmFinTransEntry::TfmFinTransEntry(const TBooleanSetting &isBudgetSetting, QWidget *parent)
    : TfmBaseEdit(new TFinTrans, parent), m_isBudgetSetting(isBudgetSetting)
{
}

TFinTrans *TfmFinTransEntry::Transaction() const
{
    // The cast holds only because the constructor handed the base a TFinTrans as its working
    // object.
    return static_cast<TFinTrans *>(WorkingObject());
}

void TfmFinTransEntry::SetUpEntry(const TEntryControls &controls)
{
    // Copied first: the handlers connected below reach the controls through m_controls, not
    // through the argument.
    m_controls = controls;
    TFinTrans *transaction = Transaction();

    TPickList *accounts = controls.Account;
    accounts->Bind(transaction, QStringLiteral("GLAccount"));
    // The query is a function, so the table check is made each time the list asks for its SQL. It
    // returns an empty string while there is no TGLAccount table.
    accounts->SetQuery([] {
        // A database made without a chart has no accounts to offer yet.
        return GetObjectContainer()->TableExists(QStringLiteral("TGLAccount"))
                   ? QStringLiteral("SELECT FullName, ObjectId FROM TGLAccount WHERE Active = 1 ORDER BY FullName")
                   : QString();
    });
    // With the option off, every row passes. With it on, an account with sub-accounts is dropped,
    // so only leaf accounts can be chosen.
    accounts->SetRowFilter([](const TDataSet &row) {
        // Read per row, as the option may change while the window is open.
        return !Settings::TransactionSubaccountsOnly.Get() ||
               !AccountHasChildren(row.FieldByName(QStringLiteral("ObjectId")).AsInteger());
    });
    accounts->AddNewEntry(QStringLiteral("[New Account]"), QStringLiteral("TfmGLAccountEdit"));
    accounts->SetRefreshOnUpdate(true);

    TPickList *properties = controls.Property;
    properties->Bind(transaction, QStringLiteral("RealEstate"));
    // The transaction is captured so its current property is still listed when it is inactive. For
    // example, with inactive property 42 the SQL ends "WHERE Active = 1 OR ObjectID = 42".
    properties->SetQuery([transaction] {
        if (!GetObjectContainer()->TableExists(QStringLiteral("TRealEstate")))
            return QString();
        QString sql = QStringLiteral("SELECT Description, Active, ObjectID FROM TRealEstate WHERE Active = 1");
        // A property without a positive ObjectId adds no OR clause.
        if (transaction->RealEstate() && transaction->RealEstate()->ObjectId() > 0)
            sql += QStringLiteral(" OR ObjectID = ") + QString::number(transaction->RealEstate()->ObjectId());
        return sql;
    });
    properties->AddNewEntry(QStringLiteral("[New Property]"), QStringLiteral("TfmRealEstateEdit"));
    properties->AddNoneEntry();
    properties->SetRefreshOnUpdate(true);

    // Any kind of choice marks the transaction modified. Only a real account refills the
    // description entries; "[New Account]" or no selection does not.
    BindChoice(accounts, [this](TPickList::TEntryKind kind) {
        // The description stays as typed; only its entries follow the account.
        if (kind == TPickList::TEntryKind::Object)
            m_controls.Description->FillDescriptions(m_controls.Account->SelectedObjectId());
        Transaction()->SetModified(true);
    });
    // However the account changes: chosen, loaded, handed over or cleared.
    connect(accounts, &QComboBox::currentIndexChanged, this, ReportedSlot([this] { ShowGrossNote(); }));
    BindChange(controls.Description, &QComboBox::editTextChanged,
               [this](const QString &text) { Transaction()->SetDescription(text); });
    // Besides the transaction, the date goes to FinTransEditLastDate, which the next entry starts
    // from.
    BindDate(controls.Date, [this](TDateTime date) {
        Transaction()->SetDateTime(date);
        Settings::FinTransEditLastDate.Set(date);
    });
    // Choosing either radio button toggles the budget one.
    BindCheck(controls.Budget, [this](bool budget) {
        Transaction()->SetIsBudget(budget);
        // Kept in the setting the derived window passed to the constructor.
        m_isBudgetSetting.Set(budget);
    });
    BindChoice(properties);
}

void TfmFinTransEntry::ShowGrossNote()
{
    // Shown only for accounts that BudgetLeavesOutAccount reports; any other selection hides the
    // note again.
    m_controls.GrossNote->setVisible(BudgetLeavesOutAccount(m_controls.Account->SelectedObjectId()));
}

QString TfmFinTransEntry::DescriptionFailure() const
{
    const QString description = m_controls.Description->currentText();
    // Blanks only, such as "   ", count as missing. The text itself is not trimmed when stored.
    if (description.trimmed().isEmpty())
        return QStringLiteral("Description is missing.");
    if (description.contains(QChar(0)))
        return QStringLiteral("The description must not contain a NUL character.");
    return QString();
}

QString TfmFinTransEntry::AccountFailure() const
{
    // "[New Account]" or an empty selection is not an Object entry, so only a listed account
    // passes.
    return m_controls.Account->SelectedEntry() == TPickList::TEntryKind::Object
               ? QString()
               : QStringLiteral("Please select an account for this item.");
}
