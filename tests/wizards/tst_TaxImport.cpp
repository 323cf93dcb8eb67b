// The tax-rate import page: choosing and checking the file, importing it into
// every database or the current one with its log, the database current
// before coming back, and a database whose engine fails left as it was.
#include "WizardTestSupport.h"

#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "gui/MemoDlg.h"
#include "gui/QuenbyApplication.h"
#include "persistence/SqlObjectContainer.h"
#include "support/DatabaseFixtures.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"
#include "wizards/WizardForms.h"
#include "wizards/fraWizTaxImport.h"
#include "wizards/frmWizard.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

#include <memory>

namespace {

// The shipped tax-rate file that every test picks first; ShippedTaxFile joins it to
// TaxRateFolder(), and choosingTheShippedFile checks that it is really there.
const QString TaxFileName = "AustralianResidentTaxRates_2022-2025.xml";
// The memo after a finish that succeeds is this prefix followed by one Block per database, in
// folder order.
const QString Completed = "Tallowby setup wizard completed with the following message:\r\n\r\n";
const QString WizardTitle = "Setup Wizard";
const QString PageTitle = "Tax Import Wizard";

// Each test starts the wizard on this page alone, so page 0 is the tax import page; qobject_cast
// gives null for any other type.
TfrWizTaxImport *TaxPage(TfmWizard *wizard)
{
    return qobject_cast<TfrWizTaxImport *>(wizard->Page(0));
}

QString ShippedTaxFile()
{
    return TaxRateFolder() + "/" + TaxFileName;
}

// Opens the database in the folder and counts its financial years, so that folder stays open
// afterwards; a test that needs another database open must reopen it.
int FinancialYearsIn(const QString &folder)
{
    QString message;
    GetDBManager()->OpenDatabase(folder, message);
    return RowCount("TFinancialYear");
}

} // namespace

class TestTaxImport : public TStrictWindowTest
{
    Q_OBJECT

private:

    // Three databases made from the template; the second is current.
    void MakeThreeDatabases()
    {
        MakeDatabase("Smith", true);
        MakeDatabase("Jones", true);
        MakeDatabase("Lee", true);
        QString message;
        // The databases land in folders DB1, DB2 and DB3 in the order made, as the log blocks
        // below expect.
        QVERIFY(GetDBManager()->OpenDatabase("DB2", message));
    }

    // The file dialog's answer is queued before the search button is clicked, because the dialog
    // opens during the click; the page then loads the file as if the user had picked it.
    TfmWizard *StartWithFile(const QString &fileName)
    {
        TfmWizard *wizard = StartWizard("TfrWizTaxImport", false);
        Responder().ExpectFileName(fileName);
        Child<QPushButton>(TaxPage(wizard), "dtnSearch")->click();
        return wizard;
    }

    // One database's part of the log: a header with folder and quoted name, each line ended by
    // CRLF, then a blank line. For example, Block("DB1", "Smith") gives "Updated database - (DB1)
    // \"Smith\"\r\n\r\n".
    static QString Block(const QString &folder, const QString &name, const QStringList &lines = {})
    {
        QString text = "Updated database - (" + folder + ") \"" + name + "\"\r\n";
        for (const QString &line : lines)
            text += line + "\r\n";
        return text + "\r\n";
    }

private slots:
    void initTestCase()
    {
        // Registration must come before any test, since StartWizard finds the page by its class
        // name.
        RegisterBusinessClasses();
        RegisterWizardForms();
    }



    void choosingTheShippedFile()
    {
        TfmWizard *wizard = StartWithFile(ShippedTaxFile());
        TfrWizTaxImport *page = TaxPage(wizard);
        QCOMPARE(Child<QTabBar>(wizard, "PageControl")->tabText(0), QString("Tax Rate Import"));
        // The dialog opens in the tax-rate folder and offers XML files before all files.
        QCOMPARE(Responder().FileRequests.first().Directory, TaxRateFolder());
        QCOMPARE(Responder().FileRequests.first().Filter, QString("XML files|*.xml|All files|*.*"));
        QVERIFY(QFileInfo::exists(ShippedTaxFile()));
        QCOMPARE(Child<QLineEdit>(page, "edtName")->text(), ShippedTaxFile());
        QVERIFY(Child<QPlainTextEdit>(page, "memDescription")->toPlainText().startsWith("Australian resident individual tax rates"));
        QVERIFY(Child<QRadioButton>(page, "radAllDatabases")->isChecked());
    }

