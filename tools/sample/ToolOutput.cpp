// Output and database opening of the command-line tools; see ToolOutput.h.
#include "ToolOutput.h"

#include "database/DBManager.h"
#include "foundation/Errors.h"

void Print(FILE *stream, const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

void OpenDatabase()
{
    QString message;
    if (!GetDBManager()->OpenCurrentDatabase(message))
        throw EQuenbyError(message);
}
