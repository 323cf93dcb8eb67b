// Writer and reader of the saved-report file; the layout is documented in
// docs/saved-report.md and the constants below must follow it.
#include "reportview/SavedReport.h"

#include "foundation/Errors.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QtEndian>

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The eight bytes every saved report starts with; BodyOf compares them byte for byte.
const char Magic[8] = {'\x89', 'Q', 'R', 'P', '\r', '\n', '\x1a', '\n'};
// The reader refuses any other version.
constexpr quint16 FormatVersion = 1;
// The header holds 8 bytes of magic, a 2-byte version, 2 bytes of flags and a 4-byte body size.
constexpr int HeaderSize = 16;
// Deflate never packs more than 1032 bytes into one, so a body announced
// larger than that many times the stream is a lie.
constexpr qint64 MaxInflateRatio = 1032;
// The same 64 MiB cap applies on saving and on opening.
constexpr qint64 MaxBodySize = 64 * 1024 * 1024;

constexpr double MaxCoordinate = 10000; // millimetres: ten metres of paper
constexpr double MaxPointSize = 1000;
constexpr int MaxImageSide = 10000;
// In megabytes, as QImageReader::setAllocationLimit takes it.
constexpr int ImageAllocationLimitMb = 256;

// These numbers are written to files, so they must keep their values.
enum ItemKind : quint8 { KindText = 1, KindLine = 2, KindRect = 3, KindImage = 4, KindPie = 5 };
enum FontStyle : quint8 { StyleBold = 1, StyleItalic = 2, StyleUnderline = 4 };
// Text items read with any other flag bit are refused.
constexpr quint32 AllowedTextFlags = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextWordWrap;

// The fewest bytes each record can take, for checking counts before use.
constexpr qsizetype MinImageBytes = 4;
// A page is at least its width, its height and an item count: 20 bytes.
constexpr qsizetype MinPageBytes = 8 + 8 + 4;
// The smallest item is a picture: a kind byte, a rect of four reals and a picture index, 37 bytes.
constexpr qsizetype MinItemBytes = 1 + 4 * 8 + 4;
// A slice is at least an empty label's length, a value and a colour: 16 bytes.
constexpr qsizetype MinSliceBytes = 4 + 8 + 4;

// Marked noreturn so that callers such as ReadItem's default branch need no value after it.
[[noreturn]] void Damaged(const QString &what)
{
    throw EFileError(what);
}

// What one page may hold besides its items, counted as its texts and pies
// are read or written: a page within the limits is quick to lay out and
// draw, and small to hold.
class TPageLimits
{
public:
    // Each text is checked alone, then added to the page's running total.
    void Text(qint64 bytes)
    {
        if (bytes > MaxSavedReportTextBytes)
            Damaged(QStringLiteral("a text of %1 bytes is above the limit of %2.").arg(bytes).arg(MaxSavedReportTextBytes));
        m_textBytes += bytes;
        if (m_textBytes > MaxSavedReportPageTextBytes)
            Damaged(QStringLiteral("the texts of a page are above the limit of %1 bytes.").arg(MaxSavedReportPageTextBytes));
    }
    void Pie(qint64 slices)
    {
        if (slices > MaxSavedReportSlicesPerPie)
            Damaged(QStringLiteral("the slice count %1 is above the limit of %2.").arg(slices).arg(MaxSavedReportSlicesPerPie));
        m_slices += slices;
        if (m_slices > MaxSavedReportSlicesPerPage)
            Damaged(QStringLiteral("the pies of a page have more than %1 slices.").arg(MaxSavedReportSlicesPerPage));
    }

private:
    // Running totals for one page; a fresh TPageLimits is made for each page on both writing and
    // reading.
    qint64 m_textBytes = 0;
    qint64 m_slices = 0;
};

class TWriter
{
public:
    QByteArray Bytes;

