// The database manager: folder numbering, the information file, the current
// database in the configuration, the update broadcast and imports with progress.
#include "support/DatabaseFixtures.h"

#include "database/DBManager.h"
#include "database/DatabaseName.h"
#include "database/ProgressReporter.h"
#include "domain/BusObj.h"
#include "foundation/Configuration.h"
#include "foundation/DataTree.h"
#include "foundation/Errors.h"
#include "foundation/GlobalEvents.h"
#include "persistence/SqlObjectContainer.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

class TProgressRecorder : public TProgressReporter
{
public:
    void Begin(const QString &caption, const QString &status) override { calls << "Begin " + caption + "|" + status; }
    void SetPercent(int percent) override { calls << QString::number(percent); }
    void End() override { calls << "End"; }
    QStringList calls;
};

QString ConfigText(const QString &path)
{
    return GetConfig()->NodeByPath(path)->AsString();
}

void SetConfigText(const QString &path, const QString &value)
{
    GetConfig()->NodeByPath(path)->SetAsString(value);
}

QString DatabaseNameInFile(const QString &infoPath)
{
    TDataTreeNode info("Config");
    info.LoadFromFile(infoPath);
    return info.NodeByPath("DatabaseName")->AsString();
}

} // namespace

class TestDBManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterBusinessClasses(); }
    void init();
    void cleanup() { ResetProgramState(); }

    void createNumbersNextFreeFolder_data();
    void createNumbersNextFreeFolder();
    void createWithoutDataDirectoryChangesNothing();
    void openCurrentAcceptsOnlyAFolderInsideTheDataDirectory_data();
    void openCurrentAcceptsOnlyAFolderInsideTheDataDirectory();
    void openWithoutUsableInfoFileFailsClosed_data();
    void openWithoutUsableInfoFileFailsClosed();
    void openBroadcastsTheInformationTree();
    void renameReachesTheFileOnClose();
    void unchangedInfoFileIsNotRewritten();
    void importReportsProgressAndLog();
    void importOfOneItemGoesStraightTo100();
    void importEndsProgressWhenTheFileCannotBeRead();
    void importWithoutOpenDatabaseFails();
    void listsDatabasesInFolderOrder();
    void renameSavedAtOnceIsListed();
    void databaseNameCharacters_data();
    void databaseNameCharacters();

private:
    QString m_dataDir;
};

void TestDBManager::init()
{
    // Each test starts from the reset state. The data directory is read after the reset, so it is
    // the one the manager will use. It is created here because CreateDatabase makes its numbered
    // folders inside it.
    ResetProgramState();
    m_dataDir = GetDBManager()->DataDirectory();
    QVERIFY(QDir().mkpath(m_dataDir));
}

// Rows give the stored last number (a null string means the key is never set), the names already
// taken and the folder expected. Counting starts one above the key and steps past every taken
// name. Key 2 with DB3 and DB4 taken tries DB3, then DB4, then takes DB5; key 3 with DB1 and DB3
// tries DB4 at once. A key that is not a number counts from one, like 0.
void TestDBManager::createNumbersNextFreeFolder_data()
{
    QTest::addColumn<QString>("lastNumber");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("created");
    QTest::newRow("fresh installation") << QString() << QStringList{} << "DB1";
    QTest::newRow("folders copied in by hand") << "2" << QStringList{"DB3", "DB4"} << "DB5";
    QTest::newRow("gap below the key is not reused") << "3" << QStringList{"DB1", "DB3"} << "DB4";
    QTest::newRow("gap above the key is filled") << "0" << QStringList{"DB1", "DB3"} << "DB2";
    QTest::newRow("key not a number") << "many" << QStringList{"DB1"} << "DB2";
    QTest::newRow("a file blocks the number too") << "0" << QStringList{"DB1.file"} << "DB2";
}

