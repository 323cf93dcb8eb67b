// Data tree nodes: paths, typed values, marks, and the XML text form.
#include "foundation/DataTree.h"

#include "foundation/Errors.h"
#include "foundation/FileReplace.h"
#include "foundation/NumberFormat.h"
#include "foundation/XmlScanner.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

// Only XML() prepends the declaration; NodeXML gives the bare element.
const QString XmlDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");

using Codes = std::pair<const char *, const char *>;
// Characters that cannot stand in an element name are written as escapes, so a node named "My
// Item" becomes the element "My_x20_Item".
const Codes NameCodes[] = {{" ", "_x20_"}, {"#", "_x23_"}, {"%", "_x25_"}, {"(", "_x28_"}, {")", "_x29_"}};
// Line breaks and angle brackets in values are held already encoded in m_value. That is why the
// writer only has to escape '&' and drop invalid characters.
const Codes ValueCodes[] = {{"\n", "_x10_"}, {"\r", "_x13_"}, {"<", "_x60_"}, {">", "_x62_"}};

template <size_t N>
QString Encode(QString text, const Codes (&codes)[N])
{
    // Replacements run in table order on the whole text.
    for (const Codes &code : codes)
        text.replace(QLatin1String(code.first), QLatin1String(code.second));
    return text;
}

template <size_t N>
QString Decode(QString text, const Codes (&codes)[N])
{
    // Skips all the replacements for the usual text that holds no escape. Matching ignores case,
    // so "_X20_" also decodes.
    if (!text.contains(QLatin1String("_x")))
        return text;
    for (const Codes &code : codes)
        text.replace(QLatin1String(code.second), QLatin1String(code.first), Qt::CaseInsensitive);
    return text;
}

// Characters XML 1.0 does not allow would make the file unreadable; line
// feeds and carriage returns never get here (they are held encoded).
bool AllowedInXml(QChar c)
{
    const ushort u = c.unicode();
    // Tab, line feed, carriage return and every code from 0x20 up are allowed, except 0xFFFE and
    // 0xFFFF.
    return u >= 0x20 ? u != 0xFFFE && u != 0xFFFF : u == 0x09 || u == 0x0A || u == 0x0D;
}

bool NeedsEscaping(QChar c)
{
    return c == QLatin1Char('&') || c.isSurrogate() || !AllowedInXml(c);
}

void AppendEscapedValue(const QString &value, QString &out)
{
    // Most values need no change and are appended in one step.
    if (std::none_of(value.begin(), value.end(), NeedsEscaping)) {
        out += value;
        return;
    }
    // '&' becomes "&amp;" and a valid surrogate pair is copied as one unit. A lone surrogate or a
    // disallowed character is dropped, so "a\x01&b" is written as "a&amp;b".
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate())
            out += c, out += value[++i];
        else if (!NeedsEscaping(c))
            out += c;
    }
}

// Builds a subtree from the scanner's parts: the first start tag names the
// root, later ones add children; the root itself is never closed.
class TreeBuilder : public TXmlScanHandler
{
public:
    explicit TreeBuilder(TDataTreeNode *root) : m_root(root) {}

    // The first start tag renames the node being loaded instead of adding a child. Loading
    // "<Config><A>1</A></Config>" therefore gives a node named Config with one child A holding
    // "1".
    void StartTag(const QString &name) override
    {
        const QString decoded = DecodeNodeName(name);
        if (m_open.isEmpty()) {
            m_root->SetName(decoded);
            m_open.push_back(m_root);
        } else {
            m_open.push_back(m_open.back()->AddChild(decoded));
        }
    }
    void EndTag() override
    {
        // The root is never popped, so a surplus end tag cannot empty the stack.
        if (m_open.size() > 1)
            m_open.pop_back();
    }
    void Text(const QString &text) override
    {
        if (!m_open.isEmpty()) // the scanner rejects text outside the document element
            m_open.back()->SetAsString(text);
    }

private:
    TDataTreeNode *m_root;
    QVector<TDataTreeNode *> m_open;
};

} // namespace

QString EncodeNodeName(const QString &name) { return Encode(name, NameCodes); }
QString DecodeNodeName(const QString &name) { return Decode(name, NameCodes); }
QString EncodeNodeValue(const QString &value) { return Encode(value, ValueCodes); }
QString DecodeNodeValue(const QString &value) { return Decode(value, ValueCodes); }

