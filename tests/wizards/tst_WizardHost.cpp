// The wizard window and its page protocol, on pages made for the test: the
// pages built from the list, Back and Next, leaving a page that fails its
// check, Finish in its order with its messages, "SetupResult.xml" and the
// import into the current database, and Enter and Escape.
#include "WizardTestSupport.h"

#include "domain/BusObj.h"
#include "foundation/DataTree.h"
#include "foundation/FormRegistry.h"
#include "foundation/ProgramFolder.h"
#include "gui/MemoDlg.h"
#include "gui/QuenbyApplication.h"
#include "support/DatabaseFixtures.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"
#include "wizards/fraWizardFrame.h"
#include "wizards/frmWizard.h"

#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include <memory>

namespace {

// Each page callback appends "<step> <page title>" here, so a test can compare the exact order of
// calls with a list. init empties it, and so does Start once the pages are built, which drops
// their Initialize entries.
QStringList Calls;

// A page whose check, work and import items the test sets.
class TfrTestPage : public TfrWizardFrame
{
    Q_OBJECT
public:
    // The title number counts the pages constructed since init reset Created, not their place in
    // the list. A name with no page class builds nothing, so the first page actually made is
    // always "Page 1".
    TfrTestPage() : m_title(QStringLiteral("Page %1").arg(++Created)) {}

    QString PageTitle() const override { return m_title; }
    void InitializePage() override { Calls << "Initialize " + m_title; }
    void PageActivated() override { Calls << "Activated " + m_title; }
    bool ReleasePage() override
    {
        Calls << "Release " + m_title;
        return true;
    }
    // The page's answer rests on CheckMessage alone: empty passes, and anything else fails and
    // becomes the page message the wizard shows.
    bool ValidatePage() override
    {
        TfrWizardFrame::ValidatePage();
        Calls << "Validate " + m_title;
        SetPageMessage(CheckMessage);
        return CheckMessage.isEmpty();
    }
    // Each entry in Properties adds one TRealEstate import item with that Description. ApplyWorks
    // decides whether the wizard goes on to the next page's work.
    bool ApplyPage() override
    {
        TfrWizardFrame::ApplyPage();
        Calls << "Apply " + m_title;
        for (const QString &description : Properties)
            SetImportProperty(AddImportObject("TRealEstate"), "Description", description);
        SetPageMessage(ApplyMessage);
        return ApplyWorks;
    }

    // Counts constructed pages, so it is shared by every wizard a test opens until init sets it
    // back to 0.
    static int Created;
    QString CheckMessage;
    QString ApplyMessage;
    bool ApplyWorks = true;
    QStringList Properties;

private:
    QString m_title;
};
int TfrTestPage::Created = 0;

// The static_cast holds only because every page these tests build comes from the "TfrTestPage"
// factory registered in initTestCase.
TfrTestPage *TestPage(TfmWizard *wizard, int index)
{
    return static_cast<TfrTestPage *>(wizard->Page(index));
}

// Looked for under ProgramFilePath: it must be absent after any Finish that fails or adds no
// import items.
const QString ResultFile = "SetupResult.xml";
const QString WizardTitle = "Setup Wizard";

} // namespace

class TestWizardHost : public TStrictWindowTest
{
    Q_OBJECT

private:

    // Unlike RunWizard, the Initialize calls made while building the pages are cleared, so later
    // comparisons see only what the test's own clicks cause.
    TfmWizard *Start(const QString &pages)
    {
        TfmWizard *wizard = StartWizard(pages, false);
        Calls.clear();
        return wizard;
    }

private slots:
    void initTestCase()
    {
        RegisterBusinessClasses();
        // The factory is registered under this spelling, yet unknownPageNamesAreSkipped finds it
        // as "tfrtestpage", so the lookup ignores case.
        RegisterFormClass("TfrTestPage", []() -> QObject * { return new TfrTestPage; });
    }

    void init()
    {
        TStrictWindowTest::init();
        // Restarts page titles at "Page 1" for every test function and data row.
        TfrTestPage::Created = 0;
        Calls.clear();
    }


