// Opening statement files and the table of readers, see the header.
#include "bankimport/StatementFile.h"

#include "bankimport/OfxStatement.h"
#include "bankimport/QifStatement.h"
#include "bankimport/StatementValues.h"

#include <algorithm>

const QVector<const TStatementReader *> &StatementReaders()
{
    static const QVector<const TStatementReader *> readers{&OfxStatementReader(), &QifStatementReader(),
                                                           &CsvStatementReader()};
    return readers;
}

const TStatementReader &DetectStatementReader(const QString &start)
{
    for (const TStatementReader *reader : StatementReaders())
        if (reader->Detects(start))
            return *reader;
    return *StatementReaders().last();
}

namespace {

// The start of the text, see TStatementFile::Start: the UTF-8 bytes of a
// character take at most three per UTF-16 unit.
QString TextStart(QByteArrayView utf8)
{
    const qsizetype newline = utf8.indexOf('\n');
    qsizetype size = std::max(newline < 0 ? utf8.size() : newline + 1, qsizetype(3) * CsvKeyLength);
    if (size >= utf8.size())
        return QString::fromUtf8(utf8);
    // Not within a character: a continuation byte is 10xxxxxx.
    while (size > 0 && (uchar(utf8[size]) & 0xC0) == 0x80)
        --size;
    return QString::fromUtf8(utf8.first(size));
}

} // namespace

TStatementFile OpenStatementFile(const QString &path)
{
    TStatementFile file;
    file.Path = path;
    const QByteArray bytes = ReadStatementFile(path);
    file.Utf8 = StatementUtf8(bytes);
    file.Start = TextStart(file.Utf8);
    // The whole text is decoded only when its start is blank.
    if (QStringView(file.Start).trimmed().isEmpty() && QString::fromUtf8(file.Utf8).trimmed().isEmpty())
        throw EStatementError(QStringLiteral("The file is empty."));
    file.Reader = &DetectStatementReader(file.Start);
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
