// The data tree: the program's format for small documents (configuration,
// database information, import files, wizard results, report parameters).
// An ordered tree of named nodes, each holding one text value, addressed by
// dotted paths ("Report_Budget.DateFrom") and stored as compact XML.
//
// Values are held in encoded form (line feed, carriage return, "<" and ">"
// become _x10_, _x13_, _x60_, _x62_) and written as held; element names are
// held plain and encoded on writing (" ", "#", "%", "(", ")" become _x20_,
// _x23_, _x25_, _x28_, _x29_). A node owns its children.
#pragma once

#include "foundation/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class TDataTreeNode
{
public:
    // With a parent the node is appended to the parent's children and owned by it.
    explicit TDataTreeNode(const QString &name = QString(), TDataTreeNode *parent = nullptr);
    virtual ~TDataTreeNode();
    TDataTreeNode(const TDataTreeNode &) = delete;
    TDataTreeNode &operator=(const TDataTreeNode &) = delete;

    // "TDataTreeNode" or "TDataTree": the class name event subscribers filter on.
    virtual QString ClassName() const;

    QString Name() const;
    void SetName(const QString &name);
    TDataTreeNode *Parent() const;

    QString AsString() const;
    void SetAsString(const QString &text);
    // 0 when the value is not a decimal integer.
    int AsInteger() const;
    void SetAsInteger(int value);
    // 0 when the value is not a number; written with "." whatever the locale.
    double AsFloat() const;
    void SetAsFloat(double value);
    // True exactly for the text "True".
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    // 0 for an empty value; throws EConvertError for a text that is no date.
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value);

    int ChildCount() const;
    // Throws EListError for an index outside 0 .. ChildCount() - 1.
    TDataTreeNode *Children(int index) const;
    TDataTreeNode *AddChild(const QString &name);
    void DeleteChild(int index);
    void Clear();

    // Dotted paths, segments matched exactly; an empty path gives nullptr.
    TDataTreeNode *FindNode(const QString &path, bool create);
    TDataTreeNode *NodeByPath(const QString &path);
    bool NodeExists(const QString &path) const;

    // True when this node or any node below it changed. Setting false clears
    // the whole subtree, setting true marks this node only.
    bool Modified() const;
    void SetModified(bool modified);

    QString XML() const;
    QString NodeXML() const;
    // Replaces name, value and children. Throws EQuenbyError naming the line
    // and reason for text that is not well-formed XML; what was read before
    // the fault stays.
    void LoadFromXML(const QString &text);

    // Written atomically (temporary file, then rename); throws EFileError.
    virtual void SaveToFile(const QString &fileName);
    // Throws EFileError naming the file for a file that cannot be read or parsed.
    virtual void LoadFromFile(const QString &fileName);

protected:
    // `source` names the file in errors; empty for text already decoded.
    void LoadFromBytes(const QByteArray &document, const QString &source);

private:
    void AppendNodeXML(QString &out) const;

    QString m_name;
    QString m_value; // encoded
    QVector<TDataTreeNode *> m_children;
    TDataTreeNode *m_parent = nullptr;
    bool m_modified = false;
};

// A data tree bound to one file; named "Root" until a file says otherwise.
class TDataTree : public TDataTreeNode
{
public:
    TDataTree();
    QString ClassName() const override;

    QString FileName() const;
    void SetFileName(const QString &fileName);

    // A non-empty name is saved to without changing FileName; an empty name
    // saves to FileName, or does nothing when that is empty too.
    void SaveToFile(const QString &fileName) override;
    // A non-empty name becomes FileName; then FileName, when set, is loaded.
    void LoadFromFile(const QString &fileName) override;

private:
    QString m_fileName;
};

// The name and value codes, exposed for the importer and tests.
QString EncodeNodeName(const QString &name);
QString DecodeNodeName(const QString &name);
QString EncodeNodeValue(const QString &value);
QString DecodeNodeValue(const QString &value);
