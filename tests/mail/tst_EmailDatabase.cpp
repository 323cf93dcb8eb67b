// E-mailing the current database from the main program: the questions, the
// other windows closed first, the archive "<name> dd_mm_yyyy.zip" holding the
// database folder's files, the recipient from the variables file, and in
// every outcome the archive removed and the database opened again.
#include "ArchiveContents.h"
#include "FakeMailPrograms.h"

#include "database/DBManager.h"
#include "support/DatabaseFixtures.h"
#include "domain/BusObj.h"
#include "foundation/AppVars.h"
#include "foundation/DataTree.h"
#include "foundation/DateTime.h"
#include "foundation/Errors.h"
#include "gui/Messages.h"
#include "screens/EmailDatabase.h"
#include "shell/frmBase.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QDir>
#include <QPointer>
#include <QtTest>

namespace {

// The exact texts the responder must record, compared whole.
const QString FirstQuestion =
    "This will email the data files for the currently selected database, is this what you want to do?";
const QString WindowsQuestion =
    "There are currently forms open, is it OK to close these and change to the new Data Directory?";

// For example, 5 March 2004 gives "05_03_2004", the date part of the archive and subject names.
QString Today_ddmmyyyy()
{
    return FormatDateTime("dd_mm_yyyy", Today());
}

} // namespace

class TestEmailDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterBusinessClasses(); }
    void init()
    {
        ResetProgramState();
        // Clears stored variables so the ReportEmailAddress set by one test does not reach the
        // next.
        FreeAppVars();
        QVERIFY(QDir().mkpath(GetDBManager()->DataDirectory()));
        QString message;
        QVERIFY2(GetDBManager()->CreateDatabase("Home", message), qPrintable(message));
        // One imported TRealEstate row lets the reopen check count it afterwards.
        const QString importFile = WriteImportFile(m_files.path(), "import.xml",
                                                   ImportItem("TRealEstate", {{"Description", "Beach House"}}));
        QVERIFY2(GetDBManager()->ImportFile(importFile, message), qPrintable(message));
        m_folder = GetDBManager()->DataDirectory() + "/DB1";
        // The responder records every message. When it has no answers queued, the tests expect
        // each question to let the command go ahead.
        m_responder = std::make_unique<TMessageResponder>();
        SetMessageResponder(m_responder.get());
    }
    void cleanup()
    {
        // The responder is detached before the next init replaces it, so no message can reach a
        // destroyed object.
        SetMessageResponder(nullptr);
        ResetProgramState();
        FreeAppVars();
    }

    void mailsTheArchiveAndOpensTheDatabaseAgain()
    {
        GetAppVars()->SetDefault("ReportEmailAddress", "keeper@example.org");
        // The compose program also keeps what the database folder held while it ran.
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE", 0,
                                 "ls -A '" + m_folder.toUtf8() + "' > '" + m_files.filePath("listing").toUtf8() + "'");
        // The date is taken from Today() at the same time as the command, so the expected name
        // matches unless the day changes during the test.
        const QString baseName = "Home " + Today_ddmmyyyy();

        EmailCurrentDatabase();

        // No other windows are open, so only the first question is asked, as an information
        // message.
        QCOMPARE(m_responder->Texts(), QStringList{FirstQuestion});
        QCOMPARE(m_responder->Messages.first().Kind, TMsgKind::Information);
        const QStringList arguments = compose.Arguments();
        // The subject and recipient come first, then exactly one --attach pair. The size check
        // below rules out a body, cc or bcc.
        QCOMPARE(arguments.mid(0, 5), (QStringList{"--utf8", "--subject", "Quenby Database For: " + baseName,
                                                    "--to", "keeper@example.org"}));
        QCOMPARE(arguments.at(5), QString("--attach"));
        QCOMPARE(QFileInfo(arguments.at(6)).fileName(), baseName + ".zip");
        QCOMPARE(arguments.size(), 7);

        // The folder listing, written while the compose program ran, proves the archive was inside
        // the database folder at that moment.
        QFile listing(m_files.filePath("listing"));
        QVERIFY(listing.open(QIODevice::ReadOnly));
        QVERIFY(listing.readAll().split('\n').contains((baseName + ".zip").toUtf8()));
        const QString archiveCopy = m_files.filePath("mailed.zip");
        QFile mailed(archiveCopy);
        QVERIFY(mailed.open(QIODevice::WriteOnly));
        // The archive is removed after mailing, so its contents are read from the copy the fake
        // program kept.
        mailed.write(compose.Attachment(1));
        mailed.close();
        const QMap<QString, QByteArray> entries = ArchiveContents(archiveCopy);
        QCOMPARE(entries.keys(), (QStringList{"DBInfo.xml", "Data.add"}));
        QVERIFY(entries.value("Data.add").startsWith("SQLite format 3"));

        // After the command returns: no zip file is left, and the same database is open again with
        // its row.
        QCOMPARE(QDir(m_folder).entryList({"*.zip"}, QDir::Files), QStringList());
        QVERIFY(GetDBManager()->IsDatabaseOpen());
        QCOMPARE(GetDBManager()->DBInfo()->NodeByPath("DatabaseName")->AsString(), QString("Home"));
        QCOMPARE(RowCount("TRealEstate"), 1);
    }

    void withoutAddressTheComposeWindowHasNoRecipient()
    {
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
        EmailCurrentDatabase();
        QVERIFY(!compose.Arguments().contains("--to"));
        QVERIFY(compose.Arguments().contains("--attach"));
    }

    void answeringNoChangesNothing()
    {
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
        QPointer<TfmBase> window = new TfmBase;
        window->show();
        // Round 0 answers No to the first question. Round 1 answers Yes and then No to the
        // question about closing windows.
        const QStringList expected[] = {{FirstQuestion}, {FirstQuestion, WindowsQuestion}};
        for (int noAt = 0; noAt < 2; ++noAt) {
            m_responder->Messages.clear();
            // Holds noAt Yes answers followed by one No.
            m_responder->Answers = QList<QMessageBox::StandardButton>(noAt, QMessageBox::Yes) << QMessageBox::No;
            EmailCurrentDatabase();
            QCOMPARE(m_responder->Texts(), expected[noAt]);
        }
        QVERIFY(!compose.WasRun());
        // Answering No at either question leaves the open window alone.
        QVERIFY(window);
        QVERIFY(GetDBManager()->IsDatabaseOpen());
        delete window;
    }

    void otherWindowsCloseBeforeTheDatabase()
    {
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
        QPointer<TfmBase> window = new TfmBase;
        window->show();
        bool databaseOpenWhenClosed = false;
        // Records whether the database was still open at the moment the window was destroyed.
        connect(window, &QObject::destroyed, this,
                [&databaseOpenWhenClosed] { databaseOpenWhenClosed = GetDBManager()->IsDatabaseOpen(); });

        EmailCurrentDatabase();

        QCOMPARE(m_responder->Texts(), (QStringList{FirstQuestion, WindowsQuestion}));
        QVERIFY(!window);
        // The window was closed while the database was still open, so windows close before the
        // database does.
        QVERIFY(databaseOpenWhenClosed);
        QVERIFY(compose.WasRun());
    }

    void failedMailStillRemovesTheArchiveAndReopens()
    {
        // Exit code 4 becomes the failure result, which the general message shows as (2).
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE", 4);
        EmailCurrentDatabase();
        QCOMPARE(m_responder->Texts(), (QStringList{FirstQuestion, "Error sending mail (2)."}));
        QCOMPARE(QDir(m_folder).entryList({"*.zip"}, QDir::Files), QStringList());
        QVERIFY(GetDBManager()->IsDatabaseOpen());
    }

    void failedPackingReopensBeforeTheErrorIsReported()
    {
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
        // A folder where the archive should go.
        QVERIFY(QDir(m_folder).mkdir("Home " + Today_ddmmyyyy() + ".zip"));
        // The exception still escapes, but the database has already been reopened, and no mail
        // program was started.
        QVERIFY_THROWS_EXCEPTION(EFileError, EmailCurrentDatabase());
        QVERIFY(!compose.WasRun());
        QVERIFY(GetDBManager()->IsDatabaseOpen());
    }

    void databaseThatCannotBeReopenedIsReported()
    {
        // Deleting DBInfo.xml while mailing makes the reopen fail.
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE", 0, "rm '" + m_folder.toUtf8() + "/DBInfo.xml'");
        EmailCurrentDatabase();
        QVERIFY(!GetDBManager()->IsDatabaseOpen());
        // The first message is the question and the second is the warning.
        QCOMPARE(m_responder->Messages.size(), 2);
        QCOMPARE(m_responder->Messages.at(1).Kind, TMsgKind::Warning);
        QVERIFY2(m_responder->Messages.at(1).Text.startsWith(
                     "The database could not be opened again after e-mailing it.\n\n"),
                 qPrintable(m_responder->Messages.at(1).Text));
    }

    void withoutOpenDatabaseNothingIsAsked()
    {
        TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
        // With no open database, the only message is the error, before any question.
        GetDBManager()->CloseDatabase();
        EmailCurrentDatabase();
        QCOMPARE(m_responder->Texts(), QStringList{"The specified database is not open."});
        QVERIFY(!compose.WasRun());
    }

    void mainWindowActionRunsTheCommand()
    {
        TfmMain main;
        // The action is found by its object name.
        QAction *action = main.findChild<QAction *>("actEmailData");
        QVERIFY(action->isEnabled());
        // Answering No stops the command before any mail program is needed.
        m_responder->Answers = {QMessageBox::No};
        action->trigger();
        QCOMPARE(m_responder->Texts(), QStringList{FirstQuestion});
    }

private:
    // Holds the import file, the folder listing and the copy of the mailed archive.
    QTemporaryDir m_files;
    QString m_folder;
    std::unique_ptr<TMessageResponder> m_responder;
};

QTEST_MAIN(TestEmailDatabase)
#include "tst_EmailDatabase.moc"
