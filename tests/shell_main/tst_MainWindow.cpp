// The main window: first start, position rules, caption, menus and tool bar,
// the actions that open windows by name, help and closing with open windows.
#include "ShellMainTestSupport.h"

#include "domain/BusObj.h"
#include "foundation/Errors.h"
#include "foundation/GlobalEvents.h"
#include "shell/Help.h"
#include "gui/QuenbyApplication.h"
#include "shell/frmMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

const QString WizardQuestion =
    "No current database found, Tallowby will now run the Setup Wizard to create a new one ok?";

template <typename T>
T *Child(QWidget *window, const QString &name)
{
    T *child = window->findChild<T *>(name);
    if (!child)
        qFatal("no %s", qPrintable(name));
    return child;
}

QAction *Action(QWidget *window, const QString &name)
{
    return Child<QAction>(window, name);
}

QStringList ActionNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (QAction *action : actions)
        names << (action->isSeparator() ? QString("|") : action->objectName());
    return names;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TMessageResponder> responder;
    std::unique_ptr<TfmMain> window;

    // Creates the main window and lets its first paint run.
    TfmMain *ShowMainWindow()
    {
        window = std::make_unique<TfmMain>();
        window->show();
        QTest::qWait(20);
        return window.get();
    }

private slots:
    void initTestCase()
    {
        RegisterBusinessClasses();
        RegisterShellForms();
    }

    void init()
    {
        window.reset();
        ResetProgramState();
        responder = std::make_unique<TMessageResponder>();
        SetMessageResponder(responder.get());
    }

    void cleanup()
    {
        window.reset();
        SetMessageResponder(nullptr);
        SetHelpOpener({});
    }

    void firstStartAsksOnceAndStoresDefaultSize()
    {
        responder->Answers << QMessageBox::No;
        TfmMain *main = ShowMainWindow();
        QCOMPARE(responder->Texts(), QStringList{WizardQuestion});
        QCOMPARE(responder->Messages.first().Buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(main->pos(), QPoint(0, 0));
        QCOMPARE(main->size(), QSize(800, 600));
        QCOMPARE(main->StatusPanel()->text(), QString("Quenby Tallowby - Version 2.15"));
        QCOMPARE(main->windowTitle(), QString("Quenby Tallowby"));

        main->hide();
        main->show();
        QTest::qWait(20);
        QCOMPARE(responder->Messages.size(), 1);

        window.reset();
        SaveProgramSettings();
        FreeConfig();
        FreeAppVars();
        QCOMPARE(ConfigValue("MainForm.Width")->AsInteger(), 800);
        QCOMPARE(ConfigValue("MainForm.Height")->AsInteger(), 600);
        QCOMPARE(ConfigValue("MainForm.Left")->AsInteger(), 0);
        QCOMPARE(ConfigValue("MainForm.Top")->AsInteger(), 0);
        QVERIFY(QFileInfo(ProgramFilePath("Data")).isDir());
        QCOMPARE(GetAppVars()->GetValue("DataDirectory"), ProgramFilePath("Data"));
    }

    void keepsAnUnreadableConfigurationFile()
    {
        QFile file(ConfigFileName());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a configuration <Config>");
        file.close();
        LoadProgramSettings();
        QCOMPARE(responder->Messages.size(), 1);
        QCOMPARE(responder->Messages.first().Kind, TMsgKind::Error);
        QVERIFY(responder->Messages.first().Text.contains("QuenbyTallowby_Config.xml"));

        responder->Answers << QMessageBox::No;
        ShowMainWindow();
        window.reset();
        SaveProgramSettings();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("not a configuration <Config>"));
    }

    // A damaged information file is reported and the program goes on.
    void reportsADamagedDatabase()
    {
        QDir().mkpath(ProgramFilePath("Data"));
        QString message;
        QVERIFY2(GetDBManager()->CreateDatabase("Smith Family", message), qPrintable(message));
        FreeDBManager();
        QFile info(ProgramFilePath("Data/DB1/DBInfo.xml"));
        QVERIFY(info.open(QIODevice::WriteOnly));
        info.write("<Config><DatabaseName>Smith");
        info.close();

        TfmMain *main = ShowMainWindow();
        QCOMPARE(responder->Messages.size(), 1);
        QVERIFY2(responder->Messages.first().Text.contains("DBInfo.xml"), qPrintable(responder->Texts().join("|")));
        QCOMPARE(main->windowTitle(), QString("Quenby Tallowby"));
    }

    void restoresPosition_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("expected");
        const QSize screen = QGuiApplication::primaryScreen()->virtualSize();
        QTest::newRow("on screen") << 30 << 40 << 500 << 400 << QRect(30, 40, 500, 400);
        QTest::newRow("beyond the right edge") << screen.width() << 40 << 500 << 400 << QRect(0, 0, 500, 400);
        QTest::newRow("beyond the bottom edge") << 30 << screen.height() + 100 << 500 << 400 << QRect(0, 0, 500, 400);
        QTest::newRow("no stored size") << 30 << 40 << 0 << 0 << QRect(30, 40, 640, 480);
    }

    void restoresPosition()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, expected);
        ConfigValue("MainForm.Left")->SetAsInteger(left);
        ConfigValue("MainForm.Top")->SetAsInteger(top);
        ConfigValue("MainForm.Width")->SetAsInteger(width);
        ConfigValue("MainForm.Height")->SetAsInteger(height);
        TfmMain main;
        QCOMPARE(QRect(main.pos(), main.size()), expected);
    }

    void captionFollowsTheOpenDatabase()
    {
        responder->Answers << QMessageBox::No;
        TfmMain *main = ShowMainWindow();

        TDataTreeNode other("Config");
        other.FindNode("Something", true)->SetAsString("Else");
        GetGlobalEvents()->Broadcast(TEventSender(&other), GEVENT_ObjectUpdate);
        QCOMPARE(main->windowTitle(), QString("Quenby Tallowby"));

        QString message;
        QVERIFY2(GetDBManager()->CreateDatabase("Smith Family", message), qPrintable(message));
        QCOMPARE(main->windowTitle(), QString(" Quenby Tallowby - Smith Family"));

        TDataTreeNode renamed("Config");
        renamed.FindNode("DatabaseName", true)->SetAsString("Jones");
        GetGlobalEvents()->Broadcast(TEventSender(&renamed), "GEVENT_OBJECTUPDATE");
        QCOMPARE(main->windowTitle(), QString(" Quenby Tallowby - Smith Family"));
    }

    void opensTheCurrentDatabaseOnFirstShow_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("shown") << false;
        QTest::newRow("minimised") << true;
    }
    void opensTheCurrentDatabaseOnFirstShow()
    {
        QFETCH(bool, minimised);
        QDir().mkpath(ProgramFilePath("Data"));
        QString message;
        QVERIFY2(GetDBManager()->CreateDatabase("Smith Family", message), qPrintable(message));
        FreeDBManager();
        QVERIFY(!GetDBManager()->IsDatabaseOpen());

        window = std::make_unique<TfmMain>();
        minimised ? window->showMinimized() : window->show();
        QTRY_VERIFY(GetDBManager()->IsDatabaseOpen());
        QVERIFY(responder->Messages.isEmpty());
        QCOMPARE(window->windowTitle(), QString(" Quenby Tallowby - Smith Family"));
    }

    void warnsWhenTheCurrentDatabaseIsGone()
    {
        ConfigValue("Database.CurrentDatabase")->SetAsString("DB7");
        ShowMainWindow();
        QCOMPARE(responder->Texts(), QStringList{"Could not open database."});
        QCOMPARE(responder->Messages.first().Kind, TMsgKind::Warning);
        QCOMPARE(ConfigValue("Database.CurrentDatabase")->AsString(), QString());
    }

    void menusAndToolBarInOrder()
    {
        TfmMain main;
        QStringList titles;
        for (QAction *menu : main.menuBar()->actions())
            titles << menu->text();
        QCOMPARE(titles, (QStringList{"File", "Setup", "Transactions", "Reports", "Window", "Help"}));

        QCOMPARE(ActionNames(Child<QMenu>(&main, "mnuFile")->actions()),
                 (QStringList{"actOpenDatabase", "actWizNewDb", "actDatabaseName", "actEmailData",
                              "actWizTaxImport", "actReindexDatabase", "actClose"}));
        QCOMPARE(ActionNames(Child<QMenu>(&main, "mnuSetup")->actions()),
                 (QStringList{"actOptions", "actAccountTypes", "actAccounts", "actFinancialYears", "actPeople",
                              "actWizPeople", "actRealEstate", "actWizRealEstate", "actTaxTypeList",
                              "actTaxRateList", "actWizNewDb"}));
        QCOMPARE(ActionNames(Child<QMenu>(&main, "mnuTransactions")->actions()),
                 (QStringList{"actFinTransEdit", "actMultiFinTransEdit", "actTransList"}));
        QCOMPARE(ActionNames(Child<QMenu>(&main, "mnuReports")->actions()),
                 (QStringList{"actTransReport", "actInvestReport", "actBudgetReport"}));
        QCOMPARE(ActionNames(Child<QMenu>(&main, "mnuWindow")->actions()),
                 (QStringList{"WindowCascade1", "WindowTileHorizontal1", "WindowTileVertical1", "WindowMinimizeAll1"}));
        QCOMPARE(ActionNames(Child<QMenu>(&main, "mnuHelp")->actions()), (QStringList{"actAbout", "Help2"}));
        QCOMPARE(ActionNames(Child<QToolBar>(&main, "ToolBar1")->actions()),
                 (QStringList{"actClose", "actFinTransEdit", "actMultiFinTransEdit", "actTransList", "|",
                              "WindowTileHorizontal1", "WindowTileVertical1", "WindowCascade1"}));

        QCOMPARE(Action(&main, "actOpenDatabase")->toolTip(), QString("Open existing daatabase"));
        QCOMPARE(Action(&main, "actTransList")->statusTip(), QString("Budget Summery"));
        QCOMPARE(Action(&main, "actAbout")->text(), QString("&About..."));
        QCOMPARE(Action(&main, "actFinTransEdit")->property("category").toString(), QString("Budget"));
        QWidget *summaryButton = Child<QToolBar>(&main, "ToolBar1")->widgetForAction(Action(&main, "actTransList"));
        QCOMPARE(summaryButton->objectName(), QString("tbSummary"));
        Action(&main, "actTransList")->setEnabled(false);
        Action(&main, "actTransList")->setEnabled(true);
        QCOMPARE(summaryButton->toolTip(), QString("Show list of transactions"));
        QVERIFY(Action(&main, "actEmailData")->isEnabled());
    }

    // The windows behind these actions are built elsewhere; until a class is
    // registered the factory's error box names it and nothing opens.
    void actionsOpenWindowsByName_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("className");
        QTest::newRow("open database") << "actOpenDatabase" << "TfmOpenBudget";
        QTest::newRow("account types") << "actAccountTypes" << "TfmGLAccountTypeList";
        QTest::newRow("new transaction") << "actFinTransEdit" << "TfmFinTransEdit";
        QTest::newRow("budget report") << "actBudgetReport" << "TfmBudgetReportSelect";
    }

    void actionsOpenWindowsByName()
    {
        QFETCH(QString, action);
        QFETCH(QString, className);
        TfmMain main;
        QAction *act = main.findChild<QAction *>(action);
        QVERIFY(act);
        if (FindFormClass(className))
            QSKIP("The window exists now; its own tests cover it.");
        QVERIFY_THROWS_EXCEPTION(EAbort, act->trigger());
        QCOMPARE(responder->Texts(), QStringList{"Could not find the specified form: \"" + className + "\""});
        QVERIFY(main.MdiArea()->subWindowList().isEmpty());
    }

    void setupMenuEndsWithTheNewDatabaseWizard()
    {
        TfmMain main;
        QAction *last = Child<QMenu>(&main, "mnuSetup")->actions().constLast();
        QCOMPARE(last, Action(&main, "actWizNewDb"));
        QVERIFY(Child<QMenu>(&main, "mnuFile")->actions().contains(last));
    }

    void optionsAndAboutOpenAsChildWindows()
    {
        responder->Answers << QMessageBox::No;
        TfmMain *main = ShowMainWindow();
        Action(main, "actAbout")->trigger();
        Action(main, "actOptions")->trigger();
        QCOMPARE(main->MdiArea()->subWindowList().size(), 2);

        emit Child<QMenu>(main, "mnuWindow")->aboutToShow();
        QStringList entries;
        for (QAction *action : Child<QMenu>(main, "mnuWindow")->actions())
            if (!action->isSeparator() && action->objectName().isEmpty())
                entries << action->text();
        QCOMPARE(entries, (QStringList{"&1 About", "&2 Application Options"}));

        Action(main, "WindowTileVertical1")->trigger();
        const QList<QMdiSubWindow *> windows = main->MdiArea()->subWindowList();
        QCOMPARE(windows.at(0)->y(), windows.at(1)->y());
        QVERIFY(windows.at(0)->x() != windows.at(1)->x());
        Action(main, "WindowTileHorizontal1")->trigger();
        QCOMPARE(windows.at(0)->x(), windows.at(1)->x());
        QVERIFY(windows.at(0)->y() != windows.at(1)->y());
    }

    void closingKeepsChildWindowsWithUnsavedChanges()
    {
        responder->Answers << QMessageBox::No;
        TfmMain *main = ShowMainWindow();
        QSignalSpy closed(main, &TfmMain::MainWindowClosed);
        QWidget *options = ShowFormByName("TfmAppOptions");
        options->findChild<QLineEdit *>("edtReportEmailAddress")->setText("changed@example.org");

        responder->Answers << QMessageBox::No;
        QVERIFY(!main->close());
        QCOMPARE(closed.size(), 0);
        QCOMPARE(main->MdiArea()->subWindowList().size(), 1);

        responder->Answers << QMessageBox::Yes;
        QVERIFY(main->close());
        QCOMPARE(closed.size(), 1);
    }

    void helpOpensTheMainTopicAndTheContents()
    {
        QList<QUrl> opened;
        SetHelpOpener([&opened](const QUrl &url) { opened << url; });
        responder->Answers << QMessageBox::No;
        TfmMain *main = ShowMainWindow();
        QTest::keyClick(main, Qt::Key_F1);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().fragment(), QString("context-50"));
        Action(main, "Help2")->trigger();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.last().fragment(), QString());
    }

    // Every help context number of the program's windows has its section.
    void helpFileHasASectionPerContext()
    {
        QFile file(":/help/QuenbyTallowby.html");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QSet<int> sections;
        const QRegularExpression id("id=\"context-(\\d+)\"");
        for (auto match = id.globalMatch(html); match.hasNext();)
            sections << match.next().captured(1).toInt();
        const QList<int> contexts = {50, 60, 70, 80, 90, 100, 110, 120, 140, 150, 170, 180, 190, 200,
                                     210, 220, 230, 250, 260, 270, 280, 290, 300, 310, 320, 330, 360};
        for (int context : contexts)
            QVERIFY2(sections.contains(context), qPrintable(QString("no section for %1").arg(context)));
        const QRegularExpression link("href=\"#context-(\\d+)\"");
        for (auto match = link.globalMatch(html); match.hasNext();)
            QVERIFY(sections.contains(match.next().captured(1).toInt()));
    }
};

int main(int argc, char *argv[])
{
    TQuenbyApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainWindow.moc"
