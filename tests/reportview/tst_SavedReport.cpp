// The files reports become: saved reports (round trip, and refusal of every
// kind of damaged or foreign file), PDF with real text and embedded fonts,
// and page pictures.
#include "SampleReport.h"

#include "foundation/Errors.h"
#include "reportview/GlyphTexts.h"
#include "reportview/ReportRenderer.h"
#include "reportview/SavedReport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

void WriteAll(const QString &fileName, const QByteArray &bytes)
{
    // Writes every byte and checks the full count, so a short write shows as a failure.
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Little-endian pieces for forging bodies.
QByteArray U8(quint8 value) { return QByteArray(1, char(value)); }
// The forged bodies use little-endian 32-bit counts, lengths and colours.
QByteArray U32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}
// Doubles are stored as their 64-bit pattern in little-endian order.
QByteArray F64(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian(bits, bytes.data());
    return bytes;
}
// A text is its 32-bit byte length followed by that many UTF-8 bytes.
QByteArray Text(const QByteArray &utf8) { return U32(quint32(utf8.size())) + utf8; }
// A rectangle is four doubles: left, top, width and height.
QByteArray Rect() { return F64(10) + F64(20) + F64(30) + F64(5); }
// A font is a family name, a size given as a double and a style byte.
QByteArray Font(quint8 style = 0) { return Text("Arial") + F64(9) + U8(style); }
QByteArray TextItem(const QByteArray &text = "x", quint32 flags = 0x21, quint8 style = 0)
{
    // Kind byte 1 marks a text item: rectangle, text, font, flags and colour.
    return U8(1) + Rect() + Text(text) + Font(style) + U32(flags) + U32(0xff000000);
}
// Kind byte 2 marks a line item: two points, a width and a colour.
QByteArray LineItem() { return U8(2) + F64(10) + F64(10) + F64(100) + F64(10) + F64(0.2) + U32(0xff000000); }
// An A4 page of 210 by 297 with no items takes 20 bytes.
QByteArray EmptyPage() { return F64(210) + F64(297) + U32(0); }
// A pie slice is a label, a value given as a double and a colour.
QByteArray Slice(const QByteArray &label = "a") { return Text(label) + F64(1) + U32(0xff3366cc); }
// Kind byte 5 marks a pie item. The slice count is passed separately so a test can claim a count
// that does not match the slices.
QByteArray PieItem(const QByteArray &slices, quint32 count) { return U8(5) + Rect() + Text("t") + Font() + U32(count) + slices; }
// The item count is also passed separately from the items, for the same reason.
QByteArray Page(const QByteArray &items, quint32 count) { return F64(210) + F64(297) + U32(count) + items; }
QByteArray Png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
// No pictures, one A4 page with the given items.
QByteArray OnePage(const QByteArray &items, quint32 itemCount = 1)
{
    // The body starts with the picture count and then the page count, here 0 and 1.
    return U32(0) + U32(1) + F64(210) + F64(297) + U32(itemCount) + items;
}

// A saved-report file whose body is the head, the piece the given number
// of times and the tail, deflated as it goes: a body of hundreds of
// megabytes takes a few hundred kilobytes.
QByteArray RepeatingReport(const QByteArray &head, const QByteArray &piece, qint64 times,
                           const QByteArray &tail = QByteArray())
{
    const qint64 bodySize = head.size() + piece.size() * times + tail.size();
    // The 16-byte header is eight fixed bytes, a version at offset 8, flags at offset 10 and the
    // uncompressed body size at offset 12. The deflate stream follows. The damaged-file rows patch
    // these same offsets.
    QByteArray file = QByteArray("\x89QRP\r\n\x1a\n", 8) + QByteArray(2, 0) + QByteArray(2, 0) + U32(quint32(bodySize));
    file[8] = 1; // version
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    // A block holds about 1 MiB of whole pieces, so the body is deflated in blocks and never built
    // in memory. A 20-byte empty page gives 52428 pieces per block.
    const QByteArray block = piece.repeated(qsizetype(std::max<qint64>(1, 1048576 / piece.size())));
    QByteArray out(1 << 20, Qt::Uninitialized);
    auto feed = [&](const QByteArray &bytes, int flush) {
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
        z.avail_in = uInt(bytes.size());
        // Deflate is called again as long as it fills the whole output buffer. That drains every
        // byte before the next input, and on Z_FINISH it drains the end of the stream.
        do {
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            file.append(out.constData(), out.size() - qsizetype(z.avail_out));
        } while (z.avail_out == 0);
    };
    feed(head, Z_NO_FLUSH);
    qint64 left = times;
    // Whole blocks go in while at least one block's worth of pieces is left. For 13,000,000 empty
    // pages that is 247 blocks, leaving 50,284 pieces for the single feed after the loop.
    for (; left >= block.size() / piece.size(); left -= block.size() / piece.size())
        feed(block, Z_NO_FLUSH);
    feed(piece.repeated(qsizetype(left)), Z_NO_FLUSH);
    // Only the tail is fed with Z_FINISH, which closes the stream.
    feed(tail, Z_FINISH);
    deflateEnd(&z);
    return file;
}