void TestDBManager::createNumbersNextFreeFolder()
{
    QFETCH(QString, lastNumber);
    QFETCH(QStringList, existing);
    QFETCH(QString, created);
    // Only the fresh-installation row has a null value; it leaves the key unset, while any
    // non-null value, even an empty one, would be written.
    if (!lastNumber.isNull())
        SetConfigText("Database.LastDatabaseNumber", lastNumber);
    for (const QString &name : existing) {
        // Names ending in ".file" stand for plain files: chopped(5) drops those five characters,
        // so "DB1.file" becomes a file named DB1 that blocks the number just as a folder does.
        if (name.endsWith(".file"))
            WriteTextFile(m_dataDir + "/" + name.chopped(5), "x");
        else
            QVERIFY(QDir(m_dataDir).mkdir(name));
    }

    // The sentinel shows that a successful CreateDatabase leaves the message parameter alone.
    QString message = "untouched";
    QVERIFY(GetDBManager()->CreateDatabase("Smith Family", message));
    QCOMPARE(message, QString("untouched"));
    // The key holds the number without the folder prefix: mid(2) turns "DB5" into "5".
    QCOMPARE(ConfigText("Database.LastDatabaseNumber"), created.mid(2));
    QCOMPARE(ConfigText("Database.CurrentDatabase"), created);
    QVERIFY(GetDBManager()->IsDatabaseOpen());
    // The new database is open at once: its information tree has root "Config" and holds the
    // chosen name, the name is already in DBInfo.xml on disk, and the container points at Data.add
    // inside the new folder.
    QCOMPARE(GetDBManager()->DBInfo()->NodeByPath("DatabaseName")->AsString(), QString("Smith Family"));
    QCOMPARE(GetDBManager()->DBInfo()->Name(), QString("Config"));
    QCOMPARE(DatabaseNameInFile(m_dataDir + "/" + created + "/DBInfo.xml"), QString("Smith Family"));
    QCOMPARE(GetObjectContainer()->DatabasePath(), m_dataDir + "/" + created + "/Data.add");
}

void TestDBManager::createWithoutDataDirectoryChangesNothing()
{
    // With the data directory gone the numbered folder cannot be made; the stored key 4 fixes the
    // attempted folder at DB5, which the message names in native separators.
    QVERIFY(QDir(m_dataDir).removeRecursively());
    SetConfigText("Database.LastDatabaseNumber", "4");
    QString message;
    QVERIFY(!GetDBManager()->CreateDatabase("Smith", message));
    QCOMPARE(message, "Could not create directory: \"" + QDir::toNativeSeparators(m_dataDir + "/DB5") + "\"");
    // The key is still 4, so the number is stored only once the folder exists, and nothing is left
    // open.
    QCOMPARE(ConfigText("Database.LastDatabaseNumber"), QString("4"));
    QVERIFY(!GetDBManager()->IsDatabaseOpen());
}

// Only the bare name of an existing folder inside the data directory opens. Empty, missing and dot
// names, paths with either separator and absolute paths are refused, even a relative path that
// leads back to the same folder.
void TestDBManager::openCurrentAcceptsOnlyAFolderInsideTheDataDirectory_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("opens");
    QTest::newRow("the database") << "DB1" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("deleted folder") << "DB7" << false;
    QTest::newRow("parent folder") << ".." << false;
    QTest::newRow("this folder") << "." << false;
    QTest::newRow("relative path back in") << "../Data/DB1" << false;
    QTest::newRow("sub path") << "DB1/." << false;
    QTest::newRow("absolute path") << "/tmp" << false;
    QTest::newRow("backslash") << "..\\Data\\DB1" << false;
}

void TestDBManager::openCurrentAcceptsOnlyAFolderInsideTheDataDirectory()
{
    QFETCH(QString, current);
    QFETCH(bool, opens);
    QString message;
    // Creating first gives an existing DB1 folder; closing it lets OpenCurrentDatabase start with
    // nothing open.
    QVERIFY(GetDBManager()->CreateDatabase("Smith", message));
    GetDBManager()->CloseDatabase();
    SetConfigText("Database.CurrentDatabase", current);

    message = "untouched";
    QCOMPARE(GetDBManager()->OpenCurrentDatabase(message), opens);
    QCOMPARE(GetDBManager()->IsDatabaseOpen(), opens);
    // Every refused value gives the same message and is cleared from the configuration, while an
    // accepted value is kept as written.
    QCOMPARE(message, opens ? QString("untouched") : QString("No current database defined"));
    QCOMPARE(ConfigText("Database.CurrentDatabase"), opens ? current : QString());
}

