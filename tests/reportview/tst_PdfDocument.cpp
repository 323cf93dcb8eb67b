// The program's own PDF files, read back with poppler's tools: the text of
// every item (Latin, accented, other scripts, a fallback font's), page sizes
// and orientation, the title, embedded subset fonts, and the pages drawn as
// the renderer draws them; and the subset fonts keeping what they need.
#include "foundation/Errors.h"
#include "reportview/PdfFile.h"
#include "reportview/ReportRenderer.h"
#include "reportview/TrueTypeFace.h"

#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString Tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

QByteArray RunTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return process.readAllStandardOutput();
}

TQRTextItem Text(const QRectF &rect, const QString &text, int flags = Qt::AlignLeft | Qt::AlignTop)
{
    return TQRTextItem{rect, text, TQRFont{QStringLiteral("Arial"), 10}, flags};
}

// Texts of every kind the writer places: from single glyphs, through the
// text layout, and in a fallback font.
const QStringList Texts = {
    QStringLiteral("Wages account 1  2,400.00"),
    QStringLiteral("Z\u00fcrich \u2013 \u00dcberweisung \u20ac 5"),
    QStringLiteral("Caf\u00e9 \u0141\u00f3d\u017a"),
    QStringLiteral("\u0391\u03b8\u03ae\u03bd\u03b1 \u041c\u043e\u0441\u043a\u0432\u0430"),
    QStringLiteral("Paid \u2713 \u10e5\u10d0\u10e0\u10d7\u10e3\u10da\u10d8"),
    QStringLiteral("Rent\tdue"),
};

// A picture whose top half is blue and bottom half transparent.
QImage Logo()
{
    QImage logo(40, 40, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.fillRect(QRect(0, 0, 40, 20), QColor(0x1f, 0x3f, 0x66));
    painter.end();
    return logo;
}

// A portrait page of texts, a landscape page and another portrait page, each
// with the same picture.
TQRPageSet *SamplePages(QObject *parent)
{
    auto *pages = new TQRPageSet(parent);
    pages->SetTitle(QStringLiteral("Budget \u00c5lesund"));
    pages->BeginProduction(nullptr);
    TQRPage first{A4Portrait, {}};
    for (int index = 0; index < Texts.size(); ++index)
        first.Items.push_back(Text(QRectF(20, 20 + 10 * index, 120, 8), Texts[index]));
    TQRTextItem wrapped = Text(QRectF(20, 100, 40, 30), QStringLiteral("Repairs to the back fence and gate"),
                               Qt::AlignRight | Qt::TextWordWrap);
    wrapped.Font.Underline = true;
    first.Items.push_back(wrapped);

    const QImage logo = Logo();
    first.Items.push_back(TQRImageItem{QRectF(150, 10, 16, 16), logo});
    pages->AddPage(first);
    pages->AddPage(TQRPage{A4Landscape, {TQRImageItem{QRectF(10, 10, 16, 16), logo}}});
    pages->AddPage(TQRPage{A4Portrait, {TQRImageItem{QRectF(10, 10, 16, 16), logo}}});
    pages->EndProduction(true);
    return pages;
}

// A small page of every item kind, for comparing pictures.
TQRPage DrawingPage()
{
    TQRPage page{QSizeF(150, 100), {}};
    TQRTextItem title = Text(QRectF(5, 5, 140, 8), QStringLiteral("Budget Smith Family"), Qt::AlignCenter);
    title.Font.PointSize = 14;
    title.Font.Bold = true;
    page.Items.push_back(title);
    TQRTextItem amount = Text(QRectF(5, 15, 60, 6), QStringLiteral("(12,345.67)"), Qt::AlignRight);
    amount.Color = 0xffc00000;
    page.Items.push_back(amount);
    page.Items.push_back(TQRLineItem{QPointF(5, 23), QPointF(65, 23), 0.5, QRBlack});
    page.Items.push_back(TQRRectItem{QRectF(5, 26, 30, 10), 0.3, QRBlack, 0xff3060c0});
    page.Items.push_back(TQRRectItem{QRectF(40, 26, 25, 10), 0.3, 0xff008000, QRNoColor});
    page.Items.push_back(TQRImageItem{QRectF(5, 40, 20, 20), Logo()});
    page.Items.push_back(TQRPieItem{QRectF(70, 15, 75, 80), QStringLiteral("Where the income goes"),
                                    TQRFont{QStringLiteral("Arial"), 8},
                                    {{QStringLiteral("Rent 60%"), 60, 0xff4472c4},
                                     {QStringLiteral("Food 30%"), 30, 0xffed7d31},
                                     {QStringLiteral("Car 10%"), 10, 0xffa5a5a5}}});
    return page;
}

// The mean difference of two pictures' channels, 0 to 255, compared in
// blocks of 4 by 4 dots so that the rasterisers' ways of smoothing edges
// and hairlines weigh little and a misplaced shape weighs much.
double MeanDifference(const QImage &a, const QImage &b)
{
    constexpr int Block = 4;
    const int width = std::min(a.width(), b.width()) / Block;
    const int height = std::min(a.height(), b.height()) / Block;
    double sum = 0;
    for (int by = 0; by < height; ++by) {
        for (int bx = 0; bx < width; ++bx) {
            int difference[3] = {0, 0, 0};
            for (int y = by * Block; y < (by + 1) * Block; ++y) {
                for (int x = bx * Block; x < (bx + 1) * Block; ++x) {
                    const QRgb p = a.pixel(x, y);
                    const QRgb q = b.pixel(x, y);
                    difference[0] += qRed(p) - qRed(q);
                    difference[1] += qGreen(p) - qGreen(q);
                    difference[2] += qBlue(p) - qBlue(q);
                }
            }
            sum += std::abs(difference[0]) + std::abs(difference[1]) + std::abs(difference[2]);
        }
    }
    return sum / (3.0 * Block * Block * width * height);
}

} // namespace

class TestPdfDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyTextExtracts();
    void pageSizesTitleAndPictureOnce();
    void pagesLookAsRendered();
    void unwritableFileRefused();
    void subsetKeepsUsedGlyphsAndTheirParts();
    void textAfterAnEmojiExtracts();
    void faceWithoutHeadNotEmbedded();
    void objectsNeverWrittenAreFree();

private:
    QTemporaryDir m_folder;
    QString m_pdf;
};

void TestPdfDocument::init()
{
    if (Tool("pdftotext").isEmpty() || Tool("pdfinfo").isEmpty() || Tool("pdftoppm").isEmpty()
        || Tool("pdffonts").isEmpty())
        QSKIP("poppler-utils are not installed");
    m_pdf = m_folder.filePath(QStringLiteral("pages.pdf"));
}

void TestPdfDocument::everyTextExtracts()
{
    ExportPdf(*SamplePages(this), m_pdf);
    const QString text = QString::fromUtf8(RunTool(Tool("pdftotext"), {m_pdf, QStringLiteral("-")}));
    for (const QString &item : Texts) {
        for (const QString &word : item.split(QRegularExpression(QStringLiteral("\\s+"))))
            QVERIFY2(text.contains(word), qPrintable(word + QStringLiteral(" in ") + text));
    }
    for (const char *word : {"Repairs", "back", "fence", "gate"})
        QVERIFY2(text.contains(QLatin1String(word)), word); // wrapped

    // Each face embedded once, as a subset, with its characters.
    const QStringList fonts = QString::fromLatin1(RunTool(Tool("pdffonts"), {m_pdf}))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                  .mid(2);
    QStringList names;
    for (const QString &font : fonts) {
        QVERIFY2(font.contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+\\S+ +CID TrueType +Identity-H +yes yes yes"))),
                 qPrintable(font));
        names << font.section(QLatin1Char(' '), 0, 0).mid(7);
    }
    QVERIFY2(names.contains(QLatin1String("LiberationSans")), qPrintable(names.join(QLatin1Char(','))));
    QVERIFY2(names.contains(QLatin1String("DejaVuSans")), qPrintable(names.join(QLatin1Char(','))));
    QCOMPARE(names.removeDuplicates(), 0);
}

