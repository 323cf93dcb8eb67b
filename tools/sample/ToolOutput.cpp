// Output and database opening of the command-line tools; see ToolOutput.h.
#include "ToolOutput.h"

#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Errors.h"
#include "persistence/SqlObjectContainer.h"

#include <QCoreApplication>

void Print(FILE *stream, const QString &text)
{
    // The newline is added here, and the stream is flushed at once.
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

void OpenDatabase()
{
    QString message;
    if (!GetDBManager()->OpenCurrentDatabase(message))
        throw EQuenbyError(message);
}

qint64 CountRows(const QString &sql)
{
    const auto statement = GetObjectContainer()->Database()->Prepare(sql);
    // Only the first column of the first row is read.
    statement->Step();
    return statement->Value(0).toLongLong();
}

void PrintDatabaseCheck()
{
    OpenDatabase();
    // SQLite's integrity check reports "ok" in its first row when it finds no problem.
    const auto integrity = GetObjectContainer()->Database()->Prepare(QStringLiteral("PRAGMA integrity_check"));
    integrity->Step();
    Print(stdout, QStringLiteral("integrity %1").arg(integrity->Value(0).toString()));
    Print(stdout, QStringLiteral("transactions %1").arg(CountRows(QStringLiteral("SELECT count(*) FROM TFinTrans"))));
}

int RunTool(int argc, char *argv[], const QString &name, const QString &usage,
            const std::function<std::optional<int>(const QStringList &args)> &command)
{
    QCoreApplication app(argc, argv);
    // The name is set before InitProgramFolder, so the tools find the main program's folder.
    app.setApplicationName(QStringLiteral("QuenbyTallowby"));
    InitProgramFolder(app.arguments());
    RegisterBusinessClasses();
    try {
        // The program name is dropped from the arguments. No status means the arguments named no
        // command, so control falls through to the usage text.
        if (const std::optional<int> status = command(app.arguments().mid(1)))
            return *status;
    } catch (const EQuenbyError &error) {
        // trimmed drops the trailing space when the error has no detail.
        Print(stderr, (name + QStringLiteral(": ") + error.message() + QLatin1Char(' ') + error.detail()).trimmed());
        return 1;
    }
    Print(stderr, QStringLiteral("usage: ") + name + QLatin1Char(' ') + usage);
    return 2;
}
