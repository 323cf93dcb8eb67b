// The business classes: base account types, account types and accounts (two
// hierarchies), addresses, real estate, people, ownership shares,
// transactions, financial years and periods, tax types and tax rates. Their
// Q_PROPERTYs are their stored columns. Several setters derive one property
// from others (full names, base types, year and period names); these rules
// also run while the store loads an object, column by column.
#pragma once

#include "foundation/DateTime.h"
#include "persistence/BaseObject.h"

enum TGLBaseType { acAsset, acLiability, acIncome, acExpense };

// "Asset", "Liability", "Income", "Expense" (letter case counts); any other
// text raises EConvertError.
TGLBaseType StrToGLBaseType(const QString &text);

class TBusObj : public TBaseObject
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)

public:
    explicit TBusObj(QObject *owner = nullptr);

    bool Active() const { return m_active; }
    void SetActive(bool value) { SetBooleanValue(m_active, value); }

private:
    bool m_active = true;
};

// One of the four roots of the chart of accounts; its name follows its type.
class TGLBaseAccountType : public TBusObj
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int BaseType READ BaseTypeOrdinal WRITE SetBaseTypeOrdinal)

public:
    explicit TGLBaseAccountType(QObject *owner = nullptr);

    TGLBaseType BaseType() const { return m_baseType; }
    // Stores the type, then names the object after it; a value outside the
    // four raises EQuenbyError after it was stored.
    void SetBaseType(TGLBaseType value);
    // Becomes an unmodified copy of the other object: the same stored row
    // with the same values.
    void CopyFrom(const TGLBaseAccountType &other);

private:
    int BaseTypeOrdinal() const { return m_baseType; }
    void SetBaseTypeOrdinal(int value) { SetBaseType(TGLBaseType(value)); }

    TGLBaseType m_baseType = acAsset;
};

// A node of the account-type hierarchy. FullName is the parent's FullName,
// ".", and Name; a child takes its parent's base type: a stored one as a copy
// of its own, because the parent (with what it owns) may be freed while the
// child lives on; one never saved is shared, as it has no row to copy.
class TGLAccountType : public TBusObj
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString FullName READ FullName WRITE SetFullName)
    Q_PROPERTY(TGLAccountType *Parent READ Parent WRITE SetParent)
    Q_PROPERTY(TGLBaseAccountType *BaseAccountType READ BaseAccountType WRITE SetBaseAccountType)
    Q_PROPERTY(bool IsCash READ IsCash WRITE SetIsCash)

public:
    explicit TGLAccountType(QObject *owner = nullptr);

    void SetName(const QString &value) override;
    QString FullName() const { return m_fullName; }
    void SetFullName(const QString &value) { SetStringValue(m_fullName, value); }
    TGLAccountType *Parent() const { return m_parent; }
    void SetParent(TGLAccountType *value);
    TGLBaseAccountType *BaseAccountType() const { return m_baseAccountType; }
    void SetBaseAccountType(TGLBaseAccountType *value);
    bool IsCash() const { return m_isCash; }
    void SetIsCash(bool value) { SetBooleanValue(m_isCash, value); }

private:
    QString DerivedFullName() const;
    void TakeBaseAccountTypeOf(const TGLAccountType *parent);
    void HoldBaseAccountType(TGLBaseAccountType *value);

    QString m_fullName;
    TGLAccountType *m_parent = nullptr;
    TGLBaseAccountType *m_baseAccountType = nullptr;
    bool m_isCash = true;
};

// A node of the account hierarchy, classified by an account type.
class TGLAccount : public TBusObj
{
    Q_OBJECT
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString FullName READ FullName WRITE SetFullName)
    Q_PROPERTY(TGLAccount *Parent READ Parent WRITE SetParent)
    Q_PROPERTY(TGLAccountType *AccountType READ AccountType WRITE SetAccountType)

public:
    explicit TGLAccount(QObject *owner = nullptr);

    QString Description() const { return m_description; }
    void SetDescription(const QString &value) { SetStringValue(m_description, value); }
    void SetName(const QString &value) override;
    QString FullName() const { return m_fullName; }
    void SetFullName(const QString &value) { SetStringValue(m_fullName, value); }
    TGLAccount *Parent() const { return m_parent; }
    void SetParent(TGLAccount *value);
    TGLAccountType *AccountType() const { return m_accountType; }
    void SetAccountType(TGLAccountType *value) { SetReferenceValue(m_accountType, value); }

private:
    QString m_description;
    QString m_fullName;
    TGLAccount *m_parent = nullptr;
    TGLAccountType *m_accountType = nullptr;
};

class TAddress : public TBusObj
{
    Q_OBJECT
    Q_PROPERTY(QString Street READ Street WRITE SetStreet)
    Q_PROPERTY(QString Place READ Place WRITE SetPlace)
    Q_PROPERTY(QString State READ State WRITE SetState)
    Q_PROPERTY(QString PostCode READ PostCode WRITE SetPostCode)
    Q_PROPERTY(QString Country READ Country WRITE SetCountry)

public:
    explicit TAddress(QObject *owner = nullptr);

