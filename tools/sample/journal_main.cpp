// quenby-journal: steps of the undo history from the command line, for its
// crash test (scripts/journal-crash).
//
//   quenby-journal step N     stores N transactions as one step
//   quenby-journal undo       undoes the newest step
//   quenby-journal redo       redoes the step undone last
//   quenby-journal check      integrity, transactions, and the steps done
//                             and undone
// The program folder is the main program's (QUENBY_TALLOWBY_HOME, if set).
#include "ToolOutput.h"

#include "domain/BusObj.h"
#include "foundation/FileModes.h"
#include "persistence/SqlObjectContainer.h"

namespace {

int Step(int count)
{
    OpenDatabase();
    TSqlObjectContainer *container = GetObjectContainer();
    const TJournalStep step(QStringLiteral("Crash Test (%1 transactions)").arg(count));
    TTransactionGuard transaction(container);
    TFinTrans finTrans;
    for (int i = 0; i < count; ++i) {
        finTrans.SetObjectId(0);
        finTrans.SetDescription(QStringLiteral("Crash test %1").arg(i));
        finTrans.SetDateTime(45000 + i % 365);
        finTrans.SetAmount(i % 1000 + 0.25);
        container->Save(&finTrans);
    }
    transaction.Commit();
    Print(stdout, QStringLiteral("stored %1").arg(count));
    return 0;
}

int Check()
{
    PrintDatabaseCheck();
    const bool journal = GetObjectContainer()->TableExists(QStringLiteral("JournalStep"));
    for (const auto &[name, done] : {std::pair{"done", 1}, std::pair{"undone", 0}})
        Print(stdout, QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(
                          journal ? CountRows(QStringLiteral("SELECT count(*) FROM JournalStep WHERE Done = %1").arg(done)) : 0));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    KeepNewFilesPrivate();
    return RunTool(argc, argv, QStringLiteral("quenby-journal"), QStringLiteral("step N | undo | redo | check"),
                   [](const QStringList &args) -> std::optional<int> {
                       if (args.size() == 2 && args[0] == QLatin1String("step"))
                           return Step(args[1].toInt());
                       if (args.size() == 1 && args[0] == QLatin1String("check"))
                           return Check();
                       if (args.size() == 1 && (args[0] == QLatin1String("undo") || args[0] == QLatin1String("redo"))) {
                           OpenDatabase();
                           TJournal *journal = GetObjectContainer()->Journal();
                           args[0] == QLatin1String("undo") ? journal->Undo() : journal->Redo();
                           Print(stdout, args[0]);
                           return 0;
                       }
                       return std::nullopt;
                   });
}
