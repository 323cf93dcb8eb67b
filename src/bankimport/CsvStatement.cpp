// CSV statements through libcsv, see the header.
#include "bankimport/CsvStatement.h"

#include "bankimport/CsvLayoutMemory.h"
#include "bankimport/StatementFile.h"
#include "bankimport/StatementValues.h"

#include <csv.h>

#include <QRegularExpression>

#include <cstring>
#include <memory>

namespace {

// What the libcsv callbacks build.
struct TCsvBuilder
{
    TCsvTable Table;
    QStringList Fields;
    int CurrentLine = 0;
    int RecordStart = 0; // 0: no record begun
    bool FieldTooLong = false;
};

void AddField(void *data, size_t length, void *builder)
{
    auto *b = static_cast<TCsvBuilder *>(builder);
    if (length > size_t(MaxCsvFieldLength))
        b->FieldTooLong = true;
    b->Fields.append(data ? QString::fromUtf8(static_cast<const char *>(data), qsizetype(length)) : QString());
}

void EndRecord(int, void *builder)
{
    auto *b = static_cast<TCsvBuilder *>(builder);
    b->Table.Rows.append(b->Fields);
    b->Table.LineNumbers.append(b->RecordStart > 0 ? b->RecordStart : b->CurrentLine);
    b->Fields.clear();
    b->RecordStart = 0;
}

bool IsBlankLine(const char *begin, const char *end)
{
    return std::all_of(begin, end, [](char c) { return c == '\r' || c == '\n'; });
}

[[noreturn]] void FieldTooLong(int line)
{
    throw EStatementError(QStringLiteral("Line %1 holds a field longer than %2 characters; "
                                         "the file is not a bank statement.")
                              .arg(line)
                              .arg(MaxCsvFieldLength));
}

bool IsDate(const QString &text)
{
    for (TDateOrder order : {TDateOrder::DayMonthYear, TDateOrder::MonthDayYear, TDateOrder::YearMonthDay}) {
        try {
            ParseStatementDate(text, order);
            return true;
        } catch (const EConvertError &) {
        }
    }
    return false;
}

bool IsAmount(const QString &text)
{
    try {
        ParseStatementAmount(text, false);
        return !text.trimmed().isEmpty();
    } catch (const EConvertError &) {
        return false;
    }
}

// The first column whose caption holds one of the words, -1 when none does.
int ColumnNamed(const QStringList &header, std::initializer_list<const char *> words)
{
    for (const char *word : words)
        for (int i = 0; i < header.size(); ++i)
            if (header[i].contains(QLatin1String(word), Qt::CaseInsensitive))
                return i;
    return -1;
}

void GuessFromHeader(const QStringList &header, TCsvLayout &layout)
{
    layout.DateColumn = ColumnNamed(header, {"date"});
    layout.DescriptionColumn =
        ColumnNamed(header, {"description", "narrative", "payee", "details", "memo", "name", "text"});
    layout.AmountColumn = ColumnNamed(header, {"amount", "value", "betrag"});
    if (layout.AmountColumn < 0) {
        layout.DebitColumn = ColumnNamed(header, {"debit", "withdrawal", "paid out", "money out", "out"});
        layout.CreditColumn = ColumnNamed(header, {"credit", "deposit", "paid in", "money in", "in"});
    }
}

void GuessFromValues(const QStringList &row, TCsvLayout &layout)
{
    layout.DateColumn = layout.DescriptionColumn = layout.AmountColumn = -1;
    int longest = -1;
    for (int i = 0; i < row.size(); ++i) {
        if (layout.DateColumn < 0 && IsDate(row[i]))
            layout.DateColumn = i;
        else if (IsAmount(row[i]))
            layout.AmountColumn = layout.AmountColumn < 0 ? i : layout.AmountColumn;
        else if (longest < 0 || row[i].size() > row[longest].size())
            longest = i;
    }
    layout.DescriptionColumn = longest;
}

QString Cell(const QStringList &row, int column)
{
    return column >= 0 && column < row.size() ? row[column] : QString();
}

void GuessNumberForms(const TCsvTable &table, TCsvLayout &layout)
{
    static const QRegularExpression commaDecimals(QStringLiteral(",\\d{1,2}\\s*\\)?-?$"));
    static const QRegularExpression pointDecimals(QStringLiteral("\\.\\d{2}\\s*\\)?-?$"));
    bool comma = false, point = false, dayFirst = true, monthFirst = true, yearFirst = true;
    const int first = layout.HasHeader ? 1 : 0;
    for (int r = first; r < table.Rows.size() && r < first + 50; ++r) {
        const QStringList &row = table.Rows[r];
        for (int column : {layout.AmountColumn, layout.DebitColumn, layout.CreditColumn}) {
            comma = comma || commaDecimals.match(Cell(row, column)).hasMatch();
            point = point || pointDecimals.match(Cell(row, column)).hasMatch();
        }
        const QString date = Cell(row, layout.DateColumn);
        const auto parses = [&date](TDateOrder order) {
            try {
                ParseStatementDate(date, order);
                return true;
            } catch (const EConvertError &) {
                return false;
            }
        };
        dayFirst = dayFirst && parses(TDateOrder::DayMonthYear);
        monthFirst = monthFirst && parses(TDateOrder::MonthDayYear);
        yearFirst = yearFirst && parses(TDateOrder::YearMonthDay);
    }
    layout.DecimalComma = comma && !point;
    layout.DateOrder = yearFirst && !dayFirst ? TDateOrder::YearMonthDay
                       : monthFirst && !dayFirst ? TDateOrder::MonthDayYear
                                                 : TDateOrder::DayMonthYear;
}

double AmountOf(const QStringList &row, const TCsvLayout &layout)
{
    if (layout.AmountColumn >= 0)
        return ParseStatementAmount(row[layout.AmountColumn], layout.DecimalComma);
    const QString debit = Cell(row, layout.DebitColumn).trimmed();
    const QString credit = Cell(row, layout.CreditColumn).trimmed();
    if (debit.isEmpty() && credit.isEmpty())
        throw EConvertError(QStringLiteral("Neither a debit nor a credit is given"));
    // Banks write debits with or without a minus; either way they go out.
    const double out = debit.isEmpty() ? 0 : qAbs(ParseStatementAmount(debit, layout.DecimalComma));
    const double in = credit.isEmpty() ? 0 : qAbs(ParseStatementAmount(credit, layout.DecimalComma));
    return in - out;
}

} // namespace