    QString Street() const { return m_street; }
    void SetStreet(const QString &value) { SetStringValue(m_street, value); }
    QString Place() const { return m_place; }
    void SetPlace(const QString &value) { SetStringValue(m_place, value); }
    QString State() const { return m_state; }
    void SetState(const QString &value) { SetStringValue(m_state, value); }
    QString PostCode() const { return m_postCode; }
    void SetPostCode(const QString &value) { SetStringValue(m_postCode, value); }
    QString Country() const { return m_country; }
    void SetCountry(const QString &value) { SetStringValue(m_country, value); }

private:
    QString m_street;
    QString m_place;
    QString m_state;
    QString m_postCode;
    QString m_country;
};

// An investment property. Its address is created (owned by it) on first
// read, so it is never seen empty.
class TRealEstate : public TBusObj
{
    Q_OBJECT
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(TAddress *Address READ Address WRITE SetAddress)
    Q_PROPERTY(double PurchaseDate READ PurchaseDate WRITE SetPurchaseDate)

public:
    explicit TRealEstate(QObject *owner = nullptr);

    QString Description() const { return m_description; }
    void SetDescription(const QString &value) { SetStringValue(m_description, value); }
    TAddress *Address();
    void SetAddress(TAddress *value) { SetReferenceValue(m_address, value); }
    TDateTime PurchaseDate() const { return m_purchaseDate; }
    void SetPurchaseDate(TDateTime value) { SetDateTimeValue(m_purchaseDate, value); }

private:
    QString m_description;
    TAddress *m_address = nullptr;
    TDateTime m_purchaseDate = 0;
};

// One transaction, actual or budget, on one account, optionally for one
// property.
class TFinTrans : public TBusObj
{
    Q_OBJECT
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(TGLAccount *GLAccount READ GLAccount WRITE SetGLAccount)
    Q_PROPERTY(double DateTime READ DateTime WRITE SetDateTime)
    Q_PROPERTY(double Amount READ Amount WRITE SetAmount)
    Q_PROPERTY(bool IsBudget READ IsBudget WRITE SetIsBudget)
    Q_PROPERTY(TRealEstate *RealEstate READ RealEstate WRITE SetRealEstate)

public:
    explicit TFinTrans(QObject *owner = nullptr);

    QString Description() const { return m_description; }
    void SetDescription(const QString &value) { SetStringValue(m_description, value); }
    TGLAccount *GLAccount() const { return m_glAccount; }
    void SetGLAccount(TGLAccount *value) { SetReferenceValue(m_glAccount, value); }
    TDateTime DateTime() const { return m_dateTime; }
    void SetDateTime(TDateTime value) { SetDateTimeValue(m_dateTime, value); }
    double Amount() const { return m_amount; }
    void SetAmount(double value) { SetFloatValue(m_amount, value); }
    bool IsBudget() const { return m_isBudget; }
    void SetIsBudget(bool value) { SetBooleanValue(m_isBudget, value); }
    TRealEstate *RealEstate() const { return m_realEstate; }
    void SetRealEstate(TRealEstate *value) { SetReferenceValue(m_realEstate, value); }

private:
    QString m_description;
    TGLAccount *m_glAccount = nullptr;
    TDateTime m_dateTime = 0;
    double m_amount = 0;
    bool m_isBudget = false;
    TRealEstate *m_realEstate = nullptr;
};

class TPerson : public TBusObj
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString FirstName READ FirstName WRITE SetFirstName)
    Q_PROPERTY(QString LastName READ LastName WRITE SetLastName)
    Q_PROPERTY(TGLAccount *IncomeAccount READ IncomeAccount WRITE SetIncomeAccount)

public:
    explicit TPerson(QObject *owner = nullptr);

    QString Title() const { return m_title; }
    void SetTitle(const QString &value) { SetStringValue(m_title, value); }
    QString FirstName() const { return m_firstName; }
    void SetFirstName(const QString &value) { SetStringValue(m_firstName, value); }
    QString LastName() const { return m_lastName; }
    void SetLastName(const QString &value) { SetStringValue(m_lastName, value); }
    TGLAccount *IncomeAccount() const { return m_incomeAccount; }
    void SetIncomeAccount(TGLAccount *value) { SetReferenceValue(m_incomeAccount, value); }

private:
    QString m_title;
    QString m_firstName;
    QString m_lastName;
    TGLAccount *m_incomeAccount = nullptr;
};

// The share of one person in one real estate.
class TRealEstateOwnership : public TBusObj
{
    Q_OBJECT
    Q_PROPERTY(TRealEstate *RealEstate READ RealEstate WRITE SetRealEstate)
    Q_PROPERTY(TPerson *Owner READ Owner WRITE SetOwner)
    Q_PROPERTY(double OwnedPercent READ OwnedPercent WRITE SetOwnedPercent)

public:
    explicit TRealEstateOwnership(QObject *owner = nullptr);

