// The one place that knows where the program keeps the files it writes:
// configuration, variables, databases and reports saved for mailing.
// Order of precedence: the --home DIR option, the QUENBY_TALLOWBY_HOME
// environment variable, the user's application data folder.
#pragma once

#include <QString>
#include <QStringList>

// Remembers --home DIR from the command line (the program's own arguments).
void InitProgramFolder(const QStringList &arguments);
// Absolute path without a trailing separator; the folder is created when missing.
QString ProgramFolder();
QString ProgramFilePath(const QString &fileName);
