// The column mappings the user chose for CSV statements, kept in the
// program's configuration per file layout (a node of BankImportLayouts named
// after the layout's key), so the next file of the same layout opens mapped.
// The key holds the delimiter, so a file is looked up under each delimiter:
// one the user corrected is found again, and remembering a layout forgets
// what the same file had under the other delimiters.
#pragma once

#include "bankimport/CsvStatement.h"

#include <optional>

// The layout remembered for the text split at the delimiter.
std::optional<TCsvLayout> RememberedCsvLayout(const QString &text, char delimiter);
// The layout remembered for the text under any delimiter, the one it seems
// to use first.
std::optional<TCsvLayout> RememberedCsvLayout(const QString &text);
void RememberCsvLayout(const QString &text, const TCsvLayout &layout);
