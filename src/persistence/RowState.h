// A table row's state as the undo history keeps it: the row's values, with
// the count and a checksum of the table's column names, in one byte string.
// The format outlives the program's version, and equal rows of a table give
// equal bytes, so that states compare byte for byte:
//   format byte 1, column count (u16), checksum of the names (u64, FNV-1a
//   over each name's UTF-8 and a 0 byte),
//   per column its value: the engine's type code (u8), then an integer or a
//   real as 8 bytes, a text (UTF-8) or blob as its length (u32) and bytes;
// numbers little-endian. A state is written back only into a table of the
// same columns. States from before this format are a QDataStream of the
// names (a QStringList) and the values (a QVariantList); they start with a 0
// byte, are still read, and a row compared with one is written alike.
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
// The whole state of the statement's current row, its columns from `first` on.
QByteArray RowState(const TSqliteStatement &statement, int first, const QByteArray &header);

bool IsLegacyRowState(const QByteArray &state);
QByteArray LegacyRowState(const TSqliteStatement &statement, int first);

// The column names and values of a state of a row of a table that has these
// columns now. Raises EQuenbyError when the bytes are no state, or when the
// table's columns are others than the state's.
void DecodeRowState(const QByteArray &state, const QStringList &columns, QStringList &names, QVariantList &values);