// A node given a parent is appended to the parent's children, and the parent deletes it in its
// destructor.
TDataTreeNode::TDataTreeNode(const QString &name, TDataTreeNode *parent)
    : m_name(name), m_parent(parent)
{
    if (parent)
        parent->m_children.push_back(this);
}

TDataTreeNode::~TDataTreeNode()
{
    qDeleteAll(m_children);
}

QString TDataTreeNode::ClassName() const { return QStringLiteral("TDataTreeNode"); }

QString TDataTreeNode::Name() const { return m_name; }

void TDataTreeNode::SetName(const QString &name)
{
    m_name = name;
    m_modified = true;
}

TDataTreeNode *TDataTreeNode::Parent() const { return m_parent; }

// Values are stored encoded, so every reader decodes here.
QString TDataTreeNode::AsString() const { return DecodeNodeValue(m_value); }

void TDataTreeNode::SetAsString(const QString &text)
{
    // Compared before encoding, so a text holding an encoded character
    // always counts as a change.
    if (text == m_value)
        return;
    // Stored encoded so that AppendNodeXML can copy the value without translating it.
    m_value = EncodeNodeValue(text);
    m_modified = true;
}

int TDataTreeNode::AsInteger() const
{
    int value = 0;
    // Empty or non-numeric text reads as 0, never as an error.
    return TryStrToInt(AsString(), value) ? value : 0;
}

void TDataTreeNode::SetAsInteger(int value) { SetAsString(QString::number(value)); }

double TDataTreeNode::AsFloat() const
{
    double value = 0;
    return TryStrToFloat(AsString(), value) ? value : 0.0;
}

void TDataTreeNode::SetAsFloat(double value) { SetAsString(FloatToStrGeneral(value)); }

// Only the exact text "True" is true; "true" or "1" reads as false.
bool TDataTreeNode::AsBoolean() const { return AsString() == QLatin1String("True"); }

void TDataTreeNode::SetAsBoolean(bool value)
{
    SetAsString(value ? QStringLiteral("True") : QStringLiteral("False"));
}

TDateTime TDataTreeNode::AsDateTime() const
{
    const QString text = AsString();
    // An empty value reads as 0.0 instead of failing to parse.
    return text.isEmpty() ? 0.0 : StrToDateTime(text);
}

void TDataTreeNode::SetAsDateTime(TDateTime value) { SetAsString(DateTimeToStr(value)); }

int TDataTreeNode::ChildCount() const { return m_children.size(); }

