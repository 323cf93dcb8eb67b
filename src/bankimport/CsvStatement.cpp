// CSV statements through libcsv, see the header.
#include "bankimport/CsvStatement.h"

#include "bankimport/CsvLayoutMemory.h"
#include "bankimport/StatementFile.h"
#include "bankimport/StatementValues.h"

#include <csv.h>

#include <QVarLengthArray>

#include <cstring>
#include <memory>

namespace {

// Takes the fields and records libcsv splits the text into.
class TRecordSink
{
public:
    virtual ~TRecordSink() = default;
    // The field's UTF-8 bytes; data is null for an empty field.
    virtual void Field(const char *data, size_t length) = 0;
    // The record that starts on the line (from 1) has ended.
    virtual void EndRecord(int line) = 0;
};

// Where the split stands, for the libcsv callbacks.
struct TSplit
{
    TRecordSink *Sink = nullptr;
    int Records = 0;
    int CurrentLine = 0;
    int RecordStart = 0; // 0: no record begun
    bool FieldTooLong = false;
};

void AddField(void *data, size_t length, void *split)
{
    auto *s = static_cast<TSplit *>(split);
    if (length > size_t(MaxCsvFieldLength))
        s->FieldTooLong = true;
    s->Sink->Field(static_cast<const char *>(data), length);
}

void EndRecord(int, void *split)
{
    auto *s = static_cast<TSplit *>(split);
    s->Sink->EndRecord(s->RecordStart > 0 ? s->RecordStart : s->CurrentLine);
    ++s->Records;
    s->RecordStart = 0;
}

// Keeps the records as a table of texts, all of them or the first ones,
// and what every record's fields tell of the decimal mark.
class TTableSink : public TRecordSink
{
public:
    TTableSink(char delimiter, int kept) : m_kept(kept) { Table.Delimiter = delimiter; }
    void Field(const char *data, size_t length) override
    {
        if (data) {
            if (m_column >= Table.DecimalMarks.size())
                Table.DecimalMarks.resize(m_column + 1);
            Table.DecimalMarks[m_column].Add(QByteArrayView(data, qsizetype(length)));
        }
        ++m_column;
        if (Keeps())
            m_fields.append(data ? QString::fromUtf8(data, qsizetype(length)) : QString());
    }
    void EndRecord(int line) override
    {
        m_column = 0;
        if (!Keeps())
            return;
        Table.Rows.append(std::move(m_fields));
        Table.LineNumbers.append(line);
        m_fields = QStringList();
    }

    TCsvTable Table;

private:
    bool Keeps() const { return m_kept == 0 || Table.Rows.size() < m_kept; }
    int m_kept; // 0: all
    int m_column = 0; // of the field in its record
    QStringList m_fields;
};

// Builds the statement lines straight from the fields of the mapped
// columns; the other fields are only counted.
class TLineSink : public TRecordSink
{
public:
    TLineSink(const TCsvLayout &layout, TLineTarget &target)
        : m_layout(layout),
          m_target(target),
          m_needed(std::max({layout.DateColumn, layout.DescriptionColumn, layout.AmountColumn,
                             layout.AmountColumn < 0 ? std::max(layout.DebitColumn, layout.CreditColumn) : -1})),
          m_header(layout.HasHeader)
    {
    }
    void Field(const char *data, size_t length) override
    {
        if (!m_header && m_columns <= m_needed) {
            const qsizetype start = m_text.size();
            if (data)
                AppendUtf8(data, qsizetype(length));
            m_spans.append({start, data ? m_text.size() - start : -1});
        }
        ++m_columns;
    }
    void EndRecord(int line) override
    {
        if (!m_header) {
            TStatementLine &added = m_target.Add();
            added.LineNumber = line;
            Read(added);
        }
        m_header = false;
        m_columns = 0;
        m_text.resize(0);
        m_spans.clear();
    }

private:
    struct TSpan
    {
        qsizetype Start;
        qsizetype Size; // -1: an empty field
    };