// Where a picture has ink: the box of its dark pixels.
QRect InkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The box grows to cover every pixel darker than grey 160. It stays empty when there
            // is no such pixel.
            if (qGray(image.pixel(x, y)) < 160)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The text drawn on a white picture by drawText, or through glyphs when
// given; drawn says whether the glyphs took it.
QImage TextPicture(const QFont &font, int flags, const QString &text, TGlyphTexts *glyphs = nullptr,
                   bool *drawn = nullptr)
{
    QImage image(600, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Both ways of drawing use the same fractional rectangle, so the comparison also covers
    // positions off the pixel grid.
    const QRectF rect(40.25, 20.5, 500, 120);
    if (glyphs) {
        glyphs->UseFont(painter.font());
        QList<QGlyphRun> runs;
        *drawn = glyphs->Place(rect, flags, text, runs);
        DrawGlyphRuns(painter, runs);
    } else {
        // TextDontClip lets drawText draw outside the rectangle.
        painter.drawText(rect, flags | Qt::TextDontClip, text);
    }
    return image;
}

// The most memory the process has held since the last reset, and the reset
// (the kernel's high-water mark of resident memory).
qint64 StatusKb(const char *field)
{
    // Linux only. From a line such as "VmHWM:   123456 kB" this returns 123456, and it returns -1
    // when the file or the field is missing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
bool ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // Writing "5" to clear_refs resets the kernel's peak of resident memory (VmHWM). Anywhere else
    // the open fails and the caller skips the test.
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QString RunTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // The tool gets up to 30 seconds. Only its standard output is returned, and it is empty if the
    // tool did not run.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestSavedReport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void savedPagesLoadTheSame();
    void everyItemKindRoundTrips();
    void pictureStoredOnce();
    void damagedFilesRefused_data();
    void damagedFilesRefused();
    void damagedBodiesRefused_data();
    void damagedBodiesRefused();
    void missingAndOversizedFilesRefused();
    void filesBeyondTheLimitsRefused_data();
    void filesBeyondTheLimitsRefused();
    void filesAtTheLimitsStayWithinMemory_data();
    void filesAtTheLimitsStayWithinMemory();
    void loadedPagesDecodedWhenShown();
    void reportStillInProductionNotSaved();
    void pdfKeepsTextAndFonts();
    void glyphTextsPlaceAsDrawText_data();
    void glyphTextsPlaceAsDrawText();
    void glyphTextsLeaveWhatTheyCannotPlace_data();
    void glyphTextsLeaveWhatTheyCannotPlace();
    void pagePictureShowsInk();

private:
    QTemporaryDir m_dir;
    QString FilePath(const QString &name) const { return m_dir.filePath(name); }
};

void TestSavedReport::init()
{
    // Every test writes into this folder, so a folder that could not be made fails each test at
    // the start.
    QVERIFY(m_dir.isValid());
}

void TestSavedReport::savedPagesLoadTheSame()
{
    TSampleReport report(6);
    report.Prepare();
    const QString fileName = FilePath(QStringLiteral("Budget 2024.QRP"));
    report.PageSet()->SaveToFile(fileName);

    TQRPageSet loaded;
    loaded.LoadFromFile(fileName);
    QCOMPARE(loaded.PageCount(), 2);
    QVERIFY(loaded.Pages() == report.PageSet()->Pages());
    // A loaded set takes its title from the file name without the extension. It is Finished, and
    // no report stands behind it.
    QCOMPARE(loaded.Title(), QStringLiteral("Budget 2024"));
    QCOMPARE(loaded.Status(), TQRStatus::Finished);
    QVERIFY(!loaded.Master());
}

void TestSavedReport::everyItemKindRoundTrips()
{
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30, 128));
    // A single page holds every item kind with edge values: fractional and negative coordinates,
    // translucent colours, accented text with a line break, and a slice with an empty label and
    // value 0. An empty page follows it.
    TQRPage page{A4Landscape, {}};
    page.Items.push_back(TQRTextItem{QRectF(1.25, 2.5, 30, 5), QStringLiteral("Ünïcode – €1,234.50\nline two"),
                                     TQRFont{QStringLiteral("Liberation Serif"), 10.5, true, true, true},
                                     Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap, 0xff112233});
    page.Items.push_back(TQRLineItem{QPointF(-3, 4), QPointF(200.125, 4), 0.35, 0x80ff0000});
    page.Items.push_back(TQRRectItem{QRectF(5, 5, 50, 20), 0, QRBlack, 0xffeeeeee});
    page.Items.push_back(TQRImageItem{QRectF(60, 5, 30, 20), picture});
    page.Items.push_back(TQRPieItem{QRectF(0, 100, 120, 80), QStringLiteral("Summary"), TQRFont{},
                                    {{QStringLiteral("Rent 60%"), 60, 0xff4472c4}, {QStringLiteral(""), 0, 0xff000000}}});
    const std::vector<TQRPage> pages{page, TQRPage{}};
    QVERIFY(DecodeSavedReport(EncodeSavedReport(pages)) == pages);
}

