// File names from report titles; see SafeFileName.h.
#include "reportview/SafeFileName.h"

namespace {

// Leaves room for an extension within the 255 bytes most file systems allow.
constexpr int MaxNameBytes = 200;

bool Unsafe(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
        || QStringLiteral("/\\:*?\"<>|").contains(c);
}

} // namespace

QString SafeFileName(const QString &title)
{
    QString name;
    for (const QChar c : title)
        name += Unsafe(c) ? QLatin1Char('_') : c;
    auto trimmable = [](QChar c) { return c.isSpace() || c == QLatin1Char('.'); };
    while (!name.isEmpty() && trimmable(name.front()))
        name.remove(0, 1);
    // A surrogate left alone by the shortening goes too.
    while (!name.isEmpty()
           && (trimmable(name.back()) || name.back().isHighSurrogate() || name.toUtf8().size() > MaxNameBytes))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Report") : name;
}
