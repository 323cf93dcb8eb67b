// Writing a report's table of figures as an Excel workbook (XLSX) of one
// sheet named after the report: a bold header row that stays in view while
// scrolling, amounts as numbers in a money format, totals in bold as SUM
// formulas over the rows they total (with their figures as the cached
// results), and columns as wide as their texts. A text longer than a cell
// holds (32,767 characters) is cut to fit and ends in
// "... [cut to 32,767 characters]". Texts are written as texts, never as
// formulas, whatever they start with.
#pragma once

#include <QString>

class TReportTable;

// Replaces the file whole or leaves it as it was; raises EFileError with
// the reason of any failure of the writer.
void WriteReportTableXlsx(const TReportTable &table, const QString &fileName);

