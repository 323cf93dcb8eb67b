// The sample household the report benchmarks run on, made once per process
// in a program folder of its own, with the financial year they report on
// and the first owner of a property. QUENBY_BENCH_HOME names a program
// folder whose current database is a sample household made before (by
// quenby-sample) to run on instead, so that repeated runs and profiles need
// not make one each time.
#pragma once

#include "SampleHousehold.h"

#include "database/DBManager.h"

#include "domain/BusObj.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"

#include <QTemporaryDir>

#include <memory>

struct TBenchHousehold
{
    QTemporaryDir Home;
    int YearId = 0;
    int OwnerId = 0;

    explicit TBenchHousehold(int transactions)
    {
        RegisterBusinessClasses();
        const QByteArray madeBefore = qgetenv("QUENBY_BENCH_HOME");
        if (madeBefore.isEmpty()) {
            qputenv("QUENBY_TALLOWBY_HOME", Home.path().toUtf8());
            TSampleHouseholdOptions options;
            options.Transactions = transactions;
            CreateSampleHousehold(options);
        } else {
            qputenv("QUENBY_TALLOWBY_HOME", madeBefore);
            QString message;
            if (!GetDBManager()->OpenCurrentDatabase(message))
                qFatal("No sample household in %s: %s", madeBefore.constData(), qPrintable(message));
        }
        TSqlObjectContainer *container = GetObjectContainer();
        YearId = container->FindObjectId(QStringLiteral("TFinancialYear"), QStringLiteral("Name"),
                                         QStringLiteral("2020 - 2021"));
        std::unique_ptr<TDataSet> owners(container->OpenQuery(
            QStringLiteral("SELECT Owner_Class_ID FROM TRealEstateOwnership ORDER BY ObjectID"), nullptr));
        OwnerId = owners->Fields(0).AsInteger();
    }
};
