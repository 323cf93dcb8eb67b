// The pages of the new-database, people and real-estate wizards: a whole
// new-database run to a working database (also from the main window's first
// start), and each page's checks, suggestions and rows.
#include "WizardTestSupport.h"

#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/DataTree.h"
#include "foundation/DateTime.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "gui/QuenbyApplication.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/ScreenForms.h"
#include "shell/FormFactory.h"
#include "shell/Help.h"
#include "shell/ShellForms.h"
#include "mainwindow/frmMain.h"
#include "support/DatabaseFixtures.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"
#include "wizards/WizardForms.h"
#include "wizards/WizardGrid.h"
#include "wizards/fraOwnershipFrameListBox.h"
#include "wizards/fraWizNewDatabase.h"
#include "wizards/fraWizOwnership.h"
#include "wizards/fraWizPerson.h"
#include "wizards/fraWizRealestate.h"
#include "wizards/frmWizard.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QTabBar>
#include <QtTest>

#include <memory>

namespace {

// Page class names in tab order; the full run starts on the name page, then people, real estate
// and ownership.
const QString NewDatabasePages = "TfrWizNewDatabase,TfrWizPerson,TfrWizRealestate,TfrWizOwnership";
// The people wizard starts on the people page.
const QString PeoplePages = "TfrWizPerson,TfrWizRealestate,TfrWizOwnership";
// The real-estate wizard puts people last, so ownership comes straight after the properties.
const QString RealEstatePages = "TfrWizRealestate,TfrWizOwnership,TfrWizPerson";

template <class T> T *PageOf(TfmWizard *wizard)
{
    // The first page of the wanted class is returned; qobject_cast gives null for pages of any
    // other class.
    for (int i = 0; i < wizard->PageCount(); ++i)
        if (auto *page = qobject_cast<T *>(wizard->Page(i)))
            return page;
    // With no page of that class the run ends, since every later step of the test would use it.
    qFatal("no such page");
}

// Typed into a cell to empty it; other empty texts leave the cell alone.
const QString Cleared = "<cleared>";

// Rows typed one below the other, Down adding each next row.
void TypeRows(TWizardGrid *grid, const QList<QStringList> &rows)
{
    for (int row = 0; row < rows.size(); ++row) {
        // Row 0 exists from the start; every further row is made by Down from the row above it, as
        // a user adds rows.
        if (row > 0) {
            // Down is pressed with the current cell in the first column of the previous row, which
            // by then holds a name.
            grid->setCurrentCell(row - 1, 0);
            QTest::keyClick(grid, Qt::Key_Down);
        }
        for (int column = 0; column < rows.at(row).size(); ++column) {
            const QString text = rows.at(row).at(column);
            // An empty string skips the cell and leaves it to suggestions or defaults; Cleared is
            // the only way to type a cell empty.
            if (!text.isEmpty())
                TypeIntoCell(grid, column, row, text == Cleared ? QString() : text);
        }
    }
}

// Answers the name, people and real-estate pages of a new-database wizard
// and turns to the ownership page, whose lists then hold them.
TfrWizOwnership *EnterPeopleAndProperties(TfmWizard *wizard)
{
    // The name is set directly, since only its value matters here; a named first page lets the
    // tabs turn without a question.
    Child<QLineEdit>(PageOf<TfrWizNewDatabase>(wizard), "edtName")->setText("Smith Family");
    // Tabs 1 to 3 follow NewDatabasePages: people, real estate, ownership.
    ChooseTab(wizard, 1);
    TypeRows(Child<TWizardGrid>(PageOf<TfrWizPerson>(wizard), "Grid"), {{"John", "Smith", "Mr"}, {"Mary", "Smith", "Mrs"}});
    ChooseTab(wizard, 2);
    // The second property is left without a purchase date.
    TypeRows(Child<TWizardGrid>(PageOf<TfrWizRealestate>(wizard), "Grid"), {{"1 Main St", "24/07/2004"}, {"2 High St"}});
    ChooseTab(wizard, 3);
    // Returned after the turn to the ownership page, when its lists hold the people and properties
    // just typed.
    return PageOf<TfrWizOwnership>(wizard);
}

QString Query(const QString &sql, const QString &field = "V")
{
    // The query must name its column V unless another field is given; the value comes back as text
    // for comparison.
    return QueryValue(sql, field).toString();
}

} // namespace

class TestSetupPages : public TStrictWindowTest
{
    Q_OBJECT

private:

    // The new-database wizard filled in as a new user does; Finish is left
    // to the caller.
    void FillNewDatabaseWizard(TfmWizard *wizard)
    {
        TfrWizOwnership *ownership = EnterPeopleAndProperties(wizard);
        // The shares of 50 and 50 make the first property's total 100.
        AddOwnership(ownership, "1 Main St", {{"John Smith", 50}, {"Mary Smith", 50}});
        // The second property has one owner holding 100, so the ownership check passes for both
        // properties.
        AddOwnership(ownership, "2 High St", {{"John Smith", 100}});
    }