void TestSavedReport::pictureStoredOnce()
{
    QImage picture(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
    }
    std::vector<TQRPage> one(1), many(50);
    one[0].Items.push_back(TQRImageItem{QRectF(0, 0, 10, 10), picture});
    for (TQRPage &page : many)
        page.Items.push_back(TQRImageItem{QRectF(0, 0, 10, 10), picture});
    const QByteArray single = EncodeSavedReport(one);
    // Fifty pages that show the same picture add less than 1000 bytes over one page, so the
    // picture is stored only once.
    QVERIFY(EncodeSavedReport(many).size() < single.size() + 1000);
    const std::vector<TQRPage> loaded = DecodeSavedReport(EncodeSavedReport(many));
    // After decoding, the first and last pages share a single image, as their equal cache keys
    // show.
    QCOMPARE(std::get<TQRImageItem>(loaded[49].Items[0]).Image.cacheKey(),
             std::get<TQRImageItem>(loaded[0].Items[0]).Image.cacheKey());
}

void TestSavedReport::damagedFilesRefused_data()
{
    TSampleReport report(6);
    report.Prepare();
    const QByteArray good = EncodeSavedReport(report.PageSet()->Pages());
    // Copies of the good file with the given bytes written over it at an offset.
    auto patched = [&good](int at, const QByteArray &bytes) { return QByteArray(good).replace(at, bytes.size(), bytes); };
    QByteArray flipped = good;
    // One bit of a byte in the middle of the compressed data is flipped.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x10);

    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << "does not start like a saved report";
    QTest::newRow("text file") << QByteArray("Budget report\n") << "does not start like a saved report";
    // Twelve bytes is shorter than the 16-byte header.
    QTest::newRow("header cut") << good.left(12) << "does not start like a saved report";
    QTest::newRow("stream cut") << good.left(good.size() - 10) << "compressed pages are damaged";
    QTest::newRow("byte changed") << flipped << "compressed pages are damaged";
    QTest::newRow("bytes after stream") << good + QByteArray("extra") << "compressed pages are damaged";
    QTest::newRow("newer version") << patched(8, QByteArray("\x02\x00", 2)) << "format version 2";
    QTest::newRow("unknown flags") << patched(10, QByteArray("\x01\x00", 2)) << "unknown flags";
    QTest::newRow("size zero") << patched(12, U32(0)) << "announced size";
    QTest::newRow("size huge") << patched(12, U32(0xffffffffu)) << "announced size";
    // The header is kept with 20 bytes of compressed data, and a body of 100000 bytes is announced
    // against them.
    QTest::newRow("size beyond ratio") << good.left(16 + 20).replace(12, 4, U32(100000)) << "announced size";
    // The stream holds more than the 10 bytes announced.
    QTest::newRow("size too small") << patched(12, U32(10)) << "compressed pages are damaged";
}

