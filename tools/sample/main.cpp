// quenby-sample: makes a sample household database in a program folder, where
// it becomes the current database that QuenbyTallowby opens next.
//
//   quenby-sample [--home DIR] [--name NAME] [--transactions N] [--seed S]
#include "SampleHousehold.h"

#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/Configuration.h"
#include "foundation/Errors.h"
#include "foundation/FileModes.h"
#include "foundation/ProgramFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

const int MaxTransactions = 1000000;

void Print(FILE *stream, const QString &text)
{
    std::fputs(qPrintable(text), stream);
    std::fflush(stream);
}

// A whole number within 0 .. highest, else a message naming the option.
bool ReadCount(const QCommandLineParser &parser, const QString &option, qint64 highest, qint64 &value,
               QString &message)
{
    bool ok = false;
    value = parser.value(option).toLongLong(&ok);
    if (ok && value >= 0 && value <= highest)
        return true;
    message = QStringLiteral("--%1 must be a whole number from 0 to %2, not \"%3\".")
                  .arg(option).arg(highest).arg(parser.value(option));
    return false;
}

bool ReadOptions(const QCoreApplication &app, TSampleHouseholdOptions &options, QString &message)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Makes a sample household database for QuenbyTallowby."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("home"), QStringLiteral("The program folder (default: as QuenbyTallowby finds it)."),
         QStringLiteral("DIR")},
        {QStringLiteral("name"), QStringLiteral("The database's name."), QStringLiteral("NAME"), options.Name},
        {QStringLiteral("transactions"), QStringLiteral("Actual transactions over the ten years."), QStringLiteral("N"),
         QString::number(options.Transactions)},
        {QStringLiteral("seed"), QStringLiteral("The same seed makes the same household."), QStringLiteral("S"),
         QString::number(options.Seed)},
    });
    parser.process(app); // prints help or an unknown option and exits
    if (!parser.positionalArguments().isEmpty()) {
        message = QStringLiteral("Unexpected argument \"%1\".").arg(parser.positionalArguments().first());
        return false;
    }
    options.Name = parser.value(QStringLiteral("name")).trimmed();
    if (options.Name.isEmpty()) {
        message = QStringLiteral("--name must not be empty.");
        return false;
    }
    qint64 transactions = 0;
    qint64 seed = 0;
    if (!ReadCount(parser, QStringLiteral("transactions"), MaxTransactions, transactions, message)
        || !ReadCount(parser, QStringLiteral("seed"), 0xFFFFFFFFLL, seed, message))
        return false;
    options.Transactions = int(transactions);
    options.Seed = quint32(seed);
    return true;
}

// Writes the household and makes it the current database; the settings
// file is read first, so that one that cannot be read stops everything
// before a database is made that could not become the current one.
int MakeHousehold(TSampleHouseholdOptions options)
{
    GetConfig();
    options.OnProgress = [](int percent) { Print(stderr, QStringLiteral("\rTransactions: %1%").arg(percent)); };
    const QString folder = CreateSampleHousehold(options);
    Print(stderr, QStringLiteral("\n"));
    const QString path = QDir::toNativeSeparators(GetDBManager()->DataDirectory() + QLatin1Char('/') + folder);
    FreeDBManager();
    SaveConfig();
    Print(stdout, QStringLiteral("Created \"%1\" in %2 with %3 actual transactions (seed %4); it is the current "
                                 "database.\n")
                      .arg(options.Name, path)
                      .arg(options.Transactions)
                      .arg(options.Seed));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    KeepNewFilesPrivate();
    QCoreApplication app(argc, argv);
    // The name decides the default program folder, which must be the main program's.
    app.setApplicationName(QStringLiteral("QuenbyTallowby"));
    TSampleHouseholdOptions options;
    QString message;
    if (!ReadOptions(app, options, message)) {
        Print(stderr, message + QLatin1Char('\n'));
        return 2;
    }
    InitProgramFolder(app.arguments());
    RegisterBusinessClasses();
    try {
        return MakeHousehold(options);
    } catch (const EQuenbyError &error) {
        Print(stderr, QStringLiteral("\nquenby-sample: %1\n").arg(error.message()));
        return 1;
    }
}
