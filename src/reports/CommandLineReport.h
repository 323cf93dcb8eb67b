// Producing a report from a script, without any window:
//
//   QuenbyTallowby --report budget --from 1/07/2024 --to 30/06/2025 --pdf out.pdf
//   QuenbyTallowby --report budget-vs-actual --year "2024 - 2025" [--property NAME]
//                  [--kind actual|budget|both] [--detail] --qrp out.QRP
//   QuenbyTallowby --report investment --person "Jane Smith" --year "2024 - 2025" --pdf out.pdf
//   QuenbyTallowby --report property-schedule --year "2023 - 2024" --csv out.csv --xlsx out.xlsx
//
// against the current database or the one named with --database DB3. The
// run only reads: it opens the database read-only, takes no backup, leaves
// the mark of a database the program has open where it is, and writes no
// settings or variables file, so it may run while the program is open.
#pragma once

#include <QStringList>

// The program's usage: every option of --report, with examples.
QString CommandLineUsage();
// The long options the program knows, without dashes.
QStringList CommandLineOptionNames();

// Whether the program was started to produce a report from the command line.
bool IsCommandLineReport(int argc, char *argv[]);

// Produces the report the arguments ask for; the exit code (0 on success).
// What went wrong is written to standard error, what was written to
// standard output.
int RunCommandLineReport(const QStringList &arguments);