TDataTreeNode *TDataTreeNode::Children(int index) const
{
    // An index outside 0..ChildCount()-1 throws EListError instead of returning null.
    if (index < 0 || index >= m_children.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_children[index];
}

TDataTreeNode *TDataTreeNode::AddChild(const QString &name)
{
    auto *child = new TDataTreeNode(name, this);
    // Both nodes are flagged so that Modified() on any ancestor sees the new child.
    child->m_modified = true;
    m_modified = true;
    return child;
}

void TDataTreeNode::DeleteChild(int index)
{
    // Children() checks the index before anything is deleted or removed.
    delete Children(index);
    m_children.remove(index);
    m_modified = true;
}

void TDataTreeNode::Clear()
{
    // The node keeps its name. Removing children alone does not set the flag; only a dropped value
    // does.
    qDeleteAll(m_children);
    m_children.clear();
    if (!m_value.isEmpty()) {
        m_value.clear();
        m_modified = true;
    }
}

// Walks the dot-separated names one level at a time and takes the first child whose name matches
// exactly, case included. With create set, each missing level is added through AddChild, so "a.b"
// on an empty node adds a and then b and marks both as modified. Without it, the walk returns null
// at the first missing name.
TDataTreeNode *TDataTreeNode::FindNode(const QString &path, bool create)
{
    if (path.isEmpty())
        return nullptr;
    QStringList segments = path.split(QLatin1Char('.'));
    if (segments.back().isEmpty())
        segments.pop_back(); // "a." names a; "a..b" keeps its empty middle segment
    TDataTreeNode *node = this;
    for (const QString &segment : segments) {
        TDataTreeNode *next = nullptr;
        for (TDataTreeNode *child : node->m_children)
            if (child->m_name == segment) {
                next = child;
                break;
            }
        if (!next) {
            if (!create)
                return nullptr;
            next = node->AddChild(segment);
        }
        node = next;
    }
    return node;
}

TDataTreeNode *TDataTreeNode::NodeByPath(const QString &path) { return FindNode(path, true); }

bool TDataTreeNode::NodeExists(const QString &path) const
{
    // create is false, so the lookup adds no nodes.
    return const_cast<TDataTreeNode *>(this)->FindNode(path, false) != nullptr;
}

bool TDataTreeNode::Modified() const
{
    // A node counts as modified when its own flag or the flag of any descendant is set.
    if (m_modified)
        return true;
    for (const TDataTreeNode *child : m_children)
        if (child->Modified())
            return true;
    return false;
}

void TDataTreeNode::SetModified(bool modified)
{
    m_modified = modified;
    // Setting true marks this node only; clearing runs through the whole subtree.
    if (!modified)
        for (TDataTreeNode *child : m_children)
            child->SetModified(false);
}

QString TDataTreeNode::XML() const { return XmlDeclaration + NodeXML(); }

QString TDataTreeNode::NodeXML() const
{
    QString out;
    AppendNodeXML(out);
    return out;
}

void TDataTreeNode::AppendNodeXML(QString &out) const
{
    // Every node is written with a start and an end tag, even when empty. The value comes before
    // the children.
    const QString name = EncodeNodeName(m_name);
    out += QLatin1Char('<') + name + QLatin1Char('>');
    AppendEscapedValue(m_value, out);
    for (const TDataTreeNode *child : m_children)
        child->AppendNodeXML(out);
    out += QLatin1String("</") + name + QLatin1Char('>');
}

void TDataTreeNode::LoadFromXML(const QString &text)
{
    LoadFromBytes(text.toUtf8(), QString());
}

void TDataTreeNode::LoadFromBytes(const QByteArray &document, const QString &source)
{
    // The node keeps its name. Text that is only whitespace leaves it without children or value.
    Clear();
    if (document.trimmed().isEmpty())
        return; // nothing to read, as from a file without elements
    TreeBuilder builder(this);
    try {
        // A text has no declared encoding to go by, so it is read as UTF-8. A file is read in the
        // encoding it declares.
        ScanXml(document, source.isEmpty() ? TXmlEncoding::Utf8 : TXmlEncoding::Declared, builder);
    } catch (const EQuenbyError &error) {
        if (source.isEmpty())
            throw EQuenbyError(QStringLiteral("The XML text cannot be read: %1").arg(error.message()));
        throw EFileError(QStringLiteral("The file %1 cannot be read: %2").arg(source, error.message()));
    }
}

void TDataTreeNode::SaveToFile(const QString &fileName)
{
    // The modified flags are cleared only after the write succeeds; a throw from WriteFileWhole
    // leaves them set.
    WriteFileWhole(fileName, (XML() + QLatin1String("\r\n")).toUtf8());
    SetModified(false);
}

void TDataTreeNode::LoadFromFile(const QString &fileName)
{
    // Cleared before the open, so a file that cannot be opened leaves an empty node.
    Clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("The file %1 cannot be read: %2").arg(fileName, file.errorString()));
    LoadFromBytes(file.readAll(), fileName);
    // Building the tree flags every added node, so the flags are cleared to mark the loaded state
    // as unchanged.
    SetModified(false);
}

TDataTree::TDataTree() : TDataTreeNode(QStringLiteral("Root")) {}

QString TDataTree::ClassName() const { return QStringLiteral("TDataTree"); }

QString TDataTree::FileName() const { return m_fileName; }

void TDataTree::SetFileName(const QString &fileName) { m_fileName = fileName; }

void TDataTree::SaveToFile(const QString &fileName)
{
    // Unlike LoadFromFile, a name passed here is not remembered. With no name and no stored name
    // nothing is written.
    const QString target = fileName.isEmpty() ? m_fileName : fileName;
    if (!target.isEmpty())
        TDataTreeNode::SaveToFile(target);
}

void TDataTree::LoadFromFile(const QString &fileName)
{
    // A non-empty name is remembered for later saves. With no name at all nothing is loaded and
    // the tree is left as it was.
    if (!fileName.isEmpty())
        m_fileName = fileName;
    if (!m_fileName.isEmpty())
        TDataTreeNode::LoadFromFile(m_fileName);
}
