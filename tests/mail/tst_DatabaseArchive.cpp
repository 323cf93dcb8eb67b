// The archive of a database folder: a real database made by the database
// manager, packed under bare file names without sub-folders, links or older
// archives, named safely inside the folder and removed afterwards.
#include "ArchiveContents.h"

#include "database/DBManager.h"
#include "database/DatabaseArchive.h"
#include "support/DatabaseFixtures.h"
#include "domain/BusObj.h"
#include "foundation/Errors.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Returns an empty array when the file cannot be opened, so a name missing from the folder matches
// only an empty archive entry.
QByteArray FileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDatabaseArchive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterBusinessClasses(); }
    void init()
    {
        ResetProgramState();
        QVERIFY(QDir().mkpath(GetDBManager()->DataDirectory()));
        QString message;
        QVERIFY2(GetDBManager()->CreateDatabase("Home", message), qPrintable(message));
        m_folder = GetDBManager()->DataDirectory() + "/DB1";
        GetDBManager()->CloseDatabase();
    }
    void cleanup() { ResetProgramState(); }

    void packsTheFolderFilesUnderBareNames()
    {
        // Hidden files are packed. Earlier archives (the extension is matched regardless of case,
        // as OLD.ZIP shows), sub-folders with their files, and links must all be left out.
        WriteTextFile(m_folder + "/.hidden", "hidden");
        WriteTextFile(m_folder + "/Home 01_01_2004.zip", "an archive of an earlier run");
        WriteTextFile(m_folder + "/OLD.ZIP", "another");
        QVERIFY(QDir(m_folder).mkdir("sub"));
        WriteTextFile(m_folder + "/sub/inner.txt", "inside a sub-folder");
        // A symbolic link that points outside the database folder. Neither its name nor its target
        // may appear among the entries.
        QVERIFY(QFile::link("/etc/hostname", m_folder + "/link"));

        QString path;
        {
            const TDatabaseArchive archive(m_folder, "Home 05_03_2004");
            path = archive.FilePath();
            QCOMPARE(path, m_folder + "/Home 05_03_2004.zip");
            const QMap<QString, QByteArray> entries = ArchiveContents(path);
            // QMap keys come sorted, and '.' sorts before 'D', so ".hidden" comes first.
            QCOMPARE(entries.keys(), (QStringList{".hidden", "DBInfo.xml", "Data.add"}));
            for (const QString &name : entries.keys())
                QCOMPARE(entries.value(name), FileContents(m_folder + "/" + name));
        }
        // The archive file exists only while the object lives. Leaving the block removes it, but
        // the earlier archive and the database files stay.
        QVERIFY(!QFile::exists(path));
        QVERIFY(QFile::exists(m_folder + "/Home 01_01_2004.zip"));
        QVERIFY(QFile::exists(m_folder + "/Data.add"));
    }

    void nameStaysInsideTheFolder()
    {
        // Worked case: the leading "../" becomes one underscore, and each slash, colon and line
        // feed becomes an underscore. The result is "_Smith_Jones_ Home_ 05_03_2004".
        const TDatabaseArchive archive(m_folder, "../Smith/Jones: Home\n 05_03_2004");
        QCOMPARE(archive.FilePath(), m_folder + "/_Smith_Jones_ Home_ 05_03_2004.zip");
        QVERIFY(QFile::exists(archive.FilePath()));
    }

    void unusableFolderOrArchiveFails_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("folder without files") << "empty";
        QTest::newRow("archive path taken by a folder") << "blocked";
    }
    void unusableFolderOrArchiveFails()
    {
        QFETCH(QString, problem);
        QString folder = m_folder;
        // DB9 is never created.
        if (problem == "missing")
            folder = GetDBManager()->DataDirectory() + "/DB9";
        if (problem == "empty") {
            // DB2 exists but holds no files.
            folder = GetDBManager()->DataDirectory() + "/DB2";
            QVERIFY(QDir().mkdir(folder));
        }
        // A folder already sits at the path the archive would take.
        if (problem == "blocked")
            QVERIFY(QDir(folder).mkdir("Home.zip"));
        QVERIFY_THROWS_EXCEPTION(EFileError, TDatabaseArchive(folder, "Home"));
        // In every row no zip file may be left behind. For the missing folder the listing is
        // simply empty.
        QCOMPARE(QDir(folder).entryList({"*.zip"}, QDir::Files), QStringList());
    }

private:
    // The DB1 folder of the database made in init, closed before each test.
    QString m_folder;
};

QTEST_MAIN(TestDatabaseArchive)
#include "tst_DatabaseArchive.moc"
