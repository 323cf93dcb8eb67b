// Feeds arbitrary bytes to the QIF statement reader in each date order: it
// must end in lines or an EQuenbyError, and a line read has a date.
#include "bankimport/QifStatement.h"
#include "bankimport/StatementValues.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    try {
        const QString text = QString::fromUtf8(StatementUtf8(bytes));
        for (TDateOrder order : {TDateOrder::DayMonthYear, TDateOrder::MonthDayYear, TDateOrder::YearMonthDay})
            for (const TStatementLine &line : ReadQifStatement(text, order))
                if (line.LineNumber < 1 || (line.IsReadable() && line.Date <= 0))
                    std::abort();
    } catch (const EQuenbyError &) {
    }
    return 0;
}