void TestPdfDocument::pageSizesTitleAndPictureOnce()
{
    ExportPdf(*SamplePages(this), m_pdf);
    const QString info = QString::fromUtf8(
        RunTool(Tool("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("3"), m_pdf}));
    QVERIFY2(info.contains(QStringLiteral("Title:           Budget \u00c5lesund")), qPrintable(info));
    QVERIFY(info.contains(QLatin1String("Creator:         Quenby Tallowby")));
    QVERIFY(info.contains(QLatin1String("Pages:           3")));
    QVERIFY(info.contains(QLatin1String("Page    1 size:  595.28 x 841.89 pts")));
    QVERIFY(info.contains(QLatin1String("Page    2 size:  841.89 x 595.28 pts")));
    QVERIFY(info.contains(QLatin1String("Page    3 size:  595.28 x 841.89 pts")));
    QFile file(m_pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count("/Subtype/Image"), 2); // the picture and its alpha, once for three pages
}

// The PDF's page, rasterised by poppler, against the renderer's picture of
// the same page: texts in place, y not flipped, fills, the picture and the
// pie where the painter puts them.
void TestPdfDocument::pagesLookAsRendered()
{
    TQRPageSet pages;
    pages.BeginProduction(nullptr);
    pages.AddPage(DrawingPage());
    pages.EndProduction(true);
    ExportPdf(pages, m_pdf);
    const QString prefix = m_folder.filePath(QStringLiteral("page"));
    RunTool(Tool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50.8"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), m_pdf, prefix});
    const QImage pdf = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    const QImage rendered = RenderPageImage(pages.Page(0), 50.8).convertToFormat(QImage::Format_RGB32); // 2 dots a mm
    QCOMPARE(rendered.size(), QSize(300, 200));
    QVERIFY2(std::abs(pdf.width() - 300) <= 1 && std::abs(pdf.height() - 200) <= 1, qPrintable(QStringLiteral("%1x%2").arg(pdf.width()).arg(pdf.height())));
    const double difference = MeanDifference(pdf, rendered);
    // The same page gives 2.2 here, texts moved down 1.5 mm 3.0, a missing fill 4.7.
    QVERIFY2(difference < 2.6, qPrintable(QString::number(difference)));

    // The picture's opaque half, its transparent half and the pie's largest
    // slice are there.
    QCOMPARE(QColor(pdf.pixel(30, 86)), QColor(0x1f, 0x3f, 0x66));
    QCOMPARE(QColor(pdf.pixel(30, 114)), QColor(Qt::white));
    const QRgb slice = rendered.pixel(230, 100);
    QCOMPARE(slice, QColor(0x44, 0x72, 0xc4).rgb());
    QVERIFY(std::abs(qBlue(pdf.pixel(230, 100)) - 0xc4) <= 2);
}

void TestPdfDocument::unwritableFileRefused()
{
    const QString fileName = m_folder.filePath(QStringLiteral("missing/pages.pdf"));
    QVERIFY_THROWS_EXCEPTION(EFileError, ExportPdf(*SamplePages(this), fileName));
    QVERIFY(!QFile::exists(fileName));
}

// An accented letter is a composite of two outlines in Liberation Sans; the
// subset keeps both, and empties a glyph not used.
void TestPdfDocument::subsetKeepsUsedGlyphsAndTheirParts()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(100);
    const QRawFont raw = QRawFont::fromFont(font);
    const quint32 accented = raw.glyphIndexesForString(QStringLiteral("\u00e9")).value(0);
    const quint32 plain = raw.glyphIndexesForString(QStringLiteral("e")).value(0);
    const quint32 unused = raw.glyphIndexesForString(QStringLiteral("W")).value(0);
    const TTrueTypeFace face(raw);
    QVERIFY(face.HasOutlines());
    std::vector<bool> used(size_t(face.GlyphCount()));
    used[accented] = true;
    const QRawFont subset(face.Subset(used), 100);
    QVERIFY(subset.isValid());
    QCOMPARE(subset.glyphIndexesForString(QStringLiteral("e")).value(0), 0u); // no character map
    const QRectF kept = subset.pathForGlyph(accented).boundingRect();
    QVERIFY(std::abs(kept.height() - raw.pathForGlyph(accented).boundingRect().height()) < 1);
    QVERIFY(kept.height() > raw.pathForGlyph(plain).boundingRect().height() + 10); // the accent is there
    QVERIFY(subset.pathForGlyph(unused).isEmpty());
    QVERIFY(!raw.pathForGlyph(unused).isEmpty());
}

// A character outside the Basic Multilingual Plane takes two places of a
// text but is one glyph: the characters after it copy as they were typed.
void TestPdfDocument::textAfterAnEmojiExtracts()
{
    const QString text = QString::fromUtf8("\U0001F600 Kiwi Jam \U0001F600 Fig");
    TQRPageSet pages;
    pages.BeginProduction(nullptr);
    pages.AddPage(TQRPage{A4Portrait, {Text(QRectF(20, 20, 150, 10), text)}});
    pages.EndProduction(true);
    ExportPdf(pages, m_pdf);
    const QString extracted = QString::fromUtf8(RunTool(Tool("pdftotext"), {m_pdf, QStringLiteral("-")})).trimmed();
    QCOMPARE(extracted, text);
}

// Without its 'head' table a face's outlines cannot be found: it is not
// embedded (Qt's engine writes such a file), and no 'head' is made up.
void TestPdfDocument::faceWithoutHeadNotEmbedded()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(100);
    const QRawFont raw = QRawFont::fromFont(font);
    const TTrueTypeFace face([&raw](const char *tag) {
        return QByteArray(tag) == "head" ? QByteArray() : raw.fontTable(tag);
    });
    QVERIFY(!face.HasOutlines());
    const QByteArray subset = face.Subset(std::vector<bool>(size_t(face.GlyphCount()), true));
    const int tables = qFromBigEndian<quint16>(subset.constData() + 4);
    for (int index = 0; index < tables; ++index)
        QVERIFY(subset.mid(12 + 16 * index, 4) != "head");
}

// A number taken for an object that was never written is a free entry of
// the cross-reference table, chained from entry 0, not an object at 0.
void TestPdfDocument::objectsNeverWrittenAreFree()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPdfFile file(buffer, QStringLiteral("test.pdf"));
    const int root = file.NewObject();
    file.NewObject(); // never written
    const int info = file.NewObject();
    file.NewObject(); // never written
    file.WriteObject(root, "<</Type/Catalog>>");
    file.WriteObject(info, "<<>>");
    file.Finish(root, info);
    const QByteArray pdf = buffer.data();
    const QByteArray xref = pdf.mid(pdf.lastIndexOf("\nxref\n") + 1);
    const QList<QByteArray> lines = xref.split('\n');
    QCOMPARE(lines.value(1), QByteArray("0 5"));
    QCOMPARE(lines.value(2), QByteArray("0000000002 65535 f "));
    QCOMPARE(lines.value(3), QByteArray::number(pdf.indexOf("1 0 obj")).rightJustified(10, '0') + " 00000 n ");
    QCOMPARE(lines.value(4), QByteArray("0000000004 65535 f "));
    QCOMPARE(lines.value(5), QByteArray::number(pdf.indexOf("3 0 obj")).rightJustified(10, '0') + " 00000 n ");
    QCOMPARE(lines.value(6), QByteArray("0000000000 65535 f "));
}

QTEST_MAIN(TestPdfDocument)
#include "tst_PdfDocument.moc"
