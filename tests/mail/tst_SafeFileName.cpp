// File names made from user text: nothing that leaves the folder or fails to
// be created, and a name that fits the file system with room for a suffix.
#include "foundation/SafeFileName.h"

#include <QtTest>

class TestSafeFileName : public QObject
{
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "Home 05_03_2004" << "Home 05_03_2004";
        QTest::newRow("not ASCII") << "Müller Straße €" << "Müller Straße €";
        // Each slash becomes an underscore, giving ".._.._etc_passwd". Trimming the leading dots
        // then leaves "_.._etc_passwd", so no path part survives.
        QTest::newRow("separators") << "../../etc/passwd" << "_.._etc_passwd";
        QTest::newRow("backslash and colon") << "C:\\Budget" << "C__Budget";
        QTest::newRow("forbidden elsewhere") << "a*b?c\"d<e>f|g" << "a_b_c_d_e_f_g";
        // Control characters are replaced one for one: CR, LF and tab give three underscores.
        QTest::newRow("line breaks") << "Home\r\nAway\t1" << "Home__Away_1";
        QTest::newRow("dots and blanks at the ends") << " . Home . " << "Home";
        // A name that is empty, or only dots once trimmed, becomes a single underscore.
        QTest::newRow("dot") << "." << "_";
        QTest::newRow("dot dot") << ".." << "_";
        QTest::newRow("empty") << "" << "_";
    }
    void names()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(SafeFileName(text), name);
    }

    void longNamesAreCutBetweenCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QString(300, 'a');
        QTest::newRow("two bytes") << QString(150, QChar(0xFC));
        // Each emoji is two UTF-16 units and four UTF-8 bytes, so 60 make 240 bytes, and a cut at
        // 200 bytes could land inside a pair.
        QTest::newRow("surrogate pairs") << QString("😀").repeated(60);
        // A cut at 200 bytes would end on a blank. The name must drop it and keep the 199 letters,
        // which is still above 190.
        QTest::newRow("blank at the cut") << QString(199, 'a') + "  bbbb";
    }
    void longNamesAreCutBetweenCharacters()
    {
        QFETCH(QString, text);
        const QString name = SafeFileName(text);
        // The limit counts UTF-8 bytes, not characters: 150 "ü" are 300 bytes and must shrink to
        // at most 100 characters.
        QVERIFY(name.toUtf8().size() <= 200);
        QVERIFY(name.toUtf8().size() > 190);
        QVERIFY(text.startsWith(name));
        QCOMPARE(QString::fromUtf8(name.toUtf8()), name); // no half character
        QVERIFY(!name.endsWith(' '));
    }
};

QTEST_APPLESS_MAIN(TestSafeFileName)
#include "tst_SafeFileName.moc"