    // A file that cannot be used leaves the page as it was.
    void choosingAFileThatCannotBeUsed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // The "missing" row writes no file, so the page answers with an information message
        // instead of an error memo.
        QTest::newRow("missing") << QByteArray() << "";
        QTest::newRow("not XML") << QByteArray("<Root><Import>") << "Error reading file: ";
        QTest::newRow("other type") << QByteArray("<Root><Import><Type>PeopleImport</Type></Import></Root>")
                                    << "This is not a Tax Rate Import file.";
    }

    void choosingAFileThatCannotBeUsed()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        TfmWizard *wizard = StartWithFile(ShippedTaxFile());
        const QString path = ProgramFilePath("chosen.xml");
        if (!content.isEmpty())
            WriteTextFile(path, content);
        Responder().ExpectFileName(path);
        // Queue the response that this row expects, before the click that triggers it.
        if (message.isEmpty())
            Responder().Expect(TMsgKind::Information, "File not found.");
        else
            Responder().ExpectMemo(PageTitle);
        Child<QPushButton>(TaxPage(wizard), "dtnSearch")->click();
        if (!message.isEmpty()) {
            // Only the start is compared, since the reading error is followed by the parser's own
            // detail.
            QVERIFY2(Responder().Memos.first().Text.startsWith(message), qPrintable(Responder().Memos.first().Text));
            QCOMPARE(Responder().Memos.first().Kind, int(mkError));
        }
        // After the refusal, the first file and its description are still shown.
        QCOMPARE(Child<QLineEdit>(TaxPage(wizard), "edtName")->text(), ShippedTaxFile());
        QVERIFY(Child<QPlainTextEdit>(TaxPage(wizard), "memDescription")->toPlainText().startsWith("Australian"));
    }

    void finishWithoutAFile()
    {
        TfmWizard *wizard = StartWizard("TfrWizTaxImport", false);
        // Finishing with no file chosen gives a memo that explains why the wizard stopped.
        Responder().ExpectMemo(WizardTitle);
        Child<QPushButton>(wizard, "btnFinish")->click();
        QCOMPARE(Responder().Memos.first().Text,
                 QString("Tallowby setup wizard could not proceed:\r\n\r\nNo import file has been selected."));
    }

    // Every database gets the file, a folder without "DBInfo.xml" is left
    // alone, and the user is back in the database current before; a second
    // run logs what each database has already.
    void importIntoEveryDatabase()
    {
        MakeThreeDatabases();
        // A folder with no "DBInfo.xml" file; no Data.add must appear in it, so it is not taken as
        // a database.
        const QString scratch = GetDBManager()->DataDirectory() + "/Scratch";
        QDir().mkpath(scratch);
        QPointer<TfmWizard> wizard = StartWithFile(ShippedTaxFile());
        Responder().ExpectMemo(WizardTitle);
        Child<QPushButton>(wizard, "btnFinish")->click();
        // The QPointer turns null once the wizard is destroyed; QTRY_VERIFY keeps the event loop
        // running until then.
        QTRY_VERIFY(!wizard);
        QCOMPARE(Responder().Memos.first().Text,
                 Completed + Block("DB1", "Smith") + Block("DB2", "Jones") + Block("DB3", "Lee"));
        QCOMPARE(Responder().Memos.first().Kind, int(mkWarning));
        // DB2 was current before the run, so it must be current and open again afterwards.
        QCOMPARE(Settings::CurrentDatabase.Get(), QString("DB2"));
        QVERIFY(GetDBManager()->IsDatabaseOpen());
        QCOMPARE(RowCount("TTaxRate") > 0, true);
        QVERIFY(!QFileInfo::exists(scratch + "/Data.add"));
        QVERIFY(!QFileInfo::exists(ProgramFilePath("SetupResult.xml")));
        // The shipped file gives three financial years to each database; each check leaves that
        // folder open.
        for (const QString folder : {"DB1", "DB3"})
            QCOMPARE(FinancialYearsIn(folder), 3);

        QString message;
        // The checks above left DB3 open, so DB2 is reopened to make the second run start from the
        // same current database.
        GetDBManager()->OpenDatabase("DB2", message);
        wizard = StartWithFile(ShippedTaxFile());
        Responder().ExpectMemo(WizardTitle);
        Child<QPushButton>(wizard, "btnFinish")->click();
        QTRY_VERIFY(!wizard);
        const QString second = Responder().Memos.last().Text;
        // chopped(2) drops the blank line that ends the block, so the first existing year must
        // follow Lee's header directly.
        QVERIFY(second.contains(Block("DB3", "Lee", {}).chopped(2) + "Financial Year \"2022 - 2023\" already exits.\r\n"));
        // Three databases, with 21 lines each, for what the first run already wrote.
        QCOMPARE(second.count("already exits."), 3 * 21);
    }

    void currentDatabaseOnlyWithoutOne()
    {
        // With nothing open and no current database, importing into the current database writes
        // nothing, and no memo is queued.
        MakeThreeDatabases();
        GetDBManager()->CloseDatabase();
        Settings::CurrentDatabase.Set(QString());
        QPointer<TfmWizard> wizard = StartWithFile(ShippedTaxFile());
        Child<QRadioButton>(TaxPage(wizard), "radCurrentDatabase")->setChecked(true);
        Child<QPushButton>(wizard, "btnFinish")->click();
        QTRY_VERIFY(!wizard);
        QVERIFY(!GetDBManager()->IsDatabaseOpen());
        QCOMPARE(FinancialYearsIn("DB2"), 0);
    }

    // The engine refuses the tax rates of one database after its financial
    // years were written: that database keeps nothing of the file, the log
    // names it, and the others are imported.
    void engineFailureLeavesThatDatabaseAsItWas()
    {
        MakeThreeDatabases();
        TTaxRate rate;
        // Saving a rate and then deleting every row leaves TTaxRate present but empty in the open
        // database, DB2, so the trigger can be put on it.
        GetObjectContainer()->Save(&rate);
        GetObjectContainer()->ExecSQL("DELETE FROM TTaxRate");
        // Every insert of a tax rate into DB2 now aborts with "disk is full", after that
        // database's financial years have been written.
        GetObjectContainer()->ExecSQL(
            "CREATE TRIGGER RefuseRates BEFORE INSERT ON TTaxRate BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
        QPointer<TfmWizard> wizard = StartWithFile(ShippedTaxFile());
        Responder().ExpectMemo(WizardTitle);
        Child<QPushButton>(wizard, "btnFinish")->click();
        QTRY_VERIFY(!wizard);
        QCOMPARE(Responder().Memos.first().Kind, int(mkError));
        const QString log = Responder().Memos.first().Text;
        // DB1's block is complete; DB2's header is followed straight by the error and the engine's
        // message.
        QVERIFY2(log.startsWith("Tallowby setup wizard encounted an error as follows:\r\n\r\n" + Block("DB1", "Smith")
                                + "Updated database - (DB2) \"Jones\"\r\nError: "),
                 qPrintable(log));
        QVERIFY(log.contains("disk is full"));
        QVERIFY(log.endsWith("\r\nNothing was imported into this database.\r\n\r\n" + Block("DB3", "Lee")));
        QCOMPARE(Settings::CurrentDatabase.Get(), QString("DB2"));
        // DB2 is open again and has no financial years, so the years written before the failure
        // did not stay.
        QCOMPARE(RowCount("TFinancialYear"), 0);
        QCOMPARE(FinancialYearsIn("DB3"), 3);
    }
};

int main(int argc, char *argv[])
{
    // The application object must exist before qExec creates any of the test's widgets.
    TQuenbyApplication app(argc, argv);
    TestTaxImport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TaxImport.moc"
