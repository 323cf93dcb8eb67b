// The options a program answers before it starts: --help prints the usage
// and --version the version, both on standard output with exit status 0;
// an unknown option prints the usage on standard error with status 2. The
// answer is given before any application object exists, so it needs no
// display and opens no window.
#pragma once

#include <QString>
#include <QStringList>

// The version of the programs, as "QuenbyTallowby 2.15".
QString ProgramVersion(const QString &program);

// A usage line of each option: "  --name VALUE" padded to a column, then
// what it does.
QString OptionLine(const QString &option, const QString &description);

// The exit status when the arguments ask for help or the version or hold
// an option the program does not know; -1 when the program starts as
// usual. knownOptions are the program's own long options without dashes;
// the toolkit's own options (-platform, --style ...) are always allowed.
int AnswerStartOptions(int argc, char *argv[], const QString &program, const QString &usage,
                       const QStringList &knownOptions);
