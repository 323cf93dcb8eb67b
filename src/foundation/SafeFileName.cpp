// File names from user text; see SafeFileName.h.
#include "foundation/SafeFileName.h"

namespace {

// Most file systems allow 255 bytes; the rest is left for suffixes such as
// " 05_03_2004.zip" or ".QRP".
const int MaxNameBytes = 200;

bool IsUnsafe(QChar c)
{
    return c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c);
}

bool IsTrimmed(QChar c)
{
    return c.isSpace() || c == QLatin1Char('.');
}

} // namespace

QString SafeFileName(const QString &text)
{
    QString name = text;
    for (QChar &c : name)
        if (IsUnsafe(c))
            c = QLatin1Char('_');

    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && IsTrimmed(name.at(first)))
        ++first;
    while (last > first && IsTrimmed(name.at(last - 1)))
        --last;
    name = name.mid(first, last - first);

    // Shorten by whole characters, never half of a surrogate pair.
    while (name.toUtf8().size() > MaxNameBytes)
        name.chop(name.size() >= 2 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    // Shortening can leave a blank or dot at the end again.
    while (!name.isEmpty() && IsTrimmed(name.back()))
        name.chop(1);

    return name.isEmpty() ? QStringLiteral("_") : name;
}
