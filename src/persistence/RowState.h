// A table row's state as the undo history keeps it: the row's column names
// and values in one byte string. The format outlives the program's version,
// and equal rows give equal bytes, so that states compare byte for byte:
//   format byte 1, column count (u16),
//   per column its name: length (u16) and UTF-8,
//   per column its value: the engine's type code (u8), then an integer or a
//   real as 8 bytes, a text (UTF-8) or blob as its length (u32) and bytes;
// numbers little-endian. States from before this format are a QDataStream of
// the names (a QStringList) and the values (a QVariantList); they start with
// a 0 byte, are still read, and a row compared with one is written alike.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariantList>

class TSqliteStatement;

// The format byte and names of the statement's result columns from `first`
// on: a state's start, which the row's values complete.
QByteArray RowStateNames(const TSqliteStatement &statement, int first);
// A value as the statement gives it (see TSqliteStatement::Value).
void AppendRowValue(QByteArray &state, const QVariant &value);
// The whole state of the statement's current row, its columns from `first` on.
QByteArray RowState(const TSqliteStatement &statement, int first, const QByteArray &names);

bool IsLegacyRowState(const QByteArray &state);
QByteArray LegacyRowState(const TSqliteStatement &statement, int first);

// Raises EQuenbyError when the bytes are no state.
void DecodeRowState(const QByteArray &state, QStringList &names, QVariantList &values);
