// Opening statement files, see the header.
#include "bankimport/StatementFile.h"

#include "bankimport/OfxStatement.h"
#include "bankimport/QifStatement.h"
#include "bankimport/StatementValues.h"

TStatementFormat DetectStatementFormat(const QString &text)
{
    const QString start = text.left(1024).trimmed();
    if (start.startsWith(QLatin1String("OFXHEADER"), Qt::CaseInsensitive) ||
        start.startsWith(QLatin1String("<?xml"), Qt::CaseInsensitive) ||
        start.contains(QLatin1String("<OFX>"), Qt::CaseInsensitive))
        return TStatementFormat::Ofx;
    if (start.startsWith(QLatin1Char('!')))
        return TStatementFormat::Qif;
    return TStatementFormat::Csv;
}

TStatementFile OpenStatementFile(const QString &path)
{
    TStatementFile file;
    file.Path = path;
    file.Text = DecodeStatementText(ReadStatementFile(path));
    if (file.Text.trimmed().isEmpty())
        throw EStatementError(QStringLiteral("The file is empty."));
    file.Format = DetectStatementFormat(file.Text);
    if (file.Format == TStatementFormat::Csv) {
        const char delimiter = GuessCsvDelimiter(file.Text);
        file.Table = ReadCsvTable(file.Text, delimiter);
        file.GuessedLayout = GuessCsvLayout(file.Table, delimiter);
    }
    return file;
}

void ChangeCsvDelimiter(TStatementFile &file, char delimiter)
{
    if (file.Format == TStatementFormat::Csv && delimiter != file.GuessedLayout.Delimiter) {
        file.Table = ReadCsvTable(file.Text, delimiter);
        file.GuessedLayout = GuessCsvLayout(file.Table, delimiter);
    }
}

TStatementLines ReadStatementLines(const TStatementFile &file, const TCsvLayout &layout)
{
    switch (file.Format) {
    case TStatementFormat::Ofx:
        return ReadOfxStatement(file.Path);
    case TStatementFormat::Qif:
        return ReadQifStatement(file.Text, layout.DateOrder);
    default:
        return ReadCsvStatement(file.Table, layout);
    }
}
