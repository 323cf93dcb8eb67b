// What the statement import benchmarks run on: a sample household in the
// program folder home, with the sample statement's rules, and a generated
// statement written there.
#pragma once

#include "SampleHousehold.h"
#include "SampleStatement.h"

#include "database/DBManager.h"

#include <QDir>
#include <QFile>

// Returns the statement's path.
inline QString PrepareStatementHousehold(const QString &home, int transactions, int statementLines)
{
    RegisterBusinessClasses();
    QDir().mkpath(GetDBManager()->DataDirectory());
    TSampleHouseholdOptions household;
    household.Transactions = transactions;
    CreateSampleHousehold(household);
    SaveSampleStatementRules();
    const QString path = QDir(home).filePath(QStringLiteral("statement.csv"));
    QFile statement(path);
    if (!statement.open(QIODevice::WriteOnly) || statement.write(SampleStatementCsv(statementLines)) < 0)
        qFatal("cannot write the statement");
    return path;
}
