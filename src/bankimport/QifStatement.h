// Quicken interchange (QIF) statements: the records of the bank and cash
// sections ("!Type:Bank", "!Type:Cash"), each field a line beginning with
// its letter (D date, T or U amount, P payee, M memo) and "^" ending the
// record. Other sections (investments, categories, the account list) are
// skipped; a record's split lines are not needed, as T holds its total.
#pragma once

#include "bankimport/Statement.h"

class TStatementReader;

// The payee is the description, the memo where there is no payee. A text
// with no bank or cash section raises EStatementError.
TStatementLines ReadQifStatement(const QString &text, TDateOrder order);
// The QIF format for the statement files: a text starting with "!"; the
// user chooses the date order, remembered for every QIF file.
const TStatementReader &QifStatementReader();
