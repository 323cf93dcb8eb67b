// The database windows: the list of databases and opening one (with the
// other windows' question), renaming with the allowed characters, and
// reindexing every database with its progress, its refusal while other
// windows are open and a database another program holds locked.
#include "WizardTestSupport.h"

#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/DataTree.h"
#include "foundation/GlobalEvents.h"
#include "foundation/Settings.h"
#include "gui/QuenbyApplication.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/ScreenForms.h"
#include "screens/frmBudgetNameEdit.h"
#include "screens/frmDatabaseReindex.h"
#include "screens/frmOpenBudget.h"
#include "shell/FormFactory.h"
#include "shell/ShellForms.h"
#include "support/DatabaseFixtures.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

namespace {

// Creates the window through the form factory by its class name and casts it to T. A missing
// window, a window of another class or one that never becomes exposed ends the whole run with
// qFatal instead of failing a single test, so callers use the pointer without checking it.
template <class T> T *Open(const QString &className)
{
    auto *window = qobject_cast<T *>(ShowFormByName(className));
    if (!window || !QTest::qWaitForWindowExposed(window))
        qFatal("%s did not open", qPrintable(className));
    // Lets the newly exposed window handle its pending events, so the checks that follow see it as
    // drawn.
    QCoreApplication::processEvents(); // its first paint
    return window;
}

// Flattens each top-level row to "column 0|column 1" so a whole list compares in one QCOMPARE;
// e.g. the first database gives "Smith|DB1". Child items are not read.
QStringList ListedRows(QTreeWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1);
    return rows;
}

// Parses the folder's DBInfo.xml straight from disk under the data directory and returns its
// DatabaseName node, so a test sees what was written to the file rather than what the manager
// holds in memory.
QString NameInFile(const QString &folder)
{
    TDataTreeNode info("Config");
    info.LoadFromFile(GetDBManager()->DataDirectory() + "/" + folder + "/DBInfo.xml");
    return info.NodeByPath("DatabaseName")->AsString();
}

// Holds the database's write lock, as another program writing to it does.
class TLockedDatabase
{
public:
    // Opens the folder's Data.add on a separate SQLite connection and starts an exclusive
    // transaction on it. While this object lives, any other connection that tries to use the file
    // gets a busy error.
    explicit TLockedDatabase(const QString &folder)
    {
        const QByteArray path = (GetDBManager()->DataDirectory() + "/" + folder + "/Data.add").toUtf8();
        sqlite3_open(path.constData(), &m_handle);
        sqlite3_exec(m_handle, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    // Closing the connection ends the open transaction and releases the lock, so the lock lasts
    // exactly as long as the object's scope.
    ~TLockedDatabase() { sqlite3_close_v2(m_handle); }

private:
    sqlite3 *m_handle = nullptr;
};

} // namespace

class TestDatabaseScreens : public TStrictWindowTest
{
    Q_OBJECT

private:

    // Smith (DB1), Jones (DB2) and Lee (DB3); Smith is current.
    void MakeThreeDatabases()
    {
        // Made in this order they take the folders DB1, DB2 and DB3. DB1 is opened again
        // afterwards so that Smith is the current database, as the tests below expect.
        MakeDatabase("Smith", false);
        MakeDatabase("Jones", false);
        MakeDatabase("Lee", false);
        QString message;
        QVERIFY(GetDBManager()->OpenDatabase("DB1", message));
    }

private slots:
    // Runs once before every test so that ShowFormByName can create the shell and screen windows
    // by class name.
    void initTestCase()
    {
        RegisterBusinessClasses();
        RegisterShellForms();
        RegisterScreenForms();
    }