void TestSavedReport::damagedFilesRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString fileName = FilePath(QStringLiteral("damaged.QRP"));
    WriteAll(fileName, bytes);

    TSampleReport report(6);
    report.Prepare();
    TQRPageSet *pages = report.PageSet();
    // The pages shown before the load are kept, to check that a failed load leaves them as they
    // were.
    const std::vector<TQRPage> shown = pages->Pages();
    try {
        pages->LoadFromFile(fileName);
        QFAIL("damaged file accepted");
    } catch (const EFileError &error) {
        // The message must give the general wording, the file's path and the particular reason.
        QVERIFY2(error.message().contains(QLatin1String("is not a saved report or is damaged")), qPrintable(error.message()));
        QVERIFY2(error.message().contains(fileName), qPrintable(error.message()));
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
    // What was shown stays.
    QVERIFY(pages->Pages() == shown);
    QCOMPARE(pages->Master(), &report);
    QCOMPARE(pages->Title(), report.ReportTitle);
}

void TestSavedReport::damagedBodiesRefused_data()
{
    const QByteArray png = [] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImage(2, 2, QImage::Format_ARGB32).save(&buffer, "PNG");
        return bytes;
    }();
    QByteArray bigPng = png;
    // The header then claims the picture is 100000 pixels wide.
    qToBigEndian(quint32(100000), bigPng.data() + 16); // the IHDR width

    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reason");
    QTest::newRow("nothing") << QByteArray() << "ends too early";
    // Four bytes cannot hold 500 pictures, so the count is refused against the bytes that are
    // left.
    QTest::newRow("picture count huge") << U32(500) << "picture count is larger than the file";
    QTest::newRow("page count huge") << U32(0) + U32(50000) << "page count is larger than the file";
    QTest::newRow("item count huge") << OnePage(QByteArray(), 10000) << "item count is larger than the file";
    // Enough bytes follow that only the limit can be the reason for refusal. The pages row, for
    // instance, supplies all 100001 empty pages in full.
    QTest::newRow("pictures above the limit") << U32(MaxSavedReportPictures + 1) + QByteArray(5000, 0)
                                              << "picture count 1001 is above the limit of 1000";
    QTest::newRow("pages above the limit") << U32(0) + U32(MaxSavedReportPages + 1) + EmptyPage().repeated(MaxSavedReportPages + 1)
                                           << "page count 100001 is above the limit of 100000";
    QTest::newRow("items above the limit")
        << OnePage(LineItem().repeated(MaxSavedReportItemsPerPage + 1), MaxSavedReportItemsPerPage + 1)
        << "item count 20001 is above the limit of 20000";
    QTest::newRow("slice count huge") << OnePage(U8(5) + Rect() + Text("t") + Font() + U32(0x40000000))
                                      << "slice count is larger than the file";
    // A text length of 0xfffffff0 is read as running past the end of the body.
    QTest::newRow("text longer than file") << OnePage(U8(1) + Rect() + U32(0xfffffff0)) << "ends too early";
    QTest::newRow("item kind") << OnePage(U8(9) + Rect() + U32(0) + U32(0)) << "unknown kind 9";
    // A paper width of zero.
    QTest::newRow("paper size zero") << U32(0) + U32(1) + F64(0) + F64(297) + U32(0) << "paper size is out of range";
    QTest::newRow("position not a number") << OnePage(U8(2) + F64(std::numeric_limits<double>::quiet_NaN()) + F64(0) + F64(0)
                                                      + F64(0) + F64(1) + U32(0))
                                           << "position is out of range";
    // Kind byte 3, a rectangle, with a width of -5.
    QTest::newRow("negative size") << OnePage(U8(3) + F64(0) + F64(0) + F64(-5) + F64(5) + F64(0) + U32(0) + U32(0))
                                   << "size is out of range";
    QTest::newRow("font style") << OnePage(TextItem("x", 0x21, 8)) << "font style is unknown";
    QTest::newRow("text flags") << OnePage(TextItem("x", 0x10000)) << "text alignment is unknown";
    QTest::newRow("not UTF-8") << OnePage(TextItem("\xff\xfe")) << "not valid UTF-8";
    // The item names picture 0 when there are no pictures.
    QTest::newRow("picture index") << OnePage(U8(4) + Rect() + U32(0)) << "names a picture that is not there";
    QTest::newRow("not a picture") << U32(1) + Text("not a png") + U32(0) << "picture has an impossible size";
    QTest::newRow("picture too large") << U32(1) + Text(bigPng) + U32(0) << "picture has an impossible size";
    const QByteArray largePng = [] {
        QImage image(3000, 3000, QImage::Format_RGB32);
        image.fill(Qt::white);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }();
    // Each 3000 by 3000 picture has 9,000,000 pixels and passes alone, but the two together come
    // to 18,000,000, above the shared limit.
    QTest::newRow("pictures with too many pixels") << U32(2) + Text(largePng) + Text(largePng) + U32(0)
                                                   << "more than 16000000 pixels together";
    QTest::newRow("slice value negative") << OnePage(U8(5) + Rect() + Text("t") + Font() + U32(1) + Text("a") + F64(-1)
                                                     + U32(0))
                                          << "slice value is out of range";
    QTest::newRow("bytes after pages") << OnePage(TextItem()) + U8(0) << "bytes after the last page";
}

