// The bare INSERT the store benchmarks measure against: one actual
// transaction row of TFinTrans with every column the store writes, values
// bound (1 amount, 2 date, 3 description, 4 account identity).
#pragma once

#include "persistence/SqlObjectContainer.h"

#include <memory>

inline std::unique_ptr<TSqliteStatement> PrepareBareTransactionInsert()
{
    return GetObjectContainer()->Database()->Prepare(QStringLiteral(
        "INSERT INTO TFinTrans (Active, Amount, DateTime, Description, GLAccount_Class_ID, GLAccount_Class, "
        "IsBudget, Name, RealEstate_Class_ID, RealEstate_Class, Tag) VALUES (1, ?, ?, ?, ?, 'TGLAccount', 0, '', "
        "NULL, NULL, 0)"));
}

inline int GroceriesAccountId()
{
    return GetObjectContainer()->FindObjectId(QStringLiteral("TGLAccount"), QStringLiteral("FullName"),
                                              QStringLiteral("Groceries"));
}