    void openListsEveryDatabase()
    {
        MakeThreeDatabases();
        // An empty folder and a loose text file in the data directory; the row check below shows
        // that neither becomes a row, only the three database folders.
        QDir(GetDBManager()->DataDirectory()).mkdir("Scratch");
        WriteTextFile(GetDBManager()->DataDirectory() + "/notes.txt", "not a database");
        auto *window = Open<TfmOpenBudget>("TfmOpenBudget");
        QCOMPARE(window->windowTitle(), QString(" Open Database"));
        QCOMPARE(Child<QTreeWidget>(window, "DBList")->headerItem()->text(0), QString("Database"));
        QCOMPARE(Child<QTreeWidget>(window, "DBList")->headerItem()->text(1), QString("Folder"));
        // Rows follow the folder order DB1, DB2, DB3, and each one pairs the database's stored
        // name with its folder.
        QCOMPARE(ListedRows(Child<QTreeWidget>(window, "DBList")), (QStringList{"Smith|DB1", "Jones|DB2", "Lee|DB3"}));
        QVERIFY(Child<QPushButton>(window, "btnApply")->isHidden());
    }

    void openTheChosenDatabase()
    {
        MakeThreeDatabases();
        QPointer<TfmOpenBudget> window = Open<TfmOpenBudget>("TfmOpenBudget");
        // Pressing Ok before choosing another row leaves the window open and DB1 current.
        Child<QPushButton>(window, "btnOk")->click();
        QVERIFY(window);
        QCOMPARE(Settings::CurrentDatabase.Get(), QString("DB1"));

        // Row 1 is Jones in DB2, following the row order checked in openListsEveryDatabase.
        QTreeWidgetItem *jones = Child<QTreeWidget>(window, "DBList")->topLevelItem(1);
        Child<QTreeWidget>(window, "DBList")->setCurrentItem(jones);
        // The row is made current first, then the list's double-click signal is emitted for it so
        // that the window's handler acts on that row.
        emit Child<QTreeWidget>(window, "DBList")->itemDoubleClicked(jones, 0);
        // Polls, because the window may close only after the signal's handler has returned; the
        // QPointer clears once the window is destroyed.
        QTRY_VERIFY(!window);
        QCOMPARE(Settings::CurrentDatabase.Get(), QString("DB2"));
        // The manager's in-memory DBInfo now carries Jones' name, so the switch reached the
        // manager as well as the setting.
        QCOMPARE(GetDBManager()->DBInfo()->NodeByPath("DatabaseName")->AsString(), QString("Jones"));
    }

    void openAsksToCloseOtherWindows_data()
    {
        // Each row is the answer given to the question about closing the other windows.
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("yes") << QMessageBox::Yes;
        QTest::newRow("no") << QMessageBox::No;
    }

    void openAsksToCloseOtherWindows()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        MakeThreeDatabases();
        // The options window is the other open form; it is what makes the open window ask before
        // switching.
        QPointer<QWidget> options = ShowFormByName("TfmAppOptions");
        QPointer<TfmOpenBudget> window = Open<TfmOpenBudget>("TfmOpenBudget");
        Child<QTreeWidget>(window, "DBList")->setCurrentItem(Child<QTreeWidget>(window, "DBList")->topLevelItem(2));
        // The responder gives this row's button as the answer to the information message, whose
        // text must match exactly.
        Responder().Expect(TMsgKind::Information,
                          "There are currently forms open, is it OK to close these and change to the new Data "
                          "Directory?",
                          answer);
        Child<QPushButton>(window, "btnOk")->click();
        // Yes switches to DB3 (row 2, Lee) and closes both the options window and this window; No
        // leaves DB1 current and both windows open.
        const bool opened = answer == QMessageBox::Yes;
        QCOMPARE(Settings::CurrentDatabase.Get(), QString(opened ? "DB3" : "DB1"));
        QCOMPARE(!options, opened);
        QTRY_COMPARE(!window, opened);
    }

