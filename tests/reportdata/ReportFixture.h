// A fresh database in a temporary folder, opened in the one container, and
// helpers that save the business objects a report reads: account types
// under their base types, accounts, years, transactions, properties,
// people, ownership shares, tax types and rates. Saved objects stay alive
// with the fixture, so they can be referred to directly.
#pragma once

#include "domain/BusObj.h"
#include "persistence/SqlObjectContainer.h"

#include <QObject>
#include <QTemporaryDir>

#include <map>

// Two owners by name, Alice and Bob (saved in that order reversed), of a
// house 50/50 and of Pine Court, whose shares add up to 150%.
struct TSharedOwnership
{
    TPerson *Alice = nullptr;
    TPerson *Bob = nullptr;
    TRealEstate *House = nullptr;
    TRealEstate *Pine = nullptr;
};

class TReportFixture
{
public:
    TReportFixture();
    ~TReportFixture();

    TSqlObjectContainer *Container() const { return GetObjectContainer(); }

    TGLAccountType *AccountType(const QString &name, TGLBaseType baseType, bool isCash = true);
    // The stored account type of that full name (say, one an import made).
    TGLAccountType *StoredAccountType(const QString &fullName);
    TGLAccount *Account(const QString &name, TGLAccountType *type);
    TFinancialYear *Year(TDateTime start, TDateTime end);
    void Transaction(TGLAccount *account, TDateTime date, double amount, bool budget,
                     const QString &description = QString(), TRealEstate *property = nullptr);
    TRealEstate *Property(const QString &description, bool active = true);
    TPerson *Person(const QString &firstName, TGLAccount *incomeAccount);
    void Ownership(TRealEstate *property, TPerson *person, double percent);
    TSharedOwnership SharedOwnership();
    // A tax type without account type when type is nullptr.
    TTaxType *TaxType(const QString &name, TGLAccountType *type);
    void TaxRate(TTaxType *taxType, TFinancialYear *year, double fromValue, double percent);

    // Runs the object importer on the file; fails the test on a failed item.
    void Import(const QString &path);

private:
    template <class T> T *Saved(T *object)
    {
        Container()->Save(object);
        return object;
    }

    QTemporaryDir m_folder;
    QObject m_objects; // owns every object the fixture saved
    std::map<TGLBaseType, TGLBaseAccountType *> m_baseTypes;
};
