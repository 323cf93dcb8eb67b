// A report's figures as a table, for spreadsheets: the rows a report prints
// (text columns such as kind, account type and account, then one amount
// column per period and kind), which of them are totals and of which rows.
// The engine only carries it beside the pages; the report layouts fill it
// while they print, and the writers turn it into CSV or XLSX files.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

using TReportAmount = std::optional<double>; // none: the cell is empty

struct TReportTableRow
{
    QStringList Texts;                 // one per text column
    std::vector<TReportAmount> Amounts; // one per amount column
    bool Total = false;
    // A total that is the sum of these rows (indexes into the table's rows);
    // empty for a total that is a figure of its own.
    std::vector<int> SumOf;
};

class TReportTable
{
public:
    // The name of the report, also the spreadsheet's sheet name.
    QString Name;
    QStringList TextHeadings;
    QStringList AmountHeadings;
    std::vector<TReportTableRow> Rows;

    bool IsEmpty() const { return Rows.empty(); }
    void Clear();
    // Appends a row; the index of the new row.
    int AddRow(const QStringList &texts, const std::vector<TReportAmount> &amounts, bool total = false);
    // Makes the total row the sum of the rows when they add up to its
    // amounts in every column that is not empty, to the cent; otherwise the total stays a
    // figure of its own (a total may hold more than the rows printed).
    void SetSumOf(int total, const std::vector<int> &rows);

    // The header and one record per row: amounts as plain numbers with a
    // dot and two decimals, an empty amount as an empty field.
    QList<QStringList> Records() const;
};

// An amount as the files write it: "-1234.50".
QString PlainAmount(double amount);

// Writes the table as a CSV file (see foundation/CsvFile.h); raises
// EFileError.
void WriteReportTableCsv(const TReportTable &table, const QString &fileName);
