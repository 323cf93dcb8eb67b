// Comma-, semicolon- or tab-separated statements as banks write them. The
// file is split into records by libcsv (quoted fields may hold delimiters,
// quotes and line breaks); the user's column mapping (TCsvLayout) turns each
// record into a statement line. A layout is remembered per file layout under
// the key CsvLayoutKey gives: the delimiter and the header row, or the number
// of columns of a file without one.
#pragma once

#include "bankimport/Statement.h"
#include "bankimport/StatementValues.h"

class TStatementReader;

#include <QStringList>

// Longest field accepted; a longer one means the file is no statement.
inline constexpr int MaxCsvFieldLength = 64 * 1024;
// The characters at the start of a text its layout's key is read from; the
// first record takes no more.
inline constexpr int CsvKeyLength = 4 * MaxCsvFieldLength;

struct TCsvTable
{
    char Delimiter = ','; // where the records were split
    QVector<QStringList> Rows; // all records, or the first ones
    QVector<int> LineNumbers;  // where each row starts, from 1
    int Records = 0;           // every record of the text, kept or not
    // What each column's fields tell of a decimal mark, from every record.
    QVector<TDecimalMarks> DecimalMarks;
};

struct TCsvLayout
{
    char Delimiter = ',';
    bool HasHeader = false;
    int DateColumn = 0; // columns count from 0; -1 is none
    int DescriptionColumn = 1;
    // One signed amount, or (AmountColumn -1) a debit and a credit column
    // holding withdrawals and deposits.
    int AmountColumn = 2;
    int DebitColumn = -1;
    int CreditColumn = -1;
    TDateOrder DateOrder = TDateOrder::DayMonthYear;
    bool DecimalComma = false;
};

// The delimiter the text's first record uses most: ',', ';' or '\t'.
char GuessCsvDelimiter(const QString &text);
// Every record of the text; empty lines are skipped. A field longer than
// MaxCsvFieldLength or a quote never closed raises EStatementError.
TCsvTable ReadCsvTable(const QString &text, char delimiter);
// A first guess at the mapping from the header's words and the values.
TCsvLayout GuessCsvLayout(const TCsvTable &table, char delimiter);
// The key of the text's layout when split at the delimiter, from its first
// record alone: empty when that record cannot be read.
QString CsvLayoutKey(const QString &text, char delimiter);
// The CSV format for the statement files: any text; the user maps the
// columns, remembered per file layout (CsvLayoutMemory). Its lines are one
// per record after the header; a record lacking a mapped column, or whose
// date or amount does not parse, becomes a line with its reason.
const TStatementReader &CsvStatementReader();
