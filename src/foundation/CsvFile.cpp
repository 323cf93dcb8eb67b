// CSV files, see the header.
#include "foundation/CsvFile.h"

#include "foundation/Errors.h"

#include <QDir>
#include <QSaveFile>

namespace {

QString CsvField(const QString &field)
{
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
    QSaveFile file(fileName);
    QByteArray bytes;
    for (const QStringList &record : records)
        bytes += CsvRecord(record).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFileError(QStringLiteral("The file \"%1\" could not be written: %2. Choose another folder or "
                                        "file name and try again.")
                             .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}
