// Opening statement files: the file is read and its bytes become UTF-8 once
// (the file's own bytes where they are UTF-8); only the start of the text is
// decoded, and a reader that reads the text as such decodes the whole. Each
// format is a TStatementReader, and the readers are asked in turn which one
// the text is (OFX and QIF announce themselves; anything else is read as
// CSV). A format is one reader in its own file plus a line in the table of
// readers (StatementFile.cpp).
#pragma once

#include "bankimport/CsvStatement.h"
#include "bankimport/QifStatement.h"

#include <QByteArray>

class TStatementReader;

// What the import window chooses for a format before its lines are read.
enum class TStatementMapping {
    None,      // the file says everything (OFX)
    DateAndDecimalMark, // the order of day, month and year, and the decimal mark (QIF)
    Columns,   // the delimiter and which column holds what (CSV)
};

struct TStatementFile
{
    QString Path;
    const TStatementReader *Reader = nullptr;
    QByteArray Utf8; // the whole text as UTF-8, the file's own bytes where they are
    // The start of the text: at least its first line and CsvKeyLength
    // characters, which tell the format and a CSV file's layout.
    QString Start;
    TQifRecords QifRecords; // QIF: the records, read when opened
    // CSV: the first records (the header and the rows a layout is guessed
    // from), split at the delimiter the whole text was checked with.
    TCsvTable Table;
    TCsvLayout Layout;     // the mapping remembered for the file, else a guess
    TStatementLines Lines; // formats read whole when opened (OFX)
};

// Where a reader puts the lines it reads, in the file's order: each line is
// made in place, then filled in.
class TLineTarget
{
public:
    virtual ~TLineTarget() = default;
    // About how many lines are coming.
    virtual void Reserve(qsizetype lines) = 0;
    virtual TStatementLine &Add() = 0;
};

// Puts lines read already into the target.
void AddLines(const TStatementLines &lines, TLineTarget &target);

class TStatementReader
{
public:
    virtual ~TStatementReader() = default;
    // The format as the window names it ("CSV statement").
    virtual QString Name() const = 0;
    virtual TStatementMapping Mapping() const = 0;
    // Whether the text, told from its start, is of this format.
    virtual bool Detects(const QString &start) const = 0;
    // Prepares the file once, from its bytes and text: its layout, and what
    // does not depend on the mapping. Raises EStatementError.
    virtual void Open(TStatementFile &file, const QByteArray &bytes) const = 0;
    // The lines under the layout, into the target.
    virtual void Read(const TStatementFile &file, const TCsvLayout &layout, TLineTarget &target) const = 0;
    // Keeps the mapping the user chose for the next file of the format (or
    // of the same layout) and makes it the file's.
    virtual void Remember(TStatementFile &file, const TCsvLayout &layout) const = 0;
};

// The readers in the order they are asked; the last takes any text.
const QVector<const TStatementReader *> &StatementReaders();
const TStatementReader &DetectStatementReader(const QString &start);
// Raises EStatementError for a file that cannot be read as a statement.
TStatementFile OpenStatementFile(const QString &path);
// The lines under the layout (its columns for CSV, its date order and
// decimal mark for QIF).
TStatementLines ReadStatementLines(const TStatementFile &file, const TCsvLayout &layout);
void ReadStatementLines(const TStatementFile &file, const TCsvLayout &layout, TLineTarget &target);
void RememberStatementLayout(TStatementFile &file, const TCsvLayout &layout);
// Splits a CSV file's records again at another delimiter, under the layout
// remembered for it or a new guess, and remembers the delimiter.
void ChangeCsvDelimiter(TStatementFile &file, char delimiter);
