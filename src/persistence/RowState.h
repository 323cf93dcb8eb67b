// A table row's state as the undo history keeps it: the row's values, with
// the count and a checksum of the table's column names, in one byte string.
// The format outlives the program's version, and equal rows of a table give
// equal bytes, so that states compare byte for byte:
//   format byte 1, column count (u16), checksum of the names (u64, FNV-1a
//   over each name's UTF-8 and a 0 byte),
//   per column its value: the engine's type code (u8), then an integer or a
//   real as 8 bytes, a text (UTF-8) or blob as its length (u32) and bytes;
// numbers little-endian. A state is written back only into a table whose
// first columns are the state's: a table may have gained columns since
// (ALTER TABLE ADD COLUMN appends them), and those keep their values.
// States from before this format are a QDataStream (version Qt 6.0) of the
// names (a QStringList) and the values (a QVariantList); they start with a 0
// byte, are still read, and a row compared with one is written alike. Every
// state is read by this module's own bounds-checked reader, since the bytes
// come from the database file.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariantList>

class TSqliteStatement;

// The names of the statement's result columns from `first` on.
QStringList RowStateColumns(const TSqliteStatement &statement, int first);
// A state's start for a table of these columns, which the row's values
// complete.
QByteArray RowStateHeader(const QStringList &columns);
// A value as the statement gives it (see TSqliteStatement::Value).
void AppendRowValue(QByteArray &state, const QVariant &value);
// The state of the statement's current row, its columns from `first` on, as
// many as the header counts.
QByteArray RowState(const TSqliteStatement &statement, int first, const QByteArray &header);

bool IsLegacyRowState(const QByteArray &state);
// The first `count` columns from `first` on, in the format from before.
QByteArray LegacyRowState(const TSqliteStatement &statement, int first, int count);

// The columns a state holds: the first ones of the table's columns now.
// Raises EQuenbyError when the bytes are no state, or when the table's first
// columns are others than the state's.
QStringList RowStateColumnsOf(const QByteArray &state, const QStringList &columns);
// The column names and values of a state of a row of a table that has these
// columns now (the state may hold only the first of them). Raises as
// RowStateColumnsOf.
void DecodeRowState(const QByteArray &state, const QStringList &columns, QStringList &names, QVariantList &values);
