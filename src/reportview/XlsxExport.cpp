// The XLSX writer; see XlsxExport.h.
#include "reportview/XlsxExport.h"

#include "foundation/Errors.h"
#include "foundation/FileReplace.h"
#include "reportview/ReportTable.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Positive amounts with thousands separators and cents; negative amounts in parentheses.
const char *const MoneyFormat = "#,##0.00;(#,##0.00)";
constexpr double MaxColumnWidth = 60;
// Characters a spreadsheet cell holds.
constexpr qsizetype MaxCellText = 32767;

// A sheet name Excel accepts: at most 31 characters, none of []:*?/\.
QString SheetName(const QString &name)
{
    // Drops the characters Excel forbids, trims, then keeps 31 characters, so "Q1/Q2: Sales"
    // becomes "Q1Q2 Sales". A name left empty becomes "Report".
    QString sheet;
    for (const QChar c : name)
        if (!QStringLiteral("[]:*?/\\").contains(c))
            sheet += c;
    sheet = sheet.trimmed().left(31);
    return sheet.isEmpty() ? QStringLiteral("Report") : sheet;
}

// The spreadsheet name of a column counted from 0: "A", "B", ..., "AA".
QString SpreadsheetColumn(int column)
{
    QString name;
    // Bijective base 26, working from the last letter. For column 27, rest 28 gives 'B', then rest
    // 1 gives 'A', making "AB".
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        name.prepend(QChar(u'A' + (rest - 1) % 26));
    return name;
}

// A SUM over the rows (counted from 0 in the sheet) of one column, with
// runs of rows as ranges: "SUM(D2:D5,D9)".
QString SumFormula(int column, const std::vector<int> &rows)
{
    // Sorting and removing duplicates lets consecutive rows merge into ranges. Rows {1,2,3,4,8} in
    // column 3 give "SUM(D2:D5,D9)", since formula rows count from 1.
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const QString letter = SpreadsheetColumn(column);
    QStringList ranges;
    for (size_t first = 0; first < sorted.size();) {
        size_t last = first;
        while (last + 1 < sorted.size() && sorted[last + 1] == sorted[last] + 1)
            ++last;
        QString range = letter + QString::number(sorted[first] + 1);
        if (last > first)
            range += QLatin1Char(':') + letter + QString::number(sorted[last] + 1);
        ranges << range;
        first = last + 1;
    }
    return QStringLiteral("SUM(") + ranges.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Widths in characters: the longest text of each column, amounts as the
// money format shows them.
std::vector<double> ColumnWidths(const TReportTable &table)
{
    // Each column starts as wide as its heading. Texts beyond the heading count are ignored below.
    const QStringList headings = table.TextHeadings + table.AmountHeadings;
    std::vector<double> widths;
    for (const QString &heading : headings)
        widths.push_back(heading.size());
    const int texts = int(table.TextHeadings.size());
    for (const TReportTableRow &row : table.Rows) {
        for (int column = 0; column < std::min(int(row.Texts.size()), texts); ++column)
            widths[size_t(column)] = std::max(widths[size_t(column)], double(row.Texts.at(column).size()));
        for (size_t column = 0; column < std::min(row.Amounts.size(), size_t(table.AmountHeadings.size())); ++column) {
            if (!row.Amounts[column])
                continue;
            // Digits, a separator per three of them, the cents, a sign.
            const QString digits = QString::number(std::abs(*row.Amounts[column]), 'f', 0);
            // For 1234567 this gives 7 digits, 2 separators, 3 for ".00" and 2 for the
            // parentheses, which is 14.
            const double shown = digits.size() + (digits.size() - 1) / 3 + 3 + 2;
            double &width = widths[size_t(texts) + column];
            width = std::max(width, shown);
        }
    }
    for (double &width : widths)
        width = std::min(width + 2, MaxColumnWidth);
    return widths;
}

class TWorkbook
{
public:
    // workbook_new gives null when the workbook cannot be created, which the caller checks through
    // Book().
    explicit TWorkbook(const QString &fileName) : m_book(workbook_new(QFile::encodeName(fileName).constData())) {}
    // Makes sure the workbook is closed when an exception leaves before Close was called.
    ~TWorkbook()
    {
        // Closing writes the file; one that was closed already is gone.
        if (m_book)
            workbook_close(m_book);
    }
    TWorkbook(const TWorkbook &) = delete;
    TWorkbook &operator=(const TWorkbook &) = delete;

    lxw_workbook *Book() const { return m_book; }
    lxw_error Close()
    {
        // Clearing the pointer keeps the destructor from closing the workbook a second time.
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        return error;
    }

private:
    lxw_workbook *m_book;
};

// A failure of the writer library, with its reason.
struct TXlsxFailure
{
    QString Reason;
};

// Turns a library error code into a TXlsxFailure, which WriteReportTableXlsx turns into
// EFileError.
void Check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw TXlsxFailure{QString::fromUtf8(lxw_strerror(error))};
}