    TRealEstate *RealEstate() const { return m_realEstate; }
    void SetRealEstate(TRealEstate *value) { SetReferenceValue(m_realEstate, value); }
    TPerson *Owner() const { return m_owner; }
    void SetOwner(TPerson *value) { SetReferenceValue(m_owner, value); }
    double OwnedPercent() const { return m_ownedPercent; }
    void SetOwnedPercent(double value) { SetFloatValue(m_ownedPercent, value); }

private:
    TRealEstate *m_realEstate = nullptr;
    TPerson *m_owner = nullptr;
    double m_ownedPercent = 0;
};

// A business object spanning a date range and named after it: setting
// either date renames it through UpdateName.
class TDateRangeObj : public TBusObj
{
    Q_OBJECT
    Q_PROPERTY(double DateStart READ DateStart WRITE SetDateStart)
    Q_PROPERTY(double DateEnd READ DateEnd WRITE SetDateEnd)

public:
    explicit TDateRangeObj(QObject *owner = nullptr);

    TDateTime DateStart() const { return m_dateStart; }
    void SetDateStart(TDateTime value);
    TDateTime DateEnd() const { return m_dateEnd; }
    void SetDateEnd(TDateTime value);

    virtual void UpdateName() = 0;

private:
    TDateTime m_dateStart = 0;
    TDateTime m_dateEnd = 0;
};

// A financial year, named "2005 - 2006" from its dates once both are set.
class TFinancialYear : public TDateRangeObj
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Periods READ Periods WRITE SetPeriods)

public:
    explicit TFinancialYear(QObject *owner = nullptr);

    int Periods() const { return m_periods; }
    void SetPeriods(int value) { SetIntegerValue(m_periods, value); }

    void UpdateName() override;

private:
    int m_periods = 12;
};

// A period of a financial year, named after its dates ("Jul/05" in a year of
// twelve periods, "01/Jul/05 - 30/Sep/05" otherwise).
class TFinancialPeriod : public TDateRangeObj
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(TFinancialYear *FinancialYear READ FinancialYear WRITE SetFinancialYear)

public:
    explicit TFinancialPeriod(QObject *owner = nullptr);

    TFinancialYear *FinancialYear() const { return m_financialYear; }
    void SetFinancialYear(TFinancialYear *value) { SetReferenceValue(m_financialYear, value); }

    void UpdateName() override;

private:
    TFinancialYear *m_financialYear = nullptr;
};

// A kind of tax, tied to an account type.
class TTaxType : public TBusObj
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(TGLAccountType *AccountType READ AccountType WRITE SetAccountType)

public:
    explicit TTaxType(QObject *owner = nullptr);

    TGLAccountType *AccountType() const { return m_accountType; }
    void SetAccountType(TGLAccountType *value) { SetReferenceValue(m_accountType, value); }

private:
    TGLAccountType *m_accountType = nullptr;
};

// One bracket of a stepped tax in one financial year.
class TTaxRate : public TBusObj
{
    Q_OBJECT
    Q_PROPERTY(TTaxType *TaxType READ TaxType WRITE SetTaxType)
    Q_PROPERTY(TFinancialYear *FinancialYear READ FinancialYear WRITE SetFinancialYear)
    Q_PROPERTY(double FromValue READ FromValue WRITE SetFromValue)
    Q_PROPERTY(double TaxPercent READ TaxPercent WRITE SetTaxPercent)

public:
    explicit TTaxRate(QObject *owner = nullptr);

    TTaxType *TaxType() const { return m_taxType; }
    void SetTaxType(TTaxType *value) { SetReferenceValue(m_taxType, value); }
    TFinancialYear *FinancialYear() const { return m_financialYear; }
    void SetFinancialYear(TFinancialYear *value) { SetReferenceValue(m_financialYear, value); }
    double FromValue() const { return m_fromValue; }
    void SetFromValue(double value) { SetFloatValue(m_fromValue, value); }
    double TaxPercent() const { return m_taxPercent; }
    void SetTaxPercent(double value) { SetFloatValue(m_taxPercent, value); }

private:
    TTaxType *m_taxType = nullptr;
    TFinancialYear *m_financialYear = nullptr;
    double m_fromValue = 0;
    double m_taxPercent = 0;
};

// Whether no other stored financial year starts or ends inside the year's
// range (both bounds inclusive). Needs an open database with the table.
bool FinancialYearRangeIsFree(TFinancialYear *year);
// Whether a stored account has the account of this identity as its parent.
bool AccountHasChildren(int accountId);
// Whether the stored object of this identity may become the parent of the
// account or account type: it is not the object itself nor one of its
// descendants, and its own chain of parents ends.
bool IsValidParent(const TBusObj *object, int proposedParentId);

// Registers TLinkedList, TLinkedListItem and the business classes, and names
// the undo history's steps with their titles (ObjectTitle.h); calling it
// again changes nothing.
void RegisterBusinessClasses();