void TestSavedReport::damagedBodiesRefused()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    try {
        // The uncompressed body is decoded with no header, so these rows reach the body checks
        // directly.
        DecodeSavedReportBody(body);
        QFAIL("damaged body accepted");
    } catch (const EFileError &error) {
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
}

void TestSavedReport::missingAndOversizedFilesRefused()
{
    TQRPageSet pages;
    QVERIFY_THROWS_EXCEPTION(EFileError, pages.LoadFromFile(FilePath(QStringLiteral("none.QRP"))));
    QFile huge(FilePath(QStringLiteral("huge.QRP")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // Resizing gives a file one byte over the limit without writing its contents, and the load
    // refuses it on size alone.
    QVERIFY(huge.resize(MaxSavedReportSize + 1));
    huge.close();
    try {
        pages.LoadFromFile(huge.fileName());
        QFAIL("oversized file accepted");
    } catch (const EFileError &error) {
        QVERIFY(error.message().contains(QLatin1String("too large")));
    }
}

// Files within the size of a saved report whose pages would take gigabytes
// and minutes to hold and draw.
void TestSavedReport::filesBeyondTheLimitsRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    // Each row is a small file whose body inflates to hundreds of megabytes. 13,000,000 pages is
    // far above the page limit of 100000.
    QTest::newRow("13,000,000 empty pages") << RepeatingReport(U32(0) + U32(13000000), EmptyPage(), 13000000);
    QTest::newRow("5,000,000 lines on one page")
        << RepeatingReport(U32(0) + U32(1) + F64(210) + F64(297) + U32(5000000), LineItem(), 5000000);
    const QByteArray onePage = U32(0) + U32(1) + F64(210) + F64(297);
    QTest::newRow("4,000,000 slices in one pie")
        << RepeatingReport(onePage + U32(1) + U8(5) + Rect() + Text("t") + Font() + U32(4000000), Slice(""), 4000000);
    QTest::newRow("a wrapped text of 59 MB")
        << RepeatingReport(onePage + U32(1) + U8(1) + Rect() + U32(59000000), "word ", 11800000,
                           Font() + U32(0x1021) + U32(0xff000000));
    QTest::newRow("20,000 pies of 150 slices")
        << RepeatingReport(onePage + U32(20000), PieItem(Slice().repeated(150), 150), 20000);
    QTest::newRow("pages of texts above the limit")
        << RepeatingReport(U32(0) + U32(2), Page(TextItem(QByteArray(9990, 'w')).repeated(101), 101), 2);
}

void TestSavedReport::filesBeyondTheLimitsRefused()
{
    QFETCH(QByteArray, file);
    // The forged file stays under 2 MB even though its body is huge.
    QVERIFY(file.size() < 2 * 1024 * 1024);
    const QString fileName = FilePath(QStringLiteral("beyond.QRP"));
    WriteAll(fileName, file);
    TQRPageSet pages;
    // The page added before loading must still be the only page after the failed load.
    pages.AddPage(TQRPage());
    try {
        pages.LoadFromFile(fileName);
        QFAIL("file beyond the limits accepted");
    } catch (const EFileError &error) {
        QVERIFY2(error.message().contains(QLatin1String("is not a saved report or is damaged")), qPrintable(error.message()));
    }
    QCOMPARE(pages.PageCount(), 1);
}

// Files at every limit at once, as large as a body may be, with pictures
// of all the pixels allowed (one with transparency), opened and four of
// their pages drawn: the most memory held stays under the 200 MB the
// format promises.
void TestSavedReport::filesAtTheLimitsStayWithinMemory_data()
{
    // Two pictures of 4000 by 2000 pixels make 16,000,000 pixels together, exactly the total
    // allowed.
    QImage opaque(4000, 2000, QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QImage clear(4000, 2000, QImage::Format_ARGB32);
    clear.fill(QColor(0, 0, 255, 128));
    const QByteArray pictures = U32(2) + Text(Png(opaque)) + Text(Png(clear));
    // The first two items of each page show pictures 0 and 1.
    const QByteArray shown = U8(4) + Rect() + U32(0) + U8(4) + Rect() + U32(1);
    // Texts of the longest length, wrapped in a narrow box, up to the
    // page's limit (the font's family counts too).
    const QByteArray longText = U8(1) + F64(10) + F64(20) + F64(25) + F64(250) + Text(QByteArray("word ").repeated(2000))
                                + Font() + U32(0x1021) + U32(0xff000000);
    // The most slices, their labels using the rest of the page's texts.
    const QByteArray pie = PieItem(Slice(QByteArray(40, 'L')).repeated(MaxSavedReportSlicesPerPie), MaxSavedReportSlicesPerPie);
    // The most items, each a short text.
    const QByteArray shortText = TextItem(QByteArray(44, 's'));

    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("page");
    // The two pictures and 99 texts of 10,000 bytes each make 101 items per page.
    QTest::newRow("longest texts") << pictures << Page(shown + longText.repeated(99), 101);
    QTest::newRow("most slices") << pictures << Page(shown + pie.repeated(20), 22);
    // The two pictures and 19,998 short texts make exactly the per-page item limit.
    QTest::newRow("most items") << pictures << Page(shown + shortText.repeated(MaxSavedReportItemsPerPage - 2),
                                                    MaxSavedReportItemsPerPage);
}

void TestSavedReport::filesAtTheLimitsStayWithinMemory()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, page);
    const qint64 maxBody = 64 * 1024 * 1024;
    // The body is the head, a 4-byte page count and the pages. Pages are added until the body
    // reaches 64 MiB.
    const qint64 pageCount = (maxBody - head.size() - 4) / page.size();
    const QString fileName = FilePath(QStringLiteral("limits.QRP"));
    WriteAll(fileName, RepeatingReport(head + U32(quint32(pageCount)), page, pageCount));
    if (!ResetPeakMemory())
        QSKIP("the peak of resident memory cannot be reset here");
    // The peak is measured from the resident size before loading, so memory held by the test
    // process itself does not count.
    const qint64 before = StatusKb("VmRSS:");
    {
        TQRPageSet pages;
        pages.LoadFromFile(fileName);
        QCOMPARE(pages.PageCount(), int(pageCount));
        for (int index = 0; index < 4; ++index)
            QVERIFY(!RenderPageImage(pages.Page(index), 96).isNull());
    }
    // VmHWM is the peak since the reset. Taking away the resident size at the start gives the most
    // memory the load and drawing added.
    const qint64 peakMb = (StatusKb("VmHWM:") - before) / 1024;
    qInfo("%s: %lld pages, at most %lld MB more held", QTest::currentDataTag(), pageCount, peakMb);
    QVERIFY2(peakMb < 200, qPrintable(QString::number(peakMb)));
}

