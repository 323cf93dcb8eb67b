// What the import tests share: a household database from the initial
// template in the test's own program folder, transactions saved as the
// transaction window saves them, and the fixture statements.
#pragma once

#include "bankimport/BankImportStore.h"
#include "bankimport/StatementFile.h"
#include "database/DBManager.h"
#include "database/InitialTemplate.h"
#include "persistence/SqlObjectContainer.h"
#include "support/DatabaseFixtures.h"

#include <QDir>

// Builds the path of a fixture in the folder named at build time by QUENBY_BANKIMPORT_FIXTURES;
// for example, "debit_credit.csv" becomes that folder followed by "/debit_credit.csv".
inline QString Fixture(const QString &name)
{
    return QStringLiteral(QUENBY_BANKIMPORT_FIXTURES "/") + name;
}

// "Test Household" with the template's chart and the property "12 Smith St".
inline void MakeHousehold()
{
    ResetProgramState();
    RegisterBusinessClasses();
    QDir().mkpath(GetDBManager()->DataDirectory());
    QString message;
    // A failure to create the database or to import the template into it stops the whole test run
    // with its message, because no import test can go on without a database.
    if (!GetDBManager()->CreateDatabase(QStringLiteral("Test Household"), message) ||
        !GetDBManager()->ImportFile(InitialTemplatePath(), message))
        qFatal("no test database: %s", qPrintable(message));
    TRealEstate property;
    property.SetDescription(QStringLiteral("12 Smith St"));
    GetObjectContainer()->Save(&property);
}

inline int AccountId(const QString &fullName)
{
    return GetObjectContainer()->FindObjectId(QStringLiteral("TGLAccount"), QStringLiteral("FullName"), fullName);
}

inline int PropertyId(const QString &description)
{
    return GetObjectContainer()->FindObjectId(QStringLiteral("TRealEstate"), QStringLiteral("Description"),
                                              description);
}

inline int SaveTransaction(const QString &account, const QString &description, TDateTime date, double amount,
                           bool budget = false)
{
    TFinTrans transaction;
    // The account object takes the transaction as its parent. It is loaded by the id found from
    // its full name before the transaction takes it.
    auto *glAccount = new TGLAccount(&transaction);
    glAccount->SetObjectId(AccountId(account));
    GetObjectContainer()->Load(glAccount);
    transaction.SetGLAccount(glAccount);
    transaction.SetDescription(description);
    transaction.SetDateTime(date);
    transaction.SetAmount(amount);
    transaction.SetIsBudget(budget);
    GetObjectContainer()->Save(&transaction);
    // Returns the saved transaction's id, which tests use to pick out that row or to refer to it
    // in the import tables.
    return transaction.ObjectId();
}

inline TImportLines ImportLinesOf(const QString &fixture)
{
    // Opens the fixture with the format and layout guessed from it and reads its lines with that
    // layout. No rule, last-used account or duplicate check is applied here; Matched adds those.
    const TStatementFile file = OpenStatementFile(Fixture(fixture));
    return ReadImportLines(file, file.Layout);
}

inline TImportLines Matched(const QString &fixture)
{
    TImportLines lines = ImportLinesOf(fixture);
    TImportMatcher().Match(lines);
    return lines;
}
