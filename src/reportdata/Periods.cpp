// Report months; see Periods.h.
#include "reportdata/Periods.h"

#include "foundation/NumberFormat.h"

#include <cmath>

void TPeriodList::SetStartDate(TDateTime date)
{
    m_startDate = date;
    BuildPeriods();
}

void TPeriodList::SetFormat(const QString &format)
{
    m_format = format;
    for (TPeriod &period : m_items)
        period.Format = format;
}

void TPeriodList::BuildPeriods()
{
    m_items.clear();
    if (m_startDate <= 0)
        return;
    // Each start is counted from the first day rather than from the previous
    // start, so a day clamped in a short month is not carried into the next.
    const TDateTime firstDay = std::trunc(m_startDate);
    // 99 milliseconds, not 999: a time later in a month's last second
    // belongs to no period.
    const TDateTime endOfDay = EncodeTime(23, 59, 59, 99);
    m_items.reserve(PeriodCount);
    for (int index = 0; index < PeriodCount; ++index) {
        TPeriod period;
        period.StartDate = IncMonth(firstDay, index);
        period.EndDate = IncMonth(firstDay, index + 1) - 1 + endOfDay;
        period.Name = FormatDateTime(QStringLiteral("mmm-yy"), period.StartDate);
        period.Format = m_format;
        m_items.push_back(period);
    }
}

const TPeriod *TPeriodList::GetPeriod(int index) const
{
    if (index < 0 || index >= int(m_items.size()))
        return nullptr;
    return &m_items[index];
}

void TPeriodList::ClearAmounts()
{
    for (TPeriod &period : m_items)
        period.Amount = 0;
}

void TPeriodList::SetAmountAt(TDateTime date, double amount)
{
    for (TPeriod &period : m_items)
        period.Amount = period.Contains(date) ? amount : 0;
}

void TPeriodList::AddAmountAt(TDateTime date, double amount)
{
    for (TPeriod &period : m_items) {
        if (period.Contains(date)) {
            period.Amount += amount;
            return;
        }
    }
}

QString FormatPeriodAmount(const TPeriod *period)
{
    if (!period || period->Amount == 0)
        return QString();
    return FormatPeriodTotal(period);
}

QString FormatPeriodTotal(const TPeriod *period)
{
    if (!period)
        return QString();
    if (period->Format.isEmpty())
        return FloatToStrGeneral(period->Amount);
    return FormatFloat(period->Format, period->Amount);
}
