// The main window: first start, position rules, caption, menus and tool bar,
// the actions that open windows by name, the keyboard, the empty area without
// a database, arranging child windows, help and closing with open windows.
#include "dashboard/HomeView.h"
#include "bankimport/BankImportStore.h"
#include "database/DBManager.h"
#include "database/DatabaseBackup.h"
#include "domain/BusObj.h"
#include "foundation/AppVars.h"
#include "foundation/Configuration.h"
#include "foundation/Errors.h"
#include "foundation/GlobalEvents.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "gui/QuenbyApplication.h"
#include "shell/FormFactory.h"
#include "shell/Help.h"
#include "shell/HelpWindow.h"
#include "shell/ShellForms.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/WindowPlacement.h"
#include "persistence/Journal.h"
#include "persistence/SqlObjectContainer.h"
#include "support/DatabaseFixtures.h"
#include "support/StrictWindowTest.h"
#include "support/WindowTestSupport.h"
#include "wizards/frmWizard.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// Every test that starts without a database expects this exact question, so its wording lives in
// one place.
const QString WizardQuestion =
    "No current database found, Tallowby will now run the Setup Wizard to create a new one ok?";

// Looks an action up by its object name among the window's children. Menus and the tool bar hold
// the same action objects, so one lookup serves for all of them, and identities can be compared.
QAction *Action(QWidget *window, const QString &name)
{
    return Child<QAction>(window, name);
}

// Turns a menu's or tool bar's actions into one string list, with each separator written as "|". A
// single comparison then checks both order and grouping. An action without an object name gives an
// empty string.
QStringList ActionNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (QAction *action : actions)
        names << (action->isSeparator() ? QString("|") : action->objectName());
    return names;
}

// The Data folder is made first; mkpath leaves an existing folder as it is. QVERIFY2 returns only
// from this helper, so a failed creation marks the test failed while the caller carries on.
void CreateSmithFamily()
{
    QDir().mkpath(ProgramFilePath("Data"));
    QString message;
    QVERIFY2(GetDBManager()->CreateDatabase("Smith Family", message), qPrintable(message));
}

} // namespace

class TestMainWindow : public TStrictWindowTest
{
    Q_OBJECT

private:
    // Owns the main window made by the helpers, so that cleanup and Restart can destroy it
    // whenever they need to.
    std::unique_ptr<TfmMain> window;

    // Each call replaces the window, destroying any earlier one held here.
    TfmMain *ShowMainWindow()
    {
        window = std::make_unique<TfmMain>();
        window->show();
        // QVERIFY needs a function that returns nothing. Wrapping it in a lambda lets a failed
        // exposure be recorded while this helper still returns the pointer.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(window.get())); }();
        return window.get();
    }

    // The first start without a database: the wizard question, answered No.
    TfmMain *StartWithoutDatabase()
    {
        Responder().Expect(TMsgKind::Information, WizardQuestion, QMessageBox::No);
        // The count is taken before the window shows, so the wait below is for exactly one new
        // message: the wizard question.
        const int shown = int(Responder().Messages.size());
        TfmMain *main = ShowMainWindow();
        [&] { QTRY_COMPARE(Responder().Messages.size(), shown + 1); }();
        return main;
    }

    // The next start without a database, after this one has ended.
    TfmMain *Restart()
    {
        // The window is destroyed before the settings are saved, and the configuration and
        // application variables are freed after that. The next start then reads everything back as
        // a freshly started program would.
        window.reset();
        SaveProgramSettings();
        FreeConfig();
        FreeAppVars();
        return StartWithoutDatabase();
    }

    // ShowFormByName returns the form itself; its parent is the area's frame around it.
    // qobject_cast gives null if the form was not placed in a frame.
    QMdiSubWindow *OpenFrame(const QString &className)
    {
        return qobject_cast<QMdiSubWindow *>(ShowFormByName(className)->parentWidget());
    }

private slots:
    // Only business classes and shell forms are registered here. Tests that open database windows
    // rely on those classes being absent.
    void initTestCase()
    {
        RegisterBusinessClasses();
        RegisterShellForms();
    }


    // The main window and every child window go before the base class's own cleanup runs.
    void cleanup()
    {
        window.reset();
        TStrictWindowTest::cleanup();
    }

