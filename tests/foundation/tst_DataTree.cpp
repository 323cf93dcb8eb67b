// The data tree: paths, value and name codes, the exact XML it writes, the
// reading rules, modified marks, file names, and hostile documents.
#include "foundation/DataTree.h"
#include "foundation/Errors.h"

#include "TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The exact prefix the tree writes, with a space before "?>".
const QString Declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");

} // namespace

class TestDataTree : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Puts every test file inside the temporary folder m_dir.
    QString Path(const QString &name) const { return m_dir.filePath(name); }

    // Saves a one-value tree and loads it back.
    QString RoundTrip(const QString &value)
    {
        // Goes through a real file, so both the encoding on save and the decoding on load are
        // exercised.
        TDataTree tree;
        tree.NodeByPath(QStringLiteral("Item"))->SetAsString(value);
        tree.SaveToFile(Path(QStringLiteral("roundtrip.xml")));
        TDataTree loaded;
        loaded.LoadFromFile(Path(QStringLiteral("roundtrip.xml")));
        return loaded.NodeByPath(QStringLiteral("Item"))->AsString();
    }

private slots:
    void pathsCreateAndFind()
    {
        TDataTree tree;
        // NodeByPath creates each missing segment. Three Parent steps from C reach the tree
        // itself, so the tree is the root node.
        TDataTreeNode *c = tree.NodeByPath(QStringLiteral("A.B.C"));
        QCOMPARE(c->Name(), QStringLiteral("C"));
        QCOMPARE(c->Parent()->Parent()->Parent(), &tree);
        QVERIFY(tree.NodeExists(QStringLiteral("A.B")));
        QVERIFY(!tree.NodeExists(QStringLiteral("A.X")));
        QCOMPARE(tree.NodeByPath(QStringLiteral("A"))->ChildCount(), 1);
        // An empty path finds no node.
        QVERIFY(!tree.FindNode(QString(), true));
        QVERIFY(!tree.NodeExists(QStringLiteral("a.b.c"))); // case-sensitive
    }

    // Paths split at each dot. Empty segments are kept as nodes with empty names, except after a
    // trailing dot, and blanks around names are kept. For example, "a..b" yields three nodes, the
    // middle one named "".
    void pathSegments_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty middle") << "a..b" << QStringList{"a", "", "b"};
        QTest::newRow("leading dot") << ".a" << QStringList{"", "a"};
        QTest::newRow("trailing dot") << "a." << QStringList{"a"};
        QTest::newRow("blanks kept") << " a . b" << QStringList{" a ", " b"};
    }
    void pathSegments()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, names);
        TDataTreeNode root;
        TDataTreeNode *node = root.NodeByPath(path);
        QStringList found;
        // Walks from the returned node up to the root, prepending each name to rebuild the list of
        // segments.
        for (; node != &root; node = node->Parent())
            found.prepend(node->Name());
        QCOMPARE(found, names);
    }

    // AddChild appends even when the name is already used, while NodeByPath returns the first
    // child with that name.
    void childrenAndOwnership()
    {
        TDataTreeNode root(QStringLiteral("Import"));
        root.AddChild(QStringLiteral("Object"))->SetAsString(QStringLiteral("first"));
        root.AddChild(QStringLiteral("Object"))->SetAsString(QStringLiteral("second"));
        QCOMPARE(root.NodeByPath(QStringLiteral("Object"))->AsString(), QStringLiteral("first"));
        // Indexes outside 0..ChildCount-1, whether too high or negative, throw EListError.
        QVERIFY_THROWS_EXCEPTION(EListError, root.Children(2));
        QVERIFY_THROWS_EXCEPTION(EListError, root.Children(-1));
        QVERIFY_THROWS_EXCEPTION(EListError, root.DeleteChild(5));
        root.DeleteChild(0);
        QCOMPARE(root.Children(0)->AsString(), QStringLiteral("second"));
        root.SetAsString(QStringLiteral("v"));
        // Clear drops the children and the value but keeps the node's name.
        root.Clear();
        QCOMPARE(root.ChildCount(), 0);
        QCOMPARE(root.AsString(), QString());
        QCOMPARE(root.Name(), QStringLiteral("Import"));
    }

    // Booleans are written as "True", and the lowercase "true" reads as false. Integers and floats
    // parse the whole text, so "12abc" reads as 0. Empty text reads as the date 0. A date alone
    // writes its day without a leading zero, as 1/07/2004, and text that is not a date throws
    // EConvertError.
    void typedValues()
    {
        TDataTreeNode node;
        node.SetAsBoolean(true);
        QCOMPARE(node.AsString(), QStringLiteral("True"));
        node.SetAsString(QStringLiteral("true"));
        QVERIFY(!node.AsBoolean());
        node.SetAsInteger(-42);
        QCOMPARE(node.AsString(), QStringLiteral("-42"));
        node.SetAsString(QStringLiteral("12abc"));
        QCOMPARE(node.AsInteger(), 0);
        QCOMPARE(node.AsFloat(), 0.0);
        node.SetAsFloat(1234.5);
        QCOMPARE(node.AsString(), QStringLiteral("1234.5"));
        QCOMPARE(node.AsFloat(), 1234.5);
        node.SetAsString(QString());
        QCOMPARE(node.AsDateTime(), 0.0);
        node.SetAsDateTime(EncodeDate(2004, 7, 1));
        QCOMPARE(node.AsString(), QStringLiteral("1/07/2004"));
        node.SetAsDateTime(EncodeDate(2004, 7, 1) + EncodeTime(14, 30, 0, 0));
        QCOMPARE(node.AsString(), QStringLiteral("1/07/2004 14:30:00"));
        QCOMPARE(node.AsDateTime(), EncodeDate(2004, 7, 1) + EncodeTime(14, 30, 0, 0));
        node.SetAsString(QStringLiteral("not a date"));
        QVERIFY_THROWS_EXCEPTION(EConvertError, node.AsDateTime());
    }

    void floatsIgnoreTheLocale()
    {
        // The locale is restored before comparing, because a failing QCOMPARE returns at once and
        // would leave the comma-decimal French locale set for later tests.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        TDataTreeNode node;
        node.SetAsFloat(0.25);
        const QString written = node.AsString();
        const double read = node.AsFloat();
        QLocale::setDefault(previous);
        QCOMPARE(written, QStringLiteral("0.25"));
        QCOMPARE(read, 0.25);
    }

    // In values, control characters and angle brackets are written as _x<decimal code>_. For
    // example, "\r\n<b>" becomes _x13__x10__x60_b_x62_. An ampersand becomes &amp; and quotes stay
    // as they are. Names code blanks, parentheses, hash and percent the same way, as _x20_ for
    // each blank in "Tax Rate (2004)".
    void exactXml_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("element");
        QTest::newRow("empty node") << "Root" << "" << "<Root></Root>";
        QTest::newRow("value codes") << "V" << "\r\n<b>" << "<V>_x13__x10__x60_b_x62_</V>";
        QTest::newRow("ampersand") << "V" << "Fish & Chips" << "<V>Fish &amp; Chips</V>";
        QTest::newRow("name codes") << "Tax Rate (2004)" << ""
                                    << "<Tax_x20_Rate_x20__x28_2004_x29_></Tax_x20_Rate_x20__x28_2004_x29_>";
        QTest::newRow("hash and percent") << "#1 100%" << "x" << "<_x23_1_x20_100_x25_>x</_x23_1_x20_100_x25_>";
        QTest::newRow("quotes as they are") << "V" << "say \"hi\"" << "<V>say \"hi\"</V>";
    }
    void exactXml()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, element);
        TDataTreeNode node(name);
        node.SetAsString(value);
        // NodeXML is the element alone and XML adds the declaration. The file adds a trailing
        // CRLF, and loading it restores both the name and the value.
        QCOMPARE(node.NodeXML(), element);
        QCOMPARE(node.XML(), Declaration + element);
        node.SaveToFile(Path(QStringLiteral("exact.xml")));
        QCOMPARE(ReadAll(Path(QStringLiteral("exact.xml"))), (Declaration + element + "\r\n").toUtf8());
        TDataTreeNode loaded;
        loaded.LoadFromFile(Path(QStringLiteral("exact.xml")));
        QCOMPARE(loaded.Name(), name);
        QCOMPARE(loaded.AsString(), value);
    }

    void valueBeforeChildren()
    {
        TDataTreeNode root(QStringLiteral("Config"));
        root.SetAsString(QStringLiteral("top"));
        root.NodeByPath(QStringLiteral("A.B"))->SetAsInteger(1);
        root.NodeByPath(QStringLiteral("C"));
        // The node's own text is written before its child elements. An empty created node such as
        // C still writes an opening and a closing tag.
        QCOMPARE(root.NodeXML(), QStringLiteral("<Config>top<A><B>1</B></A><C></C></Config>"));
    }

    void readingRoundTrips_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("codes") << "\r\n<b>" << "\r\n<b>";
        QTest::newRow("ampersand") << "Fish & Chips" << "Fish & Chips";
        // Runs of blanks or tabs collapse to one blank and the ends are trimmed.
        QTest::newRow("blanks collapse") << "  a   b  " << "a b";
        QTest::newRow("tab collapses") << "a\t\tb" << "a b";
        // Codes are decoded on every read, so a value that literally contains "_x60_" comes back
        // as "<".
        QTest::newRow("code text reads as character") << "_x60_" << "<";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Zoë € 😀") << QString::fromUtf8("Zoë € 😀");
        QTest::newRow("zero-width no-break space") << QString::fromUtf8("\uFEFF") << QString::fromUtf8("\uFEFF");
        // The control character \x01 comes back missing after the round trip.
        QTest::newRow("control character dropped") << QString("a\x01z") << "az";
        QTest::newRow("long text") << QString(200000, QLatin1Char('x')) << QString(200000, QLatin1Char('x'));
    }
    void readingRoundTrips()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(RoundTrip(value), expected);
        TDataTreeNode node(QStringLiteral("Item"));
        node.SetAsString(value);
        TDataTreeNode fromText;
        // Repeats the check through LoadFromXML on text, without a file.
        fromText.LoadFromXML(node.XML());
        QCOMPARE(fromText.AsString(), expected);
    }

    // The empty <Flag/> element creates no node. Entities and numeric references are decoded, and
    // the text is trimmed and collapsed. In Multi only the last text run before the CDATA section
    // survives. Attributes, comments and processing instructions leave no trace, so the root ends
    // with five children.
    void readingRules()
    {
        TDataTree tree;
        tree.LoadFromXML(QStringLiteral(
            "<?xml version=\"1.0\"?><!-- note --><Config a=\"1\">\r\n"
            "  <Flag/><Name>  Jones &lt;&amp;&gt; &#65;&#x42;  </Name>"
            "<Import><Object>1</Object><Object>2</Object></Import>"
            "<Multi>one<Child>c</Child>two<![CDATA[ignored]]></Multi>"
            "<Tax_x20_Rate_X28_>x</Tax_x20_Rate_X28_><Upper_X20_Only></Upper_X20_Only><?pi data?></Config>"));
        QCOMPARE(tree.Name(), QStringLiteral("Config"));
        QVERIFY(!tree.NodeExists(QStringLiteral("Flag")));
        QCOMPARE(tree.NodeByPath(QStringLiteral("Name"))->AsString(), QStringLiteral("Jones <&> AB"));
        QCOMPARE(tree.NodeByPath(QStringLiteral("Import"))->ChildCount(), 2);
        QCOMPARE(tree.NodeByPath(QStringLiteral("Import.Object"))->AsString(), QStringLiteral("1"));
        QCOMPARE(tree.NodeByPath(QStringLiteral("Import"))->Children(1)->AsString(), QStringLiteral("2"));
        QCOMPARE(tree.NodeByPath(QStringLiteral("Multi"))->AsString(), QStringLiteral("two"));
        // The uppercase _X28_ decodes here because the name also contains the lowercase "_x".
        // Upper_X20_Only, with no "_x" at all, keeps its name.
        QVERIFY(tree.NodeExists(QStringLiteral("Tax Rate(")));
        QVERIFY(tree.NodeExists(QStringLiteral("Upper_X20_Only"))); // decoded only when "_x" occurs
        QCOMPARE(tree.ChildCount(), 5);
        // Loading from text leaves the tree modified, while LoadFromFile clears the mark, as the
        // next test checks.
        QVERIFY(tree.Modified()); // built from text, not from a file
    }

    // The tree takes the root element's name from the file. Saving with an empty name writes back
    // to the loaded file.
    void loadingRenamesTheTree()
    {
        WriteAll(Path(QStringLiteral("config.xml")), "<Config><X>1</X></Config>");
        TDataTree tree;
        tree.LoadFromFile(Path(QStringLiteral("config.xml")));
        QCOMPARE(tree.Name(), QStringLiteral("Config"));
        QVERIFY(!tree.Modified());
        tree.SaveToFile(QString());
        QVERIFY(ReadAll(Path(QStringLiteral("config.xml"))).contains("<Config><X>1</X></Config>\r\n"));
    }

    // With no file name at all, SaveToFile and LoadFromFile do nothing. Saving under another name
    // writes there but keeps FileName pointing at the loaded file.
    void treeFileNames()
    {
        WriteAll(Path(QStringLiteral("a.xml")), "<Root><V>1</V></Root>");
        TDataTree tree;
        tree.SaveToFile(QString()); // no name at all: nothing happens
        tree.LoadFromFile(QString());
        QCOMPARE(tree.ChildCount(), 0);
        tree.LoadFromFile(Path(QStringLiteral("a.xml")));
        QCOMPARE(tree.FileName(), Path(QStringLiteral("a.xml")));
        tree.NodeByPath(QStringLiteral("V"))->SetAsInteger(2);
        tree.SaveToFile(QString());
        QVERIFY(ReadAll(Path(QStringLiteral("a.xml"))).contains("<V>2</V>"));
        tree.NodeByPath(QStringLiteral("V"))->SetAsInteger(3);
        tree.SaveToFile(Path(QStringLiteral("b.xml")));
        QVERIFY(ReadAll(Path(QStringLiteral("b.xml"))).contains("<V>3</V>"));
        QVERIFY(ReadAll(Path(QStringLiteral("a.xml"))).contains("<V>2</V>"));
        QCOMPARE(tree.FileName(), Path(QStringLiteral("a.xml")));
    }

    // Creating nodes marks every ancestor, and SetModified(false) clears the whole subtree.
    // Setting equal plain text does not mark, but text with a line break is held encoded, so the
    // same text compares unequal and marks again. SetName always marks, and SetModified(true)
    // marks only the node it is called on.
    void modifiedMarks()
    {
        TDataTreeNode root(QStringLiteral("Root"));
        QVERIFY(!root.Modified());
        TDataTreeNode *child = root.NodeByPath(QStringLiteral("A.B"));
        QVERIFY(root.Modified());
        root.SetModified(false);
        QVERIFY(!root.Modified() && !child->Modified());
        child->SetAsString(QStringLiteral("x"));
        QVERIFY(root.Modified());
        root.SetModified(false);
        child->SetAsString(QStringLiteral("x")); // same text: no change
        QVERIFY(!root.Modified());
        child->SetAsString(QStringLiteral("a\nb"));
        root.SetModified(false);
        child->SetAsString(QStringLiteral("a\nb")); // held encoded, so counts as a change
        QVERIFY(root.Modified());
        root.SetModified(false);
        child->SetName(child->Name()); // naming always marks
        QVERIFY(root.Modified());
        root.SetModified(false);
        root.SetModified(true);
        QVERIFY(!child->Modified());
        root.SetModified(false);
        // Root still has child A here, yet the test expects Clear on an already empty value to
        // leave no mark.
        root.Clear(); // empty value: no mark
        QVERIFY(!root.Modified());
        root.NodeByPath(QStringLiteral("X"));
        root.SetModified(false);
        root.DeleteChild(0);
        QVERIFY(root.Modified());
    }

    // A failed save throws EFileError naming the path and keeps the modified mark. After a
    // successful save, only keep.xml matches keep.xml*, so no side file is left beside it.
    void saveIsAtomicAndReportsFailure()
    {
        const QString target = Path(QStringLiteral("keep.xml"));
        WriteAll(target, "<Root><Old>1</Old></Root>");
        TDataTreeNode tree(QStringLiteral("Root"));
        tree.NodeByPath(QStringLiteral("New"));
        const QString missingFolder = Path(QStringLiteral("no/such/folder/x.xml"));
        try {
            tree.SaveToFile(missingFolder);
            QFAIL("saving into a missing folder must fail");
        } catch (const EFileError &error) {
            QVERIFY(error.message().contains(missingFolder));
        }
        QVERIFY(tree.Modified()); // nothing reached a file
        tree.SaveToFile(target);
        QCOMPARE(QDir(m_dir.path()).entryList(QStringList() << "keep.xml*", QDir::Files).size(), 1);
    }

    void loadFailures()
    {
        TDataTree tree;
        tree.NodeByPath(QStringLiteral("Stale"));
        try {
            tree.LoadFromFile(Path(QStringLiteral("missing.xml")));
            QFAIL("a missing file must fail");
        } catch (const EFileError &error) {
            QVERIFY(error.message().contains(QStringLiteral("missing.xml")));
        }
        // The old Stale node is cleared before opening fails, and the default name Root is kept.
        QCOMPARE(tree.ChildCount(), 0); // cleared before the failure, name kept
        QCOMPARE(tree.Name(), QStringLiteral("Root"));
        // A file holding only whitespace loads as an empty tree without an error.
        WriteAll(Path(QStringLiteral("empty.xml")), " \r\n");
        tree.LoadFromFile(Path(QStringLiteral("empty.xml")));
        QCOMPARE(tree.ChildCount(), 0);
    }

    void malformedDocuments_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("line");
        QTest::newRow("text before element") << QByteArray("junk<Root></Root>") << "line 1";
        QTest::newRow("unclosed tag") << QByteArray("<Root>\n<A>1</A>\n<B>") << "line 3";
        QTest::newRow("mismatched tag") << QByteArray("<Root><A></B></Root>") << "line 1";
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe<\x01\x02>\x80\x81", 10) << "line 1";
        QTest::newRow("two roots") << QByteArray("<A></A><B></B>") << "line 1";
        QTest::newRow("bad entity") << QByteArray("<A>&nope;</A>") << "line 1";
        QTest::newRow("deep nesting") << QByteArray("<a>").repeated(100000) << "line 1";
    }
    void malformedDocuments()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, line);
        const QString fileName = Path(QStringLiteral("bad.xml"));
        WriteAll(fileName, document);
        TDataTree tree;
        try {
            tree.LoadFromFile(fileName);
            QFAIL("a malformed document must fail");
        } catch (const EFileError &error) {
            QVERIFY2(error.message().contains(fileName), qPrintable(error.message()));
            QVERIFY2(error.message().contains(line), qPrintable(error.message()));
        }
        // fromLatin1 maps every byte to a character, so even the binary junk reaches the parser as
        // text and must be refused there too.
        QVERIFY_THROWS_EXCEPTION(EQuenbyError, tree.LoadFromXML(QString::fromLatin1(document)));
    }

    // Each document tries to pull a file's contents in through an entity, an external DTD or a
    // parameter entity. Loading may throw or succeed, but the tree must never contain the file's
    // text.
    void externalFilesAreNotRead()
    {
        const QString secret = Path(QStringLiteral("secret.txt"));
        WriteAll(secret, "SECRET");
        const QString dtd = Path(QStringLiteral("evil.dtd"));
        WriteAll(dtd, "<!ENTITY x \"SECRET\">");
        // A file URL built from the absolute path of the temporary file.
        const QByteArray url = "file://" + secret.toUtf8();
        const QByteArray documents[] = {
            "<!DOCTYPE Root [<!ENTITY x SYSTEM \"" + url + "\">]><Root><V>a&x;</V><W>&x;</W></Root>",
            "<!DOCTYPE Root SYSTEM \"file://" + dtd.toUtf8() + "\"><Root><V>&x;</V></Root>",
            "<!DOCTYPE Root [<!ENTITY % p SYSTEM \"file://" + dtd.toUtf8() + "\"> %p;]><Root><V>&x;</V></Root>",
        };
        for (const QByteArray &document : documents) {
            TDataTree tree;
            try {
                tree.LoadFromXML(QString::fromUtf8(document));
            } catch (const EQuenbyError &) {
            }
            QVERIFY2(!tree.XML().contains(QStringLiteral("SECRET")), document.constData());
        }
    }

    // A file's declared encoding decides how its bytes are read. Here the single byte must read as
    // the ë in the comparison. An unknown encoding name throws EFileError.
    void declaredEncodingOfFiles()
    {
        WriteAll(Path(QStringLiteral("latin1.xml")),
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Root><V>Zo\xeb</V></Root>");
        TDataTree tree;
        tree.LoadFromFile(Path(QStringLiteral("latin1.xml")));
        QCOMPARE(tree.NodeByPath(QStringLiteral("V"))->AsString(), QString::fromUtf8("Zoë"));
        // Text already decoded keeps its characters whatever it declares.
        tree.LoadFromXML(QString::fromUtf8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R><V>Zoë</V></R>"));
        QCOMPARE(tree.NodeByPath(QStringLiteral("V"))->AsString(), QString::fromUtf8("Zoë"));
        WriteAll(Path(QStringLiteral("unknown.xml")), "<?xml version=\"1.0\" encoding=\"no-such\"?><R></R>");
        QVERIFY_THROWS_EXCEPTION(EFileError, tree.LoadFromFile(Path(QStringLiteral("unknown.xml"))));
    }

    // e0 is 27 characters, and each later entity repeats the previous one ten times. Fully
    // expanded, e9 would be 27 × 10^9 characters, yet the written tree must stay under 1000
    // whether or not loading throws.
    void entityExpansionIsBounded()
    {
        QByteArray entities = "<!ENTITY e0 \"lollollollollollollollollol\">";
        for (int i = 1; i < 10; ++i)
            entities += QStringLiteral("<!ENTITY e%1 \"%2\">")
                            .arg(i)
                            .arg(QStringLiteral("&e%1;").arg(i - 1).repeated(10))
                            .toUtf8();
        TDataTree tree;
        try {
            tree.LoadFromXML(QString::fromUtf8("<!DOCTYPE R [" + entities + "]><R a=\"&e9;\"><V>&e9;</V></R>"));
        } catch (const EQuenbyError &) {
        }
        QVERIFY(tree.XML().size() < 1000);
    }

    void largeDocuments()
    {
        // The XML reader refuses a text part over 10,000,000 bytes: a document
        // larger than that in many elements loads; one text part just over
        // it is refused.
        const int textLimit = 10000000;
        // Each item is 1017 bytes (8 + 1000 + 9). Starting from 6 bytes, the loop stops after 9833
        // items, just past 10,000,000, which is why more than 9000 children are expected.
        QByteArray many = "<Root>";
        const QByteArray item = "<Object>" + QByteArray(1000, 'x') + "</Object>";
        while (many.size() <= textLimit)
            many += item;
        many += "</Root>";
        WriteAll(Path(QStringLiteral("many.xml")), many);
        TDataTree tree;
        tree.LoadFromFile(Path(QStringLiteral("many.xml")));
        QVERIFY(tree.ChildCount() > 9000);
        // Removes the file of roughly 10 MB once it has served its purpose.
        QFile::remove(Path(QStringLiteral("many.xml")));

        // A single text part of 10,000,001 bytes, one over the limit.
        const QByteArray huge = "<Root>" + QByteArray(textLimit + 1, 'y') + "</Root>";
        QVERIFY_THROWS_EXCEPTION(EQuenbyError, tree.LoadFromXML(QString::fromLatin1(huge)));
    }
};

QTEST_GUILESS_MAIN(TestDataTree)
#include "tst_DataTree.moc"