    void AppendUtf8(const char *data, qsizetype length)
    {
        if (std::all_of(data, data + length, [](char c) { return uchar(c) < 0x80; }))
            m_text.append(QLatin1String(data, length));
        else
            m_text.append(QString::fromUtf8(data, length));
    }
    // The field of the record; null for an empty field and for a column it
    // lacks.
    QStringView Cell(int column) const
    {
        if (column < 0 || column >= m_spans.size() || m_spans[column].Size < 0)
            return {};
        return QStringView(m_text).mid(m_spans[column].Start, m_spans[column].Size);
    }
    double Amount() const
    {
        if (m_layout.AmountColumn >= 0)
            return ParseStatementAmount(Cell(m_layout.AmountColumn), m_layout.DecimalComma);
        const QStringView debit = Cell(m_layout.DebitColumn).trimmed();
        const QStringView credit = Cell(m_layout.CreditColumn).trimmed();
        if (debit.isEmpty() && credit.isEmpty())
            throw EConvertError(QStringLiteral("Neither a debit nor a credit is given"));
        // Banks write debits with or without a minus; either way they go out.
        const double out = debit.isEmpty() ? 0 : qAbs(ParseStatementAmount(debit, m_layout.DecimalComma));
        const double in = credit.isEmpty() ? 0 : qAbs(ParseStatementAmount(credit, m_layout.DecimalComma));
        return in - out;
    }
    void Read(TStatementLine &line) const
    {
        try {
            if (m_layout.DateColumn < 0 || m_layout.DescriptionColumn < 0 ||
                (m_layout.AmountColumn < 0 && m_layout.DebitColumn < 0 && m_layout.CreditColumn < 0))
                throw EConvertError(QStringLiteral("The date, description and amount columns are not all chosen"));
            if (m_columns <= m_needed)
                throw EConvertError(QStringLiteral("Only %1 of %2 columns").arg(m_columns).arg(m_needed + 1));
            line.Description = SimplifiedText(Cell(m_layout.DescriptionColumn).toString());
            line.Date = ParseStatementDate(Cell(m_layout.DateColumn), m_layout.DateOrder);
            line.Amount = Amount();
        } catch (const EConvertError &error) {
            line.Error = error.message();
        }
    }