    // A database that cannot be opened is reported, and the user stays in
    // the one that was open.
    void openFailureKeepsTheCurrentDatabase()
    {
        MakeThreeDatabases();
        // An unterminated element, so the DB2 information file cannot be parsed.
        WriteTextFile(GetDBManager()->DataDirectory() + "/DB2/DBInfo.xml", "<Config>");
        QPointer<TfmOpenBudget> window = Open<TfmOpenBudget>("TfmOpenBudget");
        // The unreadable database still gets its row, with this text in place of its name.
        QCOMPARE(Child<QTreeWidget>(window, "DBList")->topLevelItem(1)->text(0), QString("(its DBInfo.xml cannot be read)"));
        Child<QTreeWidget>(window, "DBList")->setCurrentItem(Child<QTreeWidget>(window, "DBList")->topLevelItem(1));
        // Only this leading text of the error message is checked.
        Responder().ExpectContaining(TMsgKind::Error, "Could not open database.\n\n");
        Child<QPushButton>(window, "btnOk")->click();
        QVERIFY(window);
        QCOMPARE(Settings::CurrentDatabase.Get(), QString("DB1"));
        // After the failed open, DB1 is still current and still open.
        QVERIFY(GetDBManager()->IsDatabaseOpen());
    }

    void nameWithoutAnOpenDatabase()
    {
        // No database is made in this test, so asking for the name window draws this message, and
        // the window closes by itself; the polled check waits for that.
        Responder().Expect(TMsgKind::Information, "There is no database open.");
        QPointer<QWidget> window = ShowFormByName("TfmBudgetNameEdit");
        QTRY_VERIFY(!window);
    }

    void nameChecks_data()
    {
        // Each row gives the name typed and the message it should draw; an empty message means the
        // name is accepted.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "Please enter a name for the budget.";
        QTest::newRow("blanks") << "  " << "Please enter a name for the budget.";
        QTest::newRow("slash") << "Smith/Jones" << "The name containes invalid characters.";
        QTest::newRow("full stop") << "Smith.Jones" << "The name containes invalid characters.";
        // Spaces, an ampersand and parentheses are accepted, while a slash and a full stop (the
        // rows above) are refused, as are names that are empty or only blanks.
        QTest::newRow("allowed") << "Smith & Jones (2006)" << "";
    }

