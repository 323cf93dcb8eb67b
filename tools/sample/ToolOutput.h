// What the command-line tools of the crash tests share: a line of output
// flushed at once (a kill must not lose what was printed), opening the
// current database or failing with the manager's message, and the program
// frame around their commands.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <optional>

void Print(FILE *stream, const QString &text);
// Raises EQuenbyError with the database manager's message.
void OpenDatabase();
// The first value of a query on the open database, as a number.
qint64 CountRows(const QString &sql);
// Opens the database and prints "integrity <PRAGMA integrity_check>" and
// "transactions <rows of TFinTrans>".
void PrintDatabaseCheck();

// Settles the program's folder and business classes, then runs the command
// on the arguments: its exit status, or none when they name no command,
// which prints "usage: NAME USAGE" and gives 2. An error is printed as
// "NAME: message detail" and gives 1.
int RunTool(int argc, char *argv[], const QString &name, const QString &usage,
            const std::function<std::optional<int>(const QStringList &args)> &command);
