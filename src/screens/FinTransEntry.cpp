// The shared part of the transaction entry windows, see the header.
#include "screens/FinTransEntry.h"

#include "domain/BusObj.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/DescriptionCombo.h"
#include "shell/DateEdit.h"
#include "shell/PickList.h"

#include <QRadioButton>

TfmFinTransEntry::TfmFinTransEntry(const TBooleanSetting &isBudgetSetting, QWidget *parent)
    : TfmBaseEdit(new TFinTrans, parent), m_isBudgetSetting(isBudgetSetting)
{
}

TFinTrans *TfmFinTransEntry::Transaction() const
{
    return static_cast<TFinTrans *>(WorkingObject());
}

void TfmFinTransEntry::SetUpEntry(const TEntryControls &controls)
{
    m_controls = controls;
    TFinTrans *transaction = Transaction();

    TPickList *accounts = controls.Account;
    accounts->Bind(transaction, QStringLiteral("GLAccount"));
    accounts->SetQuery([] {
        // A database made without a chart has no accounts to offer yet.
        return GetObjectContainer()->TableExists(QStringLiteral("TGLAccount"))
                   ? QStringLiteral("SELECT FullName, ObjectId FROM TGLAccount WHERE Active = 1 ORDER BY FullName")
                   : QString();
    });
    accounts->SetRowFilter([](const TDataSet &row) {
        // Read per row, as the option may change while the window is open.
        return !Settings::TransactionSubaccountsOnly.Get() ||
               !AccountHasChildren(row.FieldByName(QStringLiteral("ObjectId")).AsInteger());
    });
    accounts->AddNewEntry(QStringLiteral("[New Account]"), QStringLiteral("TfmGLAccountEdit"));
    accounts->SetRefreshOnUpdate(true);

    TPickList *properties = controls.Property;
    properties->Bind(transaction, QStringLiteral("RealEstate"));
    properties->SetQuery([transaction] {
        if (!GetObjectContainer()->TableExists(QStringLiteral("TRealEstate")))
            return QString();
        QString sql = QStringLiteral("SELECT Description, Active, ObjectID FROM TRealEstate WHERE Active = 1");
        if (transaction->RealEstate() && transaction->RealEstate()->ObjectId() > 0)
            sql += QStringLiteral(" OR ObjectID = ") + QString::number(transaction->RealEstate()->ObjectId());
        return sql;
    });
    properties->AddNewEntry(QStringLiteral("[New Property]"), QStringLiteral("TfmRealEstateEdit"));
    properties->AddNoneEntry();
    properties->SetRefreshOnUpdate(true);

    connect(accounts, &QComboBox::activated, this, &TfmFinTransEntry::cboAccountChange);
    connect(controls.Description, &QComboBox::editTextChanged, this, &TfmFinTransEntry::cboDescriptionChange);
    connect(controls.Date, &QDateEdit::dateChanged, this, &TfmFinTransEntry::edtDateChange);
    connect(controls.Actual, &QRadioButton::clicked, this, &TfmFinTransEntry::radBudgetClick);
    connect(controls.Budget, &QRadioButton::clicked, this, &TfmFinTransEntry::radBudgetClick);
    connect(properties, &QComboBox::activated, this, &TfmFinTransEntry::cboRealEstateChange);
}

QString TfmFinTransEntry::DescriptionFailure() const
{
    const QString description = m_controls.Description->currentText();
    if (description.trimmed().isEmpty())
        return QStringLiteral("Description is missing.");
    if (description.contains(QChar(0)))
        return QStringLiteral("The description must not contain a NUL character.");
    return QString();
}

QString TfmFinTransEntry::AccountFailure() const
{
    return m_controls.Account->SelectedEntry() == TPickList::TEntryKind::Object
               ? QString()
               : QStringLiteral("Please select an account for this item.");
}

void TfmFinTransEntry::cboAccountChange()
{
    // The description stays as typed; only its entries follow the account.
    if (m_controls.Account->ApplyChoice() == TPickList::TEntryKind::Object)
        m_controls.Description->FillDescriptions(m_controls.Account->SelectedObjectId());
    Transaction()->SetModified(true);
    RefreshModified();
}

void TfmFinTransEntry::cboDescriptionChange(const QString &text)
{
    if (Loading)
        return;
    Transaction()->SetDescription(text);
    RefreshModified();
}

void TfmFinTransEntry::edtDateChange()
{
    if (Loading)
        return;
    Transaction()->SetDateTime(m_controls.Date->Value());
    Settings::FinTransEditLastDate.Set(m_controls.Date->Value());
    RefreshModified();
}

void TfmFinTransEntry::radBudgetClick()
{
    if (Loading)
        return;
    Transaction()->SetIsBudget(m_controls.Budget->isChecked());
    m_isBudgetSetting.Set(m_controls.Budget->isChecked());
    RefreshModified();
}

void TfmFinTransEntry::cboRealEstateChange()
{
    m_controls.Property->ApplyChoice();
    RefreshModified();
}