    void VerifySmithFamilyDatabase()
    {
        // Finish leaves the new database open.
        QVERIFY(GetObjectContainer()->IsOpen());
        QCOMPARE(GetDBManager()->DBInfo()->NodeByPath("DatabaseName")->AsString(), QString("Smith Family"));
        // The account types and the Groceries account come from the imported template, beside the
        // rows the wizard adds.
        QVERIFY(RowCount("TGLAccountType") > 10);
        QCOMPARE(RowCount("TGLAccount", "FullName = 'Groceries'"), 1);
        QCOMPARE(RowCount("TPerson"), 2);
        // The first person's income account is the gross wages account that the people page
        // suggested.
        QCOMPARE(Query("SELECT A.FullName AS V FROM TPerson P, TGLAccount A "
                       "WHERE P.IncomeAccount_Class_ID = A.ObjectId AND P.FirstName = 'John'"),
                 QString("Wages John(Gross)"));
        // The net wages account is filed under the net personal income account type.
        QCOMPARE(Query("SELECT T.FullName AS V FROM TGLAccount A, TGLAccountType T "
                       "WHERE A.AccountType_Class_ID = T.ObjectId AND A.FullName = 'Wages Mary(Net)'"),
                 QString("Income.Personal(Net)"));
        QCOMPARE(Query("SELECT Title AS V FROM TPerson WHERE FirstName = 'Mary'"), QString("Mrs"));
        QCOMPARE(RowCount("TRealEstate"), 2);
        // The purchase date is stored as a number and compared with the encoded date typed as
        // 24/07/2004.
        QCOMPARE(QueryValue("SELECT PurchaseDate AS V FROM TRealEstate WHERE Description = '1 Main St'", "V").toDouble(),
                 EncodeDate(2004, 7, 24));
        // Three ownership rows: two owners for the first property and one for the second.
        QCOMPARE(RowCount("TRealEstateOwnership"), 3);
        // The two stored shares of the first property add up to 100.
        QCOMPARE(Query("SELECT SUM(O.OwnedPercent) AS V FROM TRealEstateOwnership O, TRealEstate R "
                       "WHERE O.RealEstate_Class_ID = R.ObjectId AND R.Description = '1 Main St'"),
                 QString("100"));
    }

private slots:
    void initTestCase()
    {
        // Classes and forms are registered once for all test functions, so wizards, pages and
        // windows can be made by name.
        RegisterBusinessClasses();
        RegisterShellForms();
        RegisterScreenForms();
        RegisterWizardForms();
    }

    void init()
    {
        // The base init resets program and windows and installs the responder; the data folder is
        // made after the reset, so each test finds it.
        TStrictWindowTest::init();
        QDir().mkpath(GetDBManager()->DataDirectory());
    }


    void newDatabaseRunMakesAWorkingDatabase()
    {
        // A QPointer, because Finish closes and deletes the wizard, and the pointer then turns
        // null.
        QPointer<TfmWizard> wizard = StartWizard(NewDatabasePages, false);
        // The first tab is the name page.
        QCOMPARE(Child<QTabBar>(wizard, "PageControl")->tabText(0), QString("Database Name"));
        FillNewDatabaseWizard(wizard);
        Child<QPushButton>(wizard, "btnFinish")->click();
        // The wizard goes away only after the click returns, so the check is retried until the
        // pointer is null.
        QTRY_VERIFY(!wizard);
        // The first database made in an empty data folder gets the folder name DB1.
        QCOMPARE(Settings::CurrentDatabase.Get(), QString("DB1"));
        VerifySmithFamilyDatabase();
    }

    // A new user, on an empty program folder, answers the main window's
    // question and the wizard, and finds the menus working on the result.
    void firstStartLeadsToAWorkingDatabase()
    {
        // Announced before the main window is made, since its first start asks at once; the answer
        // Yes opens the setup wizard.
        Responder().Expect(TMsgKind::Information, "No current database found, Tallowby will now run the Setup "
                                                 "Wizard to create a new one ok?",
                          QMessageBox::Yes);
        TfmMain main;
        main.show();
        // The wizard arrives in the MDI area only after the question is answered, hence the
        // retrying compare.
        QTRY_COMPARE(main.MdiArea()->subWindowList().size(), 1);
        QPointer<TfmWizard> wizard = qobject_cast<TfmWizard *>(main.MdiArea()->subWindowList().first()->widget());
        QVERIFY(wizard);
        FillNewDatabaseWizard(wizard);
        Child<QPushButton>(wizard, "btnFinish")->click();
        QTRY_VERIFY(!wizard);
        // The window title now carries the new database's name.
        QCOMPARE(main.windowTitle(), QString(" Quenby Tallowby - Smith Family"));
        VerifySmithFamilyDatabase();

        // A menu action on the new database opens the name editor, which shows the name stored by
        // the wizard.
        main.findChild<QAction *>("actDatabaseName")->trigger();
        QTRY_COMPARE(main.MdiArea()->subWindowList().size(), 1);
        // The name editor is found inside the only sub-window, so the finished wizard left no
        // window behind.
        QCOMPARE(main.MdiArea()->subWindowList().first()->widget()->findChild<QLineEdit *>("edtName")->text(),
                 QString("Smith Family"));
    }

