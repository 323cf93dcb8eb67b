// Quicken interchange (QIF) statements: the records of the bank and cash
// sections ("!Type:Bank", "!Type:Cash"), each field a line beginning with
// its letter (D date, T or U amount, P payee, M memo) and "^" ending the
// record. Other sections (investments, categories, the account list) are
// skipped; a record's split lines are not needed, as T holds its total.
#pragma once

#include "bankimport/Statement.h"

class TStatementReader;

// A record of a bank or cash section as the file writes it; the
// description is the payee, the memo where there is no payee.
struct TQifRecord
{
    int LineNumber = 0;
    QString Date, Amount, Description;
};

using TQifRecords = QVector<TQifRecord>;

// A text with no bank or cash section raises EStatementError.
TQifRecords ReadQifRecords(const QString &text);
// Whether the records' amounts use a decimal comma (TDecimalMarks).
bool QifDecimalComma(const TQifRecords &records);
// The record's line under the date order and decimal mark.
TStatementLine QifLine(const TQifRecord &record, TDateOrder order, bool decimalComma);
// The QIF format for the statement files: a text starting with "!"; the
// user chooses the date order, remembered for every QIF file, and the
// decimal mark, which the file's amounts suggest.
const TStatementReader &QifStatementReader();