    // A name without a page class is passed over without a word; letter case
    // does not matter for the others.
    void unknownPageNamesAreSkipped()
    {
        // Calls is deliberately not cleared here: building the single known page must initialise
        // it exactly once. The unknown name still stays in PageList.
        TfmWizard *wizard = RunWizard("TfrNoSuchPage,tfrtestpage", false);
        QCOMPARE(wizard->windowTitle(), QString("Wizard"));
        QCOMPARE(wizard->PageList(), QString("TfrNoSuchPage,tfrtestpage"));
        QCOMPARE(wizard->PageCount(), 1);
        QCOMPARE(Child<QTabBar>(wizard, "PageControl")->tabText(0), QString("Page 1"));
        QCOMPARE(Calls, QStringList{"Initialize Page 1"});
        QVERIFY(!Child<QPushButton>(wizard, "btnPrior")->isEnabled());
        QVERIFY(!Child<QPushButton>(wizard, "btnNext")->isEnabled());
        QVERIFY(Child<QPushButton>(wizard, "btnFinish")->isEnabled());
        QVERIFY(Child<QPushButton>(wizard, "btnCancel")->isEnabled());
    }

    void backAndNextFollowThePageShown()
    {
        // With four pages, Next validates the page being left and activates the new one, with no
        // Release or Initialize in between.
        TfmWizard *wizard = Start("TfrTestPage,TfrTestPage,TfrTestPage,TfrTestPage");
        QVERIFY(!Child<QPushButton>(wizard, "btnPrior")->isEnabled());
        QVERIFY(Child<QPushButton>(wizard, "btnNext")->isEnabled());

        Child<QPushButton>(wizard, "btnNext")->click();
        QCOMPARE(wizard->VisiblePage(), wizard->Page(1));
        QVERIFY(Child<QPushButton>(wizard, "btnPrior")->isEnabled());
        QCOMPARE(Calls, (QStringList{"Validate Page 1", "Activated Page 2"}));

        // Jumping straight to the last tab by the tab bar also updates the buttons: Next is off on
        // the last page.
        ChooseTab(wizard, 3);
        QVERIFY(Child<QPushButton>(wizard, "btnPrior")->isEnabled());
        QVERIFY(!Child<QPushButton>(wizard, "btnNext")->isEnabled());
        Child<QPushButton>(wizard, "btnPrior")->click();
        QCOMPARE(wizard->VisiblePage(), wizard->Page(2));
        QVERIFY(Child<QPushButton>(wizard, "btnNext")->isEnabled());
    }

    void leavingAFailingPageAsks_data()
    {
        // The answer to the confirmation decides the page: Yes moves on to index 1 and No keeps
        // index 0.
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("pageShown");
        QTest::newRow("continue") << QMessageBox::Yes << 1;
        QTest::newRow("stay") << QMessageBox::No << 0;
    }

