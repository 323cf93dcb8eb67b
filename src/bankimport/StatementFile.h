// Opening a statement file: its bytes become text, its format is told from
// its content (OFX and QIF announce themselves; anything else is read as
// CSV), and a CSV file is split into its records at once, so the window only
// maps columns.
#pragma once

#include "bankimport/CsvStatement.h"

enum class TStatementFormat { Csv, Ofx, Qif };

struct TStatementFile
{
    QString Path;
    TStatementFormat Format = TStatementFormat::Csv;
    QString Text;
    TCsvTable Table;          // CSV only
    TCsvLayout GuessedLayout; // CSV only: the table's delimiter and a guess at the rest
};

TStatementFormat DetectStatementFormat(const QString &text);
// Raises EStatementError for a file that cannot be read as a statement.
TStatementFile OpenStatementFile(const QString &path);
// Splits a CSV file's records again at another delimiter, with a new guess.
void ChangeCsvDelimiter(TStatementFile &file, char delimiter);
// The lines under the layout (CSV) or the date order (QIF; OFX dates are
// unambiguous).
TStatementLines ReadStatementLines(const TStatementFile &file, const TCsvLayout &layout);