// A null array means no file is written at all. The "empty file" row is a non-null empty array, so
// a zero-length file is written, which is a different case.
void TestDBManager::openWithoutUsableInfoFileFailsClosed_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not XML") << QByteArray("garbage");
    QTest::newRow("empty file") << QByteArray("");
    QTest::newRow("no database name") << QByteArray("<Config><Other>x</Other></Config>");
}

void TestDBManager::openWithoutUsableInfoFileFailsClosed()
{
    QFETCH(QByteArray, content);
    QString message;
    QVERIFY(GetDBManager()->CreateDatabase("Smith", message));
    const QString infoPath = m_dataDir + "/DB1/DBInfo.xml";
    // The file CreateDatabase wrote is removed first, so each row alone decides what the file
    // holds.
    QVERIFY(QFile::remove(infoPath));
    if (!content.isNull())
        WriteTextFile(infoPath, content);

    QVERIFY(!GetDBManager()->OpenDatabase("DB1", message));
    // On every row the message names the information file in native separators, no DBInfo tree is
    // kept, and the current database is cleared from the configuration.
    QVERIFY2(message.contains(QDir::toNativeSeparators(infoPath)), qPrintable(message));
    QVERIFY(!GetDBManager()->IsDatabaseOpen());
    QVERIFY(!GetDBManager()->DBInfo());
    QCOMPARE(ConfigText("Database.CurrentDatabase"), QString());
}

void TestDBManager::openBroadcastsTheInformationTree()
{
    QString message;
    QVERIFY(GetDBManager()->CreateDatabase("Smith", message));
    // The address of owner is only a key shared by Subscribe and Unsubscribe. Unsubscribing before
    // the checks stops the callback, which holds the local list by reference, from running after
    // the test returns.
    QList<TDataTreeNode *> senders;
    int owner = 0;
    GetGlobalEvents()->Subscribe(&owner, QString(), QString(), QString(), GEVENT_ObjectUpdate,
                                 [&senders](const TEventSender &sender, const QString &, int) { senders << sender.Node; });
    QVERIFY(GetDBManager()->OpenDatabase("DB1", message));
    GetGlobalEvents()->Unsubscribe(&owner);
    // One ObjectUpdate event per open, and its sender node is the same DBInfo tree the manager
    // hands out afterwards.
    QCOMPARE(senders.size(), 1);
    QVERIFY(senders.first() != nullptr);
    QCOMPARE(senders.first(), GetDBManager()->DBInfo());
}

void TestDBManager::renameReachesTheFileOnClose()
{
    QString message;
    QVERIFY(GetDBManager()->CreateDatabase("Smith", message));
    // A change to the tree in memory is not written at once. The file keeps the old name until
    // FreeDBManager tears the manager down.
    GetDBManager()->DBInfo()->NodeByPath("DatabaseName")->SetAsString("Smith & Jones");
    QCOMPARE(DatabaseNameInFile(m_dataDir + "/DB1/DBInfo.xml"), QString("Smith"));
    FreeDBManager();
    QCOMPARE(DatabaseNameInFile(m_dataDir + "/DB1/DBInfo.xml"), QString("Smith & Jones"));

    // Also when someone closed the container behind the manager's back.
    QVERIFY(GetDBManager()->OpenDatabase("DB1", message));
    // Here the container is closed directly, not through the manager. Reading the name back after
    // the next OpenDatabase shows the pending rename was still written to the file.
    GetDBManager()->DBInfo()->NodeByPath("DatabaseName")->SetAsString("Jones");
    GetObjectContainer()->Close();
    QVERIFY(GetDBManager()->OpenDatabase("DB1", message));
    QCOMPARE(GetDBManager()->DBInfo()->NodeByPath("DatabaseName")->AsString(), QString("Jones"));
}

