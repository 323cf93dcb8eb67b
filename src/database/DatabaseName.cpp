// The character rule of database names; see the header.
#include "database/DatabaseName.h"

#include <QStringList>

static const QLatin1String AllowedSymbols("@!#$%&'()-^_`{}~");

static bool IsAllowed(QChar c)
{
    // The test is on the UTF-16 code unit, so a letter such as é falls outside every range and is
    // refused.
    const char16_t code = c.unicode();
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')
           || code == ' ' || AllowedSymbols.contains(c);
}

bool IsValidDatabaseName(const QString &name)
{
    for (const QChar c : name)
        if (!IsAllowed(c))
            return false;
    return true;
}

QString AllowedDatabaseNameSymbols()
{
    QStringList symbols;
    // Each Latin-1 byte becomes a one-character string, and the join puts one blank between them.
    for (const char symbol : AllowedSymbols)
        symbols << QString(QLatin1Char(symbol));
    return symbols.join(QLatin1Char(' '));
}
