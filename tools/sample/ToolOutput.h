// What the command-line tools of the crash tests share: a line of output
// flushed at once (a kill must not lose what was printed), and opening the
// current database or failing with the manager's message.
#pragma once

#include <QString>

#include <cstdio>

void Print(FILE *stream, const QString &text);
// Raises EQuenbyError with the database manager's message.
void OpenDatabase();
