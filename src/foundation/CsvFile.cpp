// CSV files, see the header.
#include "foundation/CsvFile.h"

#include "foundation/FileReplace.h"

#include <QRegularExpression>

namespace {

// What a spreadsheet runs as a formula when it opens the file: a cell that
// starts with one of these, unless it is a plain number.
bool LooksLikeFormula(const QString &field)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    static const QRegularExpression plainNumber(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    return !field.isEmpty() && starts.contains(field.front()) && !plainNumber.match(field).hasMatch();
}

QString CsvField(QString field)
{
    if (LooksLikeFormula(field))
        field.prepend(QLatin1Char('\''));
    static const QString special = QStringLiteral(",\"\r\n");
    for (const QChar c : field)
        if (special.contains(c)) {
            QString quoted = field;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    return field;
}

} // namespace

QString CsvRecord(const QStringList &fields)
{
    QStringList texts;
    texts.reserve(fields.size());
    for (const QString &field : fields)
        texts << CsvField(field);
    return texts.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

void WriteCsvFile(const QString &fileName, const QList<QStringList> &records)
{
    QByteArray bytes;
    for (const QStringList &record : records)
        bytes += CsvRecord(record).toUtf8();
    WriteFileWhole(fileName, bytes);
}