void TestDBManager::unchangedInfoFileIsNotRewritten()
{
    QString message;
    QVERIFY(GetDBManager()->CreateDatabase("Smith", message));
    GetDBManager()->CloseDatabase();
    const QString infoPath = m_dataDir + "/DB1/DBInfo.xml";
    // A hand-written file with its own layout and an extra Note node. Equal bytes after an open
    // and a close show that a tree nobody changed is not saved back.
    const QByteArray handMade("<Config>\n  <DatabaseName>Smith</DatabaseName>\n  <Note>kept</Note>\n</Config>\n");
    WriteTextFile(infoPath, handMade);
    QVERIFY(GetDBManager()->OpenDatabase("DB1", message));
    QCOMPARE(GetDBManager()->DBInfo()->NodeByPath("Note")->AsString(), QString("kept"));
    GetDBManager()->CloseDatabase();
    QFile file(infoPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), handMade);
}

void TestDBManager::importReportsProgressAndLog()
{
    QString message;
    QVERIFY(GetDBManager()->CreateDatabase("Smith", message));
    TProgressRecorder recorder;
    // The recorder is handed over as a plain pointer and detached with nullptr before it goes out
    // of scope.
    GetDBManager()->SetProgressReporter(&recorder);
    // Eight items with A twice: the second A is refused as a duplicate, so seven rows arrive,
    // while progress still counts all eight items.
    const QString body = "<Type>X</Type>" + ImportItem("TRealEstate", {{"Description", "A"}})
        + ImportItem("TRealEstate", {{"Description", "A"}}) + ImportItem("TRealEstate", {{"Description", "B"}})
        + ImportItem("TRealEstate", {{"Description", "C"}}) + ImportItem("TRealEstate", {{"Description", "D"}})
        + ImportItem("TRealEstate", {{"Description", "E"}}) + ImportItem("TRealEstate", {{"Description", "F"}})
        + ImportItem("TRealEstate", {{"Description", "G"}});
    const QString path = WriteImportFile(m_dataDir, "import.xml", body);
    // The stale text is replaced, not appended to: afterwards the message is exactly the one
    // duplicate line, ending in "\r\n".
    message = "stale";
    QVERIFY(GetDBManager()->ImportFile(path, message));
    GetDBManager()->SetProgressReporter(nullptr);
    QCOMPARE(message, QString("Property \"A\" already exits.\r\n"));
    // Eight steps of 12.5: halves go to the even neighbour.
    QCOMPARE(recorder.calls, QStringList({"Begin Updating Database - Smith|Adding data to database ... ",
                                          "12", "25", "38", "50", "62", "75", "88", "100", "End"}));
    QCOMPARE(RowCount("TRealEstate"), 7);

    // The second import sees every item as a duplicate. Exactly eight lines show the earlier line
    // was cleared first. The empty call list shows that after SetProgressReporter(nullptr) nothing
    // is reported.
    recorder.calls.clear();
    QVERIFY(GetDBManager()->ImportFile(path, message));
    QCOMPARE(message.count("already exits."), 8);
    QVERIFY(recorder.calls.isEmpty());
}

void TestDBManager::importOfOneItemGoesStraightTo100()
{
    QString message;
    QVERIFY(GetDBManager()->CreateDatabase("Smith", message));
    TProgressRecorder recorder;
    GetDBManager()->SetProgressReporter(&recorder);
    // One item is a single step straight to 100 percent; mid(1) skips the Begin entry, whose
    // caption this test does not check.
    const QString path = WriteImportFile(m_dataDir, "one.xml", ImportItem("TRealEstate", {{"Description", "A"}}));
    QVERIFY(GetDBManager()->ImportFile(path, message));
    GetDBManager()->SetProgressReporter(nullptr);
    QCOMPARE(recorder.calls.mid(1), QStringList({"100", "End"}));
    QCOMPARE(message, QString());
}

void TestDBManager::importEndsProgressWhenTheFileCannotBeRead()
{
    QString message;
    QVERIFY(GetDBManager()->CreateDatabase("Smith", message));
    TProgressRecorder recorder;
    GetDBManager()->SetProgressReporter(&recorder);
    // Text that is not XML makes ImportFile throw EQuenbyError. Even so, the message is cleared,
    // the reporter gets only Begin and End with no percent between, and the database stays open.
    WriteTextFile(m_dataDir + "/bad.xml", "no xml here");
    message = "stale";
    QVERIFY_THROWS_EXCEPTION(EQuenbyError, GetDBManager()->ImportFile(m_dataDir + "/bad.xml", message));
    GetDBManager()->SetProgressReporter(nullptr);
    QCOMPARE(message, QString());
    QCOMPARE(recorder.calls.size(), 2);
    QCOMPARE(recorder.calls.last(), QString("End"));
    QVERIFY(GetDBManager()->IsDatabaseOpen());
}

