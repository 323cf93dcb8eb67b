// The undo history's row states, see the header.
#include "persistence/RowState.h"

#include "foundation/Errors.h"
#include "persistence/SqliteDatabase.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <cstring>

#include <sqlite3.h>

namespace {

// Encodes a table row's values into an undo state and decodes states back, checking them against
// the table's current columns. RowStateHeader builds the format byte, the column count and the
// checksum of the names; RowState appends the current row's values after that header through
// AppendRowValue, and LegacyRowState writes the older QDataStream form. On the way back,
// IsLegacyRowState picks the decoder, RowStateColumnsOf checks that the table's first columns
// still match, and DecodeRowState reads the values with TStateReader, raising EQuenbyError as soon
// as a length or a type code does not fit the bytes. Format is the leading byte of the current
// format.
const char Format = 1;

template <typename T>
void AppendNumber(QByteArray &state, T value)
{
    // Converting before appending gives the same bytes on any host, so states still compare byte
    // for byte.
    const T bytes = qToLittleEndian(value);
    state.append(reinterpret_cast<const char *>(&bytes), qsizetype(sizeof bytes));
}

void AppendSized(QByteArray &state, const void *data, int size)
{
    // The length goes first so the reader knows how many bytes to take; a 3-byte text costs 4 + 3
    // bytes.
    AppendNumber(state, quint32(size));
    state.append(static_cast<const char *>(data), size);
}

[[noreturn]] void Damaged()
{
    throw EQuenbyError(QStringLiteral("The undo history of this database is damaged. Nothing was changed."));
}

// Reads a state from its start, raising on bytes past its end.
class TStateReader
{
public:
    // Holds only a reference to the bytes, so the array must outlive the reader; reading starts at
    // offset 0.
    explicit TStateReader(const QByteArray &state) : m_state(state) {}

    template <typename T>
    T Number()
    {
        T value;
        std::memcpy(&value, Take(sizeof value), sizeof value);
        return qFromLittleEndian(value);
    }
    // As QDataStream writes numbers.
    template <typename T>
    T BigNumber()
    {
        T value;
        std::memcpy(&value, Take(sizeof value), sizeof value);
        return qFromBigEndian(value);
    }
    QByteArray Bytes(qsizetype size) { return QByteArray(Take(size), size); }
    bool AtEnd() const { return m_at == m_state.size(); }

private:
    const char *Take(qsizetype size)
    {
        // Comparing against the bytes left, rather than adding size to m_at, keeps a huge size
        // from overflowing: with 10 bytes and m_at at 8, a request for 3 raises.
        if (size > m_state.size() - m_at)
            Damaged();
        const char *data = m_state.constData() + m_at;
        m_at += size;
        return data;
    }

    const QByteArray &m_state;
    qsizetype m_at = 0;
};

// Copies the 8 bytes unchanged, so NaN payloads and -0.0 come back exactly as written.
double RealOfBits(quint64 bits)
{
    double real;
    std::memcpy(&real, &bits, sizeof real);
    return real;
}

QVariant ReadValue(TStateReader &reader)
{
    // The type byte uses the engine's own codes, the same ones AppendRowValue writes; any other
    // byte counts as damage.
    switch (reader.Number<quint8>()) {
    case SQLITE_INTEGER:
        return qlonglong(reader.Number<qint64>());
    case SQLITE_FLOAT:
        return RealOfBits(reader.Number<quint64>());
    case SQLITE_TEXT:
        return QString::fromUtf8(reader.Bytes(reader.Number<quint32>()));
    case SQLITE_BLOB:
        return reader.Bytes(reader.Number<quint32>());
    case SQLITE_NULL:
        return QVariant();
    default:
        Damaged();
    }
}

// QDataStream's null string or byte array.
const quint32 NullSize = 0xFFFFFFFF;

QString LegacyString(TStateReader &reader)
{
    const quint32 size = reader.BigNumber<quint32>();
    // Otherwise the size counts UTF-16 bytes and must be even: a size of 6 gives three characters.
    if (size == NullSize)
        return QString();
    if (size % 2)
        Damaged();
    const QByteArray bytes = reader.Bytes(size);
    QString text(size / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromBigEndian<quint16>(bytes.constData() + 2 * i));
    return text;
}

// A QVariant as QDataStream wrote it: its type, a null flag and the value;
// only the types of a row's values are states.
QVariant LegacyValue(TStateReader &reader)
{
    const quint32 type = reader.BigNumber<quint32>();
    // Skips the null-flag byte; the value follows whatever the flag says.
    reader.Bytes(1);
    switch (type) {
    case QMetaType::UnknownType:
        return QVariant();
    case QMetaType::LongLong:
        return qlonglong(reader.BigNumber<qint64>());
    case QMetaType::Double:
        return RealOfBits(reader.BigNumber<quint64>());
    case QMetaType::QString:
        return LegacyString(reader);
    case QMetaType::QByteArray: {
        const quint32 size = reader.BigNumber<quint32>();
        return size == NullSize ? QByteArray() : reader.Bytes(size);
    }
    default:
        Damaged();
    }
}

// The names (a QStringList) and values (a QVariantList) of the format from
// before, read without QDataStream, which warns on bytes it cannot read.
void DecodeLegacy(const QByteArray &state, QStringList &names, QVariantList &values)
{
    TStateReader reader(state);
    const quint32 count = reader.BigNumber<quint32>();
    for (quint32 i = 0; i < count; ++i)
        names << LegacyString(reader);
    // The values list repeats the count of the names list; any mismatch means the bytes are no row
    // state.
    if (reader.BigNumber<quint32>() != count)
        Damaged();
    for (quint32 i = 0; i < count; ++i)
        values << LegacyValue(reader);
    // Trailing bytes after the last value also count as damage.
    if (!reader.AtEnd())
        Damaged();
}

[[noreturn]] void OtherColumns()
{
    throw EQuenbyError(QStringLiteral("A table has other columns than when the change was made. Nothing was changed."));
}

void CheckLegacyColumns(const QStringList &names, const QStringList &columns)
{
    // The legacy names must be the table's first columns, in order; names A,B against columns
    // A,B,C pass, and against A alone they raise.
    if (columns.mid(0, names.size()) != names)
        OtherColumns();
}

// The column count a state of this format holds.
int ColumnCount(const QByteArray &header)
{
    TStateReader reader(header);
    // Skips the format byte; the next two bytes are the count, and a state shorter than 3 bytes
    // raises.
    reader.Bytes(1);
    return reader.Number<quint16>();
}

} // namespace