    void leavingAFailingPageAsks()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, pageShown);
        TfmWizard *wizard = Start("TfrTestPage,TfrTestPage");
        TestPage(wizard, 0)->CheckMessage = "Something is missing.";
        // The confirmation text is the page's own message, a blank line, then the question, with
        // Yes and No as its only buttons.
        Responder().Expect(TMsgKind::Confirmation, "Something is missing.\r\n\r\nContinue anyway?", answer);
        Child<QPushButton>(wizard, "btnNext")->click();
        QCOMPARE(Responder().Messages.first().Buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(wizard->VisiblePage(), wizard->Page(pageShown));
        QCOMPARE(Child<QTabBar>(wizard, "PageControl")->currentIndex(), pageShown);
        QCOMPARE(Child<QPushButton>(wizard, "btnPrior")->isEnabled(), pageShown == 1);
    }

    // The page that fails is shown without being activated and the wizard
    // stays open with nothing applied or written.
    void finishStopsAtTheFirstPageThatFailsItsCheck()
    {
        TfmWizard *wizard = Start("TfrTestPage,TfrTestPage,TfrTestPage");
        // Pages are validated in order and the first failure ends it, so the third page is never
        // checked and its message never appears.
        TestPage(wizard, 1)->CheckMessage = "Please enter a name.";
        TestPage(wizard, 2)->CheckMessage = "Not shown.";
        Responder().ExpectMemo(WizardTitle);
        Child<QPushButton>(wizard, "btnFinish")->click();
        QCOMPARE(wizard->VisiblePage(), wizard->Page(1));
        QCOMPARE(Child<QTabBar>(wizard, "PageControl")->currentIndex(), 1);
        QVERIFY(!Child<QPushButton>(wizard, "btnPrior")->isEnabled());
        QCOMPARE(Calls, (QStringList{"Validate Page 1", "Validate Page 2"}));
        QCOMPARE(Responder().Memos.first().Text,
                 QString("Tallowby setup wizard could not proceed:\r\n\r\nPlease enter a name."));
        QCOMPARE(Responder().Memos.first().Kind, int(mkWarning));
        QCOMPARE(Responder().Memos.first().Buttons, QMessageBox::Ok);
        QVERIFY(wizard->isVisible());
        QVERIFY(!QFileInfo::exists(ProgramFilePath(ResultFile)));
    }

    void finishClosesAtThePageWhoseWorkFails()
    {
        // A QPointer turns null once the wizard is deleted, which QTRY_VERIFY waits for. A raw
        // pointer would dangle.
        QPointer<TfmWizard> wizard = Start("TfrTestPage,TfrTestPage,TfrTestPage");
        // The first page adds an import item, yet the result file must still be missing because
        // the second page's work fails.
        TestPage(wizard, 0)->Properties << "1 Main St";
        TestPage(wizard, 1)->ApplyWorks = false;
        TestPage(wizard, 1)->ApplyMessage = "Could not create directory.";
        Responder().ExpectMemo(WizardTitle);
        Child<QPushButton>(wizard, "btnFinish")->click();
        QCOMPARE(Calls.filter("Apply"), (QStringList{"Apply Page 1", "Apply Page 2"}));
        QCOMPARE(Responder().Memos.first().Text,
                 QString("Tallowby setup wizard encounted an error as follows:\r\n\r\nCould not create directory."));
        QCOMPARE(Responder().Memos.first().Kind, int(mkError));
        QTRY_VERIFY(!wizard);
        QVERIFY(!QFileInfo::exists(ProgramFilePath(ResultFile)));
        // Closing releases every page, including the third, whose work never ran.
        QCOMPARE(Calls.filter("Release"), (QStringList{"Release Page 1", "Release Page 2", "Release Page 3"}));
    }

    // The result file holds what the pages added, and its import goes into
    // the database current at that moment; a second run finds every item
    // stored already and says so once.
    void finishImportsTheResultIntoTheCurrentDatabase()
    {
        // An open database must exist before Finish, or the import fails as
        // importWithoutAnOpenDatabaseFails shows.
        MakeDatabase("Smith Family", false);
        QPointer<TfmWizard> wizard = Start("TfrTestPage,TfrTestPage");
        TestPage(wizard, 0)->Properties << "1 Main St";
        TestPage(wizard, 1)->Properties << "2 High St";
        Child<QPushButton>(wizard, "btnFinish")->click();
        QTRY_VERIFY(!wizard);
        QCOMPARE(RowCount("TRealEstate"), 2);
        TDataTree result;
        result.LoadFromFile(ProgramFilePath(ResultFile));
        QCOMPARE(result.NodeByPath("Import")->ChildCount(), 2);
        // Each import item records the title of the page that added it under CreatedBy.
        QCOMPARE(result.NodeByPath("Import")->Children(0)->NodeByPath("CreatedBy")->AsString(), QString("Page 1"));

        // A second wizard in the same test gets new page numbers, because Created is not reset, so
        // its page is addressed by index only.
        wizard = Start("TfrTestPage");
        TestPage(wizard, 0)->Properties << "1 Main St";
        TestPage(wizard, 0)->ApplyMessage = "A note that the import's log replaces.";
        Responder().ExpectMemo(WizardTitle);
        Child<QPushButton>(wizard, "btnFinish")->click();
        QTRY_VERIFY(!wizard);
        // The import log about the duplicate description takes the place of the page's
        // ApplyMessage in the closing memo, and no new row is added.
        QCOMPARE(Responder().Memos.first().Text, QString("Tallowby setup wizard completed with the following message:"
                                                        "\r\n\r\nProperty \"1 Main St\" already exits.\r\n"));
        QCOMPARE(Responder().Memos.first().Kind, int(mkInformation));
        QCOMPARE(RowCount("TRealEstate"), 2);
    }

    // Without import items nothing is written, and the pages' notes are the
    // closing message.
    void pageNotesWithoutImportItems()
    {
        QPointer<TfmWizard> wizard = Start("TfrTestPage,TfrTestPage");
        // Notes are joined in page order with nothing in between, so the trailing space here is
        // what separates them.
        TestPage(wizard, 0)->ApplyMessage = "First note. ";
        TestPage(wizard, 1)->ApplyMessage = "Second note.";
        Responder().ExpectMemo(WizardTitle);
        Child<QPushButton>(wizard, "btnFinish")->click();
        QTRY_VERIFY(!wizard);
        QCOMPARE(Responder().Memos.first().Text, QString("Tallowby setup wizard completed with the following message:"
                                                        "\r\n\r\nFirst note. Second note."));
        QVERIFY(!QFileInfo::exists(ProgramFilePath(ResultFile)));
    }

    void importWithoutAnOpenDatabaseFails()
    {
        // No MakeDatabase call here, so importing the single item has no database to go into.
        QPointer<TfmWizard> wizard = Start("TfrTestPage");
        TestPage(wizard, 0)->Properties << "1 Main St";
        Responder().ExpectMemo(WizardTitle);
        Child<QPushButton>(wizard, "btnFinish")->click();
        QTRY_VERIFY(!wizard);
        QVERIFY(Responder().Memos.first().Text.startsWith(
            "Tallowby setup wizard encounted an error as follows:\r\n\r\nNo database is open"));
        QCOMPARE(Responder().Memos.first().Kind, int(mkError));
    }

    void cancelClosesWithoutAsking()
    {
        // Cancel needs no answer, and the item added is never applied: only the release shows in
        // Calls.
        QPointer<TfmWizard> wizard = Start("TfrTestPage");
        TestPage(wizard, 0)->Properties << "1 Main St";
        Child<QPushButton>(wizard, "btnCancel")->click();
        QTRY_VERIFY(!wizard);
        QCOMPARE(Calls, QStringList{"Release Page 1"});
    }

    // Enter is Next, and Finish on the last page; Escape asks before it
    // cancels. The page shown afterwards; -1: the wizard closed.
    void enterAndEscape_data()
    {
        QTest::addColumn<QString>("pages");
        QTest::addColumn<int>("key");
        // NoButton marks rows that expect no confirmation, and only those skip Responder().Expect.
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("pageShown");
        const QString two = "TfrTestPage,TfrTestPage";
        QTest::newRow("Enter turns the page") << two << int(Qt::Key_Return) << QMessageBox::NoButton << 1;
        QTest::newRow("keypad Enter") << two << int(Qt::Key_Enter) << QMessageBox::NoButton << 1;
        QTest::newRow("Enter on the last page finishes") << "TfrTestPage" << int(Qt::Key_Return)
                                                         << QMessageBox::NoButton << -1;
        QTest::newRow("Escape kept") << two << int(Qt::Key_Escape) << QMessageBox::No << 0;
        QTest::newRow("Escape cancels") << two << int(Qt::Key_Escape) << QMessageBox::Yes << -1;
    }

    void enterAndEscape()
    {
        QFETCH(QString, pages);
        QFETCH(int, key);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, pageShown);
        QPointer<TfmWizard> wizard = Start(pages);
        if (answer != QMessageBox::NoButton)
            Responder().Expect(TMsgKind::Confirmation, "Cancel the wizard? Everything entered will be lost.", answer);
        // The keypad Enter key is sent with KeypadModifier, as a real keypad key carries it.
        // Return and Escape are sent without modifiers.
        QTest::keyClick(wizard, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        if (pageShown < 0) {
            QTRY_VERIFY(!wizard);
            // The wizard closes in both -1 rows, but only Enter reaches the pages' work. Escape
            // closes without applying.
            QCOMPARE(Calls.contains("Apply Page 1"), key != Qt::Key_Escape);
            return;
        }
        QCOMPARE(wizard->VisiblePage(), wizard->Page(pageShown));
        QVERIFY(wizard->isVisible());
        QVERIFY(!Calls.contains("Apply Page 1"));
    }

    // The people and real-estate wizards add to the open database; without
    // one they do not open at all.
    void addingWizardNeedsAnOpenDatabase()
    {
        // With the flag set and no database open, RunWizard gets no wizard and the user is told
        // why.
        Responder().Expect(TMsgKind::Information, "The specified database is not open.");
        QVERIFY(!RunWizard("TfrTestPage", true));
        MakeDatabase("Smith Family", false);
        TfmWizard *wizard = RunWizard("TfrTestPage", true);
        QVERIFY(wizard);
        QVERIFY(wizard->AddsToCurrentDatabase());
        QVERIFY(TestPage(wizard, 0)->AddsToCurrentDatabase());
        // The page and its wizard share one tree, so items a page adds land in the wizard's
        // import.
        QCOMPARE(TestPage(wizard, 0)->WizardTree(), wizard->WizardTree());
    }
};

int main(int argc, char *argv[])
{
    // The application object must exist before the test object so that the test's widgets can be
    // created.
    TQuenbyApplication app(argc, argv);
    TestWizardHost test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_WizardHost.moc"
