// SQL literals; see SqlText.h.
#include "persistence/SqlText.h"

#include "foundation/NumberFormat.h"

QString QuotedStr(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString SqlFloat(double value)
{
    return FloatToStrGeneral(value);
}
