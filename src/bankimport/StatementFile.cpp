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
    TStatementText text = DecodeStatementText(bytes);
    file.Text = std::move(text.Text);
    file.Utf8 = std::move(text.Utf8);
    if (QStringView(file.Text).trimmed().isEmpty())
        throw EStatementError(QStringLiteral("The file is empty."));
    file.Reader = &DetectStatementReader(file.Text);
    file.Reader->Open(file, bytes);
    return file;
}

void AddLines(const TStatementLines &lines, TLineTarget &target)
{
    target.Reserve(lines.size());
    for (const TStatementLine &line : lines)
        target.Add() = line;
}

TStatementLines ReadStatementLines(const TStatementFile &file, const TCsvLayout &layout)
{
    class TLines : public TLineTarget
    {
    public:
        void Reserve(qsizetype lines) override { Lines.reserve(lines); }
        TStatementLine &Add() override { return Lines.emplace_back(); }
        TStatementLines Lines;
    } target;
    ReadStatementLines(file, layout, target);
    return std::move(target.Lines);
}

void ReadStatementLines(const TStatementFile &file, const TCsvLayout &layout, TLineTarget &target)
{
    file.Reader->Read(file, layout, target);
}

void RememberStatementLayout(TStatementFile &file, const TCsvLayout &layout)
{
    file.Reader->Remember(file, layout);
}
