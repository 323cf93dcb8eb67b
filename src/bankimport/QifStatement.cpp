// QIF statements, see the header.
#include "bankimport/QifStatement.h"

#include "bankimport/StatementFile.h"
#include "bankimport/StatementValues.h"
#include "foundation/Settings.h"

#include <QStringList>

namespace {

struct TQifRecord
{
    int LineNumber = 0;
    QString Date, Amount, Payee, Memo;
};

TStatementLine LineOf(const TQifRecord &record, TDateOrder order)
{
    TStatementLine line;
    line.LineNumber = record.LineNumber;
    line.Description = (record.Payee.isEmpty() ? record.Memo : record.Payee).simplified();
    try {
        if (record.Date.isEmpty())
            throw EConvertError(QStringLiteral("The date is missing"));
        line.Date = ParseStatementDate(record.Date, order);
        line.Amount = ParseStatementAmount(record.Amount, false);
    } catch (const EConvertError &error) {
        line.Error = error.message();
    }
    return line;
}

class TQifReader : public TStatementReader
{
public:
    QString Name() const override { return QStringLiteral("QIF statement"); }
    TStatementMapping Mapping() const override { return TStatementMapping::DateOrder; }
    bool Detects(const QString &start) const override
    {
        return start.left(1024).trimmed().startsWith(QLatin1Char('!'));
    }
    void Open(TStatementFile &file, const QByteArray &) const override
    {
        file.Text = QString::fromUtf8(file.Utf8);
        file.Layout.DateOrder = TDateOrder(qBound(0, Settings::BankImportQifDateOrder.Get(), 2));
    }
    void Read(const TStatementFile &file, const TCsvLayout &layout, TLineTarget &target) const override
    {
        AddLines(ReadQifStatement(file.Text, layout.DateOrder), target);
    }
    void Remember(TStatementFile &file, const TCsvLayout &layout) const override
    {
        Settings::BankImportQifDateOrder.Set(int(layout.DateOrder));
        file.Layout.DateOrder = layout.DateOrder;
    }
};

} // namespace

const TStatementReader &QifStatementReader()
{
    static const TQifReader reader;
    return reader;
}

TStatementLines ReadQifStatement(const QString &text, TDateOrder order)
{
    TStatementLines lines;
    bool inBankSection = false;
    bool sawSection = false;
    TQifRecord record;
    const QStringList rows = text.split(QLatin1Char('\n'));
    for (int i = 0; i < rows.size(); ++i) {
        const QString row = rows[i].trimmed();
        if (row.isEmpty())
            continue;
        if (row.startsWith(QLatin1Char('!'))) {
            const QString header = row.toLower();
            if (header.startsWith(QLatin1String("!type:"))) {
                inBankSection = header == QLatin1String("!type:bank") || header == QLatin1String("!type:cash");
                sawSection = sawSection || inBankSection;
            } else if (!header.startsWith(QLatin1String("!option")) && !header.startsWith(QLatin1String("!clear"))) {
                inBankSection = false; // "!Account" and the like
            }
            record = TQifRecord();
            continue;
        }
        if (!inBankSection)
            continue;
        if (record.LineNumber == 0)
            record.LineNumber = i + 1;
        const QString value = row.mid(1).trimmed();
        switch (row[0].toUpper().unicode()) {
        case 'D':
            record.Date = value;
            break;
        case 'T':
        case 'U':
            record.Amount = value;
            break;
        case 'P':
            record.Payee = value;
            break;
        case 'M':
            record.Memo = value;
            break;
        case '^':
            lines.append(LineOf(record, order));
            record = TQifRecord();
            break;
        default:
            break; // number, cleared flag, category, address, splits
        }
    }
    if (!sawSection)
        throw EStatementError(QStringLiteral("The file holds no bank or cash section of a QIF statement."));
    // A last record without its "^" still counts.
    if (record.LineNumber != 0)
        lines.append(LineOf(record, order));
    return lines;
}
