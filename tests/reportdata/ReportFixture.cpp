// Report test fixture; see ReportFixture.h.
#include "ReportFixture.h"

#include "database/ObjectImporter.h"

#include <QTest>

TReportFixture::TReportFixture()
{
    RegisterBusinessClasses();
    // The database file lives in the temporary folder, which QTemporaryDir removes when the
    // fixture goes.
    Container()->Open(m_folder.filePath(QStringLiteral("Data.add")));
    // A throw-away file: waiting for the disk after every save would make
    // each case take most of a second.
    Container()->ExecSQL(QStringLiteral("PRAGMA synchronous=OFF"));
}

TReportFixture::~TReportFixture()
{
    // This runs before the members are destroyed. So the container is freed before m_objects
    // deletes the saved objects, and before the folder is removed.
    FreeObjectContainer();
}

TGLAccountType *TReportFixture::AccountType(const QString &name, TGLBaseType baseType, bool isCash)
{
    // operator[] inserts a null entry on the first request, so one base account type is saved per
    // base type and shared by every account type of it. For example, "Rent" and "Wages" under
    // acIncome get the same base.
    TGLBaseAccountType *&base = m_baseTypes[baseType];
    if (!base) {
        base = new TGLBaseAccountType(&m_objects);
        base->SetBaseType(baseType);
        Saved(base);
    }
    // It is parented to m_objects, so the pointer stays valid for the fixture's life and is
    // deleted with it.
    auto *type = new TGLAccountType(&m_objects);
    type->SetBaseAccountType(base);
    type->SetName(name);
    type->SetIsCash(isCash);
    return Saved(type);
}

TGLAccountType *TReportFixture::StoredAccountType(const QString &fullName)
{
    auto *type = new TGLAccountType(&m_objects);
    // Only the identity is found by FullName; Load then reads the other fields into the new
    // object.
    type->SetObjectId(Container()->FindObjectId(QStringLiteral("TGLAccountType"), QStringLiteral("FullName"), fullName));
    Container()->Load(type);
    return type;
}

TGLAccount *TReportFixture::Account(const QString &name, TGLAccountType *type)
{
    auto *account = new TGLAccount(&m_objects);
    account->SetName(name);
    account->SetAccountType(type);
    return Saved(account);
}

TFinancialYear *TReportFixture::Year(TDateTime start, TDateTime end)
{
    auto *year = new TFinancialYear(&m_objects);
    year->SetDateStart(start);
    year->SetDateEnd(end);
    return Saved(year);
}

void TReportFixture::Transaction(TGLAccount *account, TDateTime date, double amount, bool budget,
                                 const QString &description, TRealEstate *property)
{
    // A stack object: only the saved row outlives the call, so tests reach transactions through
    // the database alone, as with ownerships and tax rates.
    TFinTrans trans;
    trans.SetGLAccount(account);
    trans.SetDateTime(date);
    trans.SetAmount(amount);
    trans.SetIsBudget(budget);
    trans.SetDescription(description);
    trans.SetRealEstate(property);
    Container()->Save(&trans);
}

TRealEstate *TReportFixture::Property(const QString &description, bool active)
{
    auto *property = new TRealEstate(&m_objects);
    property->SetDescription(description);
    property->SetActive(active);
    return Saved(property);
}

TPerson *TReportFixture::Person(const QString &firstName, TGLAccount *incomeAccount)
{
    auto *person = new TPerson(&m_objects);
    person->SetFirstName(firstName);
    // Every person gets the same last name, so tests tell people apart by first name.
    person->SetLastName(QStringLiteral("Citizen"));
    person->SetIncomeAccount(incomeAccount);
    return Saved(person);
}

void TReportFixture::Ownership(TRealEstate *property, TPerson *person, double percent)
{
    TRealEstateOwnership ownership;
    ownership.SetRealEstate(property);
    ownership.SetOwner(person);
    ownership.SetOwnedPercent(percent);
    Container()->Save(&ownership);
}

TSharedOwnership TReportFixture::SharedOwnership()
{
    TSharedOwnership owners;
    // Bob is saved before Alice, so his identity is the lower one.
    owners.Bob = Person(QStringLiteral("Bob"), nullptr);
    owners.Alice = Person(QStringLiteral("Alice"), nullptr);
    owners.House = Property(QStringLiteral("House"));
    Ownership(owners.House, owners.Bob, 50);
    Ownership(owners.House, owners.Alice, 50);
    owners.Pine = Property(QStringLiteral("Pine Court"));
    Ownership(owners.Pine, owners.Alice, 100);
    // Alice's 100 and Bob's 50 give Pine Court 150% in all.
    Ownership(owners.Pine, owners.Bob, 50);
    return owners;
}

TTaxType *TReportFixture::TaxType(const QString &name, TGLAccountType *type)
{
    auto *taxType = new TTaxType(&m_objects);
    taxType->SetName(name);
    taxType->SetAccountType(type);
    return Saved(taxType);
}

void TReportFixture::TaxRate(TTaxType *taxType, TFinancialYear *year, double fromValue, double percent)
{
    TTaxRate rate;
    rate.SetTaxType(taxType);
    rate.SetFinancialYear(year);
    rate.SetFromValue(fromValue);
    rate.SetTaxPercent(percent);
    Container()->Save(&rate);
}

void TReportFixture::Import(const QString &path)
{
    TObjectImporter importer;
    const bool imported = importer.Import(path);
    // QVERIFY2 returns only from Import. The calling test keeps running after a failed import,
    // with the failure already recorded.
    QVERIFY2(imported, qPrintable(importer.ErrorText()));
}
