// Creates and fills the sample household database; see SampleHousehold.h.
// The chart, earners, properties, years and rates go through the object
// importer as any new database's do; the transactions, which the importer
// does not know, are saved through the object store.
#include "SampleHousehold.h"

#include "SampleCatalogue.h"
#include "SampleImportFile.h"
#include "SampleTransactions.h"

#include "database/DBManager.h"
#include "database/DatabaseStatistics.h"
#include "domain/BusObj.h"
#include "foundation/Configuration.h"
#include "foundation/DataTree.h"
#include "foundation/Errors.h"
#include "persistence/SqlObjectContainer.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// The chart built into the program, not a user's own copy of it: the same
// seed must give the same household on every machine.
const QString BuiltInTemplate = QStringLiteral(":/data/InitialTemplate.xml");

void Import(const QString &path)
{
    QString log;
    if (!GetDBManager()->ImportFile(path, log))
        throw EQuenbyError(QStringLiteral("Importing \"%1\" into the sample household failed:\n%2").arg(path, log));
}

void ImportHousehold()
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw EFileError(QStringLiteral("Could not create a temporary folder: %1").arg(folder.errorString()));
    TDataTree document;
    BuildHouseholdImport(&document);
    const QString path = folder.filePath(QStringLiteral("SampleHousehold.xml"));
    document.SaveToFile(path);
    Import(path);
}

// The importer knows no addresses, so they are added to the stored properties.
void FillAddresses(const TSampleObjects &objects)
{
    for (size_t i = 0; i < objects.Properties.size(); ++i) {
        const SampleCatalogue::TRentalProperty &property = SampleCatalogue::RentalProperties()[i];
        TAddress *address = objects.Properties[i]->Address();
        address->SetStreet(property.Street);
        address->SetPlace(property.Place);
        address->SetState(property.State);
        address->SetPostCode(property.PostCode);
        address->SetCountry(QStringLiteral("Australia"));
        GetObjectContainer()->Save(objects.Properties[i]);
    }
}

// Everything in one transaction, so that a failure leaves nothing half made.
void Fill(const TSampleHouseholdOptions &options)
{
    // Every column carries an index. With SQLite's small default page cache
    // the index pages a save touches keep leaving memory; a 64 MB cache takes
    // a third off the time for a million transactions.
    GetObjectContainer()->ExecSQL(QStringLiteral("PRAGMA cache_size = -65536"));
    TTransactionGuard transaction(GetObjectContainer());
    Import(BuiltInTemplate);
    ImportHousehold();
    QObject owner;
    const TSampleObjects objects = LoadSampleObjects(&owner);
    FillAddresses(objects);
    TSampleTransactionWriter writer(objects);
    writer.WriteBudgets();
    writer.WriteActuals(options.Transactions, options.Seed, options.OnProgress);
    transaction.Commit();
    GetObjectContainer()->ExecSQL(QStringLiteral("PRAGMA cache_size = -2000")); // SQLite's default
    RefreshStatistics();
}

} // namespace

QString CreateSampleHousehold(const TSampleHouseholdOptions &options)
{
    if (options.Transactions < 0)
        throw EQuenbyError(QStringLiteral("The number of transactions cannot be negative."));
    TDBManager *manager = GetDBManager();
    if (!QDir().mkpath(manager->DataDirectory()))
        throw EFileError(QStringLiteral("Could not create the data folder \"%1\".")
                             .arg(QDir::toNativeSeparators(manager->DataDirectory())));
    QString message;
    if (!manager->CreateDatabase(options.Name, message))
        throw EQuenbyError(message);

    const QString folder = GetConfig()->NodeByPath(QStringLiteral("Database.CurrentDatabase"))->AsString();
    try {
        Fill(options);
    } catch (const EQuenbyError &error) {
        throw EQuenbyError(QStringLiteral("%1\nThe new database \"%2\" (%3) was left empty.")
                               .arg(error.message(), options.Name,
                                    QDir::toNativeSeparators(manager->DataDirectory() + QLatin1Char('/') + folder)));
    }
    return folder;
}