template <typename T> T *Made(T *made)
{
    // The library's allocating calls return null on failure.
    if (!made)
        throw TXlsxFailure{QStringLiteral("the spreadsheet library is out of memory")};
    return made;
}

// A text within what a cell holds; a longer one is cut, and says so at its end.
QByteArray CellText(const QString &text)
{
    if (text.size() <= MaxCellText)
        return text.toUtf8();
    const QString mark = QStringLiteral("... [cut to 32,767 characters]");
    // The kept text plus the mark is exactly 32,767 characters.
    qsizetype keep = MaxCellText - mark.size();
    // A cut between the halves of a surrogate pair would leave half a character, so the high
    // surrogate is dropped too.
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return (text.left(keep) + mark).toUtf8();
}

lxw_format *NewFormat(lxw_workbook *book, bool bold, const char *numberFormat)
{
    lxw_format *format = Made(workbook_add_format(book));
    if (bold)
        format_set_bold(format);
    if (numberFormat)
        format_set_num_format(format, numberFormat);
    return format;
}

void WriteSheet(lxw_workbook *book, const TReportTable &table)
{
    lxw_worksheet *sheet = Made(workbook_add_worksheet(book, SheetName(table.Name).toUtf8().constData()));
    lxw_format *heading = NewFormat(book, true, nullptr);
    lxw_format *money = NewFormat(book, false, MoneyFormat);
    lxw_format *boldText = NewFormat(book, true, nullptr);
    lxw_format *boldMoney = NewFormat(book, true, MoneyFormat);

    const QStringList headings = table.TextHeadings + table.AmountHeadings;
    for (int column = 0; column < headings.size(); ++column)
        Check(worksheet_write_string(sheet, 0, lxw_col_t(column), CellText(headings.at(column)).constData(), heading));
    const int texts = int(table.TextHeadings.size());
    for (size_t index = 0; index < table.Rows.size(); ++index) {
        const TReportTableRow &row = table.Rows[index];
        // Table row index goes to sheet row index + 1, below the headings.
        const auto line = lxw_row_t(index + 1);
        for (int column = 0; column < std::min(int(row.Texts.size()), texts); ++column)
            if (!row.Texts.at(column).isEmpty())
                Check(worksheet_write_string(sheet, line, lxw_col_t(column), CellText(row.Texts.at(column)).constData(),
                                             row.Total ? boldText : nullptr));
        // SumOf names rows of table.Rows; adding 1 turns them into sheet rows below the heading
        // row.
        std::vector<int> parts;
        for (int part : row.SumOf)
            parts.push_back(part + 1);
        for (size_t column = 0; column < std::min(row.Amounts.size(), size_t(table.AmountHeadings.size())); ++column) {
            if (!row.Amounts[column])
                continue;
            const auto cell = lxw_col_t(size_t(texts) + column);
            lxw_format *format = row.Total ? boldMoney : money;
            // A total is written as a formula, with its amount as the cached result, so readers
            // that do not recalculate still show the figure.
            if (parts.empty())
                Check(worksheet_write_number(sheet, line, cell, *row.Amounts[column], format));
            else
                Check(worksheet_write_formula_num(sheet, line, cell, SumFormula(int(cell), parts).toUtf8().constData(),
                                                  format, *row.Amounts[column]));
        }
    }
    const std::vector<double> widths = ColumnWidths(table);
    for (size_t column = 0; column < widths.size(); ++column)
        Check(worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), widths[column], nullptr));
    // Freezes the row above sheet row 1, which keeps the headings in view.
    worksheet_freeze_panes(sheet, 1, 0);
}

} // namespace

void WriteReportTableXlsx(const TReportTable &table, const QString &fileName)
{
    const auto failed = [&fileName](const QString &reason) {
        return EFileError(QStringLiteral("The file \"%1\" could not be written: %2. Choose another folder or file "
                                         "name and try again.")
                              .arg(QDir::toNativeSeparators(fileName), reason));
    };
    // Written beside the file under another name, then put in its place.
    QTemporaryFile part(QFileInfo(fileName).absolutePath() + QStringLiteral("/.XXXXXX.xlsx"));
    // Opening creates the file under a unique name. It is closed again so that the library can
    // write that path itself.
    if (!part.open())
        throw failed(part.errorString());
    part.close();
    TWorkbook book(part.fileName());
    if (!book.Book())
        throw failed(QStringLiteral("it cannot be created"));
    // If this throws, book is destroyed before part, so the workbook is closed first and
    // QTemporaryFile then removes the unfinished file.
    try {
        WriteSheet(book.Book(), table);
    } catch (const TXlsxFailure &failure) {
        throw failed(failure.Reason);
    }
    // Closing is what writes the file, so its errors are reported like any other.
    if (const lxw_error error = book.Close(); error != LXW_NO_ERROR)
        throw failed(QString::fromUtf8(lxw_strerror(error)));
    // The target is touched only after the whole workbook has been written.
    ReplaceFile(part.fileName(), fileName);
}
