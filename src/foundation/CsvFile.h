// Writing CSV files other programs read without questions: UTF-8, records
// ended by CR LF, fields separated by commas, and a field that holds a
// comma, a quote or a line break enclosed in quotes with its quotes doubled
// (RFC 4180). Numbers are written by the caller, with a dot for decimals and
// no thousands separators. A text that starts with =, +, -, @, a tab or a
// carriage return gets a leading apostrophe, so that a spreadsheet shows it
// as text instead of running it as a formula; a plain number ("-1234.50")
// is left as it is.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One record with its CR LF.
QString CsvRecord(const QStringList &fields);
// Replaces the file whole or leaves it as it was; raises EFileError.
void WriteCsvFile(const QString &fileName, const QList<QStringList> &records);