char GuessCsvDelimiter(const QString &text)
{
    const QString firstLine = text.left(text.indexOf(QLatin1Char('\n')));
    char best = ',';
    qsizetype bestCount = 0;
    for (char candidate : {',', ';', '\t'}) {
        const qsizetype count = firstLine.count(QLatin1Char(candidate));
        if (count > bestCount) {
            best = candidate;
            bestCount = count;
        }
    }
    return best;
}

namespace {

bool HeaderLike(const QStringList &row)
{
    return std::none_of(row.begin(), row.end(), IsDate);
}

// The records of the text, or its first `limit` ones (0: all).
TCsvTable ReadRecords(const QString &text, char delimiter, int limit)
{
    csv_parser parser;
    if (csv_init(&parser, CSV_EMPTY_IS_NULL) != 0)
        throw EStatementError(QStringLiteral("Out of memory while reading the statement."));
    const std::unique_ptr<csv_parser, void (*)(csv_parser *)> freeParser(&parser, csv_free);
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));

    TCsvBuilder builder;
    // The first records need only the first lines.
    const QByteArray bytes = (limit > 0 ? text.left(limit * 4 * MaxCsvFieldLength) : text).toUtf8();
    const char *data = bytes.constData();
    const char *end = data + bytes.size();
    // One physical line at a time, so each record knows where it starts.
    while (data < end) {
        const char *newline = static_cast<const char *>(std::memchr(data, '\n', size_t(end - data)));
        const char *next = newline ? newline + 1 : end;
        ++builder.CurrentLine;
        if (builder.RecordStart == 0 && !IsBlankLine(data, next))
            builder.RecordStart = builder.CurrentLine;
        if (csv_parse(&parser, data, size_t(next - data), AddField, EndRecord, &builder) != size_t(next - data))
            throw EStatementError(QStringLiteral("Line %1 could not be read: %2")
                                      .arg(builder.CurrentLine)
                                      .arg(QString::fromLatin1(csv_strerror(csv_error(&parser)))));
        if (builder.FieldTooLong || parser.entry_pos > size_t(MaxCsvFieldLength))
            FieldTooLong(builder.RecordStart > 0 ? builder.RecordStart : builder.CurrentLine);
        data = next;
        if (limit > 0 && builder.Table.Rows.size() >= limit)
            return builder.Table;
    }
    // libcsv reports an open quote at the end only in strict mode, which
    // would also refuse the stray quotes banks leave inside plain fields;
    // its state says the same (2: inside a field begun with a quote).
    const bool quoteOpen = parser.quoted && parser.pstate == 2;
    const int lastStart = builder.RecordStart;
    if (csv_fini(&parser, AddField, EndRecord, &builder) != 0 || quoteOpen)
        throw EStatementError(QStringLiteral("A quoted field starting at line %1 is never closed.").arg(lastStart));
    if (builder.FieldTooLong)
        FieldTooLong(lastStart);
    return builder.Table;
}

} // namespace

