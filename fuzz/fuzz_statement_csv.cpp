// Feeds arbitrary bytes to the CSV statement reader: decoding, splitting into
// records at each delimiter, guessing a layout and reading the lines must end
// in lines or an EQuenbyError, and every line either parsed or says why not.
#include "bankimport/StatementFile.h"
#include "bankimport/StatementValues.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    try {
        TStatementFile file;
        file.Reader = &CsvStatementReader();
        file.Utf8 = StatementUtf8(bytes);
        const QString text = QString::fromUtf8(file.Utf8);
        for (char delimiter : {',', ';', '\t'}) {
            file.Table = ReadCsvTable(text, delimiter);
            if (file.Table.Rows.size() != file.Table.LineNumbers.size())
                std::abort();
            for (const TStatementLine &line : ReadStatementLines(file, GuessCsvLayout(file.Table, delimiter)))
                if (line.LineNumber < 1 || (line.IsReadable() && line.Date <= 0))
                    std::abort();
        }
    } catch (const EQuenbyError &) {
    }
    return 0;
}
