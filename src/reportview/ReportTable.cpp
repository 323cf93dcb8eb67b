// The report table and its CSV form; see ReportTable.h.
#include "reportview/ReportTable.h"

#include "foundation/CsvFile.h"

#include <cmath>

// Leaves the table empty, so IsEmpty then holds.
void TReportTable::Clear()
{
    Name.clear();
    TextHeadings.clear();
    AmountHeadings.clear();
    Rows.clear();
}

int TReportTable::AddRow(const QStringList &texts, const std::vector<TReportAmount> &amounts, bool total)
{
    // A new row sums nothing until SetSumOf accepts it; the third row added returns 2.
    Rows.push_back(TReportTableRow{texts, amounts, total, {}});
    return int(Rows.size()) - 1;
}

void TReportTable::SetSumOf(int total, const std::vector<int> &rows)
{
    // at() throws std::out_of_range when the total or a part is not a row index.
    TReportTableRow &row = Rows.at(size_t(total));
    for (size_t column = 0; column < row.Amounts.size(); ++column) {
        if (!row.Amounts[column])
            continue; // an empty cell stays empty
        double sum = 0;
        for (int part : rows) {
            const std::vector<TReportAmount> &amounts = Rows.at(size_t(part)).Amounts;
            if (column < amounts.size())
                sum += amounts[column].value_or(0);
        }
        // Cent tolerance: a total of 10.00 with parts 4 and 6.004 differs by 0.004 and is
        // accepted. Any column that is off returns with SumOf unchanged, and a part with fewer
        // amounts adds nothing in the columns it lacks.
        if (std::fabs(sum - *row.Amounts[column]) >= 0.005)
            return;
    }
    row.SumOf = rows;
}

QString PlainAmount(double amount)
{
    // Rounding may leave a negative zero, which would print as "-0.00".
    const double cents = std::round(amount * 100) / 100;
    // Example: -0.004 rounds to -0 and prints "0.00"; 1234.5 prints "1234.50".
    return QString::number(cents == 0 ? 0.0 : cents, 'f', 2);
}

QList<QStringList> TReportTable::Records() const
{
    QList<QStringList> records{TextHeadings + AmountHeadings};
    for (const TReportTableRow &row : Rows) {
        QStringList record = row.Texts;
        // Short text lists are padded so the amounts line up under their headings: two texts under
        // three headings get one empty field.
        while (record.size() < TextHeadings.size())
            record << QString();
        for (const TReportAmount &amount : row.Amounts)
            record << (amount ? PlainAmount(*amount) : QString());
        records << record;
    }
    return records;
}

void WriteReportTableCsv(const TReportTable &table, const QString &fileName)
{
    WriteCsvFile(fileName, table.Records());
}
