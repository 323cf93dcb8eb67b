// A PDF file of report pages; see PdfDocument.h.
#include "reportview/PdfDocument.h"

#include "reportview/PdfFont.h"
#include "reportview/PdfPageWriter.h"
#include "reportview/ReportPages.h"

#include <QDateTime>
#include <QImage>

namespace {

// Millimetres to points at 72 points per inch, two decimals: 210 mm gives 210 × 72 / 25.4 =
// 595.2756, written as "595.28".
QByteArray PointsOf(double mm)
{
    return QByteArray::number(mm * 72 / 25.4, 'f', 2);
}

} // namespace

// Pages go in first and Finish comes last. Fonts can be subset only once every page has named its
// glyphs, so Finish must follow the last AddPage.
void WritePdf(const TQRPageSet &pages, QIODevice &device, const QString &fileName)
{
    TPdfDocument document(device, fileName, pages.Title());
    for (int index = 0; index < pages.PageCount(); ++index)
        document.AddPage(pages.Page(index));
    document.Finish();
}

// The members are set up in declaration order, so the catalog, page tree, resources and info take
// object numbers 1 to 4. Pages can therefore refer to the page tree and the shared resources long
// before those objects are written. Reordering the members changes these numbers.
TPdfDocument::TPdfDocument(QIODevice &device, const QString &fileName, const QString &title)
    : m_file(device, fileName), m_catalog(m_file.NewObject()), m_pageTree(m_file.NewObject()),
      m_resources(m_file.NewObject()), m_info(m_file.NewObject()), m_writer(std::make_unique<TPdfPageWriter>(*this))
{
    // One PDF text string serves as both Creator and Producer.
    const QByteArray name = PdfText(QStringLiteral("Quenby Tallowby"));
    // The info dictionary is written at once; its creation date is in UTC, marked by the trailing
    // Z.
    m_file.WriteObject(m_info, "<</Title " + PdfText(title) + "/Creator " + name + "/Producer " + name
                                   + "/CreationDate(D:"
                                   + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
                                   + "Z)>>");
}

// Defaulted here, where TPdfPageWriter and TPdfFont are complete types, as std::unique_ptr needs
// to delete them.
TPdfDocument::~TPdfDocument() = default;

void TPdfDocument::AddPage(const TQRPage &page)
{
    // The content number is taken before the page's, so the page dictionary can refer to it.
    const int content = m_file.NewObject();
    // While Content builds the page, it calls back into Font, Image and Alpha. A picture met for
    // the first time is written as its own object before this stream.
    m_file.WriteStream(content, QByteArray(), m_writer->Content(page));
    const int number = m_file.NewObject();
    // The MediaBox is in points, taken from the page size in millimetres. Every page refers to the
    // one resources object, which Finish writes.
    m_file.WriteObject(number, "<</Type/Page/Parent " + TPdfFile::Reference(m_pageTree) + "/MediaBox[0 0 "
                                   + PointsOf(page.Size.width()) + ' ' + PointsOf(page.Size.height())
                                   + "]/Resources " + TPdfFile::Reference(m_resources) + "/Contents "
                                   + TPdfFile::Reference(content) + ">>");
    // The order of m_pages becomes the order of the page tree's Kids, and so the page order of the
    // file.
    m_pages.push_back(number);
}

