// Feeds arbitrary bytes to the CSV statement reader: decoding, splitting into
// records at each delimiter, guessing a layout and reading the lines must end
// in lines or an EQuenbyError, and every line either parsed or says why not.
#include "bankimport/CsvStatement.h"
#include "bankimport/StatementValues.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    try {
        const QString text = DecodeStatementText(bytes);
        for (char delimiter : {',', ';', '\t'}) {
            const TCsvTable table = ReadCsvTable(text, delimiter);
            if (table.Rows.size() != table.LineNumbers.size())
                std::abort();
            for (const TStatementLine &line : ReadCsvStatement(table, GuessCsvLayout(table, delimiter)))
                if (line.LineNumber < 1 || (line.IsReadable() && line.Date <= 0))
                    std::abort();
        }
    } catch (const EQuenbyError &) {
    }
    return 0;
}