QStringList RowStateColumns(const TSqliteStatement &statement, int first)
{
    QStringList columns;
    for (int column = first; column < statement.ColumnCount(); ++column)
        columns << statement.ColumnName(column);
    return columns;
}

QByteArray RowStateHeader(const QStringList &columns)
{
    // The 0 byte mixed in after each name keeps splits apart: the columns "ab","c" and "a","bc"
    // feed different byte sequences.
    quint64 checksum = 14695981039346656037ULL;
    const auto mix = [&checksum](quint8 byte) {
        checksum ^= byte;
        checksum *= 1099511628211ULL;
    };
    for (const QString &column : columns) {
        for (const char c : column.toUtf8())
            mix(quint8(c));
        mix(0);
    }
    // The count and the checksum follow the format byte, so the header is 11 bytes for any column
    // list.
    QByteArray header(1, Format);
    AppendNumber(header, quint16(columns.size()));
    AppendNumber(header, checksum);
    return header;
}

void AppendRowValue(QByteArray &state, const QVariant &value)
{
    // Only LongLong, Double, QString and QByteArray keep their value; anything else, an int or an
    // invalid QVariant included, is written as the engine's null.
    switch (value.typeId()) {
    case QMetaType::LongLong:
        state.append(char(SQLITE_INTEGER));
        AppendNumber(state, qint64(value.toLongLong()));
        break;
    case QMetaType::Double: {
        state.append(char(SQLITE_FLOAT));
        const double real = value.toDouble();
        quint64 bits;
        std::memcpy(&bits, &real, sizeof bits);
        AppendNumber(state, bits);
        break;
    }
    case QMetaType::QString: {
        state.append(char(SQLITE_TEXT));
        const QByteArray text = value.toString().toUtf8();
        AppendSized(state, text.constData(), int(text.size()));
        break;
    }
    case QMetaType::QByteArray: {
        state.append(char(SQLITE_BLOB));
        const QByteArray blob = value.toByteArray();
        AppendSized(state, blob.constData(), int(blob.size()));
        break;
    }
    default:
        state.append(char(SQLITE_NULL));
        break;
    }
}

QByteArray RowState(const TSqliteStatement &statement, int first, const QByteArray &header)
{
    const int count = ColumnCount(header);
    QByteArray state;
    // The reserve assumes about 16 bytes per value (a type byte and an 8-byte number, with room to
    // spare); longer texts simply grow the array.
    state.reserve(header.size() + 16 * count);
    state.append(header);
    for (int column = first; column < first + count; ++column)
        AppendRowValue(state, statement.Value(column));
    return state;
}

bool IsLegacyRowState(const QByteArray &state)
{
    // The current format starts with byte 1; an empty array counts as current and then raises as
    // damaged in ColumnCount.
    return !state.isEmpty() && state[0] != Format;
}

QByteArray LegacyRowState(const TSqliteStatement &statement, int first, int count)
{
    QStringList names;
    QVariantList values;
    for (int column = first; column < first + count; ++column) {
        names << statement.ColumnName(column);
        values << statement.Value(column);
    }
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    // The version is pinned so the stream keeps the big-endian layout that DecodeLegacy reads.
    out.setVersion(QDataStream::Qt_6_0);
    out << names << values;
    return state;
}

QStringList RowStateColumnsOf(const QByteArray &state, const QStringList &columns)
{
    if (IsLegacyRowState(state)) {
        QStringList names;
        QVariantList values;
        DecodeLegacy(state, names, values);
        CheckLegacyColumns(names, columns);
        return names;
    }
    const int count = ColumnCount(state);
    const QStringList held = columns.mid(0, count);
    // A smaller held list means the table now has fewer columns than the state. Otherwise the
    // state must start with the header these names would give, so a renamed or reordered first
    // column changes the checksum and raises.
    if (held.size() < count || !state.startsWith(RowStateHeader(held)))
        OtherColumns();
    return held;
}

void DecodeRowState(const QByteArray &state, const QStringList &columns, QStringList &names, QVariantList &values)
{
    if (IsLegacyRowState(state)) {
        DecodeLegacy(state, names, values);
        CheckLegacyColumns(names, columns);
        return;
    }
    names = RowStateColumnsOf(state, columns);
    TStateReader reader(state);
    // The header is skipped by rebuilding it from the checked names, 11 bytes; then one value is
    // read per name.
    reader.Bytes(RowStateHeader(names).size());
    for (int column = 0; column < names.size(); ++column)
        values << ReadValue(reader);
    if (!reader.AtEnd())
        Damaged();
}