    // Little-endian whatever the machine: quint32 1 is written as 01 00 00 00.
    template <typename T> void Integer(T value)
    {
        const T little = qToLittleEndian(value);
        Bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
    }
    // The double's bit pattern is stored as a 64-bit integer; TReader::Real copies it back the
    // same way.
    void Real(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        Integer(bits);
    }
    // The length prefix counts UTF-8 bytes, not characters. Applying the limits here makes saving
    // refuse a page that opening would refuse.
    void Text(const QString &text, TPageLimits *limits = nullptr)
    {
        const QByteArray utf8 = text.toUtf8();
        if (limits)
            limits->Text(utf8.size());
        Integer(quint32(utf8.size()));
        Bytes.append(utf8);
    }
    void Point(const QPointF &point)
    {
        Real(point.x());
        Real(point.y());
    }
    void Rect(const QRectF &rect)
    {
        Point(rect.topLeft());
        Real(rect.width());
        Real(rect.height());
    }
    // A style byte with one bit for each of bold, italic and underline.
    void Font(const TQRFont &font, TPageLimits &limits)
    {
        Text(font.Family, &limits);
        Real(font.PointSize);
        Integer(quint8((font.Bold ? StyleBold : 0) | (font.Italic ? StyleItalic : 0)
                       | (font.Underline ? StyleUnderline : 0)));
    }
};

// Reads from bytes it does not own: the array must outlive the reader.
class TReader
{
public:
    explicit TReader(const QByteArray &bytes) : m_bytes(bytes) {}

    qsizetype Remaining() const { return m_bytes.size() - m_at; }
    qsizetype Position() const { return m_at; }
    // Not checked; used only with offsets the constructor recorded as page starts.
    void Seek(qsizetype position) { m_at = position; }
    bool AtEnd() const { return m_at == m_bytes.size(); }

