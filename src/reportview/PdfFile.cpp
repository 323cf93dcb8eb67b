// The bytes of a PDF file; see PdfFile.h.
#include "reportview/PdfFile.h"

#include "foundation/Errors.h"

#include <QIODevice>

#include <zlib.h>

namespace {

// Level 1 deflates report pages about as small as the default level in a
// fraction of the time (see the benchmark's notes in the README).
constexpr int DeflateLevel = 1;
// Bytes collect in the buffer and go to the device once 1 MiB (1 << 20) has gathered, or at
// Finish.
constexpr int BufferSize = 1 << 20;

} // namespace

QByteArray Deflate(const QByteArray &data)
{
    // compressBound gives the largest size deflating can produce. The buffer is made that big, and
    // compress2 lowers size to the bytes actually written, which truncate keeps.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray result(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(result.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
                  uLong(data.size()), DeflateLevel)
        != Z_OK)
        throw EFileError(QStringLiteral("A page of the PDF file could not be compressed."));
    result.truncate(qsizetype(size));
    return result;
}

// Each UTF-16 code unit becomes four uppercase hex digits after the byte order mark: "Hé" gives
// <FEFF004800E9>. A surrogate pair comes out as two units.
QByteArray PdfText(const QString &text)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

TPdfFile::TPdfFile(QIODevice &device, const QString &fileName) : m_device(device), m_fileName(fileName)
{
    // The header goes into the buffer only; the device first sees it at the first flush.
    Write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
}

// Numbers start at 1, leaving 0 to the cross-reference table's free head. −1 marks a number whose
// object is not written yet.
int TPdfFile::NewObject()
{
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

QByteArray TPdfFile::Reference(int number)
{
    return QByteArray::number(number) + " 0 R";
}

void TPdfFile::WriteObject(int number, const QByteArray &body)
{
    // The offset is the object's place in the whole file: bytes already flushed plus bytes still
    // buffered. The number must come from NewObject.
    m_offsets[size_t(number - 1)] = m_written + m_buffer.size();
    Write(QByteArray::number(number) + " 0 obj\n");
    Write(body);
    Write("\nendobj\n");
}

void TPdfFile::WriteStream(int number, const QByteArray &dictionary, const QByteArray &data, bool raw)
{
    // /Length counts the bytes as stored, after deflating, not the data handed in.
    const QByteArray stream = raw ? data : Deflate(data);
    WriteObject(number, "<<" + dictionary + (raw ? "" : "/Filter/FlateDecode") + "/Length "
                            + QByteArray::number(stream.size()) + ">>\nstream\n" + stream + "\nendstream");
}

void TPdfFile::Finish(int root, int info)
{
    // The place where the table starts, which startxref gives after the trailer.
    const qint64 table = m_written + m_buffer.size();
    // Numbers taken but never written are free entries, chained from
    // object 0, each naming the next free one (0 after the last).
    std::vector<QByteArray> entries(m_offsets.size() + 1);
    qint64 nextFree = 0;
    // Walking down from the highest number, each free entry already knows the next free number
    // above it. Example: objects 1 and 3 written, 2 not: 2 becomes free pointing to 0, then 0
    // becomes free pointing to 2.
    for (size_t number = m_offsets.size() + 1; number-- > 0;) {
        const qint64 offset = number == 0 ? -1 : m_offsets[number - 1];
        const bool free = offset < 0;
        // Each entry is 20 bytes: a ten-digit offset or next free number, a space, a five-digit
        // generation, a space, n or f, a space and a line feed.
        entries[number] = QByteArray::number(free ? nextFree : offset).rightJustified(10, '0')
                          + (free ? " 65535 f \n" : " 00000 n \n");
        if (free)
            nextFree = qint64(number);
    }
    QByteArray xref = "xref\n0 " + QByteArray::number(m_offsets.size() + 1) + '\n';
    for (const QByteArray &entry : entries)
        xref += entry;
    Write(xref);
    Write("trailer\n<</Size " + QByteArray::number(m_offsets.size() + 1) + "/Root " + Reference(root) + "/Info "
          + Reference(info) + ">>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n");
    // Everything still buffered reaches the device here, and a failing device throws.
    Flush();
}

void TPdfFile::Write(const QByteArray &bytes)
{
    m_buffer += bytes;
    if (m_buffer.size() >= BufferSize)
        Flush();
}

void TPdfFile::Flush()
{
    // A short write throws. m_written advances only after a full write, so offsets count the bytes
    // that reached the device.
    if (m_device.write(m_buffer) != m_buffer.size())
        throw EFileError(QStringLiteral("The file %1 cannot be written: %2").arg(m_fileName, m_device.errorString()));
    m_written += m_buffer.size();
    m_buffer.clear();
}
