// Opening statement files and the table of readers, see the header.
#include "bankimport/StatementFile.h"

#include "bankimport/OfxStatement.h"
#include "bankimport/QifStatement.h"
#include "bankimport/StatementValues.h"

const QVector<const TStatementReader *> &StatementReaders()
{
    static const QVector<const TStatementReader *> readers{&OfxStatementReader(), &QifStatementReader(),
                                                           &CsvStatementReader()};
    return readers;
}

const TStatementReader &DetectStatementReader(const QString &text)
{
    for (const TStatementReader *reader : StatementReaders())
        if (reader->Detects(text))
            return *reader;
    return *StatementReaders().last();
}

TStatementFile OpenStatementFile(const QString &path)
{
    TStatementFile file;
    file.Path = path;
    const QByteArray bytes = ReadStatementFile(path);
    file.Text = DecodeStatementText(bytes);
    if (QStringView(file.Text).trimmed().isEmpty())
        throw EStatementError(QStringLiteral("The file is empty."));
    file.Reader = &DetectStatementReader(file.Text);
    file.Reader->Open(file, bytes);
    return file;
}

TStatementLines ReadStatementLines(const TStatementFile &file, const TCsvLayout &layout)
{
    return file.Reader->Read(file, layout);
}

void RememberStatementLayout(TStatementFile &file, const TCsvLayout &layout)
{
    file.Reader->Remember(file, layout);
}