    const TCsvLayout &m_layout;
    TLineTarget &m_target;
    const int m_needed; // the highest column read
    bool m_header;      // the next record is the header
    int m_columns = 0;  // fields of the record so far
    QString m_text;     // the record's fields read, one after another
    QVarLengthArray<TSpan, 8> m_spans;
};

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

// An amount with either decimal mark.
bool IsAmount(const QString &text)
{
    for (bool decimalComma : {false, true}) {
        try {
            ParseStatementAmount(text, decimalComma);
            return !text.trimmed().isEmpty();
        } catch (const EConvertError &) {
        }
    }
    return false;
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

// The rows after the header whose dates the layout is guessed from.
constexpr int GuessedRows = 50;

void GuessNumberForms(const TCsvTable &table, TCsvLayout &layout)
{
    // The decimal mark from every amount of the file.
    TDecimalMarks marks;
    for (int column : {layout.AmountColumn, layout.DebitColumn, layout.CreditColumn})
        if (column >= 0 && column < table.DecimalMarks.size())
            marks.Add(table.DecimalMarks[column]);
    layout.DecimalComma = marks.IsComma();
    bool dayFirst = true, monthFirst = true, yearFirst = true;
    const int first = layout.HasHeader ? 1 : 0;
    for (int r = first; r < table.Rows.size() && r < first + GuessedRows; ++r) {
        const QString date = Cell(table.Rows[r], layout.DateColumn);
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
    layout.DateOrder = yearFirst && !dayFirst ? TDateOrder::YearMonthDay
                       : monthFirst && !dayFirst ? TDateOrder::MonthDayYear
                                                 : TDateOrder::DayMonthYear;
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

// Hands the records of the text (UTF-8) to the sink, or only its first
// `limit` ones (0: all), and says how many there were. A field too long or a
// quote never closed raises EStatementError.
int SplitRecords(QByteArrayView utf8, char delimiter, TRecordSink &sink, int limit = 0)
{
    csv_parser parser;
    if (csv_init(&parser, CSV_EMPTY_IS_NULL) != 0)
        throw EStatementError(QStringLiteral("Out of memory while reading the statement."));
    const std::unique_ptr<csv_parser, void (*)(csv_parser *)> freeParser(&parser, csv_free);
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));

    TSplit split;
    split.Sink = &sink;
    const char *data = utf8.data();
    const char *end = data + utf8.size();
    // One physical line at a time, so each record knows where it starts.
    while (data < end) {
        const char *newline = static_cast<const char *>(std::memchr(data, '\n', size_t(end - data)));
        const char *next = newline ? newline + 1 : end;
        ++split.CurrentLine;
        if (split.RecordStart == 0 && !IsBlankLine(data, next))
            split.RecordStart = split.CurrentLine;
        if (csv_parse(&parser, data, size_t(next - data), AddField, EndRecord, &split) != size_t(next - data))
            throw EStatementError(QStringLiteral("Line %1 could not be read: %2")
                                      .arg(split.CurrentLine)
                                      .arg(QString::fromLatin1(csv_strerror(csv_error(&parser)))));
        if (split.FieldTooLong || parser.entry_pos > size_t(MaxCsvFieldLength))
            FieldTooLong(split.RecordStart > 0 ? split.RecordStart : split.CurrentLine);
        data = next;
        if (limit > 0 && split.Records >= limit)
            return split.Records;
    }
    // libcsv reports an open quote at the end only in strict mode, which
    // would also refuse the stray quotes banks leave inside plain fields;
    // its state says the same (2: inside a field begun with a quote).
    const bool quoteOpen = parser.quoted && parser.pstate == 2;
    const int lastStart = split.RecordStart;
    if (csv_fini(&parser, AddField, EndRecord, &split) != 0 || quoteOpen)
        throw EStatementError(QStringLiteral("A quoted field starting at line %1 is never closed.").arg(lastStart));
    if (split.FieldTooLong)
        FieldTooLong(lastStart);
    return split.Records;
}

// The records a layout is guessed from: the header or first row, and the
// rows after it.
constexpr int GuessedFromRecords = 1 + GuessedRows;

// The first records of the text split at the delimiter, once the whole text
// is known to split.
TCsvTable CheckedFirstRecords(QByteArrayView utf8, char delimiter)
{
    TTableSink sink(delimiter, GuessedFromRecords);
    sink.Table.Records = SplitRecords(utf8, delimiter, sink);
    return sink.Table;
}

} // namespace

TCsvTable ReadCsvTable(const QString &text, char delimiter)
{
    TTableSink sink(delimiter, 0);
    sink.Table.Records = SplitRecords(text.toUtf8(), delimiter, sink);
    return sink.Table;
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
        TTableSink sink(delimiter, 1);
        SplitRecords(text.left(CsvKeyLength).toUtf8(), delimiter, sink, 1);
        if (sink.Table.Rows.isEmpty())
            return QString();
        first = sink.Table.Rows.first();
    } catch (const EStatementError &) {
        return QString();
    }
    const QString name = delimiter == '\t' ? QStringLiteral("tab") : QString(QLatin1Char(delimiter));
    if (HeaderLike(first))
        return name + QLatin1Char('|') + first.join(QLatin1Char('|')).toLower();
    return name + QStringLiteral("|columns ") + QString::number(first.size());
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
        const std::optional<TCsvLayout> remembered = RememberedCsvLayout(file.Start);
        const char delimiter = remembered ? remembered->Delimiter : GuessCsvDelimiter(file.Start);
        file.Table = CheckedFirstRecords(file.Utf8, delimiter);
        file.Layout = remembered ? *remembered : GuessCsvLayout(file.Table, delimiter);
    }
    void Read(const TStatementFile &file, const TCsvLayout &layout, TLineTarget &target) const override
    {
        // At the delimiter the whole text was checked with.
        target.Reserve(file.Table.Records);
        TLineSink sink(layout, target);
        SplitRecords(file.Utf8, file.Table.Delimiter, sink);
    }
    void Remember(TStatementFile &file, const TCsvLayout &layout) const override
    {
        RememberCsvLayout(file.Start, layout);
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
    TCsvTable table = CheckedFirstRecords(file.Utf8, delimiter);
    file.Layout = RememberedCsvLayout(file.Start, delimiter).value_or(GuessCsvLayout(table, delimiter));
    file.Table = std::move(table);
    RememberCsvLayout(file.Start, file.Layout);
}
