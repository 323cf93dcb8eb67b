// The form factory's window side, the window helpers and help.
#include "foundation/Errors.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/FormFactory.h"
#include "shell/FormHelpers.h"
#include "shell/Help.h"
#include "shell/HelpWindow.h"
#include "gui/Messages.h"
#include "shell/frmBaseButton.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <memory>

// Four cases are checked. Three test forms are registered by class name. TfmShellTestList's title
// starts with a space, and that space appears unchanged before " - Data has changed" in the close
// question that closeOtherForms expects. TfmShellTestWizard adds nothing and serves only as the
// name excluded by OtherFormsOpen and CloseOtherForms.
class TfmShellTestList : public TfmBaseButton
{
    Q_OBJECT
public:
    TfmShellTestList() { setWindowTitle(" Test List"); }
};
class TfmShellTestWizard : public TfmBaseButton
{
    Q_OBJECT
};
// Like a list window that finds no open database.
class TfmShellTestRefusing : public TfmBaseButton
{
    Q_OBJECT
public:
    // The form closes inside its own constructor, before the factory shows it.
    // windowClosingItselfLeavesNoFrame checks that neither a sub-window nor an entry in
    // ApplicationForms remains afterwards.
    TfmShellTestRefusing() { close(); }
};
class TestFactoryHelpers : public TStrictWindowTest
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Registration is done once for the whole run, so every test can open these classes by
        // name through the factory.
        RegisterForm<TfmShellTestList>();
        RegisterForm<TfmShellTestWizard>();
        RegisterForm<TfmShellTestRefusing>();
    }
    void cleanup()
    {
        // The base cleanup runs before the windows and program state are reset, so the next test
        // starts without this test's forms or form host.
        TStrictWindowTest::cleanup();
        ResetProgramAndWindows();
    }

    void unknownFormShowsErrorAndOpensNothing()
    {
        QMdiArea host;
        SetFormHost(&host);
        // The misspelt name is quoted in the error. ShowFormByName must both report it and throw
        // EAbort.
        Responder().Expect(TMsgKind::Error, "Could not find the specified form: \"TfmPersonLis\"");
        QVERIFY_THROWS_EXCEPTION(EAbort, ShowFormByName("TfmPersonLis"));
        QVERIFY(ApplicationForms().isEmpty());
        QVERIFY(host.subWindowList().isEmpty());
    }

    void lookupIgnoresLetterCaseAndOpensInHost()
    {
        QMdiArea host;
        host.show();
        SetFormHost(&host);
        // An all-capitals name still finds TfmShellTestList, so the lookup ignores letter case.
        // The new form becomes the widget of the host's active sub-window.
        QWidget *form = ShowFormByName("TFMSHELLTESTLIST");
        QCOMPARE(form->metaObject()->className(), "TfmShellTestList");
        QCOMPARE(host.subWindowList().size(), 1);
        QCOMPARE(host.activeSubWindow()->widget(), form);
        QVERIFY(form->isVisible());
        QCOMPARE(ApplicationForms(), QList<QWidget *>{form});
    }

    void windowClosingItselfLeavesNoFrame()
    {
        QMdiArea host;
        host.show();
        SetFormHost(&host);
        ShowFormByName("TfmShellTestRefusing");
        // Deferred deletions are flushed twice, so that a deletion posted while the first batch
        // runs is also carried out before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(host.subWindowList().isEmpty());
        QVERIFY(ApplicationForms().isEmpty());
    }

    void withoutHostFormIsTopLevel()
    {
        // cleanup has cleared the form host, so the form becomes a window of its own and is shown.
        QWidget *form = CreateFormByName("tfmShellTestList");
        QVERIFY(form->isWindow());
        QVERIFY(form->isVisible());
    }

    void otherFormsOpenHonoursExclusion()
    {
        CreateFormByName("TfmShellTestWizard");
        // Only the wizard is open and it is excluded, so no other form counts.
        QVERIFY(!OtherFormsOpen("TfmShellTestWizard"));
        CreateFormByName("TfmShellTestList");
        QVERIFY(OtherFormsOpen("TfmShellTestWizard"));
        // The test is a case-sensitive substring test.
        QVERIFY(OtherFormsOpen("tfmshelltestwizard,TfmShellTestList"));
        // Both open class names appear exactly in the exclusion list, so nothing is left to count.
        QVERIFY(!OtherFormsOpen("TfmShellTestWizard,TfmShellTestList"));
    }

    void closeOtherForms_data()
    {
        // When true, one list has unsaved changes and the close question is answered No.
        QTest::addColumn<bool>("modifiedAnswerNo");
        QTest::newRow("all close") << false;
        QTest::newRow("one keeps its changes") << true;
    }

    void closeOtherForms()
    {
        QFETCH(bool, modifiedAnswerNo);
        QMdiArea host;
        host.show();
        SetFormHost(&host);
        QPointer<QWidget> wizard = CreateFormByName("TfmShellTestWizard");
        QList<QPointer<TfmBase>> lists;
        for (int i = 0; i < 3; ++i)
            lists << qobject_cast<TfmBase *>(CreateFormByName("TfmShellTestList"));
        if (modifiedAnswerNo) {
            // A modified form asks before it closes. The No answer keeps it open and makes
            // CloseOtherForms return false.
            lists[1]->SetModified(true);
            Responder().Expect(TMsgKind::Warning,
                                " Test List - Data has changed, are you sure you want to close without saving?",
                                QMessageBox::No);
        }
        // Trace: the wizard and three lists are open. With no changes, the three lists go and one
        // sub-window is left. With list 1 kept, two are left.
        QCOMPARE(CloseOtherForms("TfmShellTestWizard"), !modifiedAnswerNo);
        // Freed at once, not at some later turn of the event loop.
        QVERIFY(!lists[0]);
        QVERIFY(!lists[2]);
        QCOMPARE(bool(lists[1]), modifiedAnswerNo);
        QVERIFY(wizard);
        QCOMPARE(host.subWindowList().size(), modifiedAnswerNo ? 2 : 1);
    }

    void autoCompleteCombo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        // Each row gives the keys typed, the resulting edit text and the selected completion. For
        // example, "ga" completes to "Gas" with "s" selected. "GR" takes the item's own case. "x"
        // matches nothing, and "gas" leaves nothing to select.
        QTest::newRow("g") << "g" << "Groceries" << "roceries";
        QTest::newRow("ga") << "ga" << "Gas" << "s";
        QTest::newRow("upper case") << "GR" << "Groceries" << "oceries";
        QTest::newRow("no match") << "x" << "x" << "";
        QTest::newRow("whole item") << "gas" << "Gas" << "";
    }

    void autoCompleteCombo()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({"Groceries", "Gas"});
        // The edit text is cleared so typing starts from an empty field.
        combo.setEditText(QString());
        // The completion runs on every change of the edit text, so it runs once per key typed.
        connect(&combo, &QComboBox::editTextChanged, [&] { AutoCompleteCombo(&combo); });
        combo.show();
        QTest::keyClicks(combo.lineEdit(), typed);
        QCOMPARE(combo.currentText(), text);
        QCOMPARE(combo.lineEdit()->selectedText(), selected);
        // The cursor stays just after the typed characters, so the completed tail is the selection
        // after it.
        QCOMPARE(combo.lineEdit()->cursorPosition(), typed.length());
    }

    void checkDatabaseOpen()
    {
        // With the container freed no database is open, so the check shows the information message
        // and returns false.
        FreeObjectContainer();
        Responder().Expect(TMsgKind::Information, "The specified database is not open.");
        QVERIFY(!CheckDatabaseOpen());

        QTemporaryDir dir;
        // Once a file in the temporary folder is open, the check passes.
        QVERIFY(GetObjectContainer()->Open(dir.filePath("Data.add")));
        QVERIFY(CheckDatabaseOpen());
        FreeObjectContainer();
    }

    void columnsByCaption()
    {
        QTreeWidget list;
        // "Name" appears twice. FindColumn returns the first match and compares captions with
        // letter case.
        list.setHeaderLabels({"Name", "Active", "Name"});
        QCOMPARE(FindColumn(&list, "Name"), 0);
        QCOMPARE(FindColumn(&list, "Active"), 1);
        QCOMPARE(FindColumn(&list, "active"), -1);

        // Hiding sets the width to 0 and keeps the column, so its index and the column count do
        // not change.
        HideColumn(&list, "Active");
        QCOMPARE(list.columnWidth(1), 0);
        QCOMPARE(FindColumn(&list, "Active"), 1);
        QCOMPARE(list.columnCount(), 3);
        ShowColumn(&list, "Active");
        // After ShowColumn the width is 100 here.
        QCOMPARE(list.columnWidth(1), 100);

        list.setColumnWidth(0, 140);
        // A caption that no column has changes nothing, so column 0 keeps its width of 140.
        HideColumn(&list, "Missing");
        ShowColumn(&list, "Missing");
        QCOMPARE(list.columnWidth(0), 140);
    }

    void helpOpensTheWindowsSection()
    {
        QList<QUrl> opened;
        // The opener collects URLs instead of opening them, so the test can see which topic F1
        // asked for.
        SetHelpOpener([&](const QUrl &url) { opened << url; });
        TfmBase *form = qobject_cast<TfmBase *>(CreateFormByName("TfmShellTestList"));
        form->SetHelpContext(150);
        auto *edit = new QLineEdit(form);
        edit->setFocus();
        // F1 pressed in a child editor uses the help context of the form that holds it.
        QTest::keyClick(edit, Qt::Key_F1);
        ShowHelpTopic(0);
        // The opener is cleared so that helpWindowShowsSearchesAndGoesBack uses the built-in help
        // window.
        SetHelpOpener(nullptr);

        // A nonzero context gives a URL with the fragment "context-150". Topic 0 gives one with no
        // fragment.
        QCOMPARE(opened, QList<QUrl>({HelpTopicUrl(150), HelpTopicUrl(0)}));
        QCOMPARE(opened[0].fragment(), QString("context-150"));
        QVERIFY(!opened[1].hasFragment());
    }

    // F1 works without a web browser: the help window opens at the section,
    // searches the page going round once, goes back, and Escape first clears
    // the search and then closes.
    void helpWindowShowsSearchesAndGoesBack()
    {
        ShowHelpTopic(150);
        THelpWindow *window = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *help = qobject_cast<THelpWindow *>(widget))
                window = help;
        QVERIFY(window && window->isVisible());
        auto *page = window->findChild<QTextBrowser *>("txtHelp");
        QCOMPARE(page->source(), HelpTopicUrl(150));
        QVERIFY(page->toPlainText().contains("Financial Years"));
        // Opening at the section scrolls the page away from the top.
        QVERIFY(page->verticalScrollBar()->value() > 0);

        ShowHelpTopic(0);
        // Topic 0 has no fragment, so the page shows from the top.
        QCOMPARE(page->verticalScrollBar()->value(), 0);
        auto *back = window->findChild<QPushButton *>("btnBack");
        QVERIFY(back->isEnabled());
        back->click();
        QCOMPARE(page->source(), HelpTopicUrl(150));

        // This is the text position at the top left of the view. The first hit must not come
        // before it, so searching starts at what is shown.
        const int shown = page->cursorForPosition(QPoint(0, 0)).position();
        QVERIFY(shown > 0);
        QVERIFY(window->Find("financial year"));
        const int first = page->textCursor().selectionStart();
        QVERIFY(first >= shown);
        QVERIFY(window->Find("financial year"));
        QVERIFY(page->textCursor().selectionStart() != first);
        // Searching goes on for at most 200 more hits, until the search comes round to the first
        // hit again.
        for (int i = 0; i < 200 && page->textCursor().selectionStart() != first; ++i)
            QVERIFY(window->Find("financial year"));
        QCOMPARE(page->textCursor().selectionStart(), first);

        auto *status = window->findChild<QLabel *>("lblStatus");
        // A failed search reports in the status label and leaves the earlier selection in place.
        QVERIFY(!window->Find("zebra crossing"));
        QCOMPARE(status->text(), QString("\"zebra crossing\" is not in the help."));
        QCOMPARE(page->textCursor().selectionStart(), first);

        // The window must be active before the Ctrl+F shortcut reaches it.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_F, Qt::ControlModifier);
        auto *find = window->findChild<QLineEdit *>("edtFind");
        QVERIFY(find->hasFocus());
        QTest::keyClicks(find, "rates");
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(page->textCursor().selectedText().toLower(), QString("rates"));
        // Escape in the find field only clears the search text; the window stays open.
        QTest::keyClick(find, Qt::Key_Escape);
        QVERIFY(find->text().isEmpty());
        QVERIFY(window->isVisible());
        QPointer<THelpWindow> closing(window);
        QTest::keyClick(page, Qt::Key_Escape);
        // QTRY waits, because the window goes away through the event loop.
        QTRY_VERIFY(!closing);
    }
};

QTEST_MAIN(TestFactoryHelpers)
#include "tst_FactoryHelpers.moc"