    // A valid name reaches the main window's caption (through the update
    // event) and the information file at once.
    void nameChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        MakeDatabase("Smith", false);
        QString broadcastName;
        // Its address only identifies this subscription, so that Unsubscribe removes it after the
        // click.
        int owner = 0;
        // Passes empty texts for the three filters and takes only update events. The handler
        // records the sender node's DatabaseName, so broadcastName stays empty unless an update
        // was raised.
        GetGlobalEvents()->Subscribe(&owner, QString(), QString(), QString(), GEVENT_ObjectUpdate,
                                     [&](const TEventSender &sender, const QString &, int) {
                                         broadcastName = sender.Node->NodeByPath("DatabaseName")->AsString();
                                     });
        QPointer<TfmBudgetNameEdit> window = Open<TfmBudgetNameEdit>("TfmBudgetNameEdit");
        QCOMPARE(window->windowTitle(), QString(" Database Name"));
        QCOMPARE(Child<QLineEdit>(window, "edtName")->text(), QString("Smith"));
        QCOMPARE(Child<QLineEdit>(window, "edtName")->maxLength(), 80);
        Child<QLineEdit>(window, "edtName")->setText(name);
        if (!message.isEmpty())
            Responder().Expect(TMsgKind::Information, message);
        Child<QPushButton>(window, "btnOk")->click();
        GetGlobalEvents()->Unsubscribe(&owner);
        // A refused name leaves the file unchanged; e.g. the "slash" row keeps "Smith" in
        // DBInfo.xml and broadcasts nothing.
        const QString stored = message.isEmpty() ? name : QString("Smith");
        QCOMPARE(NameInFile("DB1"), stored);
        QCOMPARE(broadcastName, message.isEmpty() ? name : QString());
        // Only an accepted name closes the window; a refused one keeps it open for another try.
        QTRY_COMPARE(!window, message.isEmpty());
    }

    void reindexRefusesWhileOtherWindowsAreOpen()
    {
        MakeThreeDatabases();
        // The options window stays open; it is the other form that makes the reindex refuse.
        ShowFormByName("TfmAppOptions");
        QPointer<TfmDatabseReindex> window = Open<TfmDatabseReindex>("TfmDatabseReindex");
        // The spy records every progress text, so staying empty shows that no database was
        // started.
        QSignalSpy progress(window, &TfmDatabseReindex::ProgressChanged);
        Responder().Expect(TMsgKind::Information, "Please close other open forms first.");
        Child<QPushButton>(window, "btnOk")->click();
        QVERIFY(progress.isEmpty());
        QVERIFY(window);
    }

    // Every table of every database, counted from 0; afterwards the database
    // that was current is current again.
    void reindexShowsItsProgress()
    {
        MakeDatabase("Smith", true);
        TPerson person;
        TFinTrans transaction;
        TFinancialYear year;
        TTaxRate rate;
        // One object of each of four classes, so Smith has four more tables to reindex than a
        // database with nothing saved in it.
        for (TBaseObject *object : QList<TBaseObject *>{&person, &transaction, &year, &rate})
            GetObjectContainer()->Save(object);
        // Made after Smith, Jones takes DB2. DB1 is then opened again so that Smith is current
        // before the reindex starts.
        MakeDatabase("Jones", false);
        QString message;
        QVERIFY(GetDBManager()->OpenDatabase("DB1", message));

        QPointer<TfmDatabseReindex> window = Open<TfmDatabseReindex>("TfmDatabseReindex");
        QCOMPARE(window->windowTitle(), QString("Reindex Database"));
        QStringList texts;
        // Collects every progress text in the order it is emitted.
        connect(window, &TfmDatabseReindex::ProgressChanged, this, [&](const QString &text) { texts << text; });
        Responder().Expect(TMsgKind::Information, "Reindex Complete.");
        Child<QPushButton>(window, "btnOk")->click();
        QStringList expected;
        // The four tables saved to, the tables every database has, and the
        // undo history's two.
        for (int i = 0; i < 10; ++i)
            expected << QString("Reindexing DB1 %1 of 10").arg(i);
        // Ten DB1 lines counted 0 to 9 (four saved-to tables, four that every database has and two
        // undo tables), then one empty text. No DB2 line is expected.
        QCOMPARE(texts, expected << QString());
        QTRY_VERIFY(!window);
        // The reindex leaves the database that was current before it as the current one.
        QCOMPARE(Settings::CurrentDatabase.Get(), QString("DB1"));
    }

    // A database another program holds locked is named and skipped; the
    // others are done and the window stays open.
    void reindexGoesOnPastALockedDatabase()
    {
        MakeThreeDatabases();
        // DB2 and DB3 each get a saved property; the check further down counts its address among
        // DB3's tables.
        for (const QString folder : {"DB2", "DB3"}) {
            QString message;
            GetDBManager()->OpenDatabase(folder, message);
            TRealEstate property;
            GetObjectContainer()->Save(&property);
        }
        QString message;
        GetDBManager()->OpenDatabase("DB1", message);
        // The short busy timeout makes opening the locked DB2 fail quickly instead of waiting; it
        // is set back to 5000 at the end of the test.
        GetObjectContainer()->SetBusyTimeout(50);
        // The lock is taken after DB1 is reopened and is held until this function returns.
        const TLockedDatabase lock("DB2");

        QPointer<TfmDatabseReindex> window = Open<TfmDatabseReindex>("TfmDatabseReindex");
        QStringList texts;
        connect(window, &TfmDatabseReindex::ProgressChanged, this, [&](const QString &text) { texts << text; });
        // The lock shows when the database is opened.
        Responder().ExpectContaining(TMsgKind::Information, "Could not open Database: DB2 \"Jones\"\n");
        Child<QPushButton>(window, "btnOk")->click();
        // The first message shown must also mention the lock.
        QVERIFY(Responder().Texts().first().contains("locked"));
        // Its property, address and undo history.
        QVERIFY(texts.contains("Reindexing DB3 1 of 4"));
        QVERIFY(window);
        QCOMPARE(Settings::CurrentDatabase.Get(), QString("DB1"));
        // Puts back the busy timeout that the other tests rely on.
        GetObjectContainer()->SetBusyTimeout(5000);
    }
};

int main(int argc, char *argv[])
{
    // The application object is created before the test object, so that the tests can create
    // windows.
    TQuenbyApplication app(argc, argv);
    TestDatabaseScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DatabaseScreens.moc"
