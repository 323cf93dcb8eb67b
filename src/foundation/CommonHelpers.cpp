// Rounding, folder test and version text; see CommonHelpers.h.
#include "foundation/CommonHelpers.h"

#include "foundation/NumberFormat.h"

#include <QFileInfo>

double RoundToDecimals(double value, int decimals)
{
    // On the decimal form rather than on value * 10^decimals: the product of
    // binary doubles lands either side of a half by accident (1.005 * 100 is
    // 100.4999...), and amounts must round the way they are shown.
    return RoundDecimal(value, qMax(decimals, 0));
}

bool FolderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString VersionText()
{
    return QStringLiteral("Version 2.15");
}