    template <typename T> T Integer()
    {
        // Bounds are checked before memcpy, so a short file throws instead of reading past the
        // array.
        Need(sizeof(T));
        T value;
        std::memcpy(&value, m_bytes.constData() + m_at, sizeof value);
        m_at += sizeof value;
        return qFromLittleEndian(value);
    }
    double Real(double low, double high, const char *what)
    {
        const quint64 bits = Integer<quint64>();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // NaN and infinities fail isfinite; other values must lie within [low, high].
        if (!std::isfinite(value) || value < low || value > high)
            Damaged(QStringLiteral("a %1 is out of range.").arg(QLatin1String(what)));
        return value;
    }
    double Coordinate() { return Real(-MaxCoordinate, MaxCoordinate, "position"); }
    double Extent() { return Real(0, MaxCoordinate, "size"); }
    QByteArray Bytes(TPageLimits *limits = nullptr)
    {
        const quint32 size = Integer<quint32>();
        // The size is checked against what remains before the page limits are counted and the
        // bytes copied.
        Need(size);
        if (limits)
            limits->Text(size);
        const QByteArray bytes = m_bytes.mid(m_at, size);
        m_at += size;
        return bytes;
    }
    QString Text(TPageLimits &limits)
    {
        const QByteArray utf8 = Bytes(&limits);
        QString text = QString::fromUtf8(utf8);
        // fromUtf8 replaces invalid sequences, so a text that does not survive re-encoding held
        // bad UTF-8.
        if (text.toUtf8() != utf8)
            Damaged(QStringLiteral("a text is not valid UTF-8."));
        return text;
    }
    // A count of at most limit records that take at least minBytes each.
    // Nothing is reserved on a count's word: lists grow with the records
    // really read, so memory follows the bytes of the file.
    quint32 Count(qsizetype minBytes, const char *what, quint32 limit = std::numeric_limits<quint32>::max())
    {
        const quint32 count = Integer<quint32>();
        if (count > limit)
            Damaged(QStringLiteral("the %1 count %2 is above the limit of %3.").arg(QLatin1String(what)).arg(count).arg(limit));
        // Example: 1000 pages claimed with 100 bytes left cannot fit at 20 bytes each (100/20 = 5)
        // and is refused before any page is read.
        if (qsizetype(count) > Remaining() / minBytes)
            Damaged(QStringLiteral("the %1 count is larger than the file.").arg(QLatin1String(what)));
        return count;
    }
    QPointF Point()
    {
        // Reading x into a local first fixes the order; the order in which a constructor's
        // arguments are evaluated is unspecified.
        const double x = Coordinate();
        return QPointF(x, Coordinate());
    }
    QRectF Rect()
    {
        // Same reason as in Point: top-left, then width, then height, as written.
        const QPointF topLeft = Point();
        const double width = Extent();
        return QRectF(topLeft, QSizeF(width, Extent()));
    }
    TQRFont Font(TPageLimits &limits)
    {
        TQRFont font;
        font.Family = Text(limits);
        // A size outside 0.1 to 1000 points is refused.
        font.PointSize = Real(0.1, MaxPointSize, "font size");
        const quint8 style = Integer<quint8>();
        if (style & ~(StyleBold | StyleItalic | StyleUnderline))
            Damaged(QStringLiteral("a font style is unknown."));
        font.Bold = style & StyleBold;
        font.Italic = style & StyleItalic;
        font.Underline = style & StyleUnderline;
        return font;
    }

private:
    void Need(qsizetype size)
    {
        if (size > Remaining())
            Damaged(QStringLiteral("the file ends too early."));
    }

    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

QByteArray EncodePng(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Decodes a picture within what is left of the pixels all pictures may take.
QImage DecodePng(const QByteArray &png, qint64 &pixelsLeft)
{
    QBuffer buffer;
    buffer.setData(png);
    QImageReader reader(&buffer, "PNG");
    reader.setAllocationLimit(ImageAllocationLimitMb);
    // The size comes from the PNG header before decoding, so an oversized picture is refused
    // before its pixels are allocated.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxImageSide || size.height() > MaxImageSide)
        Damaged(QStringLiteral("a picture has an impossible size."));
    // The budget is shared by all pictures of a file: two 5000×5000 pictures take 50 million
    // pixels from it.
    pixelsLeft -= qint64(size.width()) * size.height();
    if (pixelsLeft < 0)
        Damaged(QStringLiteral("its pictures have more than %1 pixels together.").arg(MaxSavedReportPicturePixels));
    const QImage image = reader.read();
    if (image.isNull())
        Damaged(QStringLiteral("a picture cannot be read."));
    return image;
}

// Pictures are stored once however many items show them (a logo on every
// page); items that share a QImage share its cache key.
class TImageTable
{
public:
    // Indexes follow the order pictures are first met. Copies of one QImage share a cache key and
    // so one entry; equal pixels in separate images do not.
    quint32 IndexOf(const QImage &image)
    {
        const auto found = m_indexes.constFind(image.cacheKey());
        if (found != m_indexes.constEnd())
            return found.value();
        const quint32 index = quint32(m_images.size());
        m_indexes.insert(image.cacheKey(), index);
        m_images.push_back(image);
        return index;
    }
    const std::vector<QImage> &Images() const { return m_images; }

private:
    QHash<qint64, quint32> m_indexes;
    std::vector<QImage> m_images;
};

// The field order must match ReadItem's exactly.
void WriteItem(TWriter &out, TImageTable &images, TPageLimits &limits, const TQRItem &item)
{
    if (const auto *text = std::get_if<TQRTextItem>(&item)) {
        out.Integer(quint8(KindText));
        out.Rect(text->Rect);
        out.Text(text->Text, &limits);
        out.Font(text->Font, limits);
        out.Integer(quint32(text->Flags));
        out.Integer(quint32(text->Color));
    } else if (const auto *line = std::get_if<TQRLineItem>(&item)) {
        out.Integer(quint8(KindLine));
        out.Point(line->From);
        out.Point(line->To);
        out.Real(line->Width);
        out.Integer(quint32(line->Color));
    } else if (const auto *rect = std::get_if<TQRRectItem>(&item)) {
        out.Integer(quint8(KindRect));
        out.Rect(rect->Rect);
        out.Real(rect->PenWidth);
        out.Integer(quint32(rect->PenColor));
        out.Integer(quint32(rect->FillColor));
    } else if (const auto *image = std::get_if<TQRImageItem>(&item)) {
        out.Integer(quint8(KindImage));
        out.Rect(image->Rect);
        out.Integer(images.IndexOf(image->Image));
    } else if (const auto *pie = std::get_if<TQRPieItem>(&item)) {
        out.Integer(quint8(KindPie));
        out.Rect(pie->Rect);
        out.Text(pie->Title, &limits);
        out.Font(pie->Font, limits);
        // Slices are counted before any is written, as ReadItem counts them on reading.
        limits.Pie(qint64(pie->Slices.size()));
        out.Integer(quint32(pie->Slices.size()));
        for (const TQRPieSlice &slice : pie->Slices) {
            out.Text(slice.Label, &limits);
            out.Real(slice.Value);
            out.Integer(quint32(slice.Color));
        }
    }
}

TQRItem ReadItem(TReader &in, const std::vector<QImage> &images, TPageLimits &limits)
{
    // The kind byte chooses the fields that follow, in WriteItem's order.
    const quint8 kind = in.Integer<quint8>();
    switch (kind) {
    case KindText: {
        TQRTextItem text;
        text.Rect = in.Rect();
        text.Text = in.Text(limits);
        text.Font = in.Font(limits);
        const quint32 flags = in.Integer<quint32>();
        if (flags & ~AllowedTextFlags)
            Damaged(QStringLiteral("a text alignment is unknown."));
        text.Flags = int(flags);
        text.Color = in.Integer<quint32>();
        return text;
    }
    case KindLine: {
        TQRLineItem line;
        line.From = in.Point();
        line.To = in.Point();
        line.Width = in.Extent();
        line.Color = in.Integer<quint32>();
        return line;
    }
    case KindRect: {
        TQRRectItem rect;
        rect.Rect = in.Rect();
        rect.PenWidth = in.Extent();
        rect.PenColor = in.Integer<quint32>();
        rect.FillColor = in.Integer<quint32>();
        return rect;
    }
    case KindImage: {
        TQRImageItem image;
        image.Rect = in.Rect();
        const quint32 index = in.Integer<quint32>();
        // Picture indexes refer to the table decoded before the pages.
        if (index >= images.size())
            Damaged(QStringLiteral("an item names a picture that is not there."));
        image.Image = images[index];
        return image;
    }
    case KindPie: {
        TQRPieItem pie;
        pie.Rect = in.Rect();
        pie.Title = in.Text(limits);
        pie.Font = in.Font(limits);
        // Bounded by the bytes left in the body; the per-pie and per-page slice limits are applied
        // by limits.Pie.
        const quint32 count = in.Count(MinSliceBytes, "slice");
        limits.Pie(count);
        for (quint32 i = 0; i < count; ++i) {
            TQRPieSlice slice;
            slice.Label = in.Text(limits);
            // Slice values must be finite and not negative.
            slice.Value = in.Real(0, std::numeric_limits<double>::max(), "slice value");
            slice.Color = in.Integer<quint32>();
            pie.Slices.push_back(slice);
        }
        return pie;
    }
    default:
        Damaged(QStringLiteral("an item of unknown kind %1.").arg(kind));
    }
}

// Paper must be at least 1 mm in each direction. The items' texts and pies are counted against
// this page's own limits.
TQRPage ReadPage(TReader &in, const std::vector<QImage> &pictures)
{
    TQRPage page;
    const double width = in.Real(1, MaxCoordinate, "paper size");
    page.Size = QSizeF(width, in.Real(1, MaxCoordinate, "paper size"));
    const quint32 itemCount = in.Count(MinItemBytes, "item", MaxSavedReportItemsPerPage);
    TPageLimits limits;
    for (quint32 i = 0; i < itemCount; ++i)
        page.Items.push_back(ReadItem(in, pictures, limits));
    return page;
}

QByteArray Deflate(const QByteArray &body)
{
    // compressBound gives zlib's worst-case size; the buffer is then cut down to what compress2
    // really wrote.
    uLongf size = compressBound(uLong(body.size()));
    QByteArray stream(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(stream.data()), &size,
                  reinterpret_cast<const Bytef *>(body.constData()), uLong(body.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw EFileError(QStringLiteral("The report could not be compressed."));
    stream.truncate(qsizetype(size));
    return stream;
}

// Inflates into exactly the announced size: a stream that ends early, runs
// on, or is followed by anything is damaged.
QByteArray Inflate(const char *stream, qsizetype streamSize, qsizetype bodySize)
{
    QByteArray body(bodySize, Qt::Uninitialized);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw EFileError(QStringLiteral("the decompressor cannot start."));
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream));
    z.avail_in = uInt(streamSize);
    z.next_out = reinterpret_cast<Bytef *>(body.data());
    z.avail_out = uInt(bodySize);
    // One call with Z_FINISH: the whole stream must fit into the announced size in a single pass.
    const int result = inflate(&z, Z_FINISH);
    // Example: a body announced at 1000 bytes that inflates to 900 leaves avail_out at 100 and is
    // refused; trailing bytes leave avail_in above zero.
    const bool complete = result == Z_STREAM_END && z.avail_in == 0 && z.avail_out == 0;
    // Frees zlib's state before any throw.
    inflateEnd(&z);
    if (!complete)
        Damaged(QStringLiteral("its compressed pages are damaged."));
    return body;
}

QByteArray FileOf(const QByteArray &body)
{
    TWriter file;
    file.Bytes.append(Magic, sizeof Magic);
    file.Integer(FormatVersion);
    // The flags word is written as zero; BodyOf refuses any other value.
    file.Integer(quint16(0));
    file.Integer(quint32(body.size()));
    file.Bytes.append(Deflate(body));
    return file.Bytes;
}

QByteArray BodyOf(const QByteArray &file)
{
    if (file.size() < HeaderSize || std::memcmp(file.constData(), Magic, sizeof Magic) != 0)
        Damaged(QStringLiteral("it does not start like a saved report."));
    TReader header(file);
    // Only moves the reader past the eight magic bytes.
    header.Integer<quint64>(); // the magic, checked above
    const quint16 version = header.Integer<quint16>();
    if (version != FormatVersion)
        Damaged(QStringLiteral("it has format version %1, this program reads version %2.").arg(version).arg(FormatVersion));
    if (header.Integer<quint16>() != 0)
        Damaged(QStringLiteral("its header holds unknown flags."));
    const qint64 bodySize = header.Integer<quint32>();
    const qint64 streamSize = file.size() - HeaderSize;
    // Example: a 100-byte stream may announce at most 103200 bytes; an empty body or one above 64
    // MiB is refused too.
    if (bodySize == 0 || bodySize > MaxBodySize || bodySize > streamSize * MaxInflateRatio)
        Damaged(QStringLiteral("its announced size cannot be right."));
    return Inflate(file.constData() + HeaderSize, streamSize, bodySize);
}

// Decodes each page again from the checked body.
std::vector<TQRPage> AllPages(const TSavedReport &report)
{
    std::vector<TQRPage> pages;
    for (int index = 0; index < report.PageCount(); ++index)
        pages.push_back(report.Page(index));
    return pages;
}

} // namespace

QByteArray EncodeSavedReport(const std::vector<TQRPage> &pages)
{
    if (pages.size() > size_t(MaxSavedReportPages))
        throw EFileError(QStringLiteral("The report has more than %1 pages; it cannot be saved.").arg(MaxSavedReportPages));
    TImageTable images;
    // Pages are encoded into their own buffer first: the picture table comes before them in the
    // body but is only complete once every item has been visited.
    TWriter pageBytes;
    pageBytes.Integer(quint32(pages.size()));
    for (const TQRPage &page : pages) {
        if (page.Items.size() > size_t(MaxSavedReportItemsPerPage))
            throw EFileError(QStringLiteral("A page of the report holds more than %1 items; it cannot be saved.")
                                 .arg(MaxSavedReportItemsPerPage));
        pageBytes.Real(page.Size.width());
        pageBytes.Real(page.Size.height());
        pageBytes.Integer(quint32(page.Items.size()));
        TPageLimits limits;
        try {
            for (const TQRItem &item : page.Items)
                WriteItem(pageBytes, images, limits, item);
        } catch (const EFileError &error) {
            // Adds which task failed to the message from the page limits.
            throw EFileError(QStringLiteral("A page of the report cannot be saved: %1").arg(error.message()));
        }
    }
    TWriter body;
    body.Integer(quint32(images.Images().size()));
    for (const QImage &image : images.Images()) {
        const QByteArray png = EncodePng(image);
        body.Integer(quint32(png.size()));
        body.Bytes.append(png);
    }
    body.Bytes.append(pageBytes.Bytes);
    // Checked on the assembled body, pictures included.
    if (body.Bytes.size() > MaxBodySize || images.Images().size() > size_t(MaxSavedReportPictures))
        throw EFileError(QStringLiteral("The report is too large to be saved."));
    return FileOf(body.Bytes);
}

std::shared_ptr<const TSavedReport> TSavedReport::FromFile(QByteArray file)
{
    QByteArray body = BodyOf(file);
    // Only the inflated body is needed from here on, so the file's bytes are dropped.
    file = QByteArray(); // not kept while the pages are checked
    return FromBody(std::move(body));
}

std::shared_ptr<const TSavedReport> TSavedReport::FromBody(QByteArray body)
{
    return std::shared_ptr<const TSavedReport>(new TSavedReport(std::move(body)));
}

// Reads every page once to check it, keeping only where it starts.
TSavedReport::TSavedReport(QByteArray body)
    : m_body(std::move(body))
{
    TReader in(m_body);
    // Pictures come first in the body, each as a length and PNG bytes, all within one pixel
    // budget.
    const quint32 pictureCount = in.Count(MinImageBytes, "picture", MaxSavedReportPictures);
    qint64 pixelsLeft = MaxSavedReportPicturePixels;
    for (quint32 i = 0; i < pictureCount; ++i)
        m_pictures.push_back(DecodePng(in.Bytes(), pixelsLeft));
    const quint32 pageCount = in.Count(MinPageBytes, "page", MaxSavedReportPages);
    m_pageOffsets.reserve(pageCount);
    for (quint32 p = 0; p < pageCount; ++p) {
        // Records where each page starts; reading it then checks every item, which is thrown away.
        m_pageOffsets.push_back(in.Position());
        ReadPage(in, m_pictures);
    }
    // The body must end exactly after the last page.
    if (!in.AtEnd())
        Damaged(QStringLiteral("there are bytes after the last page."));
}

TQRPage TSavedReport::Page(int index) const
{
    TReader in(m_body);
    // at() throws std::out_of_range for an index outside the pages; the page is read again from
    // the bytes the constructor checked.
    in.Seek(m_pageOffsets.at(size_t(index)));
    return ReadPage(in, m_pictures);
}

QByteArray TSavedReport::FileBytes() const
{
    // The kept body is compressed again under a fresh header.
    return FileOf(m_body);
}

std::vector<TQRPage> DecodeSavedReport(const QByteArray &file)
{
    return AllPages(*TSavedReport::FromFile(file));
}

std::vector<TQRPage> DecodeSavedReportBody(const QByteArray &body)
{
    return AllPages(*TSavedReport::FromBody(body));
}
