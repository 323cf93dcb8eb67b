// Reads an XML document as the data tree needs it: start tags, end tags and
// text parts in document order. Empty-element tags, CDATA sections, comments,
// processing instructions, attributes and entity references are passed over.
// Text parts arrive with character references and the predefined entities
// replaced, trimmed, with inner white-space runs collapsed to one blank;
// empty ones are not delivered.
//
// The document is outside input: no network access, no DTD loading, no
// external or expanded entities, libxml2's default size and depth limits.
#pragma once

#include <QByteArray>
#include <QString>

class TXmlScanHandler
{
public:
    virtual ~TXmlScanHandler() = default;
    virtual void StartTag(const QString &name) = 0;
    virtual void EndTag() = 0;
    virtual void Text(const QString &text) = 0;
};

// Declared: bytes of a file, in the encoding their declaration names (UTF-8
// when none). Utf8: text already decoded and converted back to UTF-8, whose
// declaration no longer describes it.
enum class TXmlEncoding { Declared, Utf8 };

// Throws EQuenbyError with "line N: reason" for a document that is not
// well-formed; the handler has seen everything before the fault.
void ScanXml(const QByteArray &document, TXmlEncoding encoding, TXmlScanHandler &handler);
