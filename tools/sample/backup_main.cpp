// quenby-backup: backups and restores from the command line, for the crash
// test of both (scripts/backup-crash).
//
//   quenby-backup backup           backs up the current database
//   quenby-backup restore FILE     restores that backup into it
//   quenby-backup add COUNT        adds COUNT transactions to it
//   quenby-backup check            integrity, transactions, listed backups
//                                  and how many of them fail their check
// The program folder is the main program's (QUENBY_TALLOWBY_HOME, if set).
#include "ToolOutput.h"

#include "database/DBManager.h"
#include "database/DatabaseBackup.h"
#include "domain/BusObj.h"
#include "foundation/FileModes.h"
#include "persistence/SqlObjectContainer.h"


namespace {

void Add(int count)
{
    TTransactionGuard all(GetObjectContainer());
    for (int i = 0; i < count; ++i) {
        TFinTrans transaction;
        transaction.SetDescription(QStringLiteral("Added %1").arg(i));
        transaction.SetAmount(1 + i);
        transaction.SetDateTime(45000 + i % 365);
        GetObjectContainer()->Save(&transaction);
    }
    all.Commit();
}

int Check()
{
    const QString path = GetObjectContainer()->DatabasePath();
    const QString damage = DatabaseDamage(path);
    Print(stdout, QStringLiteral("integrity %1").arg(damage.isEmpty() ? QStringLiteral("ok") : damage));
    Print(stdout, QStringLiteral("transactions %1").arg(TransactionCount(path)));
    const QList<TBackupEntry> backups = ListBackups(path);
    int damaged = 0;
    for (const TBackupEntry &backup : backups)
        if (!DatabaseDamage(backup.Path).isEmpty() || TransactionCount(backup.Path) < 0)
            ++damaged;
    Print(stdout, QStringLiteral("backups %1").arg(backups.size()));
    Print(stdout, QStringLiteral("damaged %1").arg(damaged));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    KeepNewFilesPrivate();
    return RunTool(argc, argv, QStringLiteral("quenby-backup"),
                   QStringLiteral("backup | restore FILE | add COUNT | check"),
                   [](const QStringList &args) -> std::optional<int> {
                       OpenDatabase();
                       if (args.size() == 1 && args[0] == QLatin1String("backup")) {
                           Print(stdout, TakeBackup(GetObjectContainer()->DatabasePath(), TBackupReason::Reindex,
                                                    nullptr));
                           return 0;
                       }
                       if (args.size() == 2 && args[0] == QLatin1String("restore")) {
                           GetDBManager()->RestoreBackup(args[1]);
                           return 0;
                       }
                       if (args.size() == 2 && args[0] == QLatin1String("add")) {
                           Add(args[1].toInt());
                           return 0;
                       }
                       if (args.size() == 1 && args[0] == QLatin1String("check"))
                           return Check();
                       return std::nullopt;
                   });
}
