// A TrueType face's tables; see TrueTypeFace.h.
#include "reportview/TrueTypeFace.h"

#include <QRawFont>
#include <QtEndian>

namespace {

// The tables a PDF viewer needs to draw the glyphs of an embedded face.
const char *const EmbeddedTables[] = {"OS/2", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"};

// Reads a big-endian unsigned 16-bit value at byte offset at, or 0 when fewer than two bytes
// remain there. Reads into a short or absent table therefore give 0 instead of going past the
// data.
quint16 U16(const QByteArray &data, int at)
{
    return at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0;
}

// Reinterprets the same two bytes as signed, so 0xFFFF becomes -1.
qint16 S16(const QByteArray &data, int at)
{
    return qint16(U16(data, at));
}

// Reads a big-endian 32-bit value, or 0 when fewer than four bytes remain there.
quint32 U32(const QByteArray &data, int at)
{
    return at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0;
}

void Put16(QByteArray &data, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    data.append(bytes, 2);
}

void Put32(QByteArray &data, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    data.append(bytes, 4);
}

// Adds the data up as big-endian 32-bit words, with the sum wrapping modulo 2^32. A short last
// word is padded with zero bytes, so the bytes 01 02 03 count as 0x01020300.
quint32 CheckSum(const QByteArray &data)
{
    quint32 sum = 0;
    for (int at = 0; at < data.size(); at += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = word << 8 | (at + k < data.size() ? quint8(data[at + k]) : 0);
        sum += word;
    }
    return sum;
}

// The glyphs a composite glyph is made of.
std::vector<quint16> Components(const QByteArray &glyph)
{
    // Each component record holds its flags and a glyph index, then arguments of 2 or 4 bytes
    // (WordArgs), then an optional transform of 2, 4 or 8 bytes.
    enum : quint16 { WordArgs = 0x1, Scale = 0x8, More = 0x20, XYScale = 0x40, TwoByTwo = 0x80 };
    std::vector<quint16> parts;
    // A negative contour count in the first field of the 10-byte glyph header marks a composite
    // glyph. A simple glyph, or fewer than 10 bytes, has no parts.
    if (glyph.size() < 10 || S16(glyph, 0) >= 0)
        return parts;
    int at = 10;
    // Starting with More makes the loop read at least the first record.
    quint16 flags = More;
    // Stops after a record without More, or when the next record's flags and index would run past
    // the end. For example, flags 0x21 (WordArgs and More) advance at by 8.
    while ((flags & More) && at + 4 <= glyph.size()) {
        flags = U16(glyph, at);
        parts.push_back(U16(glyph, at + 2));
        at += 4 + ((flags & WordArgs) ? 4 : 2);
        if (flags & Scale)
            at += 2;
        else if (flags & XYScale)
            at += 4;
        else if (flags & TwoByTwo)
            at += 8;
    }
    return parts;
}

// Name 6 of a 'name' table, from a Windows (UTF-16) or Macintosh record.
QByteArray PostScriptNameIn(const QByteArray &names)
{
    // The header holds the record count at offset 2 and the offset of the string storage at offset
    // 4. The 12-byte records start at offset 6.
    const int count = U16(names, 2);
    const int strings = U16(names, 4);
    for (int index = 0; index < count; ++index) {
        const int record = 6 + index * 12;
        const quint16 platform = U16(names, record);
        // The name ID is at record offset 6, and only Macintosh (1) and Windows (3) records are
        // read.
        if (U16(names, record + 6) != 6 || (platform != 1 && platform != 3))
            continue;
        const int length = U16(names, record + 8);
        const int at = strings + U16(names, record + 10);
        QByteArray name;
        // Windows strings are UTF-16BE, so starting at byte 1 and stepping by 2 keeps the low byte
        // of each code unit. Macintosh strings take one byte per character.
        for (int k = platform == 3 ? 1 : 0; k < length && at + k < names.size(); k += platform == 3 ? 2 : 1)
            name += names[at + k];
        // The first matching record wins, even if a later record would give a different name.
        return name;
    }
    return QByteArray();
}

// An sfnt file of the given tables, with the whole-file checksum in 'head'
// when there is one.
QByteArray Assemble(std::map<QByteArray, QByteArray> tables)
{
    // checkSumAdjustment (head offset 8) is zeroed first, because the whole-file sum it is derived
    // from must be taken with that field at zero.
    const auto head = tables.find("head");
    const bool adjusted = head != tables.end() && head->second.size() >= 12;
    if (adjusted)
        head->second.replace(8, 4, QByteArray(4, '\0'));
    const int count = int(tables.size());
    // power is the largest power of two not above the table count, and log is its exponent. For 10
    // tables, this gives searchRange 128, entrySelector 3 and rangeShift 160 - 128 = 32.
    int power = 1;
    int log = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray file;
    Put32(file, 0x00010000);
    Put16(file, quint16(count));
    Put16(file, quint16(power * 16));
    Put16(file, quint16(log));
    Put16(file, quint16(count * 16 - power * 16));
    // The first table starts after the 12-byte header and 16 directory bytes per table.
    quint32 offset = 12 + 16 * count;
    int headOffset = -1;
    QByteArray body;
    for (const auto &[tag, data] : tables) { // std::map keeps the tags sorted
        file.append(tag);
        Put32(file, CheckSum(data));
        Put32(file, offset);
        Put32(file, quint32(data.size()));
        if (tag == "head")
            headOffset = int(offset);
        body.append(data);
        // Pads each table to a multiple of 4 bytes so the next starts aligned; a 6-byte table gets
        // 2 zero bytes. The directory keeps the unpadded length.
        body.append((4 - data.size() % 4) % 4, '\0');
        offset = 12 + 16 * count + quint32(body.size());
    }
    file.append(body);
    if (adjusted) {
        char adjustment[4];
        // Stores 0xB1B0AFBA minus the checksum of the complete file, in head offset 8 of the
        // assembled file.
        qToBigEndian(quint32(0xB1B0AFBA - CheckSum(file)), adjustment);
        file.replace(headOffset + 8, 4, QByteArray(adjustment, 4));
    }
    return file;
}

} // namespace

// Delegates to the table-function constructor, asking QRawFont for each tag.
TTrueTypeFace::TTrueTypeFace(const QRawFont &font)
    : TTrueTypeFace([&font](const char *tag) { return font.fontTable(tag); })
{
}

TTrueTypeFace::TTrueTypeFace(const TFontTables &table)
{
    // Only the listed tables that are present are kept for embedding. 'post' and 'name' below are
    // read through table directly and so are not stored.
    for (const char *tag : EmbeddedTables) {
        const QByteArray data = table(tag);
        if (!data.isEmpty())
            m_tables[QByteArray(tag)] = data;
    }
    const QByteArray head = Table("head");
    // unitsPerEm is at head offset 18. A zero or missing value falls back to 1000, which keeps it
    // usable as a divisor.
    m_unitsPerEm = U16(head, 18) ? U16(head, 18) : 1000;
    // xMin, yMin, xMax and yMax are at head offsets 36 to 42.
    m_box = QRect(QPoint(S16(head, 36), S16(head, 38)), QPoint(S16(head, 40), S16(head, 42)));
    // indexToLocFormat: a nonzero value means 'loca' holds 32-bit offsets.
    m_longOffsets = S16(head, 50) != 0;
    m_glyphCount = U16(Table("maxp"), 4);
    const QByteArray hhea = Table("hhea");
    m_ascent = S16(hhea, 4);
    m_descent = S16(hhea, 6);
    const QByteArray hmtx = Table("hmtx");
    // numberOfHMetrics. Each 4-byte hmtx record starts with the advance width.
    const int metrics = U16(hhea, 34);
    for (int index = 0; index < metrics; ++index)
        m_advances.push_back(U16(hmtx, index * 4));
    const QByteArray os2 = Table("OS/2");
    m_weight = os2.size() >= 6 ? U16(os2, 4) : 400;
    // sCapHeight exists only from OS/2 version 2, at offset 88. Otherwise the ascent stands in.
    m_capHeight = U16(os2, 0) >= 2 && os2.size() >= 90 ? S16(os2, 88) : m_ascent;
    const QByteArray post = table("post");
    // italicAngle is 16.16 fixed point, so 0xFFF40000 gives -12.0.
    m_italicAngle = double(qint32(U32(post, 4))) / 65536;
    m_fixedPitch = U32(post, 12) != 0;
    m_postScriptName = PostScriptNameIn(table("name"));
}

QByteArray TTrueTypeFace::Table(const char *tag) const
{
    const auto found = m_tables.find(QByteArray(tag));
    return found == m_tables.end() ? QByteArray() : found->second;
}

int TTrueTypeFace::Advance(quint32 glyph) const
{
    if (m_advances.empty())
        return 0;
    // Glyphs past the last metric take the last advance, as hmtx repeats its final advance for the
    // remaining glyphs.
    return m_advances[std::min<size_t>(glyph, m_advances.size() - 1)];
}

std::vector<quint32> TTrueTypeFace::GlyphOffsets() const
{
    const QByteArray loca = Table("loca");
    std::vector<quint32> offsets;
    // Writes glyphCount + 1 entries, so glyph i spans offsets[i] to offsets[i + 1]. The short
    // format stores half the offset, so 0x0010 means 32.
    for (int index = 0; index <= m_glyphCount; ++index)
        offsets.push_back(m_longOffsets ? U32(loca, index * 4) : quint32(U16(loca, index * 2)) * 2);
    return offsets;
}

QByteArray TTrueTypeFace::Subset(std::vector<bool> used) const
{
    const QByteArray glyf = Table("glyf");
    const std::vector<quint32> offsets = GlyphOffsets();
    // Marks beyond the glyph count are dropped, and glyphs not covered become unmarked. Glyph 0 is
    // always kept.
    used.resize(size_t(m_glyphCount));
    if (!used.empty())
        used[0] = true;
    // Both ends are clamped to the 'glyf' size and end is kept at or after start, so a bad 'loca'
    // gives an empty outline. The result points into glyf without copying.
    auto outline = [&](size_t glyph) {
        const quint32 start = std::min<quint32>(offsets[glyph], quint32(glyf.size()));
        const quint32 end = std::min<quint32>(std::max(offsets[glyph + 1], start), quint32(glyf.size()));
        return QByteArray::fromRawData(glyf.constData() + start, int(end - start));
    };
    std::vector<size_t> pending;
    for (size_t glyph = 0; glyph < used.size(); ++glyph) {
        if (used[glyph])
            pending.push_back(glyph);
    }
    // Each newly marked component is pushed so that its own parts get marked too. Marking before
    // pushing means each glyph is expanded at most once, even when composites refer to each other.
    while (!pending.empty()) {
        const size_t glyph = pending.back();
        pending.pop_back();
        for (const quint16 part : Components(outline(glyph))) {
            if (part < used.size() && !used[part]) {
                used[part] = true;
                pending.push_back(part);
            }
        }
    }

    QByteArray subsetGlyf;
    QByteArray loca;
    // The short format stores half the length, which is why each kept outline is padded to an even
    // size.
    auto addOffset = [&]() {
        if (m_longOffsets)
            Put32(loca, quint32(subsetGlyf.size()));
        else
            Put16(loca, quint16(subsetGlyf.size() / 2));
    };
    // Every glyph keeps its loca entry. An unused glyph gets the same offset as the next one,
    // giving an empty outline while all glyph indices stay unchanged.
    for (size_t glyph = 0; glyph < used.size(); ++glyph) {
        addOffset();
        if (used[glyph]) {
            subsetGlyf.append(outline(glyph));
            if (subsetGlyf.size() % 2)
                subsetGlyf.append('\0');
        }
    }
    // The final entry closes the last glyph's range.
    addOffset();

    // The other kept tables are copied unchanged; only 'glyf' and 'loca' are replaced.
    std::map<QByteArray, QByteArray> tables = m_tables;
    tables["glyf"] = subsetGlyf;
    tables["loca"] = loca;
    return Assemble(tables);
}
