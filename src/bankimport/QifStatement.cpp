// QIF statements, see the header.
#include "bankimport/QifStatement.h"

#include "bankimport/StatementFile.h"
#include "bankimport/StatementValues.h"
#include "foundation/Settings.h"

#include <QStringList>

namespace {

// Open parses the records once and proposes a date order and decimal mark. The user may change
// both (DateAndDecimalMark), and Read turns each record into a line under the chosen layout.
class TQifReader : public TStatementReader
{
public:
    QString Name() const override { return QStringLiteral("QIF statement"); }
    TStatementMapping Mapping() const override { return TStatementMapping::DateAndDecimalMark; }
    bool Detects(const QString &start) const override
    {
        // A QIF file opens with a header line such as "!Type:Bank".
        return start.left(1024).trimmed().startsWith(QLatin1Char('!'));
    }
    void Open(TStatementFile &file, const QByteArray &) const override
    {
        file.QifRecords = ReadQifRecords(QString::fromUtf8(file.Utf8));
        // qBound keeps a stored setting outside 0..2 within that range.
        file.Layout.DateOrder = TDateOrder(qBound(0, Settings::BankImportQifDateOrder.Get(), 2));
        // Guessed from this file's own amounts on every open.
        file.Layout.DecimalComma = QifDecimalComma(file.QifRecords);
    }
    void Read(const TStatementFile &file, const TCsvLayout &layout, TLineTarget &target) const override
    {
        target.Reserve(file.QifRecords.size());
        for (const TQifRecord &record : file.QifRecords)
            target.Add() = QifLine(record, layout.DateOrder, layout.DecimalComma);
    }
    // The decimal mark stays the file's own: the next file's amounts tell
    // their own.
    void Remember(TStatementFile &file, const TCsvLayout &layout) const override
    {
        // Stored so the next QIF file starts with this date order.
        Settings::BankImportQifDateOrder.Set(int(layout.DateOrder));
        file.Layout.DateOrder = layout.DateOrder;
        file.Layout.DecimalComma = layout.DecimalComma;
    }
};

} // namespace

const TStatementReader &QifStatementReader()
{
    static const TQifReader reader;
    return reader;
}

TStatementLine QifLine(const TQifRecord &record, TDateOrder order, bool decimalComma)
{
    TStatementLine line;
    line.LineNumber = record.LineNumber;
    line.Description = record.Description;
    // The description is kept even when the date or amount fails. A bad date skips the amount.
    try {
        if (record.Date.isEmpty())
            throw EConvertError(QStringLiteral("The date is missing"));
        line.Date = ParseStatementDate(record.Date, order);
        line.Amount = ParseStatementAmount(record.Amount, decimalComma);
    } catch (const EConvertError &error) {
        line.Error = error.message();
    }
    return line;
}

bool QifDecimalComma(const TQifRecords &records)
{
    TDecimalMarks marks;
    // Every record's amount is fed in, and the marks of all of them decide.
    for (const TQifRecord &record : records)
        marks.Add(record.Amount);
    return marks.IsComma();
}

TQifRecords ReadQifRecords(const QString &text)
{
    TQifRecords records;
    bool inBankSection = false;
    // Remembers whether any bank or cash section was seen, for the error at the end.
    bool sawSection = false;
    TQifRecord record;
    QString payee, memo; // of the record being read
    const auto startRecord = [&] {
        record = TQifRecord();
        payee.clear();
        memo.clear();
    };
    const auto endRecord = [&] {
        record.Description = SimplifiedText(payee.isEmpty() ? memo : payee);
        records.append(record);
        startRecord();
    };
    // trimmed drops the '\r' of CRLF files, so i + 1 stays the file's line number.
    const QStringList rows = text.split(QLatin1Char('\n'));
    for (int i = 0; i < rows.size(); ++i) {
        const QString row = rows[i].trimmed();
        if (row.isEmpty())
            continue;
        if (row.startsWith(QLatin1Char('!'))) {
            const QString header = row.toLower();
            if (header.startsWith(QLatin1String("!type:"))) {
                // "!Type:CCard", for example, turns the section off, and its rows are skipped
                // until the next bank or cash header.
                inBankSection = header == QLatin1String("!type:bank") || header == QLatin1String("!type:cash");
                sawSection = sawSection || inBankSection;
            } else if (!header.startsWith(QLatin1String("!option")) && !header.startsWith(QLatin1String("!clear"))) {
                inBankSection = false; // "!Account" and the like
            }
            // Any header line drops the record being read.
            startRecord();
            continue;
        }
        if (!inBankSection)
            continue;
        // Zero means no field has been read since the last "^". The first field row sets the
        // record's line and marks it started.
        if (record.LineNumber == 0)
            record.LineNumber = i + 1;
        const QString value = row.mid(1).trimmed();
        // Rows are non-empty here, so row[0] exists. Upper-casing lets "d" count as "D".
        switch (row[0].toUpper().unicode()) {
        case 'D':
            record.Date = value;
            break;
        case 'T':
        // T and U both carry the amount; whichever comes last wins.
        case 'U':
            record.Amount = value;
            break;
        case 'P':
            payee = value;
            break;
        case 'M':
            memo = value;
            break;
        case '^':
            endRecord();
            break;
        default:
            break; // number, cleared flag, category, address, splits
        }
    }
    // Raised before the last record is added, even if some records were read.
    if (!sawSection)
        throw EStatementError(QStringLiteral("The file holds no bank or cash section of a QIF statement."));
    // A last record without its "^" still counts.
    if (record.LineNumber != 0)
        endRecord();
    return records;
}
