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

#include "database/DBManager.h"
#include "foundation/FileModes.h"
#include "persistence/SqlObjectContainer.h"

#include <QFile>

namespace {

int Import(const QString &path)
{
    OpenDatabase();
    if (BankImport::LoadRules().isEmpty())
        SaveSampleStatementRules();
    const TImportLines lines = SampleStatementLines(path);
    Print(stdout, QStringLiteral("storing %1 lines").arg(lines.size()));
    Print(stdout, QStringLiteral("stored %1").arg(BankImport::StoreLines(lines, path, nullptr)));
    return 0;
}

int Check()
{
    PrintDatabaseCheck();
    const bool imported = GetObjectContainer()->TableExists(QStringLiteral("BankImportLine"));
    Print(stdout, QStringLiteral("imported %1")
                      .arg(imported ? CountRows(QStringLiteral("SELECT count(*) FROM BankImportLine")) : 0));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    KeepNewFilesPrivate();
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
