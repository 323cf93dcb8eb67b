// OFX and QFX statements through libofx: every transaction of the file's
// bank or card statements, with the bank's transaction id (FITID) and the
// statement's account, which together tell a transaction already imported
// from another download.
//
// libofx reads only files by name, and it turns a broken date or amount into
// a value (a missing date into 1970, "20120231" into 2 March, "$120" into 0):
// so the reader hands libofx the bytes already read, in a temporary file of
// its own, and checks the date and amount of each transaction in the text
// itself. libofx keeps about 1.2 KB for good on each malformed file it reads.
#pragma once

#include "bankimport/Statement.h"

#include <QByteArray>

class TStatementReader;

// Lines in the file's order; LineNumber is the line of the file where the
// transaction starts. The description is the payee name, the memo where
// there is none. A line whose date is missing or no day of the calendar
// (1970 to 2100), or whose amount is missing, no plain finite number or
// beyond a billion either way, is kept with its reason. A file with no statement, a statement with no
// transactions, or one whose transactions libofx and the text do not agree
// on raises EStatementError.
TStatementLines ReadOfxStatement(const QByteArray &bytes, const QString &text);
// An OFX date: YYYYMMDD, optionally followed by HHMMSS (or HHMM), fractions
// of a second and a time zone in brackets; the day is the bank's own.
// Raises EConvertError.
TDateTime ParseOfxDate(const QString &text);
// An OFX amount: an optional sign, digits and a decimal point or comma.
// Raises EConvertError.
double ParseOfxAmount(const QString &text);

// The OFX format for the statement files: a text starting with the OFX
// header, an XML declaration or holding <OFX>; it needs no mapping.
const TStatementReader &OfxStatementReader();