// Pages of a file come back the same in any order, also once more pages
// were shown than are kept decoded, and the file saves again as it was.
void TestSavedReport::loadedPagesDecodedWhenShown()
{
    std::vector<TQRPage> written(12);
    for (size_t i = 0; i < written.size(); ++i) {
        TQRTextItem text;
        text.Rect = QRectF(10, 10, 50, 5);
        text.Text = QStringLiteral("Page %1").arg(i + 1);
        written[i].Items.push_back(text);
    }
    const QString fileName = FilePath(QStringLiteral("twelve.QRP"));
    WriteAll(fileName, EncodeSavedReport(written));
    TQRPageSet pages;
    pages.LoadFromFile(fileName);
    QCOMPARE(pages.PageCount(), 12);
    // The order jumps around and repeats pages, including returns to pages 0 and 11, to reach
    // pages both before and after others have been decoded.
    for (int index : {11, 3, 0, 7, 5, 9, 2, 0, 11})
        QVERIFY(pages.Page(index) == written[size_t(index)]);
    // Index 12 is one past the last page and throws EListError.
    QVERIFY_THROWS_EXCEPTION(EListError, pages.Page(12));
    const QString again = FilePath(QStringLiteral("again.QRP"));
    pages.SaveToFile(again);
    QFile file(again);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Saving a loaded set writes pages that decode to those first written.
    QVERIFY(DecodeSavedReport(file.readAll()) == written);
}

