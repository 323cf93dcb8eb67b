// Feeds arbitrary bytes to the OFX statement reader: libofx on a temporary
// copy, the check of each transaction's date and amount in the text, and the
// pairing of the two must end in lines or an EQuenbyError, and every line
// either read or saying why not. libofx keeps about 1.2 KB for good on each
// malformed file, so this target runs with leak detection off.
#include "bankimport/OfxStatement.h"
#include "bankimport/StatementValues.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    try {
        for (const TStatementLine &line : ReadOfxStatement(bytes, QString::fromUtf8(StatementUtf8(bytes))))
            if (line.LineNumber < 1 || (line.IsReadable() && (line.Date <= 0 || !std::isfinite(line.Amount))))
                std::abort();
    } catch (const EQuenbyError &) {
    }
    return 0;
}
