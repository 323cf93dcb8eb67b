// Report data base; see ReportData.h.
#include "reportdata/ReportData.h"

QString DefaultCurrencyFormat()
{
    return QStringLiteral("#,###,###,##0.00;(#,###,###,##0.00)");
}

TReportData::TReportData(QObject *owner)
    : QObject(owner)
{
}
