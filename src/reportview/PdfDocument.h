// A PDF file of report pages written by the program itself: each page's
// items as drawing operators, texts as text in embedded subset fonts, each
// picture once. The pages share one resource dictionary (fonts, pictures,
// transparency), written at the end with the fonts.
#pragma once

#include "reportview/PdfFile.h"

#include <QByteArray>
#include <QRawFont>

#include <map>
#include <memory>
#include <vector>

class QIODevice;
class QImage;
class TPdfFont;
class TPdfPageWriter;
class TQRPageSet;
struct TQRPage;

// Every page of the set into device as a PDF file. Throws EFileError when
// the device fails, EFontNotEmbeddable for a face it cannot embed.
void WritePdf(const TQRPageSet &pages, QIODevice &device, const QString &fileName);

class TPdfDocument
{
public:
    TPdfDocument(QIODevice &device, const QString &fileName, const QString &title);
    ~TPdfDocument();
    TPdfDocument(const TPdfDocument &) = delete;
    TPdfDocument &operator=(const TPdfDocument &) = delete;

    void AddPage(const TQRPage &page);
    // The fonts, resources, page tree and trailer: the file is complete.
    void Finish();

    // The resources of the pages, by the names the page content uses.
    TPdfFont &Font(const QRawFont &raw);
    QByteArray Image(const QImage &image);
    QByteArray Alpha(int alpha);

private:
    TPdfFont &FontOfFace(const QRawFont &raw);
    int WriteImage(const QImage &image);

    TPdfFile m_file;
    int m_catalog;
    int m_pageTree;
    int m_resources;
    int m_info;
    std::vector<int> m_pages;
    std::unique_ptr<TPdfPageWriter> m_writer;
    std::vector<std::unique_ptr<TPdfFont>> m_fonts;
    std::map<QString, TPdfFont *> m_faces;                  // by family and style
    std::vector<std::pair<QRawFont, TPdfFont *>> m_sizes;   // the faces' fonts met so far
    std::map<qint64, std::pair<QByteArray, int>> m_images;  // by cache key: name, object
    std::map<int, QByteArray> m_alphas;
};