    // On the test screen (800 pixels wide) a first start opens maximised,
    // the frame within the screen's free area (the status bar is on screen);
    // its normal size is the default one shrunk to fit.
    void firstStartAsksOnceAndFitsTheScreen()
    {
        TfmMain *main = StartWithoutDatabase();
        // The wizard question offers both Yes and No, not a single OK.
        QCOMPARE(Responder().Messages.first().Buttons, QMessageBox::Yes | QMessageBox::No);
        const QRect screen = main->screen()->availableGeometry();
        // Placement maximises a first start only on screens up to 1366 wide (see the placement
        // rows), so this check must hold for the test screen.
        QVERIFY(screen.width() <= 1366);
        QVERIFY(main->isMaximized());
        QVERIFY(screen.contains(main->frameGeometry()));
        QCOMPARE(main->StatusPanel()->text(), QString("Quenby Tallowby - Version 2.15"));
        QCOMPARE(main->windowTitle(), QString("Quenby Tallowby"));

        // Shown again, it asks nothing.
        main->hide();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));

        // The frame margins are read while the window still has its native handle; the reset below
        // destroys it.
        const QMargins frame = main->windowHandle()->frameMargins();
        window.reset();
        SaveProgramSettings();
        FreeConfig();
        FreeAppVars();
        // The normal place is read from the saved settings after a full shutdown, not from the
        // live window.
        const QRect normal(Settings::MainFormLeft.Get(), Settings::MainFormTop.Get(), Settings::MainFormWidth.Get(),
                           Settings::MainFormHeight.Get());
        QCOMPARE(normal.topLeft(), screen.topLeft());
        // The stored normal size grown by the real frame must fit the free area, so that
        // un-maximising never puts the frame off the screen.
        QVERIFY(screen.contains(QRect(normal.topLeft(), normal.size().grownBy(frame))));
        QVERIFY(Settings::MainFormMaximized.Get());
        QVERIFY(QFileInfo(ProgramFilePath("Data")).isDir());
        QCOMPARE(GetAppVars()->GetValue("DataDirectory"), ProgramFilePath("Data"));
    }

    void keepsAnUnreadableConfigurationFile()
    {
        QFile file(ConfigFileName());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file holds text that cannot be parsed as the configuration, so loading reports an
        // error that names the file.
        file.write("not a configuration <Config>");
        file.close();
        Responder().ExpectContaining(TMsgKind::Error, "QuenbyTallowby_Config.xml");
        LoadProgramSettings();

        StartWithoutDatabase();
        window.reset();
        SaveProgramSettings();
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A save after a failed load leaves the file byte for byte as it was, rather than writing
        // defaults over it.
        QCOMPARE(file.readAll(), QByteArray("not a configuration <Config>"));
    }

    // A damaged information file is reported and the program goes on.
    void reportsADamagedDatabase()
    {
        CreateSmithFamily();
        // Freeing the manager makes the next start read the database folder again, this time
        // through the damaged file.
        FreeDBManager();
        QFile info(ProgramFilePath("Data/DB1/DBInfo.xml"));
        QVERIFY(info.open(QIODevice::WriteOnly));
        // The information file is cut off in the middle of an element, so it cannot be parsed.
        info.write("<Config><DatabaseName>Smith");
        info.close();

        Responder().ExpectContaining(TMsgKind::Warning, "DBInfo.xml");
        TfmMain *main = ShowMainWindow();
        QTRY_COMPARE(Responder().Messages.size(), 1);
        // The caption shows no database name, because none could be read.
        QCOMPARE(main->windowTitle(), QString("Quenby Tallowby"));
    }

    // A remembered place comes back while the frame fits the screen; one
    // that no longer does opens as on a first start.
    void restoresPosition_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("kept");
        QTest::newRow("on screen") << 30 << 40 << 500 << 400 << true;
        const QSize screen = QGuiApplication::primaryScreen()->availableSize();
        // The left edge starts exactly at the screen's right edge, so nothing of the window would
        // be visible.
        QTest::newRow("beyond the right edge") << screen.width() << 40 << 500 << 400 << false;
        QTest::newRow("beyond the bottom edge") << 30 << screen.height() + 100 << 500 << 400 << false;
        // The normal size fills the free area, so adding any frame pushes it past the screen.
        QTest::newRow("the frame beyond the screen") << 0 << 0 << screen.width() << screen.height() << false;
        // A width and height of zero count as no remembered place at all.
        QTest::newRow("no stored size") << 30 << 40 << 0 << 0 << false;
    }

    void restoresPosition()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, kept);
        // The settings are set before the window is built, since the window's constructor applies
        // the placement. The window is never shown here.
        Settings::MainFormLeft.Set(left);
        Settings::MainFormTop.Set(top);
        Settings::MainFormWidth.Set(width);
        Settings::MainFormHeight.Set(height);
        TfmMain main;
        // The normal place is built from pos and size because the window is not shown, so no frame
        // geometry exists yet.
        const QRect normal(main.pos(), main.size());
        if (kept) {
            QCOMPARE(normal, QRect(left, top, width, height));
            QVERIFY(!main.isMaximized());
        } else {
            QCOMPARE(normal.topLeft(), QPoint(0, 0));
            // With no native frame yet, the margins come from the helper's estimate of the frame.
            const QMargins frame = ExpectedFrameMargins(&main);
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QVERIFY(screen.contains(QRect(normal.topLeft(), normal.size().grownBy(frame))));
            QVERIFY(main.windowState().testFlag(Qt::WindowMaximized));
        }
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("remembered");
        QTest::addColumn<bool>("rememberedMaximized");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("normal");
        QTest::addColumn<bool>("maximized");
        const QList<QRect> small = {QRect(0, 0, 800, 600)};
        const QList<QRect> large = {QRect(0, 0, 1920, 1040)};
        const QList<QRect> two = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
        // Worked example with margins 4, 30, 4, 4: the default 800x600 plus the frame is 808x634,
        // which does not fit an 800x600 screen. The size shrinks to 792x566 (800−8 by 600−34), and
        // the window opens maximised.
        QTest::newRow("first start, small screen") << QRect() << false << small << QRect(0, 0, 792, 566) << true;
        // On a 1366x728 screen, 808x634 fits, so the default size stays as it is. The screen is
        // still no wider than 1366, so the window opens maximised.
        QTest::newRow("first start, 1366 wide") << QRect() << false << QList<QRect>{QRect(0, 0, 1366, 728)}
                                                << QRect(0, 0, 800, 600) << true;
        QTest::newRow("first start, large screen") << QRect() << false << large << QRect(0, 0, 800, 600) << false;
        // The normal place starts at the free area's top-left (y 40), not at the screen's origin.
        QTest::newRow("first start, task bar above") << QRect() << false << QList<QRect>{QRect(0, 40, 1920, 1000)}
                                                     << QRect(0, 40, 800, 600) << false;
        QTest::newRow("fits") << QRect(10, 20, 700, 500) << false << small << QRect(10, 20, 700, 500) << false;
        QTest::newRow("fits, maximised") << QRect(10, 20, 700, 500) << true << small << QRect(10, 20, 700, 500) << true;
        // 567 plus 34 makes 601, one pixel more than the screen's 600. The remembered place is
        // dropped and the first-start result is used.
        QTest::newRow("frame one pixel over") << QRect(0, 0, 792, 567) << false << small << QRect(0, 0, 792, 566) << true;
        QTest::newRow("on the second screen") << QRect(2000, 100, 1000, 800) << false << two
                                              << QRect(2000, 100, 1000, 800) << false;
        // Spanning 1500 to 2500 puts the frame on neither screen whole. The first-start default on
        // the large first screen applies, and it is not maximised even though the remembered place
        // was.
        QTest::newRow("across two screens") << QRect(1500, 100, 1000, 800) << true << two
                                            << QRect(0, 0, 800, 600) << false;
        // The second screen is gone, so a place remembered on it falls back to the first-start
        // default.
        QTest::newRow("screen gone") << QRect(2000, 100, 1000, 800) << false << large << QRect(0, 0, 800, 600) << false;
    }

    void placement()
    {
        QFETCH(QRect, remembered);
        QFETCH(bool, rememberedMaximized);
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, normal);
        QFETCH(bool, maximized);
        // The same frame margins and default size are used for every row, so the expected
        // rectangles above follow from them.
        const TWindowPlacement placed =
            PlaceWindow({remembered, rememberedMaximized}, screens, QMargins(4, 30, 4, 4), QSize(800, 600));
        QCOMPARE(placed.Normal, normal);
        QCOMPARE(placed.Maximized, maximized);
    }

    // Closed maximised, the window comes back maximised, and its normal
    // place stays where it was, start after start.
    void maximisedRoundTrip()
    {
        Settings::MainFormLeft.Set(30);
        Settings::MainFormTop.Set(40);
        Settings::MainFormWidth.Set(500);
        Settings::MainFormHeight.Set(400);
        TfmMain *main = StartWithoutDatabase();
        // A remembered place that fits comes back exactly.
        QCOMPARE(QRect(main->pos(), main->size()), QRect(30, 40, 500, 400));
        main->showMaximized();
        QTRY_VERIFY(main->isMaximized());
        // This waits for the maximised geometry to take effect, so that the restart below saves a
        // maximised window.
        QTRY_VERIFY(main->size() != QSize(500, 400));

        // Two restarts show that the normal place does not drift towards the maximised geometry
        // from one start to the next.
        for (int start = 0; start < 2; ++start) {
            main = Restart();
            QVERIFY(main->isMaximized());
            QVERIFY(Settings::MainFormMaximized.Get());
            QCOMPARE(Settings::MainFormLeft.Get(), 30);
            QCOMPARE(Settings::MainFormTop.Get(), 40);
            QCOMPARE(Settings::MainFormWidth.Get(), 500);
            QCOMPARE(Settings::MainFormHeight.Get(), 400);
        }
        main->showNormal();
        // Leaving the maximised state returns to the place remembered before it.
        QTRY_COMPARE(QRect(main->pos(), main->size()), QRect(30, 40, 500, 400));
        main = Restart();
        QVERIFY(!main->isMaximized());
        // Closed in its normal state, the next start is not maximised and the flag is stored as
        // false.
        QVERIFY(!Settings::MainFormMaximized.Get());
    }

    void captionFollowsTheOpenDatabase()
    {
        TfmMain *main = StartWithoutDatabase();

        TDataTreeNode other("Config");
        // An update whose tree has no DatabaseName leaves the caption alone.
        other.FindNode("Something", true)->SetAsString("Else");
        GetGlobalEvents()->Broadcast(TEventSender(&other), GEVENT_ObjectUpdate);
        QCOMPARE(main->windowTitle(), QString("Quenby Tallowby"));

        CreateSmithFamily();
        // Creating the database alone changes the caption; the leading space is part of the
        // expected text.
        QCOMPARE(main->windowTitle(), QString(" Quenby Tallowby - Smith Family"));

        TDataTreeNode renamed("Config");
        renamed.FindNode("DatabaseName", true)->SetAsString("Jones");
        // Even a tree carrying a DatabaseName, broadcast this way, leaves the caption on the open
        // database's name.
        GetGlobalEvents()->Broadcast(TEventSender(&renamed), "GEVENT_OBJECTUPDATE");
        QCOMPARE(main->windowTitle(), QString(" Quenby Tallowby - Smith Family"));
    }

    // The day's first backup comes after the figures are shown, with or
    // without the home view.
    void opensTheCurrentDatabaseOnFirstShow_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>("withTransaction");
        QTest::newRow("shown") << false << true;
        QTest::newRow("minimised") << true << true;
        QTest::newRow("no transaction yet") << false << false;
    }
    void opensTheCurrentDatabaseOnFirstShow()
    {
        QFETCH(bool, minimised);
        QFETCH(bool, withTransaction);
        CreateSmithFamily();
        TPerson person;
        person.SetFirstName("Ann");
        GetObjectContainer()->Save(&person);
        if (withTransaction) {
            TFinTrans transaction;
            transaction.SetDescription("Rent");
            GetObjectContainer()->Save(&transaction);
        }
        // The path is kept so the backups can be listed after the manager has been freed.
        const QString database = GetObjectContainer()->DatabasePath();
        // The manager is freed so the database is closed; the window must then open the current
        // database itself.
        FreeDBManager();
        QVERIFY(!GetDBManager()->IsDatabaseOpen());

        window = std::make_unique<TfmMain>();
        TfmMain *main = window.get();
        int backupsWhenShown = -1;
        // Records how many backups exist at the moment the home view refreshes. The value stays −1
        // if the view never refreshes.
        connect(Child<THomeView>(main, "THomeView"), &THomeView::Refreshed, main,
                [&] { backupsWhenShown = ListBackups(database).size(); });
        // A minimised start must still open the database and back it up.
        minimised ? main->showMinimized() : main->show();
        QTRY_VERIFY(GetDBManager()->IsDatabaseOpen());
        QCOMPARE(main->windowTitle(), QString(" Quenby Tallowby - Smith Family"));
        QVERIFY(Child<QWidget>(main, "pnlNoDatabase")->isHidden());
        QTRY_COMPARE(ListBackups(database).size(), 1);
        QCOMPARE(ListBackups(database)[0].Reason, TBackupReason::DailyOpen);
        // With a transaction, the home view refreshes before the daily backup exists (0). With
        // none, the start panel shows instead and the view never refreshes (−1).
        QCOMPARE(backupsWhenShown, withTransaction ? 0 : -1);
    }

    void warnsWhenTheCurrentDatabaseIsGone()
    {
        // No database folder of this name exists, so opening fails.
        Settings::CurrentDatabase.Set("DB7");
        Responder().Expect(TMsgKind::Warning, "Could not open database.");
        ShowMainWindow();
        QTRY_COMPARE(Responder().Messages.size(), 1);
        // The missing database is forgotten, so the next start does not try it again.
        QCOMPARE(Settings::CurrentDatabase.Get(), QString());
    }

    // Without a database the empty area says what to do and offers the two
    // ways to get one, which are the menus' own actions; with one it shows
    // the home view.
    void emptyAreaOffersNewAndOpenDatabase()
    {
        TfmMain *main = StartWithoutDatabase();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        auto *panel = Child<QWidget>(main, "TStartPanel");
        QVERIFY(panel->isVisible());
        // The panel lies wholly inside the area's viewport.
        QVERIFY(main->MdiArea()->viewport()->rect().contains(panel->geometry()));
        auto *home = Child<QWidget>(main, "THomeView");
        QVERIFY(!home->isVisible());

        // The database windows are not registered here: the factory's error
        // box names what the button tried to open. The wizard opens (without
        // its pages, which are not registered either).
        Responder().Expect(TMsgKind::Error, "Could not find the specified form: \"TfmOpenBudget\"");
        // The button leads to the error box expected above. Alt+N opens the wizard, the only form
        // that succeeds, so exactly one child window appears.
        QTest::mouseClick(Child<QPushButton>(panel, "btnOpenDatabase"), Qt::LeftButton);
        QTest::keyClick(main, Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(main->MdiArea()->subWindowList().size(), 1);
        QVERIFY(qobject_cast<TfmWizard *>(main->MdiArea()->subWindowList().first()->widget()));

        // A database leaves the two ways to get one.
        CreateSmithFamily();
        // The panel itself stays; only its part for a missing database is hidden.
        QVERIFY(!Child<QWidget>(panel, "pnlNoDatabase")->isVisible());
    }

    // A database without transactions, as the wizard leaves it, shows the
    // next steps, each a button for a menu action with its shortcut beside
    // it; with the first transaction the home view is the background,
    // filling the area.
    void aNewDatabaseShowsTheNextSteps()
    {
        CreateSmithFamily();
        TfmMain *main = ShowMainWindow();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        auto *panel = Child<QWidget>(main, "TStartPanel");
        auto *home = Child<QWidget>(main, "THomeView");
        QVERIFY(panel->isVisible());
        QVERIFY(!home->isVisible());
        QVERIFY(Child<QWidget>(panel, "pnlNextSteps")->isVisible());
        QVERIFY(main->MdiArea()->viewport()->rect().contains(panel->geometry()));

        // Each pair is a menu action's object name and the text of its button on the panel.
        const QList<QPair<QString, QString>> steps = {
            {"actFinTransEdit", "New Transaction"},   {"actBankImport", "Import Bank Statement"},
            {"actWizTaxImport", "Tax Import Wizard"}, {"actTransReport", "Transaction Report"},
            {"actInvestReport", "Investment Report"}, {"actBudgetReport", "Budget Report"},
        };
        QStringList keys;
        for (const auto &[action, text] : steps) {
            QCOMPARE(Child<QPushButton>(panel, "btnNext_" + action)->text(), text);
            keys << Child<QLabel>(panel, "lblKeys_" + action)->text();
            // The label beside each button shows its action's shortcut in the platform's native
            // text, so a change of shortcut changes the label too.
            QCOMPARE(Action(main, action)->shortcut().toString(QKeySequence::NativeText), keys.last());
        }
        QCOMPARE(keys, QStringList({"Ctrl+N", "Ctrl+I", "Ctrl+T", "Ctrl+1", "Ctrl+2", "Ctrl+3"}));

        // The windows are not registered here: the factory's error box names
        // what the button and the shortcut opened.
        Responder().Expect(TMsgKind::Error, "Could not find the specified form: \"TfmFinTransEdit\"");
        Responder().Expect(TMsgKind::Error, "Could not find the specified form: \"TfmBudgetReportSelect\"");
        QTest::mouseClick(Child<QPushButton>(panel, "btnNext_actFinTransEdit"), Qt::LeftButton);
        // Ctrl+3 is the budget report's shortcut, which accounts for the second error box.
        QTest::keyClick(main, Qt::Key_3, Qt::ControlModifier);

        TFinTrans transaction;
        transaction.SetDescription("Rent");
        GetObjectContainer()->Save(&transaction);
        // Only the broadcast lets the window learn of the new transaction and swap the panel for
        // the home view.
        GetGlobalEvents()->Broadcast(&transaction, GEVENT_ObjectUpdate);
        QVERIFY(!panel->isVisible());
        QVERIFY(home->isVisible());
        QCOMPARE(home->geometry(), main->MdiArea()->viewport()->rect());
    }

    // Named after the step, disabled without one and without a database;
    // a "&" of a name shows as itself.
    void editUndoAndRedoFollowTheSteps()
    {
        TfmMain *main = StartWithoutDatabase();
        QAction *undo = Action(main, "actUndo");
        QAction *redo = Action(main, "actRedo");
        QCOMPARE(undo->shortcut(), QKeySequence("Ctrl+Z"));
        QCOMPARE(redo->shortcut(), QKeySequence("Ctrl+Shift+Z"));
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());

        CreateSmithFamily();
        {
            // The step is open while this object lives, so the save inside the block becomes one
            // undoable step named by this text. The step ends with the block.
            const TJournalStep step("Save Property 'Bed & Breakfast'");
            TRealEstate property;
            property.SetDescription("Bed & Breakfast");
            GetObjectContainer()->Save(&property);
        }
        QTRY_VERIFY(undo->isEnabled());
        // The "&" of the name is doubled in the menu text, so the menu shows it rather than using
        // it as an access key.
        QCOMPARE(undo->text(), QString("&Undo Save Property 'Bed && Breakfast'"));
        QVERIFY(!redo->isEnabled());

        undo->trigger();
        QTRY_VERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QString("&Undo"));
        QCOMPARE(redo->text(), QString("&Redo Save Property 'Bed && Breakfast'"));
        // Undo removed the saved property row.
        QCOMPARE(RowCount("TRealEstate"), 0);
        redo->trigger();
        QTRY_VERIFY(undo->isEnabled());
        QCOMPARE(QueryValue("SELECT Description FROM TRealEstate", "Description").toString(), QString("Bed & Breakfast"));

        GetDBManager()->CloseDatabase();
        // Closing the database disables Undo even though the journal had a step to undo.
        QTRY_VERIFY(!undo->isEnabled());
    }

    // Edit > Undo of a statement import goes the way of File > Undo Last
    // Import: the question first, then a backup.
    void editUndoOfAnImportAsksAndBacksUp()
    {
        TfmMain *main = StartWithoutDatabase();
        CreateSmithFamily();
        TImportLine line;
        line.Line.Date = EncodeDate(2024, 3, 1);
        line.Line.Description = "WOOLWORTHS";
        line.Line.Amount = -82.15;
        TGLAccount account;
        account.SetName("Groceries");
        // The account is given a type and a base type of expense before it is saved, and the
        // import line is then booked to it.
        auto *type = new TGLAccountType(&account);
        type->SetName("Expense");
        auto *base = new TGLBaseAccountType(type);
        base->SetBaseType(acExpense);
        base->SetName("Expense");
        type->SetBaseAccountType(base);
        account.SetAccountType(type);
        GetObjectContainer()->Save(&account);
        line.AccountId = account.ObjectId();
        line.Ticked = true;
        // One ticked line stored from the named file gives one transaction.
        QCOMPARE(BankImport::StoreLines({line}, "march.csv", nullptr), 1);
        const QString database = GetObjectContainer()->DatabasePath();
        // Counts only backups made for undoing an import, so the daily backup does not change the
        // count.
        const auto undoBackups = [database] {
            const QList<TBackupEntry> backups = ListBackups(database);
            return std::count_if(backups.begin(), backups.end(),
                                 [](const TBackupEntry &backup) { return backup.Reason == TBackupReason::UndoImport; });
        };
        QAction *undo = Action(main, "actUndo");
        const QString question = "Remove the 1 transactions imported from march.csv?";

        QTRY_VERIFY(undo->isEnabled());
        // Answered No, nothing is removed and no backup is made.
        Responder().Expect(TMsgKind::Confirmation, question, QMessageBox::No);
        undo->trigger();
        QCOMPARE(RowCount("TFinTrans"), 1);
        QCOMPARE(undoBackups(), 0);

        // Answered Yes, the information box follows, the row goes, and exactly one backup is made
        // first. The import then becomes the redo step.
        Responder().Expect(TMsgKind::Confirmation, question, QMessageBox::Yes);
        Responder().Expect(TMsgKind::Information, "1 transactions were removed.");
        undo->trigger();
        QCOMPARE(RowCount("TFinTrans"), 0);
        QCOMPARE(undoBackups(), 1);
        QCOMPARE(GetObjectContainer()->Journal()->RedoName(), QString("Statement Import (1 transactions)"));
    }

    void menusAndToolBarInOrder()
    {
        // The window is never shown; menus and the tool bar exist from construction.
        TfmMain main;
        QStringList titles;
        for (QAction *menu : main.menuBar()->actions())
            titles << menu->text();
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Setup", "&Transactions", "&Reports", "&Window", "&Help"}));

        QCOMPARE(ActionNames(Child<QMenu>(&main, "mnuFile")->actions()),
                 (QStringList{"actOpenDatabase", "actWizNewDb", "actDatabaseName", "actEmailData",
                              "actWizTaxImport", "actReindexDatabase", "actRestoreBackup", "|", "actBankImport", "actUndoBankImport",
                              "|", "actClose"}));
        QCOMPARE(ActionNames(Child<QMenu>(&main, "mnuEdit")->actions()), (QStringList{"actUndo", "actRedo"}));
        QCOMPARE(ActionNames(Child<QMenu>(&main, "mnuSetup")->actions()),
                 (QStringList{"actOptions", "actAccountTypes", "actAccounts", "actFinancialYears", "actPeople",
                              "actWizPeople", "actRealEstate", "actWizRealEstate", "actTaxTypeList",
                              "actTaxRateList", "actWizNewDb"}));
        QCOMPARE(ActionNames(Child<QMenu>(&main, "mnuTransactions")->actions()),
                 (QStringList{"actFinTransEdit", "actMultiFinTransEdit", "actTransList"}));
        QCOMPARE(ActionNames(Child<QMenu>(&main, "mnuReports")->actions()),
                 (QStringList{"actTransReport", "actInvestReport", "actBudgetReport", "actPropertySchedule"}));
        QCOMPARE(ActionNames(Child<QMenu>(&main, "mnuWindow")->actions()),
                 (QStringList{"WindowCascade1", "WindowTileHorizontal1", "WindowTileVertical1", "WindowMinimizeAll1"}));
        QCOMPARE(ActionNames(Child<QMenu>(&main, "mnuHelp")->actions()), (QStringList{"actAbout", "Help2"}));
        QCOMPARE(ActionNames(Child<QToolBar>(&main, "ToolBar1")->actions()),
                 (QStringList{"actClose", "actFinTransEdit", "actMultiFinTransEdit", "actTransList", "|",
                              "WindowTileHorizontal1", "WindowTileVertical1", "WindowCascade1"}));

        QCOMPARE(Action(&main, "actOpenDatabase")->toolTip(), QString("Open existing database"));
        QCOMPARE(Action(&main, "actOpenDatabase")->statusTip(), QString("Open existing database"));
        QCOMPARE(Action(&main, "actFinancialYears")->toolTip(), QString("Financial Years"));
        QCOMPARE(Action(&main, "actTransList")->statusTip(), QString("Budget Summery"));
        QCOMPARE(Action(&main, "actAbout")->text(), QString("&About..."));
        QCOMPARE(Action(&main, "actFinTransEdit")->property("category").toString(), QString("Budget"));
        // The tool button that the tool bar made for the action carries its own object name and
        // tip.
        QWidget *summaryButton = Child<QToolBar>(&main, "ToolBar1")->widgetForAction(Action(&main, "actTransList"));
        QCOMPARE(summaryButton->objectName(), QString("tbSummary"));
        // Toggling the action can make the tool button take the action's tip again; the check
        // after the toggle shows the button keeps its own.
        Action(&main, "actTransList")->setEnabled(false);
        Action(&main, "actTransList")->setEnabled(true);
        QCOMPARE(summaryButton->toolTip(), QString("Show list of transactions"));
        QVERIFY(Action(&main, "actEmailData")->isEnabled());
    }

    // Every menu and every item has an access key, none used twice in a
    // menu; the buttons of the home view and the start panel, which stand
    // beside the menu bar, leave the menus' keys to them.
    void everyMenuItemHasItsOwnAccessKey()
    {
        TfmMain main;
        // Gives the access-key letter of a text, for example "&File" gives F. A text without "&"
        // gives a null QChar.
        const auto letter = [](const QString &text) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            return key.isEmpty() ? QChar() : QKeySequence(key[0].key()).toString().at(0);
        };
        // The first list is the menu bar itself, so the menu titles' letters must be unique among
        // themselves too.
        QList<QList<QAction *>> menus{main.menuBar()->actions()};
        for (QAction *menu : main.menuBar()->actions())
            menus << menu->menu()->actions();
        for (const QList<QAction *> &actions : menus) {
            QSet<QChar> keys;
            for (QAction *action : actions) {
                if (action->isSeparator())
                    continue;
                QVERIFY2(!letter(action->text()).isNull(), qPrintable(action->text()));
                QVERIFY2(!keys.contains(letter(action->text())), qPrintable(action->text()));
                keys << letter(action->text());
            }
        }
        QSet<QChar> menuKeys;
        for (QAction *menu : main.menuBar()->actions())
            menuKeys << letter(menu->text());
        // A letter on these buttons or buddied labels that matched a menu title would make
        // Alt+letter ambiguous next to the menu bar.
        for (const char *area : {"THomeView", "TStartPanel"}) {
            QStringList texts;
            for (const QAbstractButton *button : Child<QWidget>(&main, area)->findChildren<QAbstractButton *>())
                texts << button->text();
            for (const QLabel *label : Child<QWidget>(&main, area)->findChildren<QLabel *>())
                if (label->buddy())
                    texts << label->text();
            for (const QString &text : texts)
                QVERIFY2(letter(text).isNull() || !menuKeys.contains(letter(text)), qPrintable(text));
        }
    }

    void keyboardShortcuts()
    {
        TfmMain *main = StartWithoutDatabase();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QMenu *file = Child<QMenu>(main, "mnuFile");

        QTest::keyClick(main, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(file->isVisible());
        // The menu is hidden so the next key reaches the main window rather than the open menu.
        file->hide();
        QTest::keyClick(main, Qt::Key_F10);
        QTRY_VERIFY(file->isVisible());
        file->hide();

        QMdiSubWindow *about = OpenFrame("TfmAbout");
        QTRY_COMPARE(main->MdiArea()->activeSubWindow(), about);
        // Ctrl+W closes the active child window.
        QTest::keyClick(main, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(main->MdiArea()->subWindowList().isEmpty());

        QSignalSpy closed(main, &TfmMain::MainWindowClosed);
        QTest::keyClick(main, Qt::Key_Q, Qt::ControlModifier);
        // Ctrl+Q closes the main window, and the closing signal is emitted once.
        QCOMPARE(closed.size(), 1);
    }

    // The windows behind these actions are built elsewhere; until a class is
    // registered the factory's error box names it and nothing opens.
    void setupMenuEndsWithTheNewDatabaseWizard()
    {
        TfmMain main;
        QAction *last = Child<QMenu>(&main, "mnuSetup")->actions().constLast();
        // The Setup menu's last entry is the very action the File menu holds, not a copy of it.
        QCOMPARE(last, Action(&main, "actWizNewDb"));
        QVERIFY(Child<QMenu>(&main, "mnuFile")->actions().contains(last));
    }

    void optionsAndAboutOpenAsChildWindows()
    {
        TfmMain *main = StartWithoutDatabase();
        // The window is made large enough for both child windows to be arranged.
        main->resize(1024, 768);
        Action(main, "actAbout")->trigger();
        Action(main, "actOptions")->trigger();
        QCOMPARE(main->MdiArea()->subWindowList().size(), 2);

        // Emitting the signal fills the Window menu's list of open windows without showing the
        // menu. List entries have no object name, so they are told apart from the fixed actions
        // below.
        emit Child<QMenu>(main, "mnuWindow")->aboutToShow();
        QStringList entries;
        for (QAction *action : Child<QMenu>(main, "mnuWindow")->actions())
            if (!action->isSeparator() && action->objectName().isEmpty())
                entries << action->text();
        QCOMPARE(entries, (QStringList{"&1 About", "&2 Application Options"}));

        Action(main, "WindowTileVertical1")->trigger();
        const QList<QMdiSubWindow *> windows = main->MdiArea()->subWindowList();
        QCOMPARE(windows.at(0)->y(), windows.at(1)->y());
        // Tiled vertically, the second frame starts one pixel after the first frame's right edge,
        // on the same row.
        QCOMPARE(windows.at(1)->x(), windows.at(0)->geometry().right() + 1);
        Action(main, "WindowTileHorizontal1")->trigger();
        QCOMPARE(windows.at(0)->x(), windows.at(1)->x());
        QCOMPARE(windows.at(1)->y(), windows.at(0)->geometry().bottom() + 1);
    }

    // Options and About have a fixed size: no arrangement stretches, shrinks
    // or maximises them, and they come back from minimised at that size.
    void fixedSizeWindowsKeepTheirSize()
    {
        TfmMain *main = StartWithoutDatabase();
        // A small main window, so an arrangement would want to shrink or stretch the frames.
        main->resize(700, 500);
        QMdiSubWindow *options = OpenFrame("TfmAppOptions");
        QMdiSubWindow *about = OpenFrame("TfmAbout");
        const QList<QMdiSubWindow *> frames{options, about};
        QList<QSize> sizes;
        for (QMdiSubWindow *frame : frames) {
            QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
            sizes << frame->size();
        }
        const QSize optionsContent = options->widget()->size();
        // The fixed size is the form's size hint.
        QCOMPARE(optionsContent, options->widget()->sizeHint());

        for (const char *arrangement : {"WindowTileVertical1", "WindowTileHorizontal1", "WindowCascade1"}) {
            Action(main, arrangement)->trigger();
            for (int i = 0; i < frames.size(); ++i)
                QCOMPARE(frames.at(i)->size(), sizes.at(i));
            QCOMPARE(options->widget()->size(), optionsContent);
        }

        // The area maximises a window activated while another is maximised.
        auto *list = new QWidget;
        list->setMinimumSize(100, 100);
        QMdiSubWindow *resizable = main->MdiArea()->addSubWindow(list);
        resizable->showMaximized();
        main->MdiArea()->setActiveSubWindow(options);
        // The area maximises a window that is activated while another is maximised; options must
        // undo that and keep its size.
        QTRY_VERIFY(!options->isMaximized());
        QCOMPARE(options->size(), sizes.at(0));
        resizable->close();

        // After minimise all, showing normal again returns the form and its frame to their fixed
        // sizes.
        Action(main, "WindowMinimizeAll1")->trigger();
        QVERIFY(options->isMinimized());
        options->showNormal();
        QCOMPARE(options->size(), sizes.at(0));
        QCOMPARE(options->widget()->size(), optionsContent);
    }

    // More windows than fit in one row (or column) go on in the next, so
    // that no window is cut off behind the area's scroll bars; fixed
    // windows keep their size and no two windows overlap.
    void tilingKeepsEveryWindowWhole_data()
    {
        QTest::addColumn<QString>("arrangement");
        QTest::addColumn<QSize>("least");
        // Each row's minimum size makes one row or column too small for all five windows.
        QTest::newRow("side by side") << "WindowTileVertical1" << QSize(300, 150);
        QTest::newRow("one above the other") << "WindowTileHorizontal1" << QSize(300, 150);
        QTest::newRow("side by side, tall windows") << "WindowTileVertical1" << QSize(250, 250);
    }

    void tilingKeepsEveryWindowWhole()
    {
        QFETCH(QString, arrangement);
        QFETCH(QSize, least);
        TfmMain *main = StartWithoutDatabase();
        main->resize(1024, 768);
        QMdiSubWindow *options = OpenFrame("TfmAppOptions");
        const QSize optionsSize = options->size();
        QList<QMdiSubWindow *> frames{options};
        // Four resizable windows plus options make five frames to arrange.
        for (int i = 0; i < 4; ++i) {
            auto *list = new QWidget;
            list->setMinimumSize(least);
            frames << main->MdiArea()->addSubWindow(list);
            frames.last()->show();
        }
        Action(main, arrangement)->trigger();
        // Pending geometry changes are processed before the frames are measured.
        QCoreApplication::processEvents();

        QCOMPARE(options->size(), optionsSize);
        const QRect area = main->MdiArea()->viewport()->rect();
        for (int i = 0; i < frames.size(); ++i) {
            // Each frame must lie wholly inside the viewport and must not intersect any later
            // frame in the list.
            QVERIFY2(area.contains(frames.at(i)->geometry()), qPrintable(QString::number(i)));
            for (int j = i + 1; j < frames.size(); ++j)
                QVERIFY(!frames.at(i)->geometry().intersects(frames.at(j)->geometry()));
        }
    }

    void closingKeepsChildWindowsWithUnsavedChanges()
    {
        TfmMain *main = StartWithoutDatabase();
        QSignalSpy closed(main, &TfmMain::MainWindowClosed);
        QWidget *options = ShowFormByName("TfmAppOptions");
        Child<QLineEdit>(options, "edtReportEmailAddress")->setText("changed@example.org");

        const QString question =
            " Application Options - Data has changed, are you sure you want to close without saving?";
        Responder().Expect(TMsgKind::Warning, question, QMessageBox::No);
        // Answered No, the close is refused, no closing signal is emitted, and the changed window
        // stays open.
        QVERIFY(!main->close());
        QCOMPARE(closed.size(), 0);
        QCOMPARE(main->MdiArea()->subWindowList().size(), 1);

        Responder().Expect(TMsgKind::Warning, question, QMessageBox::Yes);
        // Answered Yes, the main window closes and emits its signal once.
        QVERIFY(main->close());
        QCOMPARE(closed.size(), 1);
    }

    // Real boxes, without the responder: centred on the main window, and a
    // question that would discard changes has No as its default button.
    void boxesSitOnTheMainWindowAndKeepDataByDefault()
    {
        TfmMain *main = StartWithoutDatabase();
        QWidget *options = ShowFormByName("TfmAppOptions");
        Child<QLineEdit>(options, "edtReportEmailAddress")->setText("changed@example.org");
        // Without a responder, the program shows its real message box.
        SetMessageResponder(nullptr);

        // The box is gone once answered: what it showed is noted while it is open.
        QWidget *parent = nullptr;
        bool defaultIsNo = false;
        bool iconsOnButtons = false;
        // A zero timer fires once the box's own event loop is running, so the box can be inspected
        // and answered. Return presses its default button.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            parent = box->parentWidget();
            defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
            for (QAbstractButton *button : box->buttons())
                iconsOnButtons = iconsOnButtons || !button->icon().isNull();
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Return chose No, so the close was refused and the options window stays open.
        QVERIFY(!options->close());
        QCOMPARE(parent, main);
        QVERIFY(defaultIsNo);
        QVERIFY(!iconsOnButtons);
        QVERIFY(options->isVisible());
        // The responder is put back for the rest of the test's cleanup.
        SetMessageResponder(&Responder());
    }

    void helpOpensTheMainTopicAndTheContents()
    {
        QList<QUrl> opened;
        // The opener is replaced, so each help request is recorded rather than opened.
        SetHelpOpener([&opened](const QUrl &url) { opened << url; });
        TfmMain *main = StartWithoutDatabase();
        QTest::keyClick(main, Qt::Key_F1);
        QCOMPARE(opened.size(), 1);
        // F1 in the main window asks for context 50.
        QCOMPARE(opened.first().fragment(), QString("context-50"));
        Action(main, "Help2")->trigger();
        QCOMPARE(opened.size(), 2);
        // Help2 opens the contents, which have no fragment.
        QCOMPARE(opened.last().fragment(), QString());
    }

    // The test platform has no browser, as a desktop without one: F1 shows
    // the help window over the main window, and its browser button names
    // the help file.
    void helpWithoutABrowserShowsTheHelpWindow()
    {
        TfmMain *main = StartWithoutDatabase();
        QTest::keyClick(main, Qt::Key_F1);
        auto *help = main->findChild<THelpWindow *>();
        QVERIFY(help && help->isVisible() && help->isWindow());
        QCOMPARE(help->findChild<QTextBrowser *>()->source().fragment(), QString("context-50"));

        Responder().ExpectContaining(TMsgKind::Warning, QDir::toNativeSeparators(ProgramFilePath("QuenbyTallowby.html")));
        // The platform's warning that it cannot open a browser is expected, so the test does not
        // fail on it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not support"));
        help->findChild<QPushButton *>("btnBrowser")->click();
        QVERIFY(Responder().Messages.last().Text.startsWith("The help could not be opened in a web browser"));
        // Before warning, the program wrote the shipped help file into the program folder; the
        // copy matches the resource byte for byte.
        QFile shipped(":/help/QuenbyTallowby.html");
        QFile copy(ProgramFilePath("QuenbyTallowby.html"));
        QVERIFY(shipped.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), shipped.readAll());
        help->close();
    }

    // A fixed-size window that grows (a note shown) takes its frame along,
    // so that its buttons are not cut off.
    void fixedWindowThatGrowsTakesItsFrameAlong()
    {
        TfmMain *main = StartWithoutDatabase();
        auto *form = new QWidget;
        auto *layout = new QVBoxLayout(form);
        // The layout fixes the form's size to its contents, so showing the note makes the form
        // taller.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(new QLabel("Always shown"));
        auto *note = new QLabel("A note\nof two lines");
        note->hide();
        layout->addWidget(note);
        QMdiSubWindow *frame = main->MdiArea()->addSubWindow(form);
        frame->show();
        QCoreApplication::processEvents();
        const int before = frame->height();
        note->show();
        QTRY_VERIFY(frame->height() > before);
        // The grown frame still holds the whole form inside its contents.
        QVERIFY(frame->contentsRect().contains(form->geometry()));
        frame->close();
    }

    // Every help context number of the program's windows has its section.
    void helpFileHasASectionPerContext()
    {
        QFile file(":/help/QuenbyTallowby.html");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QSet<int> sections;
        // Collects every context number that has a section anchor in the help file.
        const QRegularExpression id("id=\"context-(\\d+)\"");
        for (auto match = id.globalMatch(html); match.hasNext();)
            sections << match.next().captured(1).toInt();
        // These are the context numbers that the program's windows ask for.
        const QList<int> contexts = {50, 60, 70, 80, 90, 100, 110, 120, 140, 150, 170, 180, 190, 200,
                                     210, 220, 230, 250, 260, 270, 280, 290, 300, 310, 320, 330, 360};
        for (int context : contexts)
            QVERIFY2(sections.contains(context), qPrintable(QString("no section for %1").arg(context)));
        // Every link within the help file leads to an existing section.
        const QRegularExpression link("href=\"#context-(\\d+)\"");
        for (auto match = link.globalMatch(html); match.hasNext();)
            QVERIFY(sections.contains(match.next().captured(1).toInt()));
    }
};

int main(int argc, char *argv[])
{
    // The program's own application object is made before the test runs, where QTEST_MAIN would
    // have made a plain one.
    TQuenbyApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainWindow.moc"