void TPdfDocument::Finish()
{
    QByteArray fonts;
    // Each font writes its objects now, its subset covering every glyph any page used; its
    // resource name is F0, F1 and so on.
    for (const std::unique_ptr<TPdfFont> &font : m_fonts) {
        font->Write(m_file);
        fonts += '/' + font->Name() + ' ' + TPdfFile::Reference(font->Number());
    }
    QByteArray images;
    // The pictures were written when first met; here they are only named. The map orders them by
    // cache key, not by name.
    for (const auto &[key, image] : m_images)
        images += '/' + image.first + ' ' + TPdfFile::Reference(image.second);
    QByteArray alphas;
    for (const auto &[alpha, name] : m_alphas) {
        // Both line (CA) and fill (ca) opacity get the same value: alpha 128 gives 128 / 255,
        // written "0.502", under the name /A128.
        const QByteArray value = QByteArray::number(alpha / 255.0, 'f', 3);
        alphas += '/' + name + "<</CA " + value + "/ca " + value + ">>";
    }
    m_file.WriteObject(m_resources, "<</ProcSet[/PDF/Text/ImageB/ImageC]/Font<<" + fonts + ">>/XObject<<" + images
                                        + ">>/ExtGState<<" + alphas + ">>>>");
    QByteArray kids;
    for (const int page : m_pages)
        kids += TPdfFile::Reference(page) + ' ';
    // Count is the number of pages added, matching the references in Kids.
    m_file.WriteObject(m_pageTree, "<</Type/Pages/Kids[" + kids + "]/Count " + QByteArray::number(m_pages.size()) + ">>");
    m_file.WriteObject(m_catalog, "<</Type/Catalog/Pages " + TPdfFile::Reference(m_pageTree) + ">>");
    // The catalog becomes the trailer's Root, so Finish must write it before this call.
    m_file.Finish(m_catalog, m_info);
}

// An exact QRawFont (face and size) is looked up first. A new size of a known face shares that
// face's TPdfFont, and the pair is remembered so the next lookup skips building the family key.
TPdfFont &TPdfDocument::Font(const QRawFont &raw)
{
    for (const auto &[known, font] : m_sizes) {
        if (known == raw)
            return *font;
    }
    TPdfFont &font = FontOfFace(raw);
    m_sizes.emplace_back(raw, &font);
    return font;
}

// A face comes at many sizes and from both the glyph placer and the text
// layout; it is embedded once.
TPdfFont &TPdfDocument::FontOfFace(const QRawFont &raw)
{
    // The key is family and style, joined by a line feed. A new key inserts a null slot, which the
    // branch below fills in place through the reference.
    TPdfFont *&font = m_faces[raw.familyName() + QLatin1Char('\n') + raw.styleName()];
    if (!font) {
        // Names run F0, F1, … in the order faces are first met, matching the index in m_fonts.
        const QByteArray name = "F" + QByteArray::number(m_fonts.size());
        m_fonts.push_back(std::make_unique<TPdfFont>(raw, name, m_file.NewObject()));
        font = m_fonts.back().get();
    }
    return *font;
}

QByteArray TPdfDocument::Image(const QImage &image)
{
    // Keyed by QImage::cacheKey, so copies of one image share a single XObject.
    auto found = m_images.find(image.cacheKey());
    if (found == m_images.end()) {
        // Names run Im0, Im1, … in the order pictures are first met.
        const QByteArray name = "Im" + QByteArray::number(m_images.size());
        found = m_images.emplace(image.cacheKey(), std::make_pair(name, WriteImage(image))).first;
    }
    return found->second.first;
}

// RGB samples, and the alpha channel as a soft mask when there is one.
int TPdfDocument::WriteImage(const QImage &image)
{
    // RGB888 holds three bytes per pixel. Copying width × 3 bytes per scan line leaves out any
    // padding at the line's end.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const QByteArray size = "/Width " + QByteArray::number(image.width()) + "/Height "
        + QByteArray::number(image.height()) + "/BitsPerComponent 8";
    QByteArray samples;
    samples.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        samples.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
    QByteArray mask;
    // The soft mask is written first so that the picture's dictionary can refer to its number.
    if (image.hasAlphaChannel()) {
        // Alpha8 holds one byte per pixel, the opacity that becomes the mask's grey level.
        const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
        QByteArray levels;
        for (int y = 0; y < alpha.height(); ++y)
            levels.append(reinterpret_cast<const char *>(alpha.constScanLine(y)), alpha.width());
        const int number = m_file.NewObject();
        m_file.WriteStream(number, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceGray", levels);
        mask = "/SMask " + TPdfFile::Reference(number);
    }
    const int number = m_file.NewObject();
    m_file.WriteStream(number, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceRGB/Interpolate true" + mask, samples);
    return number;
}

// Each opacity level gets one name, made the first time it is asked for (128 gives "A128"). Finish
// writes its dictionary.
QByteArray TPdfDocument::Alpha(int alpha)
{
    QByteArray &name = m_alphas[alpha];
    if (name.isEmpty())
        name = "A" + QByteArray::number(alpha);
    return name;
}
