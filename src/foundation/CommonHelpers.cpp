// Rounding, folder test and version text; see CommonHelpers.h.
#include "foundation/CommonHelpers.h"

#include <QFileInfo>
#include <cmath>

double RoundToDecimals(double value, int decimals)
{
    if (value == 0)
        return value;
    const double scale = decimals >= 1 ? std::pow(10.0, decimals) : 1.0;
    const double scaled = value * scale;
    const double whole = std::trunc(scaled);
    const double rounded = whole + std::trunc((scaled - whole) * 2);
    return rounded / scale;
}

bool FolderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString VersionText()
{
    return QStringLiteral("Version 2.15");
}
