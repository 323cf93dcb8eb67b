// libxml2's streaming reader behind the data tree; see XmlScanner.h.
#include "foundation/XmlScanner.h"

#include "foundation/Errors.h"

#include <libxml/xmlreader.h>
#include <QStringDecoder>
#include <limits>
#include <memory>

namespace {

struct FirstError
{
    QString reason;
    int line = 0;
};

// Warnings are ignored, and only the first error is kept, so later follow-on errors from the same
// fault do not replace the reason shown.
void KeepFirstError(void *context, xmlErrorPtr error)
{
    auto *first = static_cast<FirstError *>(context);
    if (error && error->level >= XML_ERR_ERROR && first->reason.isEmpty()) {
        first->reason = QString::fromUtf8(error->message).trimmed();
        first->line = error->line;
    }
}

// libxml2 writes some messages to stderr through its generic handler.
void DropMessage(void *, const char *, ...) {}

bool IsXmlBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
        || c == QLatin1Char('\n');
}

// A blank run is written as one space only when a non-blank follows it and something is already in
// the output, which trims both ends. For example, "  a \n\t b  " becomes "a b".
QString CollapseBlanks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool pendingBlank = false;
    for (const QChar c : text) {
        if (IsXmlBlank(c)) {
            pendingBlank = !out.isEmpty();
            continue;
        }
        if (pendingBlank)
            out += QLatin1Char(' ');
        pendingBlank = false;
        out += c;
    }
    return out;
}

// Every character counts, a leading U+FEFF included (QString::fromUtf8 would
// take it for a byte-order mark and drop it).
QString Utf8(const xmlChar *text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(reinterpret_cast<const char *>(text));
}

} // namespace

void ScanXml(const QByteArray &document, TXmlEncoding encoding, TXmlScanHandler &handler)
{
    // xmlReaderForMemory takes an int length, so a larger array could not be passed to it.
    if (document.size() > std::numeric_limits<int>::max())
        throw EQuenbyError(QStringLiteral("line 1: the document is too large to read"));
    // This handler is global to libxml2, not to this reader, and stays set after the call.
    xmlSetGenericErrorFunc(nullptr, DropMessage);
    // Text decoded already is UTF-8 now, whatever its declaration says.
    const int options =
        XML_PARSE_NONET | (encoding == TXmlEncoding::Utf8 ? XML_PARSE_IGNORE_ENC : 0);
    // The deleter frees the reader on every way out, including an exception thrown from the
    // handler.
    std::unique_ptr<xmlTextReader, void (*)(xmlTextReaderPtr)> reader(
        xmlReaderForMemory(document.constData(), int(document.size()), nullptr, nullptr, options),
        xmlFreeTextReader);
    if (!reader)
        throw EQuenbyError(QStringLiteral("line 1: the XML reader could not be started"));
    FirstError error;
    xmlTextReaderSetStructuredErrorHandler(reader.get(), KeepFirstError, &error);

    int result;
    while ((result = xmlTextReaderRead(reader.get())) == 1) {
        switch (xmlTextReaderNodeType(reader.get())) {
        case XML_READER_TYPE_ELEMENT:
            // An empty-element tag yields no END_ELEMENT node from the reader, so skipping its
            // StartTag keeps StartTag and EndTag calls paired.
            if (!xmlTextReaderIsEmptyElement(reader.get()))
                handler.StartTag(Utf8(xmlTextReaderConstName(reader.get())));
            break;
        case XML_READER_TYPE_END_ELEMENT:
            handler.EndTag();
            break;
        case XML_READER_TYPE_TEXT: {
            // Only plain text nodes get here; CDATA, white-space-only and other node types fall to
            // the default case.
            const QString text = CollapseBlanks(Utf8(xmlTextReaderConstValue(reader.get())));
            if (!text.isEmpty())
                handler.Text(text);
            break;
        }
        default:
            break;
        }
    }
    // xmlTextReaderRead returns 1 per node, 0 at the end and -1 on an error. The line is raised to
    // at least 1 when libxml2 reports 0 or none.
    if (result < 0) {
        if (error.reason.isEmpty())
            error.reason = QStringLiteral("the text is not well-formed XML");
        throw EQuenbyError(QStringLiteral("line %1: %2").arg(qMax(error.line, 1)).arg(error.reason));
    }
}