    void mainWindowActionsOpenTheWizardsAndDatabaseWindows_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<bool>("adds");
        // Wizards are listed by their tab texts and other windows by their class names; adds is
        // true only for the people and real-estate wizards.
        QTest::newRow("file: new database") << "actWizNewDb"
                                            << QStringList{"Database Name", "People", "Real Estate", "Ownership"}
                                            << false;
        QTest::newRow("people") << "actWizPeople" << QStringList{"People", "Real Estate", "Ownership"} << true;
        QTest::newRow("real estate") << "actWizRealEstate" << QStringList{"Real Estate", "Ownership", "People"}
                                     << true;
        QTest::newRow("tax import") << "actWizTaxImport" << QStringList{"Tax Rate Import"} << false;
        QTest::newRow("open database") << "actOpenDatabase" << QStringList{"TfmOpenBudget"} << false;
        QTest::newRow("database name") << "actDatabaseName" << QStringList{"TfmBudgetNameEdit"} << false;
        QTest::newRow("reindex") << "actReindexDatabase" << QStringList{"TfmDatabseReindex"} << false;
    }

    void mainWindowActionsOpenTheWizardsAndDatabaseWindows()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, opened);
        QFETCH(bool, adds);
        // Every row starts from the same database, made with the template.
        MakeDatabase("Smith Family", true);
        TfmMain main;
        main.findChild<QAction *>(action)->trigger();
        // No retry here: each action has opened its window by the time trigger returns.
        QCOMPARE(main.MdiArea()->subWindowList().size(), 1);
        QWidget *window = main.MdiArea()->subWindowList().first()->widget();
        QStringList shown;
        // A wizard is told by its tab texts, any other window by its class name, matching how the
        // data rows list them.
        if (auto *wizard = qobject_cast<TfmWizard *>(window)) {
            for (int i = 0; i < wizard->PageCount(); ++i)
                shown << Child<QTabBar>(wizard, "PageControl")->tabText(i);
            // Only the people and real-estate wizards add to the database already open.
            QCOMPARE(wizard->AddsToCurrentDatabase(), adds);
        } else {
            shown << window->metaObject()->className();
        }
        QCOMPARE(shown, opened);
    }

    // F1 explains the page shown.
    void helpFollowsThePage()
    {
        QStringList topics;
        // The help opener is replaced so that each F1 records the URL's fragment instead of
        // opening help; the reset before the next test puts the default back.
        SetHelpOpener([&topics](const QUrl &url) { topics << url.fragment(); });
        TfmWizard *wizard = StartWizard(NewDatabasePages, false);
        // The first page gets a name so that turning to the ownership page raises no question.
        Child<QLineEdit>(PageOf<TfrWizNewDatabase>(wizard), "edtName")->setText("Smith Family");
        // F1 on the wizard opens help for the page that is shown.
        QTest::keyClick(wizard, Qt::Key_F1);
        ChooseTab(wizard, 3);
        QTest::keyClick(wizard, Qt::Key_F1);
        // One topic per F1, in order: the name page's first, then the ownership page's.
        QCOMPARE(topics, (QStringList{"context-70", "context-320"}));
    }

    void newDatabasePageInstructsAndStartsFromTheTemplate()
    {
        TfmWizard *wizard = StartWizard(NewDatabasePages, false);
        auto *page = PageOf<TfrWizNewDatabase>(wizard);
        // Only parts of the instructions are checked, not the whole text.
        const QString instructions = Child<QPlainTextEdit>(page, "memInstructions")->toPlainText();
        QVERIFY(instructions.startsWith("Please type a name for the new database."));
        QVERIFY(instructions.contains("a good idea to use something descriptive eg"));
        QVERIFY(Child<QPlainTextEdit>(PageOf<TfrWizPerson>(wizard), "memInstructions")
                    ->toPlainText()
                    .contains("or are owners of investment real estate"));
        // The name field takes at most 200 characters.
        QCOMPARE(Child<QLineEdit>(page, "edtName")->maxLength(), 200);
        // The Import section is filled from the template when the wizard starts, before any page
        // is edited.
        QCOMPARE(wizard->WizardTree()->NodeByPath("Import")->ChildCount(), 76);
        // A template account type can already be found through the page.
        QVERIFY(page->FindImportObject("TGLAccountType", "FullName", "Income.Personal(Gross)"));
    }

    // The user's own template beside the program wins; one that cannot be
    // read is reported and the wizard still opens, with no half a chart.
    void templateInTheProgramFolder_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("reported");
        QTest::newRow("own copy") << QByteArray("<Root><Import><Object><ClassName>TRealEstate</ClassName>"
                                                "</Object></Import></Root>")
                                  << 1 << false;
        QTest::newRow("unreadable") << QByteArray("<Root><Import><Object></Import>") << 0 << true;
    }

    void templateInTheProgramFolder()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, items);
        QFETCH(bool, reported);
        // A template written beside the program is read instead of the usual one.
        WriteTextFile(ProgramFilePath("InitialTemplate.xml"), content);
        // Only the broken file is reported, as an error whose text holds a fixed phrase.
        if (reported)
            Responder().ExpectContaining(TMsgKind::Error, "The initial template could not be read");
        TfmWizard *wizard = StartWizard(NewDatabasePages, false);
        QVERIFY(wizard);
        // Null when there is no Import section, which counts as zero items, so an unreadable
        // template leaves nothing half read.
        const TDataTreeNode *section = wizard->WizardTree()->FindNode("Import", false);
        QCOMPARE(section ? section->ChildCount() : 0, items);
    }

    void databaseNameChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The shared part of the message for names with characters that are not allowed.
        const QString invalid = "contains characters that are not allowed";
        QTest::newRow("empty") << "" << "Please enter a name for the new database.";
        QTest::newRow("blanks") << "   " << "Please enter a name for the new database.";
        QTest::newRow("slash") << "Smith/Jones" << invalid;
        QTest::newRow("parent folder") << "../Smith" << invalid;
        QTest::newRow("full stop") << "Smith.Family" << invalid;
        // An accented letter counts as not allowed.
        QTest::newRow("accent") << "Zoë" << invalid;
        // Punctuation that passes; an empty expected message means the check succeeds, and
        // contains of an empty string holds for any message.
        QTest::newRow("allowed punctuation") << "Smith & Jones (2006) @home ~{}`^_-!#$%'" << "";
    }

    void databaseNameChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        TfmWizard *wizard = StartWizard(NewDatabasePages, false);
        auto *page = PageOf<TfrWizNewDatabase>(wizard);
        Child<QLineEdit>(page, "edtName")->setText(name);
        // ValidatePage passes only when no message is expected.
        QCOMPARE(page->ValidatePage(), message.isEmpty());
        // contains lets the page message carry more than the expected part.
        QVERIFY2(page->PageMessage().contains(message), qPrintable(page->PageMessage()));
    }

    // Finish with an empty name shows the page and tells why; nothing is made.
    void finishWithoutANameStaysOnThePage()
    {
        TfmWizard *wizard = StartWizard(NewDatabasePages, false);
        // Turning away from an unnamed first page asks whether to go on; Yes lets the tab change
        // to page 2.
        Responder().Expect(TMsgKind::Confirmation,
                          "Please enter a name for the new database.\r\n\r\nContinue anyway?", QMessageBox::Yes);
        ChooseTab(wizard, 2);
        // Finish shows in a memo dialog what stops it.
        Responder().ExpectMemo("Setup Wizard");
        Child<QPushButton>(wizard, "btnFinish")->click();
        // Finish turns back to the page whose check failed.
        QCOMPARE(wizard->VisiblePage(), wizard->Page(0));
        // The memo's text is a fixed lead-in followed by the page's message.
        QCOMPARE(Responder().Memos.first().Text, QString("Tallowby setup wizard could not proceed:\r\n\r\n"
                                                        "Please enter a name for the new database."));
        // No database folder was made.
        QVERIFY(!QFileInfo::exists(GetDBManager()->DataDirectory() + "/DB1"));
    }

    void otherWindowsMustClose_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("closed") << QMessageBox::Yes;
        QTest::newRow("kept") << QMessageBox::No;
    }

    void otherWindowsMustClose()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        TfmWizard *wizard = StartWizard(NewDatabasePages, false);
        // A second wizard does not count as an open form, as the question's text says.
        StartWizard(NewDatabasePages, false); // another wizard does not count
        // The options window is the open form that must close.
        QPointer<QWidget> options = ShowFormByName("TfmAppOptions");
        auto *page = PageOf<TfrWizNewDatabase>(wizard);
        Child<QLineEdit>(page, "edtName")->setText("Jones");
        // Announced just before the check, since only ValidatePage asks the question.
        Responder().Expect(TMsgKind::Information,
                          "There are currently forms open for the current database, is it OK to close these?", answer);
        // Yes closes the other forms and the check passes; No keeps them and the check fails.
        QCOMPARE(page->ValidatePage(), answer == QMessageBox::Yes);
        // The question offers exactly Yes and No.
        QCOMPARE(Responder().Messages.last().Buttons, QMessageBox::Yes | QMessageBox::No);
        // The QPointer turns null only when the options window was closed.
        QCOMPARE(!options, answer == QMessageBox::Yes);
        if (answer == QMessageBox::No)
            QCOMPARE(page->PageMessage(),
                     QString("All forms (except wizard) must be closed before a new database can be created."));
    }

    void peoplePageSuggestsWagesAccounts_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("net");
        QTest::newRow("first name") << QStringList{"John"} << "Wages John(Gross)" << "Wages John(Net)";
        // With no first name, the suggested account names take the last name.
        QTest::newRow("last name alone") << QStringList{"", "Smith"} << "Wages Smith(Gross)" << "Wages Smith(Net)";
        // A last name typed after a first name leaves the suggestion on the first name.
        QTest::newRow("last name after first") << QStringList{"John", "Smith"} << "Wages John(Gross)"
                                               << "Wages John(Net)";
    }

    void peoplePageSuggestsWagesAccounts()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, gross);
        QFETCH(QString, net);
        TfmWizard *wizard = StartWizard(PeoplePages, false);
        auto *page = PageOf<TfrWizPerson>(wizard);
        // Column 3 holds the gross wages account and column 4 the net one.
        QCOMPARE(Child<TWizardGrid>(page, "Grid")->horizontalHeaderItem(3)->text(), QString("Wages Account(Gross)"));
        // The instructions tell the user about the down arrow that adds rows.
        QVERIFY(Child<QPlainTextEdit>(page, "memInstructions")->toPlainText().contains("Use the down arrow"));
        TypeRows(Child<TWizardGrid>(page, "Grid"), {typed});
        // Cell takes the column first and the row second, unlike setCurrentCell.
        QCOMPARE(Child<TWizardGrid>(page, "Grid")->Cell(3, 0), gross);
        QCOMPARE(Child<TWizardGrid>(page, "Grid")->Cell(4, 0), net);
    }

    // Down adds a row only below a named last row; Up takes an unnamed last
    // row away wherever the current cell is.
    // Each page turned to, or shown first, puts the focus in its first field.
    void eachPageOpensAtItsFirstField()
    {
        TfmWizard *wizard = StartWizard(NewDatabasePages, false);
        // The keys go to whatever has focus when the wizard opens, which must be the name field;
        // they also name the database, so the later turns raise no question.
        QTest::keyClicks(wizard->focusWidget(), "Smith Family");
        // The named widget expected to hold focus on each of the pages 0 to 3.
        const QStringList firstFields{"edtName", "Grid", "Grid", "lstOwnership"};
        for (int page = 0; page < firstFields.size(); ++page) {
            if (page > 0)
                ChooseTab(wizard, page);
            QWidget *focused = wizard->focusWidget();
            // Focus may sit on an unnamed inner widget, such as a list's viewport, so the loop
            // walks up to the first named ancestor.
            while (focused && focused->objectName().isEmpty())
                focused = focused->parentWidget();
            QVERIFY(focused);
            QCOMPARE(focused->objectName(), firstFields.at(page));
            // The named widget must lie on the page just shown, not on another page that has a
            // field of the same name.
            QVERIFY(wizard->Page(page)->isAncestorOf(focused));
        }
    }

    // Tab from the grid's last cell, or Shift+Tab from its first, leaves the
    // grid, whether a cell is being typed into or not; nothing is written
    // into the cell at the other end.
    void tabLeavesTheGridAtItsEnds_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("backwards");
        QTest::newRow("Tab while typing") << true << false;
        QTest::newRow("Tab") << false << false;
        QTest::newRow("Shift+Tab while typing") << true << true;
        QTest::newRow("Shift+Tab") << false << true;
    }

    void tabLeavesTheGridAtItsEnds()
    {
        QFETCH(bool, editing);
        QFETCH(bool, backwards);
        TfmWizard *wizard = StartWizard(NewDatabasePages, false);
        Child<QLineEdit>(PageOf<TfrWizNewDatabase>(wizard), "edtName")->setText("Smith Family");
        ChooseTab(wizard, 1);
        auto *grid = Child<TWizardGrid>(PageOf<TfrWizPerson>(wizard), "Grid");
        TypeRows(grid, {{"John", "Smith"}});
        // The last column for Tab and the first column for Shift+Tab.
        const int column = backwards ? 0 : grid->columnCount() - 1;
        // Typing the cell's own text opens its editor without changing the value.
        TypeIntoCell(grid, column, 0, grid->Cell(column, 0));
        if (!editing) {
            // Escape closes the editor and gives the focus back to the grid itself.
            QTest::keyClick(wizard->focusWidget(), Qt::Key_Escape);
            QCOMPARE(wizard->focusWidget(), grid);
        }
        // Key_Backtab with Shift is what a keyboard sends for Shift+Tab.
        QTest::keyClick(wizard->focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        // Focus is neither on the grid nor on any widget inside it, such as an editor.
        QVERIFY(wizard->focusWidget() != grid && !grid->isAncestorOf(wizard->focusWidget()));
        // Leaving by Tab at the grid's end added no row.
        QCOMPARE(grid->rowCount(), 1);
        // The current cell stays in the end column the focus left from.
        QCOMPARE(grid->currentColumn(), column);
        QCOMPARE(grid->Cell(0, 0), QString("John"));
        // The net account suggested in the last column was not overwritten.
        QCOMPARE(grid->Cell(grid->columnCount() - 1, 0), QString("Wages John(Net)"));
    }

    void peoplePageRows()
    {
        TfmWizard *wizard = StartWizard(PeoplePages, false);
        TWizardGrid *grid = Child<TWizardGrid>(PageOf<TfrWizPerson>(wizard), "Grid");
        grid->setCurrentCell(0, 0);
        // Down below an unnamed last row adds nothing.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->rowCount(), 1);
        TypeIntoCell(grid, 1, 0, "Smith");
        // The key goes to the open cell editor, which has focus after typing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // A named last row lets Down add a row and move into it.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->currentRow(), 1);
        // The current cell is on the first row, yet Up still removes the unnamed last row.
        grid->setCurrentCell(0, 2);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(grid->rowCount(), 1);
        // Up again keeps the named first row.
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(grid->rowCount(), 1);
    }

    void peoplePageChecks_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("message");
        // The third row repeats the first row's name with its own account names, so only the name
        // clashes.
        QTest::newRow("same person twice")
            << QList<QStringList>{{"John", "Smith"}, {"Mary", "Smith"}, {"John", "Smith", "", "Wages J(Gross)", "Wages J(Net)"}}
            << "The same persons name \"John Smith\" has been enetered more than once.";
        // A cleared gross account and the empty second row give two empty gross account names; the
        // messages keep the program's own spelling.
        QTest::newRow("cleared gross account and an empty row")
            << QList<QStringList>{{"John", "Smith", "", Cleared}, {"", ""}}
            << "The same wages (gross) account name \"\" has been enetered more than once.";
        QTest::newRow("same net account")
            << QList<QStringList>{{"John", "Smith", "", "", "Wages(Net)"}, {"Mary", "Smith", "", "", "Wages(Net)"}}
            << "The same wages (net) account name \"Wages(Net)\" has been enetered more than once.";
        // An account name that the template already holds counts as existing.
        QTest::newRow("account of the template")
            << QList<QStringList>{{"John", "Smith", "", "Groceries"}}
            << "The wages (gross) account name \"Groceries\" already exists.";
        // Distinct names and suggested accounts pass.
        QTest::newRow("two people") << QList<QStringList>{{"John", "Smith"}, {"Mary", "Smith"}} << "";
    }

    void peoplePageChecks()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, message);
        TfmWizard *wizard = StartWizard(NewDatabasePages, false);
        Child<QLineEdit>(PageOf<TfrWizNewDatabase>(wizard), "edtName")->setText("Smith Family");
        ChooseTab(wizard, 1);
        auto *page = PageOf<TfrWizPerson>(wizard);
        TypeRows(Child<TWizardGrid>(page, "Grid"), rows);
        // The check passes only when no message is expected; the message must match in full.
        QCOMPARE(page->ValidatePage(), message.isEmpty());
        QCOMPARE(page->PageMessage(), message);
        // The objects are rebuilt also when the check fails, and a later
        // check without edits lets the user on.
        QVERIFY(page->FindImportObject("TPerson", "FirstName", "John"));
        // The person object is marked as made by the people page.
        QCOMPARE(page->FindImportObject("TPerson", "FirstName", "John")->NodeByPath("CreatedBy")->AsString(),
                 QString("People"));
        QVERIFY(page->ValidatePage());
    }

    // In the people wizard a stored person is refused; the page's objects
    // are still rebuilt.
    void peopleWizardRefusesAStoredPerson()
    {
        // The template database gets a person saved directly, not through the wizard.
        MakeDatabase("Smith Family", true);
        TPerson stored;
        stored.SetFirstName("John");
        stored.SetLastName("Smith");
        GetObjectContainer()->Save(&stored);

        // true makes the wizard add to the open database, whose stored people the check compares
        // against.
        TfmWizard *wizard = StartWizard(PeoplePages, true);
        auto *page = PageOf<TfrWizPerson>(wizard);
        // The second typed row repeats the stored person.
        TypeRows(Child<TWizardGrid>(page, "Grid"), {{"Mary", "Smith"}, {"John", "Smith"}});
        QVERIFY(!page->ValidatePage());
        QCOMPARE(page->PageMessage(), QString("The person \"John Smith\" already exists in the database."));
        // The Import section holds the rebuilt objects despite the failed check.
        QCOMPARE(wizard->WizardTree()->NodeByPath("Import")->ChildCount(), 6);
    }

    void leavingUneditedPagesAddsNothing()
    {
        TfmWizard *wizard = StartWizard(PeoplePages, false);
        // Turning through pages that were never edited creates no Import section.
        ChooseTab(wizard, 1);
        ChooseTab(wizard, 2);
        QCOMPARE(wizard->VisiblePage(), wizard->Page(2));
        QVERIFY(!wizard->WizardTree()->NodeExists("Import"));
    }

    void realEstatePageChecks_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("message");
        // 31 February does not exist, so the date is refused with the format hint.
        QTest::newRow("no such day") << QList<QStringList>{{"1 Main St", "31/02/2004"}}
                                     << "This purchase date is not valid \"31/02/2004\" Please enter a date in the "
                                        "format dd/mm/yyyy (eg 24/07/2004).";
        // The first and third rows share a description; none of them has a date.
        QTest::newRow("same description") << QList<QStringList>{{"1 Main St"}, {"2 High St"}, {"1 Main St"}}
                                          << "A property exists more than once in the list with the description "
                                             "\"1 Main St\"";
        QTest::newRow("valid") << QList<QStringList>{{"1 Main St", "24/07/2004"}, {"2 High St"}} << "";
    }

    void realEstatePageChecks()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, message);
        TfmWizard *wizard = StartWizard(RealEstatePages, false);
        auto *page = PageOf<TfrWizRealestate>(wizard);
        // Column 1 holds the purchase date.
        QCOMPARE(Child<TWizardGrid>(page, "Grid")->horizontalHeaderItem(1)->text(), QString("Purchase Date"));
        TypeRows(Child<TWizardGrid>(page, "Grid"), rows);
        QCOMPARE(page->ValidatePage(), message.isEmpty());
        QCOMPARE(page->PageMessage(), message);
        // The property is found even when the check fails, since the objects are rebuilt at each
        // check.
        TDataTreeNode *property = page->FindImportObject("TRealEstate", "Description", "1 Main St");
        QVERIFY(property);
        QCOMPARE(property->NodeByPath("CreatedBy")->AsString(), QString("Real Estate"));
        // value(1) is empty for a row without a date, so only the valid row's date is compared.
        if (rows.first().value(1) == "24/07/2004")
            QCOMPARE(property->NodeByPath("Properties.PurchaseDate")->AsDateTime(), EncodeDate(2004, 7, 24));
        // A date that is no date is checked again at the next check.
        QCOMPARE(page->ValidatePage(), message.isEmpty() || !message.contains("purchase date"));
    }

    void realEstateWizardRefusesAStoredProperty()
    {
        // No template is needed; only the stored property matters.
        MakeDatabase("Smith Family", false);
        TRealEstate stored;
        stored.SetDescription("1 Main St");
        GetObjectContainer()->Save(&stored);
        // The wizard adds to the open database, so stored descriptions are checked.
        TfmWizard *wizard = StartWizard(RealEstatePages, true);
        auto *page = PageOf<TfrWizRealestate>(wizard);
        TypeRows(Child<TWizardGrid>(page, "Grid"), {{"1 Main St"}});
        QVERIFY(!page->ValidatePage());
        QCOMPARE(page->PageMessage(), QString("A property already exists in the database with the description "
                                              "\"1 Main St\" Please enter a different description."));
    }

    void ownershipTotals_data()
    {
        QTest::addColumn<QList<double>>("percents");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("valid");
        // A total under 100 is not red but still fails; a total over 100 is red and fails.
        QTest::newRow("50 and 49.9") << QList<double>{50, 49.9} << "Total Percent 99.9%" << false << false;
        QTest::newRow("50 and 60") << QList<double>{50, 60} << "Total Percent 110.0%" << true << false;
        QTest::newRow("50 and 50") << QList<double>{50, 50} << "Total Percent 100.0%" << false << true;
        // Three shares that sum to 100 pass, and the label shows the total with one decimal.
        QTest::newRow("thirds") << QList<double>{33.4, 33.3, 33.3} << "Total Percent 100.0%" << false << true;
    }

    void ownershipTotals()
    {
        QFETCH(QList<double>, percents);
        QFETCH(QString, label);
        QFETCH(bool, red);
        QFETCH(bool, valid);
        TfmWizard *wizard = StartWizard(NewDatabasePages, false);
        Child<QLineEdit>(PageOf<TfrWizNewDatabase>(wizard), "edtName")->setText("Smith Family");
        ChooseTab(wizard, 1);
        // Three people with first names only.
        TypeRows(Child<TWizardGrid>(PageOf<TfrWizPerson>(wizard), "Grid"), {{"Ann"}, {"Bob"}, {"Cy"}});
        ChooseTab(wizard, 2);
        TypeRows(Child<TWizardGrid>(PageOf<TfrWizRealestate>(wizard), "Grid"), {{"1 Main St"}});
        ChooseTab(wizard, 3);
        auto *page = PageOf<TfrWizOwnership>(wizard);
        // The people list shows first and last name joined by a space, so without a last name a
        // trailing space remains and must be matched.
        const QStringList people = {"Ann ", "Bob ", "Cy "};
        QList<QPair<QString, double>> owners;
        for (int i = 0; i < percents.size(); ++i)
            owners << qMakePair(people.at(i), percents.at(i));
        TfrOwnershipFrameListBoxItem *item = AddOwnership(page, "1 Main St", owners);
        QCOMPARE(Child<QLabel>(item, "lblTotPercent")->text(), label);
        // The total's label turns red only when the total goes over 100.
        QCOMPARE(Child<QLabel>(item, "lblTotPercent")->palette().color(QPalette::WindowText) == Qt::red, red);
        QCOMPARE(page->ValidatePage(), valid);
        if (!valid)
            QCOMPARE(page->PageMessage(),
                     QString("Real estate \"1 Main St\" total ownership percentage does not equal 100%."));
        // The first owner's share reaches the import object whether the check passed or not.
        QCOMPARE(page->FindImportObject("TRealEstateOwnership", "PersonFirstName", "Ann")
                     ->NodeByPath("Properties.OwnedPercent")
                     ->AsFloat(),
                 percents.first());
    }

    void ownershipChecks()
    {
        TfmWizard *wizard = StartWizard(NewDatabasePages, false);
        TfrWizOwnership *page = EnterPeopleAndProperties(wizard);
        // The two people and the two properties typed on the earlier pages are offered.
        QCOMPARE(Child<QListWidget>(page, "lstPeople")->count(), 2);
        QCOMPARE(Child<QListWidget>(page, "lstRealEstate")->count(), 2);
        // A property added with no owners.
        TfrOwnershipFrameListBoxItem *item = AddOwnership(page, "1 Main St", {});
        QVERIFY(!page->ValidatePage());
        QCOMPARE(page->PageMessage(), QString("Real estate \"1 Main St\" does not have any owners."));

        // Adding one person twice keeps one row.
        AddOwnership(page, "1 Main St", {{"John Smith", 100}, {"John Smith", 100}});
        QCOMPARE(item->OwnerCount(), 1);
        // An owner known only to the database is unknown to a new database.
        item->OwnerPercentBox(0)->setValue(50);
        // Added directly, since no such person is in the people list.
        item->AddOwner("Ann", "Lee");
        item->OwnerPercentBox(1)->setValue(50);
        QVERIFY(!page->ValidatePage());
        // The message names the unknown person first and the property second.
        QCOMPARE(page->PageMessage(), QString("Person \"Ann Lee\" not found. Real estate \"1 Main St\""));

        // A property renamed on its page is no longer found. Leaving the
        // page asks, since its check still fails.
        Responder().Expect(TMsgKind::Confirmation,
                          "Person \"Ann Lee\" not found. Real estate \"1 Main St\"\r\n\r\nContinue anyway?",
                          QMessageBox::Yes);
        // Leaving the ownership page while its check fails asks the announced question; Yes lets
        // the tab change.
        ChooseTab(wizard, 2);
        // The property is renamed on its own page; the ownership item keeps the old description.
        TypeIntoCell(Child<TWizardGrid>(PageOf<TfrWizRealestate>(wizard), "Grid"), 0, 0, "1 Main Street");
        ChooseTab(wizard, 3);
        // The second owner, the unknown one, is made current for removal.
        Child<QTreeWidget>(item, "lstOwners")->setCurrentItem(Child<QTreeWidget>(item, "lstOwners")->topLevelItem(1));
        Child<QPushButton>(page, "btnRemovePerson")->click();
        QCOMPARE(item->OwnerCount(), 1);
        // The remaining owner now holds 100, so only the renamed property fails.
        item->OwnerPercentBox(0)->setValue(100);
        QVERIFY(!page->ValidatePage());
        QCOMPARE(page->PageMessage(), QString("Real estate \"1 Main St\" not found."));

        // Removing the only listed property leaves no ownership items, and
        // the wizard's properties without owners.
        Child<QPushButton>(page, "btnRemoveProperty")->click();
        // No ownership items are left.
        QCOMPARE(Child<TfrOwnershipFrameListBox>(page, "lstOwnership")->ItemCount(), 0);
        QVERIFY(!page->ValidatePage());
        // The renamed property is now the one without owners.
        QCOMPARE(page->PageMessage(), QString("Real estate \"1 Main Street\" does not have any owners."));
        // No ownership object for the old description remains in the tree.
        QVERIFY(!page->FindImportObject("TRealEstateOwnership", "RealEstateDescription", "1 Main St"));
    }

    // By keys on the ownership page: Enter in a list works the list (adds
    // the property, adds the owner and goes to their percentage) and never
    // finishes. Finish refuses, on this page and every time, shares that do
    // not make 100% and a property left without owners.
    void ownershipByKeys()
    {
        // A QPointer, because the final Finish deletes the wizard.
        QPointer<TfmWizard> wizard = StartWizard(NewDatabasePages, false);
        TfrWizOwnership *page = EnterPeopleAndProperties(wizard);
        auto *ownership = Child<TfrOwnershipFrameListBox>(page, "lstOwnership");
        // Keys go to whatever holds the focus, as a user's keys do.
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        const auto focusedIn = [](QWidget *widget) {
            return widget == QApplication::focusWidget() || widget->isAncestorOf(QApplication::focusWidget());
        };
        // Alt+I clicks Finish a moment later, as a button's access key does.
        const auto refused = [&](const QString &why) {
            // Each refused Finish shows one memo, announced afresh before each try.
            Responder().ExpectMemo("Setup Wizard");
            const qsizetype shown = Responder().Memos.size();
            press(Qt::Key_I, Qt::AltModifier);
            // The access key clicks only a moment later, so the count of shown memos is awaited.
            QTRY_COMPARE(Responder().Memos.size(), shown + 1);
            QVERIFY(wizard);
            // Still on the ownership page; the cast matches the pointer type VisiblePage returns.
            QCOMPARE(wizard->VisiblePage(), static_cast<TfrWizardFrame *>(page));
            QCOMPARE(Responder().Memos.last().Text, "Tallowby setup wizard could not proceed:\r\n\r\n" + why);
        };
        QVERIFY(focusedIn(ownership));
        // Enter in the empty ownership list must not finish the wizard.
        press(Qt::Key_Return);
        QVERIFY(wizard);

        // Alt+A moves the focus to the properties list, whose current entry is the first property.
        press(Qt::Key_A, Qt::AltModifier);
        QVERIFY(focusedIn(Child<QListWidget>(page, "lstRealEstate")));
        press(Qt::Key_Return);
        QCOMPARE(ownership->ItemCount(), 1);
        TfrOwnershipFrameListBoxItem *mainSt = ownership->OwnershipItem(0);
        QCOMPARE(mainSt->Description(), QString("1 Main St"));
        // Alt+L goes to the people list; Enter adds the current person as owner and focuses their
        // percentage.
        press(Qt::Key_L, Qt::AltModifier);
        press(Qt::Key_Return);
        QCOMPARE(mainSt->OwnerCount(), 1);
        QVERIFY(focusedIn(mainSt->OwnerPercentBox(0)));
        // The share is typed key by key, and the following Enter must not finish.
        QTest::keyClicks(QApplication::focusWidget(), "60");
        press(Qt::Key_Return);
        QVERIFY(wizard);
        // Only 60 percent is owned, so both Finish attempts are refused.
        QCOMPARE(mainSt->TotalPercent(), 60.0);
        const QString notHundred = "Real estate \"1 Main St\" total ownership percentage does not equal 100%.";
        refused(notHundred);
        // Refused a second time with the same reason.
        refused(notHundred);

        // Enter on an owner goes to their percentage.
        auto *owners = Child<QTreeWidget>(mainSt, "lstOwners");
        // Focus given with the Tab reason, then the first owner made current.
        owners->setFocus(Qt::TabFocusReason);
        owners->setCurrentItem(owners->topLevelItem(0));
        press(Qt::Key_Return);
        QVERIFY(focusedIn(mainSt->OwnerPercentBox(0)));
        QTest::keyClicks(QApplication::focusWidget(), "100");
        // The first property now totals 100, so the second property, still without owners, is the
        // reason.
        refused("Real estate \"2 High St\" does not have any owners.");
        // No database folder was made by the refused attempts.
        QVERIFY(!QFileInfo::exists(GetDBManager()->DataDirectory() + "/DB1"));

        press(Qt::Key_A, Qt::AltModifier);
        // Down moves to the second property.
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        press(Qt::Key_L, Qt::AltModifier);
        press(Qt::Key_Return);
        // The second property's only owner gets 100.
        QTest::keyClicks(QApplication::focusWidget(), "100");
        // Now Finish succeeds and the wizard closes.
        press(Qt::Key_I, Qt::AltModifier);
        QTRY_VERIFY(!wizard);
        // Each row's fields are joined by a bar; one share of 100 per property.
        QCOMPARE(Rows("SELECT R.Description, O.OwnedPercent FROM TRealEstateOwnership O, TRealEstate R "
                      "WHERE O.RealEstate_Class_ID = R.ObjectId ORDER BY R.Description"),
                 QStringList({"1 Main St|100", "2 High St|100"}));
    }

    // In the real-estate wizard the people stored in the database are offered
    // and accepted as owners.
    void ownerStoredInTheDatabase()
    {
        // A template database plus a person stored directly, outside the wizard.
        MakeDatabase("Lee Family", true);
        TPerson stored;
        stored.SetFirstName("Ann");
        stored.SetLastName("Lee");
        GetObjectContainer()->Save(&stored);
        QPointer<TfmWizard> wizard = StartWizard(RealEstatePages, true);
        TypeRows(Child<TWizardGrid>(PageOf<TfrWizRealestate>(wizard), "Grid"), {{"1 Main St"}});
        ChooseTab(wizard, 1);
        auto *page = PageOf<TfrWizOwnership>(wizard);
        // Only the stored person is offered as owner.
        QCOMPARE(Child<QListWidget>(page, "lstPeople")->count(), 1);
        AddOwnership(page, "1 Main St", {{"Ann Lee", 100}});
        QVERIFY(page->ValidatePage());
        Child<QPushButton>(wizard, "btnFinish")->click();
        QTRY_VERIFY(!wizard);
        QCOMPARE(RowCount("TRealEstateOwnership"), 1);

        // The Finish into the open database is one step of the undo history.
        const QStringList added = Rows("SELECT * FROM TRealEstate") + Rows("SELECT * FROM TRealEstateOwnership");
        // The journal of the open database records the Finish.
        TJournal *journal = GetObjectContainer()->Journal();
        QCOMPARE(journal->UndoName(), QString("Wizard Finish"));
        // Undo removes both the property and its ownership but keeps the person stored before.
        journal->Undo();
        QCOMPARE(RowCount("TRealEstate") + RowCount("TRealEstateOwnership"), 0);
        QCOMPARE(RowCount("TPerson"), 1);
        journal->Redo();
        // Redo brings back the same rows, field for field.
        QCOMPARE(Rows("SELECT * FROM TRealEstate") + Rows("SELECT * FROM TRealEstateOwnership"), added);
    }

    void selectingAPropertyDeselectsTheOthers()
    {
        TfmWizard *wizard = StartWizard(NewDatabasePages, false);
        TfrWizOwnership *page = EnterPeopleAndProperties(wizard);
        TfrOwnershipFrameListBoxItem *first = AddOwnership(page, "1 Main St", {});
        TfrOwnershipFrameListBoxItem *second = AddOwnership(page, "2 High St", {});
        // A click on the description label selects the item and bolds the label.
        QTest::mouseClick(Child<QLabel>(first, "lblRealEstateDescription"), Qt::LeftButton);
        QVERIFY(first->Selected());
        QVERIFY(Child<QLabel>(first, "lblRealEstateDescription")->font().bold());
        // A click in the second item's owner list selects that item and takes the selection from
        // the first.
        QTest::mouseClick(Child<QTreeWidget>(second, "lstOwners")->viewport(), Qt::LeftButton);
        QCOMPARE(Child<TfrOwnershipFrameListBox>(page, "lstOwnership")->SelectedIndex(), 1);
        QVERIFY(!first->Selected());
        QVERIFY(!Child<QLabel>(first, "lblRealEstateDescription")->font().bold());
        QVERIFY(Child<QLabel>(second, "lblRealEstateDescription")->font().bold());
        // The selected item's frame is sunken and the others stay raised.
        QCOMPARE(second->findChild<QFrame *>("pnlMain")->frameShadow(), QFrame::Sunken);
        QCOMPARE(first->findChild<QFrame *>("pnlMain")->frameShadow(), QFrame::Raised);
    }
};

int main(int argc, char *argv[])
{
    TQuenbyApplication app(argc, argv);
    TestSetupPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SetupPages.moc"