void TestSavedReport::reportStillInProductionNotSaved()
{
    TQuickRep report;
    const QString fileName = FilePath(QStringLiteral("busy.QRP"));
    report.NeedData = [&report, &fileName](int record) {
        // SaveToFile is called on the first record, while the report is still being produced. Its
        // EFileError passes out of Prepare, and no file is created.
        if (record == 0)
            report.PageSet()->SaveToFile(fileName);
        return record == 0;
    };
    QVERIFY_THROWS_EXCEPTION(EFileError, report.Prepare());
    QVERIFY(!QFile::exists(fileName));
}

void TestSavedReport::pdfKeepsTextAndFonts()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    // The test needs pdftotext and pdffonts and is skipped when either is not installed.
    if (pdftotext.isEmpty() || pdffonts.isEmpty())
        QSKIP("poppler-utils are not installed");
    TSampleReport report(6);
    report.Prepare();
    const QString fileName = FilePath(QStringLiteral("sample.pdf"));
    ExportPdf(*report.PageSet(), fileName);

    const QString text = RunTool(pdftotext, {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    QVERIFY(text.contains(report.ReportTitle));
    QVERIFY(text.contains(QLatin1String("Wages account 1")));
    QVERIFY(text.contains(QLatin1String("2,400.00")));
    QVERIFY(text.contains(QLatin1String("44,323.50")));
    QCOMPARE(text.count(QLatin1Char('\f')), 2); // one form feed per page
    for (int index = 0; index < report.PageSet()->PageCount(); ++index) {
        for (const QString &item : report.PageSet()->Page(index).Texts()) {
            for (const QString &line : item.split(QLatin1Char('\n')))
                QVERIFY2(text.contains(line.simplified()), qPrintable(line));
        }
    }
    // The first two lines of pdffonts output are its column headings, and each line after them is
    // one font.
    const QStringList fonts = RunTool(pdffonts, {fileName}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString &font : fonts)
        QVERIFY2(font.contains(QLatin1String(" yes ")), qPrintable(font)); // embedded
}

void TestSavedReport::glyphTextsPlaceAsDrawText_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    // The rows cover leading and trailing spaces, several lines, a blank line, accented Latin
    // letters, bold and underline.
    QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignTop) << QStringLiteral("    - 07/03/21 Groceries - Woolworths") << false << false;
    QTest::newRow("right amount") << int(Qt::AlignRight | Qt::AlignTop) << QStringLiteral("(12,345.67)") << false << false;
    QTest::newRow("right, trailing spaces") << int(Qt::AlignRight | Qt::AlignTop) << QStringLiteral("Total   ") << false << false;
    QTest::newRow("centred, bold") << int(Qt::AlignCenter) << QStringLiteral("Budget Smith Family") << true << false;
    QTest::newRow("bottom, underlined") << int(Qt::AlignLeft | Qt::AlignBottom) << QStringLiteral("Wages") << false << true;
    QTest::newRow("two lines, right") << int(Qt::AlignRight | Qt::AlignTop) << QStringLiteral("Actual\nJul-20") << true << false;
    QTest::newRow("three lines, centred") << int(Qt::AlignCenter) << QStringLiteral("a\n\nCaf\u00e9 \u0141\u00f3d\u017a") << false << false;
}