void TestDBManager::importWithoutOpenDatabaseFails()
{
    // After the reset nothing is created or opened, so ImportFile returns false and says no
    // database is open.
    const QString path = WriteImportFile(m_dataDir, "one.xml", ImportItem("TRealEstate", {{"Description", "A"}}));
    QString message;
    QVERIFY(!GetDBManager()->ImportFile(path, message));
    QVERIFY(message.contains("No database is open"));
}

// Numbers compare by value; folders without "DBInfo.xml" and plain files do
// not count; a damaged information file hides only its own name.
void TestDBManager::listsDatabasesInFolderOrder()
{
    // The two created databases become DB1 and DB2. DB10 is written by hand, Scratch has no
    // information file and DB3 is a plain file. DB2's file is cut off mid-element, so it is listed
    // with an empty name and Readable false; DB10 sorts after DB2 although it comes first as text.
    QString message;
    QVERIFY(GetDBManager()->CreateDatabase("Smith", message));
    QVERIFY(GetDBManager()->CreateDatabase("Jones", message));
    QVERIFY(QDir(m_dataDir).mkdir("DB10"));
    WriteTextFile(m_dataDir + "/DB10/DBInfo.xml", "<Config><DatabaseName>Lee</DatabaseName></Config>");
    QVERIFY(QDir(m_dataDir).mkdir("Scratch"));
    WriteTextFile(m_dataDir + "/DB3", "a file");
    WriteTextFile(m_dataDir + "/DB2/DBInfo.xml", "<Config><DatabaseName>");

    const QList<TDatabaseEntry> databases = GetDBManager()->ListDatabases();
    QStringList listed;
    for (const TDatabaseEntry &database : databases)
        listed << database.Folder + ":" + database.Name + (database.Readable ? "" : "!");
    QCOMPARE(listed, (QStringList{"DB1:Smith", "DB2:!", "DB10:Lee"}));
}

void TestDBManager::renameSavedAtOnceIsListed()
{
    QString message;
    QVERIFY(GetDBManager()->CreateDatabase("Smith", message));
    // SaveDBInfo writes the file at once and clears Modified, so ListDatabases, which takes names
    // from the files, already shows the new name.
    GetDBManager()->DBInfo()->NodeByPath("DatabaseName")->SetAsString("Smith & Jones");
    GetDBManager()->SaveDBInfo();
    QCOMPARE(DatabaseNameInFile(m_dataDir + "/DB1/DBInfo.xml"), QString("Smith & Jones"));
    QCOMPARE(GetDBManager()->ListDatabases().first().Name, QString("Smith & Jones"));
    QVERIFY(!GetDBManager()->DBInfo()->Modified());
}

void TestDBManager::databaseNameCharacters_data()
{
    // Allowed are ASCII letters, digits, blanks and the symbols of the second row. Any other
    // character, including the full stop, path separators, non-ASCII letters and control
    // characters, makes the name invalid.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("letters, digits, blanks") << "Smith Family 2006" << true;
    QTest::newRow("every allowed symbol") << "@!#$%&'()-^_`{}~" << true;
    QTest::newRow("slash") << "Smith/Jones" << false;
    QTest::newRow("backslash") << "Smith\\Jones" << false;
    QTest::newRow("full stop") << "Smith." << false;
    QTest::newRow("colon") << "C:" << false;
    QTest::newRow("plus and equals") << "a+b=c" << false;
    QTest::newRow("square brackets") << "[Home]" << false;
    QTest::newRow("non-ASCII letter") << QString::fromUtf8("Zo\xc3\xab") << false;
    QTest::newRow("NUL") << QString("a") + QChar(0) << false;
    QTest::newRow("line break") << "a\nb" << false;
}

void TestDBManager::databaseNameCharacters()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(IsValidDatabaseName(name), valid);
}

QTEST_GUILESS_MAIN(TestDBManager)
#include "tst_DBManager.moc"
