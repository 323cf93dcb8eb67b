// TfmMain: the program's frame window with every action of the program.
#include "mainwindow/frmMain.h"
#include "ui_frmMain.h"

#include "dashboard/HomeView.h"
#include "database/DBManager.h"
#include "foundation/AppVars.h"
#include "foundation/CommonHelpers.h"
#include "foundation/Configuration.h"
#include "foundation/DataTree.h"
#include "foundation/Errors.h"
#include "foundation/Settings.h"
#include "gui/Messages.h"
#include "gui/Reported.h"
#include "gui/WaitCursor.h"
#include "mainwindow/WindowPlacement.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/EmailDatabase.h"
#include "screens/frmBankImport.h"
#include "shell/FirstShow.h"
#include "shell/FormFactory.h"
#include "shell/FormHelpers.h"
#include "shell/Help.h"
#include "shell/MdiArranger.h"
#include "shell/StartPanel.h"
#include "wizards/frmWizard.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <functional>

const QString ApplicationTitle = QStringLiteral("Quenby Tallowby");
const QString NewDatabaseWizardPages =
    QStringLiteral("TfrWizNewDatabase,TfrWizPerson,TfrWizRealestate,TfrWizOwnership");

namespace {

const int MainHelpContext = 50;

// "&Undo Save Transaction 'Rent' 1,920.00", enabled; only the verb, disabled,
// without a step. A "&" of a name is no access key.
void NameAfterStep(QAction *action, const QString &verb, const QString &step)
{
    action->setEnabled(!step.isEmpty());
    action->setText(step.isEmpty() ? verb : verb + QLatin1Char(' ') + QString(step).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

} // namespace

void LoadProgramSettings()
{
    Reported([] { GetAppVars(); });
    Reported([] { GetConfig(); });
}

void SaveProgramSettings()
{
    Reported([] {
        if (GetAppVars()->Modified())
            GetAppVars()->SaveToFile(QString());
    });
    Reported([] { SaveConfig(); });
    // Closing the database writes its information file, which can fail too.
    Reported([] { FreeDBManager(); });
}

TfmMain::TfmMain(QWidget *parent)
    : TfmBaseMDIParent(parent), ui(std::make_unique<Ui::TfmMain>())
{
    ui->setupUi(this);
    SetFormHost(MdiArea());

    statusPanel = new QLabel(ApplicationTitle + QStringLiteral(" - ") + VersionText(), this);
    statusPanel->setObjectName(QStringLiteral("StatusPanel"));
    statusPanel->setMinimumWidth(50);
    statusBar()->addWidget(statusPanel);

    arranger = new TMdiArranger(MdiArea());
    startPanel = new TStartPanel(MdiArea(), ui->actWizNewDb, ui->actOpenDatabase,
                                 {ui->actFinTransEdit, ui->actBankImport, ui->actWizTaxImport, ui->actTransReport,
                                  ui->actInvestReport, ui->actBudgetReport});
    homeView = new THomeView(MdiArea()->viewport());
    homeView->FillParent();
    UpdateStartPanel();
    ConnectActions();
    ConnectWindowActions();
    PrepareDataDirectory();
    RestorePosition();
    CallOnFirstShow(this, nullptr, [this] { FirstPaint(); });
    GetGlobalEvents()->Subscribe(this, QString(), QString(), QString(), GEVENT_ObjectUpdate,
                                 [this](const TEventSender &sender, const QString &eventName, int param) {
                                     UpdateCaption(sender, eventName, param);
                                 });
}

TfmMain::~TfmMain()
{
    StorePosition();
    GetGlobalEvents()->Unsubscribe(this);
    if (FormHost() == MdiArea())
        SetFormHost(nullptr);
}

void TfmMain::ConnectActions()
{
    // Actions that only open a window by its class name.
    const QList<QPair<QAction *, const char *>> formActions = {
        {ui->actOpenDatabase, "TfmOpenBudget"},
        {ui->actDatabaseName, "TfmBudgetNameEdit"},
        {ui->actReindexDatabase, "TfmDatabseReindex"},
        {ui->actRestoreBackup, "TfmRestoreBackup"},
        {ui->actOptions, "TfmAppOptions"},
        {ui->actAccountTypes, "TfmGLAccountTypeList"},
        {ui->actAccounts, "TfmGLAccountList"},
        {ui->actFinancialYears, "TfmFinancialYearList"},
        {ui->actPeople, "TfmPersonList"},
        {ui->actRealEstate, "TfmRealEstateList"},
        {ui->actTaxTypeList, "TfmTaxTypeList"},
        {ui->actTaxRateList, "TfmTaxRateList"},
        {ui->actFinTransEdit, "TfmFinTransEdit"},
        {ui->actMultiFinTransEdit, "TfmFinTransMultiEdit"},
        {ui->actTransList, "TfmFinTransList"},
        {ui->actTransReport, "TfmBudgetVActSelect"},
        {ui->actInvestReport, "TfmInvestReportSelect"},
        {ui->actBudgetReport, "TfmBudgetReportSelect"},
        {ui->actPropertySchedule, "TfmPropertyScheduleSelect"},
        {ui->actAbout, "TfmAbout"},
        {ui->actBankImport, "TfmBankImport"},
    };
    for (const auto &[action, className] : formActions)
        connect(action, &QAction::triggered, this,
                ReportedSlot([name = QString::fromLatin1(className)] { ShowFormByName(name); }));

    struct TWizardAction
    {
        QAction *Action;
        QString Pages;
        bool AddsToCurrentDatabase;
    };
    const QList<TWizardAction> wizardActions = {
        {ui->actWizNewDb, NewDatabaseWizardPages, false},
        {ui->actWizTaxImport, QStringLiteral("TfrWizTaxImport"), false},
        {ui->actWizPeople, QStringLiteral("TfrWizPerson,TfrWizRealestate,TfrWizOwnership"), true},
        {ui->actWizRealEstate, QStringLiteral("TfrWizRealestate,TfrWizOwnership,TfrWizPerson"), true},
    };
    for (const TWizardAction &wizard : wizardActions)
        connect(wizard.Action, &QAction::triggered, this,
                ReportedSlot([wizard] { RunWizard(wizard.Pages, wizard.AddsToCurrentDatabase); }));

    connect(ui->actEmailData, &QAction::triggered, this, ReportedSlot([] { EmailCurrentDatabase(); }));
    connect(ui->actUndoBankImport, &QAction::triggered, this, ReportedSlot([] { UndoLastBankImport(); }));
    connect(ui->actUndo, &QAction::triggered, this, ReportedSlot([] {
        // A statement import is undone the one way File > Undo Last Import
        // undoes it: asked, and backed up first.
        if (GetObjectContainer()->Journal()->UndoKind() == JournalKindStatementImport) {
            UndoLastBankImport();
            return;
        }
        const TWaitCursor busy;
        GetObjectContainer()->Journal()->Undo();
    }));
    connect(ui->actRedo, &QAction::triggered, this, ReportedSlot([] {
        const TWaitCursor busy;
        GetObjectContainer()->Journal()->Redo();
    }));
    // Queued: the history tells of a new step while its transaction ends.
    connect(GetObjectContainer()->Journal(), &TJournal::Changed, this, ReportedSlot([this] { UpdateUndoActions(); }),
            Qt::QueuedConnection);
    connect(ui->mnuEdit, &QMenu::aboutToShow, this, ReportedSlot([this] { UpdateUndoActions(); }));

    connect(ui->actClose, &QAction::triggered, this, &QWidget::close);
    connect(ui->Help2, &QAction::triggered, this, &TfmMain::Help2Click);

    const QList<QPair<QAction *, QString>> toolButtons = {
        {ui->actClose, QStringLiteral("tbClose")},
        {ui->actFinTransEdit, QStringLiteral("tbAddItem")},
        {ui->actMultiFinTransEdit, QStringLiteral("tbReport")},
        {ui->actTransList, QStringLiteral("tbSummary")},
        {ui->WindowTileHorizontal1, QStringLiteral("tbTileHoriz")},
        {ui->WindowTileVertical1, QStringLiteral("tbTileVert")},
        {ui->WindowCascade1, QStringLiteral("tbTileCascade")},
    };
    for (const auto &[action, name] : toolButtons)
        ui->ToolBar1->widgetForAction(action)->setObjectName(name);

    // The transaction list's tool button has a hint of its own. A tool button
    // takes its action's tool tip again whenever the action changes, so the
    // own hint is put back after each change.
    QWidget *summaryButton = ui->ToolBar1->widgetForAction(ui->actTransList);
    const auto setSummaryHint = [summaryButton] { summaryButton->setToolTip(QStringLiteral("Show list of transactions")); };
    setSummaryHint();
    connect(ui->actTransList, &QAction::changed, summaryButton, setSummaryHint);
}

// The Window menu and the keys that are no menu item: Ctrl+W closes the
// active child window, F10 opens the menu bar.
void TfmMain::ConnectWindowActions()
{
    using TTiling = TMdiArranger::TTiling;
    connect(ui->WindowCascade1, &QAction::triggered, arranger, &TMdiArranger::Cascade);
    connect(ui->WindowTileHorizontal1, &QAction::triggered, this, [this] { arranger->Tile(TTiling::OneAboveTheOther); });
    connect(ui->WindowTileVertical1, &QAction::triggered, this, [this] { arranger->Tile(TTiling::SideBySide); });
    connect(ui->WindowMinimizeAll1, &QAction::triggered, arranger, &TMdiArranger::MinimizeAll);
    connect(ui->mnuWindow, &QMenu::aboutToShow, this, &TfmMain::UpdateWindowMenu);

    ui->actCloseWindow->setShortcuts(QKeySequence::Close);
    connect(ui->actCloseWindow, &QAction::triggered, MdiArea(), &QMdiArea::closeActiveSubWindow);
    connect(ui->actMenuBar, &QAction::triggered, this,
            [this] { menuBar()->setActiveAction(ui->mnuFile->menuAction()); });
    addActions({ui->actCloseWindow, ui->actMenuBar});
}

void TfmMain::PrepareDataDirectory()
{
    const QString dataDirectory = GetDBManager()->DataDirectory();
    if (!FolderExists(dataDirectory))
        QDir().mkdir(dataDirectory); // a failure shows later, when a database is opened
    GetAppVars()->SetDefault(Settings::DataDirectoryVariable, dataDirectory);
}

void TfmMain::RestorePosition()
{
    using namespace Settings;
    TWindowPlacement remembered;
    if (MainFormLeft.Exists() && MainFormTop.Exists())
        remembered = {QRect(MainFormLeft.Get(), MainFormTop.Get(), MainFormWidth.Get(), MainFormHeight.Get()),
                      MainFormMaximized.Get()};
    const TWindowPlacement placement = PlaceWindow(remembered, AvailableScreenAreas(), ExpectedFrameMargins(this),
                                                   QSize(InitialMainFormWidth, InitialMainFormHeight));
    // move() places the frame, resize() sets the inside: the stored values
    // are kept the same way.
    move(placement.Normal.topLeft());
    resize(placement.Normal.size());
    normalFramePos = placement.Normal.topLeft();
    normalSize = placement.Normal.size();
    if (placement.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfmMain::RememberNormalGeometry()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    normalFramePos = pos();
    normalSize = size();
}

void TfmMain::moveEvent(QMoveEvent *event)
{
    TfmBaseMDIParent::moveEvent(event);
    RememberNormalGeometry();
}

void TfmMain::resizeEvent(QResizeEvent *event)
{
    TfmBaseMDIParent::resizeEvent(event);
    RememberNormalGeometry();
}

void TfmMain::StorePosition()
{
    using namespace Settings;
    MainFormLeft.Set(normalFramePos.x());
    MainFormTop.Set(normalFramePos.y());
    MainFormWidth.Set(normalSize.width());
    MainFormHeight.Set(normalSize.height());
    MainFormMaximized.Set(windowState().testFlag(Qt::WindowMaximized));
}

void TfmMain::FirstPaint()
{
    if (Settings::CurrentDatabase.Get().isEmpty()) {
        if (AskQuestion(QMessageBox::Information,
                        QStringLiteral("No current database found, Tallowby will now run the Setup Wizard to create "
                                       "a new one ok?"),
                        QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            RunWizard(NewDatabaseWizardPages, false);
        return;
    }

    QString message;
    if (GetDBManager()->OpenCurrentDatabase(message, TDailyBackup::Later)) {
        BackUpWhenShown();
        return;
    }
    // A database folder that has gone away needs no explanation beyond the
    // warning; a file that could not be opened is named.
    const bool namesFile = !message.isEmpty() && message != QLatin1String("No current database defined");
    ShowWarning(namesFile ? QStringLiteral("Could not open database.\n\n") + message
                          : QStringLiteral("Could not open database."));
}

// The day's first backup of a large database takes a while: it waits until
// the database's figures are on screen (the home view paints them before the
// queued call runs), and the user can do nothing in between.
void TfmMain::BackUpWhenShown()
{
    const auto backUp = [] { GetDBManager()->TakeDueDailyBackup(); };
    if (homeView->isVisible())
        connect(homeView, &THomeView::Refreshed, this, backUp,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    else
        QTimer::singleShot(0, this, backUp);
}

void TfmMain::UpdateCaption(const TEventSender &Sender, const QString &, int)
{
    if (Sender.Node && Settings::DatabaseName.Exists(Sender.Node))
        setWindowTitle(QLatin1Char(' ') + ApplicationTitle + QStringLiteral(" - ") + Settings::DatabaseName.Get(Sender.Node));
    UpdateStartPanel();
}

void TfmMain::UpdateUndoActions()
{
    TJournal *journal = GetObjectContainer()->Journal();
    NameAfterStep(ui->actUndo, QStringLiteral("&Undo"), journal->UndoName());
    NameAfterStep(ui->actRedo, QStringLiteral("&Redo"), journal->RedoName());
}

// The database manager announces an opened database with the same event.
// The home view is the background while a database with transactions is
// open; the start panel offers a database while none is open and the next
// steps while the open one holds no transactions yet.
void TfmMain::UpdateStartPanel()
{
    const bool open = GetDBManager()->IsDatabaseOpen();
    const bool hasTransactions = open && HasRecords(QStringLiteral("TFinTrans"));
    startPanel->ShowStage(open ? TStartPanel::TStage::NextSteps : TStartPanel::TStage::NoDatabase);
    startPanel->setVisible(!hasTransactions);
    homeView->setVisible(hasTransactions);
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    // Child windows with unsaved changes ask first; one the user keeps open
    // keeps the program running.
    MdiArea()->closeAllSubWindows();
    if (!MdiArea()->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
    emit MainWindowClosed();
}

void TfmMain::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(MainHelpContext);
        return;
    }
    TfmBaseMDIParent::keyPressEvent(event);
}

void TfmMain::Help2Click()
{
    ShowHelpTopic(0);
}

void TfmMain::UpdateWindowMenu()
{
    qDeleteAll(windowListActions);
    windowListActions.clear();
    const QList<QMdiSubWindow *> windows = MdiArea()->subWindowList();
    if (windows.isEmpty())
        return;
    windowListActions.append(ui->mnuWindow->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *window = windows.at(i);
        const QString caption = window->windowTitle().trimmed();
        QAction *action = ui->mnuWindow->addAction(
            i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(caption) : caption);
        action->setCheckable(true);
        action->setChecked(window == MdiArea()->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, window] {
            if (window->isMinimized())
                window->showNormal();
            MdiArea()->setActiveSubWindow(window);
        });
        windowListActions.append(action);
    }
}