TCsvTable ReadCsvTable(const QString &text, char delimiter)
{
    return ReadRecords(text, delimiter, 0);
}

TCsvLayout GuessCsvLayout(const TCsvTable &table, char delimiter)
{
    TCsvLayout layout;
    layout.Delimiter = delimiter;
    if (table.Rows.isEmpty())
        return layout;
    const QStringList &first = table.Rows.first();
    layout.HasHeader = HeaderLike(first);
    if (layout.HasHeader)
        GuessFromHeader(first, layout);
    if (layout.DateColumn < 0 && table.Rows.size() > (layout.HasHeader ? 1 : 0)) {
        const TCsvLayout header = layout;
        GuessFromValues(table.Rows[layout.HasHeader ? 1 : 0], layout);
        if (header.DescriptionColumn >= 0)
            layout.DescriptionColumn = header.DescriptionColumn;
    }
    GuessNumberForms(table, layout);
    return layout;
}

QString CsvLayoutKey(const QString &text, char delimiter)
{
    QStringList first;
    try {
        const TCsvTable table = ReadRecords(text, delimiter, 1);
        if (table.Rows.isEmpty())
            return QString();
        first = table.Rows.first();
    } catch (const EStatementError &) {
        return QString();
    }
    const QString name = delimiter == '\t' ? QStringLiteral("tab") : QString(QLatin1Char(delimiter));
    if (HeaderLike(first))
        return name + QLatin1Char('|') + first.join(QLatin1Char('|')).toLower();
    return name + QStringLiteral("|columns ") + QString::number(first.size());
}

TStatementLines ReadCsvStatement(const TCsvTable &table, const TCsvLayout &layout)
{
    TStatementLines lines;
    lines.reserve(table.Rows.size());
    const int needed = std::max({layout.DateColumn, layout.DescriptionColumn, layout.AmountColumn,
                                 layout.AmountColumn < 0 ? std::max(layout.DebitColumn, layout.CreditColumn) : -1});
    for (int r = layout.HasHeader ? 1 : 0; r < table.Rows.size(); ++r) {
        const QStringList &row = table.Rows[r];
        TStatementLine line;
        line.LineNumber = table.LineNumbers[r];
        try {
            if (layout.DateColumn < 0 || layout.DescriptionColumn < 0 ||
                (layout.AmountColumn < 0 && layout.DebitColumn < 0 && layout.CreditColumn < 0))
                throw EConvertError(QStringLiteral("The date, description and amount columns are not all chosen"));
            if (row.size() <= needed)
                throw EConvertError(QStringLiteral("Only %1 of %2 columns").arg(row.size()).arg(needed + 1));
            line.Description = SimplifiedText(row[layout.DescriptionColumn]);
            line.Date = ParseStatementDate(row[layout.DateColumn], layout.DateOrder);
            line.Amount = AmountOf(row, layout);
        } catch (const EConvertError &error) {
            line.Error = error.message();
        }
        lines.append(std::move(line));
    }
    return lines;
}

namespace {

class TCsvReader : public TStatementReader
{
public:
    QString Name() const override { return QStringLiteral("CSV statement"); }
    TStatementMapping Mapping() const override { return TStatementMapping::Columns; }
    bool Detects(const QString &) const override { return true; }
    void Open(TStatementFile &file, const QByteArray &) const override
    {
        const std::optional<TCsvLayout> remembered = RememberedCsvLayout(file.Text);
        const char delimiter = remembered ? remembered->Delimiter : GuessCsvDelimiter(file.Text);
        file.Table = ReadCsvTable(file.Text, delimiter);
        file.Layout = remembered ? *remembered : GuessCsvLayout(file.Table, delimiter);
    }
    TStatementLines Read(const TStatementFile &file, const TCsvLayout &layout) const override
    {
        return ReadCsvStatement(file.Table, layout);
    }
    void Remember(TStatementFile &file, const TCsvLayout &layout) const override
    {
        RememberCsvLayout(file.Text, layout);
        file.Layout = layout;
    }
};

} // namespace

const TStatementReader &CsvStatementReader()
{
    static const TCsvReader reader;
    return reader;
}

void ChangeCsvDelimiter(TStatementFile &file, char delimiter)
{
    if (file.Reader->Mapping() != TStatementMapping::Columns || delimiter == file.Layout.Delimiter)
        return;
    TCsvTable table = ReadCsvTable(file.Text, delimiter);
    file.Layout = RememberedCsvLayout(file.Text, delimiter).value_or(GuessCsvLayout(table, delimiter));
    file.Table = std::move(table);
    RememberCsvLayout(file.Text, file.Layout);
}
