// quenby-statement: the sample bank statement and a command-line import, for
// the import's crash test (scripts/bankimport-crash).
//
//   quenby-statement generate FILE LINES      writes a CSV statement
//   quenby-statement import FILE              imports it into the current
//                                             database, every line posted
//   quenby-statement check                    integrity and row counts
//   quenby-statement undo                     undoes the last import
// The program folder is the main program's (QUENBY_TALLOWBY_HOME, if set).
#include "SampleStatement.h"
#include "ToolOutput.h"

#include "bankimport/StatementFile.h"
#include "database/DBManager.h"
#include "persistence/SqlObjectContainer.h"

#include <QFile>

namespace {

qint64 Count(const QString &sql)
{
    const auto statement = GetObjectContainer()->Database()->Prepare(sql);
    statement->Step();
    return statement->Value(0).toLongLong();
}

int Import(const QString &path)
{
    OpenDatabase();
    if (BankImport::LoadRules().isEmpty())
        SaveSampleStatementRules();
    const TStatementFile file = OpenStatementFile(path);
    TImportLines lines;
    for (const TStatementLine &line : ReadStatementLines(file, file.Layout))
        lines.append({line});
    TImportMatcher().Match(lines);
    // Lines no rule knows go to the first offered account.
    const int fallback = BankImport::OfferedAccounts().first().AccountId;
    for (TImportLine &line : lines) {
        if (line.AccountId == 0)
            line.AccountId = fallback;
        line.Ticked = line.Line.IsReadable();
    }
    Print(stdout, QStringLiteral("storing %1 lines").arg(lines.size()));
    Print(stdout, QStringLiteral("stored %1").arg(BankImport::StoreLines(lines, path, nullptr)));
    return 0;
}

int Check()
{
    OpenDatabase();
    const auto integrity = GetObjectContainer()->Database()->Prepare(QStringLiteral("PRAGMA integrity_check"));
    integrity->Step();
    Print(stdout, QStringLiteral("integrity %1").arg(integrity->Value(0).toString()));
    Print(stdout, QStringLiteral("transactions %1").arg(Count(QStringLiteral("SELECT count(*) FROM TFinTrans"))));
    const bool imported = GetObjectContainer()->TableExists(QStringLiteral("BankImportLine"));
    Print(stdout, QStringLiteral("imported %1")
                      .arg(imported ? Count(QStringLiteral("SELECT count(*) FROM BankImportLine")) : 0));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return RunTool(argc, argv, QStringLiteral("quenby-statement"),
                   QStringLiteral("generate FILE LINES | import FILE | check | undo"),
                   [](const QStringList &args) -> std::optional<int> {
                       if (args.size() == 3 && args[0] == QLatin1String("generate")) {
                           QFile file(args[1]);
                           if (!file.open(QIODevice::WriteOnly) || file.write(SampleStatementCsv(args[2].toInt())) < 0)
                               throw EQuenbyError(QStringLiteral("Could not write %1").arg(args[1]));
                           return 0;
                       }
                       if (args.size() == 2 && args[0] == QLatin1String("import"))
                           return Import(args[1]);
                       if (args.size() == 1 && args[0] == QLatin1String("check"))
                           return Check();
                       if (args.size() == 1 && args[0] == QLatin1String("undo")) {
                           OpenDatabase();
                           Print(stdout, QStringLiteral("removed %1").arg(BankImport::UndoLastImport()));
                           return 0;
                       }
                       return std::nullopt;
                   });
}