// The glyphs land where the layout engine puts them, to a pixel, for every
// alignment, several lines, bold and underlined fonts.
void TestSavedReport::glyphTextsPlaceAsDrawText()
{
    QFETCH(int, flags);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    // Both pictures use the same 30-pixel font, so any font substitution affects them alike.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(30);
    font.setBold(bold);
    font.setUnderline(underline);
    TGlyphTexts glyphs;
    bool drawn = false;
    const QImage expected = TextPicture(font, flags, text);
    const QImage actual = TextPicture(font, flags, text, &glyphs, &drawn);
    QVERIFY(drawn);
    const QRect want = InkBox(expected);
    const QRect got = InkBox(actual);
    QVERIFY(!want.isEmpty());
    const QString boxes = QStringLiteral("%1,%2 %3x%4 against %5,%6 %7x%8")
                              .arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())
                              .arg(want.x()).arg(want.y()).arg(want.width()).arg(want.height());
    // Each edge of the ink box may differ from drawText by one pixel at most.
    QVERIFY2(std::abs(got.left() - want.left()) <= 1 && std::abs(got.right() - want.right()) <= 1
                 && std::abs(got.top() - want.top()) <= 1 && std::abs(got.bottom() - want.bottom()) <= 1,
             qPrintable(boxes));
}

void TestSavedReport::glyphTextsLeaveWhatTheyCannotPlace_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    // Word wrap, a tab and right-to-left Arabic text are cases Place is expected to decline.
    QTest::newRow("word wrap") << (int(Qt::AlignLeft) | Qt::TextWordWrap) << QStringLiteral("Rent");
    QTest::newRow("tab") << int(Qt::AlignLeft) << QStringLiteral("Rent\tdue");
    QTest::newRow("shaped script") << int(Qt::AlignLeft) << QStringLiteral("\u0625\u064a\u062c\u0627\u0631");
}

// What the glyphs cannot place as the layout would is left undrawn for
// drawText.
void TestSavedReport::glyphTextsLeaveWhatTheyCannotPlace()
{
    QFETCH(int, flags);
    QFETCH(QString, text);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(30);
    TGlyphTexts glyphs;
    // drawn starts as true so the test can show that Place sets it to false.
    bool drawn = true;
    const QImage picture = TextPicture(font, flags, text, &glyphs, &drawn);
    QVERIFY(!drawn);
    // Nothing may be drawn, which leaves the text to drawText.
    QVERIFY(InkBox(picture).isEmpty());
}

void TestSavedReport::pagePictureShowsInk()
{
    TQRPage page{QSizeF(100, 50), {}};
    // A blue rectangle from 10 to 30 mm across and 10 to 20 mm down, which is 100 to 300 and 100
    // to 200 pixels.
    page.Items.push_back(TQRRectItem{QRectF(10, 10, 20, 10), 0, QRBlack, 0xff0000ff});
    page.Items.push_back(TQRTextItem{QRectF(50, 10, 40, 10), QStringLiteral("Total"), TQRFont{QStringLiteral("Arial"), 20}});
    const QImage image = RenderPageImage(page, 254); // 10 pixels to the millimetre
    // A page of 100 by 50 mm at ten pixels to the millimetre is 1000 by 500 pixels.
    QCOMPARE(image.size(), QSize(1000, 500));
    // Pixel (200, 150) lies inside the blue rectangle, and (5, 5) is on the white page outside
    // every item.
    QCOMPARE(image.pixelColor(200, 150), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
    int ink = 0;
    // The text's box, 50 to 90 mm across and 10 to 20 mm down, covers pixels 500 to 900 and 100 to
    // 200. At least 500 dark pixels are required there.
    for (int y = 100; y < 200; ++y) {
        for (int x = 500; x < 900; ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    }
    QVERIFY(ink > 500);
}

QTEST_MAIN(TestSavedReport)
#include "tst_SavedReport.moc"
