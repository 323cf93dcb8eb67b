// The preview window: page buttons, caption, zoom, saving, opening,
// printing, PDF export, mailing, and the wait for the window while a report
// is produced into it. Dialogs are answered by the message gateway's
// responder; mail programs are stood in for by recording scripts.
#include "SampleReport.h"

#include "mail/FakeMailPrograms.h"

#include "foundation/Configuration.h"
#include "foundation/Errors.h"
#include "foundation/ProgramFolder.h"
#include "gui/Messages.h"
#include "reportview/QRPreview.h"
#include "reportview/ReportPreview.h"
#include "reportview/SavedReport.h"
#include "foundation/SafeFileName.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QWidgetAction>
#include <QtTest>

namespace {

// Looks the action up by object name anywhere under the window; qFatal ends the whole test run
// when the name is missing, so a renamed action stops the tests at once instead of handing a null
// pointer to the caller.
QAction *Action(TfrReportPreview &window, const char *name)
{
    QAction *action = window.findChild<QAction *>(QLatin1String(name));
    if (!action)
        qFatal("no action %s", name);
    return action;
}

// Returns the first visible top-level preview, or null when none is shown. Timers and signal
// handlers use it to reach the window that PreviewPageSet or PreviewReport opened while those
// calls wait.
TfrReportPreview *OpenPreview()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<TfrReportPreview *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// A one-line page per number, on a page set the test fills itself.
void FillPages(TQRPageSet &pages, int count, TQuickRep *master = nullptr)
{
    // Pages are added between BeginProduction and EndProduction(true), the sequence a preview
    // follows. With three pages the items read "Page 1", "Page 2" and "Page 3", because the count
    // starts from i + 1.
    pages.BeginProduction(master);
    for (int i = 0; i < count; ++i) {
        TQRPage page;
        page.Items.push_back(TQRTextItem{QRectF(20, 20, 50, 5), QStringLiteral("Page %1").arg(i + 1), TQRFont{}});
        pages.AddPage(page);
    }
    pages.EndProduction(true);
}

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened yields an empty array, so a check on a missing file fails on
    // its content rather than stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A preview of the report whose printer writes a PDF file.
TfrReportPreview *PrintingToFile(TQuickRep &report, const QString &fileName)
{
    // The window is not shown. Pointing its printer at a PDF file lets the print commands write
    // pages the test can count, with no real printer involved.
    auto *window = new TfrReportPreview(report.PageSet());
    window->Printer()->setOutputFormat(QPrinter::PdfFormat);
    window->Printer()->setOutputFileName(fileName);
    return window;
}

// The letter after a menu text's "&", upper case; none without one.
QChar AccessKey(const QString &text)
{
    const int at = text.indexOf(QLatin1Char('&'));
    // The letter must exist after the '&': "&File" gives 'F', while "Save" and "Close&" both give
    // a null QChar.
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toUpper() : QChar();
}

QMenu *Menu(TfrReportPreview &window, const char *name)
{
    QMenu *menu = window.findChild<QMenu *>(QLatin1String(name));
    if (!menu)
        qFatal("no menu %s", name);
    return menu;
}

// Page objects, as Qt's PDF engine (printing to a file) and the program's
// own writer (exporting) write them.
int PdfPageCount(const QString &fileName)
{
    // Latin-1 keeps each byte as one character, so binary streams cannot upset the decoding. The
    // \b stops the page-tree object from counting: "/Type /Pages" has 's' right after "Page", so
    // there is no word boundary and it does not match.
    return int(QString::fromLatin1(ReadAll(fileName)).count(QRegularExpression(QStringLiteral("/Type ?/Page\\b"))));
}

// What mailing left in the program's folder.
QStringList MailFolders()
{
    // Mailing tests expect this list to be empty, which shows that each mailing removed whatever
    // it placed in the program's folder.
    return QDir(ProgramFolder()).entryList({QStringLiteral("ReportMail-*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
}

// Records the kind of each print request and then lets the base responder answer it as usual.
class TRecordingResponder : public TMessageResponder
{
public:
    bool Print(bool setupOnly) override
    {
        PrintKinds << setupOnly;
        return TMessageResponder::Print(setupOnly);
    }
    // One entry per Print call, in order. The entry is true when only the printer setup was asked
    // for and false for the full print dialog.
    QList<bool> PrintKinds;
};

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageButtonsFollowThePage_data();
    void pageButtonsFollowThePage();
    void captionCountsPagesWithStatus_data();
    void captionCountsPagesWithStatus();
    void zoomButtons();
    void menusHoldEveryToolBarCommand();
    void menuItemsByAccessKeys_data();
    void menuItemsByAccessKeys();
    void f10OpensMenuBar();
    void nothingReplacesPagesWhileProducing();
    void saveProposesTitleInDocumentsThenLastFolder();
    void fitsScreenAndClosesByKey_data();
    void fitsScreenAndClosesByKey();
    void openReplacesPagesAndDetachesReport();
    void openMissingFileSaysSo();
    void openDamagedFileKeepsPages();
    void printWithoutDialogPrintsEveryPage();
    void printDialogByKindOfPages();
    void exportPdfWritesPages();
    void exportFiguresOnlyWithTable_data();
    void exportFiguresOnlyWithTable();
    void previewWaitsUntilWindowCloses();
    void reportProducedIntoPreview();
    void closingPreviewStopsProduction();
    void emailReportGoesToTheProgramsRecipient();
    void emailSetupAlwaysOpensComposeWindow();
    void emailWithoutRecipientOpensComposeWindow();
    void failedEmailLeavesNoAttachment();

private:
    // A new responder is made in init for each test function and deleted in cleanup.
    TRecordingResponder *m_responder = nullptr;
    // A single temporary folder is shared by every test function of the object, so file names
    // repeat across tests and overwrite one another.
    QTemporaryDir m_dir;
};

void TestReportPreview::init()
{
    m_responder = new TRecordingResponder;
    // The responder is installed before any window exists, so every dialog and message of the test
    // goes through it.
    SetMessageResponder(m_responder);
}

void TestReportPreview::cleanup()
{
    // Restoring the default mail settings keeps tests that show "Email report" from affecting
    // later ones; the default hides that command.
    SetPreviewMailSettings(TPreviewMailSettings());
    // The responder is unset before it is deleted, so nothing is left pointing at a deleted
    // object.
    SetMessageResponder(nullptr);
    delete m_responder;
    // A preview's menus are top-level widgets too, and go with it.
    QList<QPointer<TfrReportPreview>> previews;
    // Windows the tests create with new are destroyed only here. They are collected first because
    // deleting them while iterating would change the list of top-level widgets; a QPointer to a
    // window that is already gone becomes null, and deleting null does nothing.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *preview = qobject_cast<TfrReportPreview *>(widget))
            previews << preview;
    }
    qDeleteAll(previews);
}

void TestReportPreview::pageButtonsFollowThePage_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<int>("page");
    // Each character is the seventh letter of the button's name when that button is enabled, or
    // '-' when it is not: "--NL" means First and Prior are off while Next and Last are on.
    QTest::addColumn<QString>("enabled"); // first, prior, next, last
    QTest::newRow("one page") << 1 << QStringList{} << 1 << "----";
    // With one page every button is off, and Next and Last leave the view on page 1.
    QTest::newRow("one page, next") << 1 << QStringList{"tbPageNext", "tbPageLast"} << 1 << "----";
    QTest::newRow("first of three") << 3 << QStringList{} << 1 << "--NL";
    QTest::newRow("second of three") << 3 << QStringList{"tbPageNext"} << 2 << "FPNL";
    QTest::newRow("last of three") << 3 << QStringList{"tbPageLast"} << 3 << "FP--";
    // Moving on from the last page stays on page 3.
    QTest::newRow("beyond the last") << 3 << QStringList{"tbPageLast", "tbPageNext"} << 3 << "FP--";
    QTest::newRow("back to first") << 3 << QStringList{"tbPageLast", "tbPagePrior", "tbPageFirst", "tbPagePrior"} << 1
                                   << "--NL";
}

void TestReportPreview::pageButtonsFollowThePage()
{
    QFETCH(int, pageCount);
    QFETCH(QStringList, moves);
    QFETCH(int, page);
    QFETCH(QString, enabled);
    TQRPageSet pages;
    // The window is made before the pages are filled, so it follows their production as it
    // happens.
    auto *window = new TfrReportPreview(&pages);
    FillPages(pages, pageCount);
    for (const QString &move : moves)
        Action(*window, qPrintable(move))->trigger();
    QCOMPARE(window->QRPreview()->PageNumber(), page);
    QString state;
    for (const char *name : {"tbPageFirst", "tbPagePrior", "tbPageNext", "tbPageLast"})
        state += Action(*window, name)->isEnabled() ? QLatin1Char(name[6]) : QLatin1Char('-');
    QCOMPARE(state, enabled);
}

void TestReportPreview::captionCountsPagesWithStatus_data()
{
    QTest::addColumn<QString>("title");
    // Four captions are expected: when the window is created, after the first AddPage, after the
    // second, and after EndProduction.
    QTest::addColumn<QStringList>("captions"); // at creation, after pages 1 and 2, at the end
    QTest::newRow("titled") << "Budget Smith"
                            << QStringList{"Budget Smith", "Budget Smith - 1 page BUSY", "Budget Smith - 2 pages BUSY",
                                           "Budget Smith"};
    // Without a title the idle caption is "Preview", and while busy the caption starts with a
    // space followed by the page count.
    QTest::newRow("untitled") << "" << QStringList{"Preview", " 1 page BUSY", " 2 pages BUSY", "Preview"};
}

void TestReportPreview::captionCountsPagesWithStatus()
{
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    TQuickRep report;
    TQRPageSet *pages = report.PageSet();
    pages->SetTitle(title);
    auto *window = new TfrReportPreview(pages);
    QStringList seen{window->windowTitle()};
    pages->BeginProduction(&report);
    for (int i = 0; i < 2; ++i) {
        // Each added page changes the caption, as the busy captions in the data show.
        pages->AddPage(TQRPage{});
        seen << window->windowTitle();
    }
    pages->EndProduction(true);
    seen << window->windowTitle();
    QCOMPARE(seen, captions);
}

void TestReportPreview::zoomButtons()
{
    TQRPageSet pages;
    auto *window = new TfrReportPreview(&pages);
    TQRPreview *view = window->QRPreview();
    // A new view starts at zoom 100, and zooming out steps by 10.
    QCOMPARE(view->Zoom(), 100);
    Action(*window, "ToolButton1")->trigger();
    QCOMPARE(view->Zoom(), 90);
    view->SetZoom(10);
    // At zoom 10 a step down is refused and the zoom stays at 10, yet from 15 it goes down to 5.
    Action(*window, "ToolButton1")->trigger();
    QCOMPARE(view->Zoom(), 10);
    view->SetZoom(15);
    Action(*window, "ToolButton1")->trigger();
    QCOMPARE(view->Zoom(), 5);
    view->SetZoom(990);
    // From 990, zooming in is expected to give 1000.
    Action(*window, "tbZoomIn")->trigger();
    QCOMPARE(view->Zoom(), 1000);
    // The window must be shown and sized before page-width zoom can be measured. The range 80 to
    // 130 is wide because the width left for the page depends on window decorations and scroll
    // bars.
    window->resize(900, 700);
    window->show();
    Action(*window, "tbZoomWidth")->trigger();
    QVERIFY2(view->Zoom() > 80 && view->Zoom() < 130, qPrintable(QString::number(view->Zoom())));
}

// Each command of the tool bar is the same action in a menu; every menu
// and item has an access key of its own within its menu.
void TestReportPreview::menusHoldEveryToolBarCommand()
{
    TQRPageSet pages;
    auto *window = new TfrReportPreview(&pages);
    QList<QAction *> inMenus;
    QString menuKeys;
    for (QAction *menuAction : window->menuBar()->actions()) {
        QVERIFY2(!AccessKey(menuAction->text()).isNull(), qPrintable(menuAction->text()));
        QVERIFY2(!menuKeys.contains(AccessKey(menuAction->text())), qPrintable(menuAction->text()));
        menuKeys += AccessKey(menuAction->text());
        QString itemKeys;
        // Separators have no text and take no key. Every other item needs a letter that is not
        // repeated within its menu.
        for (QAction *item : menuAction->menu()->actions()) {
            if (item->isSeparator())
                continue;
            const QChar key = AccessKey(item->text());
            QVERIFY2(!key.isNull() && !itemKeys.contains(key), qPrintable(item->text()));
            itemKeys += key;
            inMenus << item;
        }
    }
    for (QAction *command : window->findChild<QToolBar *>(QStringLiteral("ToolBar1"))->actions()) {
        // Separators and widget actions, which the tool bar shows as embedded controls, are left
        // out of the check.
        if (!command->isSeparator() && !qobject_cast<QWidgetAction *>(command))
            QVERIFY2(inMenus.contains(command), qPrintable(command->objectName()));
    }
    // Close is not required on the tool bar, but it must be in a menu.
    QVERIFY(inMenus.contains(Action(*window, "actClose")));
}

// Alt and the menu's letter open it; the item's letter then runs the
// command the tool bar runs. Dialogs are cancelled, printing goes to a
// file and mail to stand-in programs.
void TestReportPreview::menuItemsByAccessKeys_data()
{
    QTest::addColumn<char>("menuKey");
    QTest::addColumn<char>("itemKey");
    QTest::addColumn<QString>("action");
    // Each File menu letter is given with the name of the action it must trigger; the rows are
    // named after those actions.
    const std::pair<char, const char *> fileItems[] = {
        {'o', "tpOpen"},        {'s', "tbSave"},         {'d', "tbExportPdf"}, {'c', "tbExportCsv"},
        {'x', "tbExportXlsx"},  {'m', "tbEmail"},        {'t', "tbEmailSetup"}, {'p', "tbPrint"},
        {'u', "tbPrintSetup"},  {'l', "actClose"},
    };
    for (const auto &[key, action] : fileItems)
        QTest::newRow(action) << 'f' << key << action;
    // The View menu is opened with 'v'. Only two of its items are tried.
    QTest::newRow("tbPageLast") << 'v' << 'l' << "tbPageLast";
    QTest::newRow("tbZoomIn") << 'v' << 'i' << "tbZoomIn";
}

void TestReportPreview::menuItemsByAccessKeys()
{
    QFETCH(char, menuKey);
    QFETCH(char, itemKey);
    QFETCH(QString, action);
    // A mail address is set so that "Email report" is visible and its letter can reach it.
    SetPreviewMailSettings({true, [] { return QStringLiteral("owner@example.com"); }});
    TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
    TFakeMailProgram sendmail("QUENBY_SENDMAIL");
    TSampleReport report(6);
    report.Prepare();
    // A table row with headings enables the CSV and Excel exports, which would otherwise be
    // disabled and ignore their letters.
    TReportTable &table = report.PageSet()->Table();
    table.TextHeadings = QStringList{"Account"};
    table.AmountHeadings = QStringList{"Actual"};
    table.AddRow({"Rent"}, {12.5});
    QPointer<TfrReportPreview> window = PrintingToFile(report, m_dir.filePath(QStringLiteral("menu.pdf")));
    window->QRPreview()->SetPageNumber(1); // the figures enable their exports
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The spy is made before any key is pressed, so exactly one trigger caused by the keys is
    // expected.
    QSignalSpy triggered(Action(*window, qPrintable(action)), &QAction::triggered);

    QTest::keyClick(window, menuKey, Qt::AltModifier);
    QMenu *menu = Menu(*window, menuKey == 'f' ? "mnuFile" : "mnuView");
    // The menu pops up asynchronously, so the test waits for it to show.
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, itemKey);
    QCOMPARE(triggered.count(), 1);
}

void TestReportPreview::f10OpensMenuBar()
{
    TSampleReport report(6);
    report.Prepare();
    auto *window = new TfrReportPreview(report.PageSet());
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // F10 is expected to open the first menu and make it the menu bar's active item.
    QTest::keyClick(window, Qt::Key_F10);
    QMenu *file = Menu(*window, "mnuFile");
    QTRY_VERIFY(file->isVisible());
    QCOMPARE(window->menuBar()->activeAction(), file->menuAction());
}

void TestReportPreview::nothingReplacesPagesWhileProducing()
{
    TQuickRep report;
    auto *window = new TfrReportPreview(report.PageSet());
    // The six commands that print, mail setup, save, open or export are checked here. Each would
    // either read the page set or replace it.
    const QStringList fileActions{"tbPrintSetup", "tbPrint", "tbEmailSetup", "tbSave", "tpOpen", "tbExportPdf"};
    report.PageSet()->BeginProduction(&report);
    // Adding one page puts the set into production, and all six commands must be disabled until
    // EndProduction.
    report.PageSet()->AddPage(TQRPage{});
    for (const QString &name : fileActions)
        QVERIFY2(!Action(*window, qPrintable(name))->isEnabled(), qPrintable(name));
    report.PageSet()->EndProduction(true);
    for (const QString &name : fileActions)
        QVERIFY2(Action(*window, qPrintable(name))->isEnabled(), qPrintable(name));
    QVERIFY(!Action(*window, "tbEmail")->isVisible()); // the main program's default
}

// The first save proposes the title in the documents folder; the next the
// folder the user chose; the status bar says where the report went.
void TestReportPreview::saveProposesTitleInDocumentsThenLastFolder()
{
    TSampleReport report(6);
    // Each '/' and ':' in the title becomes '_' in the proposed file name while the spaces stay,
    // as the name expected below shows.
    report.ReportTitle = QStringLiteral("Smith/Jones: 2023/24");
    report.Prepare();
    auto *window = new TfrReportPreview(report.PageSet());
    const QString fileName = m_dir.filePath(QStringLiteral("saved.QRP"));
    // Each queued name answers one file dialog. With no name queued, the dialog counts as
    // cancelled.
    m_responder->FileNames << fileName;
    Action(*window, "tbSave")->trigger();

    QCOMPARE(m_responder->FileRequests.size(), 1);
    const TMessageResponder::TFileRequest &request = m_responder->FileRequests.first();
    QVERIFY(request.Save);
    QCOMPARE(request.Caption, QStringLiteral(" Save Report"));
    QCOMPARE(request.Filter, QStringLiteral("QuickReport file (*.QRP)|*.QRP|All files (*.*)|*.*"));
    QCOMPARE(request.SuggestedName, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                        + QStringLiteral("/Smith_Jones_ 2023_24.QRP"));
    TQRPageSet loaded;
    loaded.LoadFromFile(fileName);
    // The file written can be loaded back and gives the same pages.
    QVERIFY(loaded.Pages() == report.PageSet()->Pages());
    QVERIFY(window->statusBar()->currentMessage().contains(QDir::toNativeSeparators(fileName)));

    Action(*window, "tbSave")->trigger(); // cancelled: nothing happens
    QCOMPARE(m_responder->FileRequests.size(), 2);
    // The second proposal keeps the name made from the title but moves to the folder chosen the
    // first time.
    QCOMPARE(m_responder->FileRequests.last().SuggestedName, m_dir.filePath(QStringLiteral("Smith_Jones_ 2023_24.QRP")));
    Action(*window, "tpOpen")->trigger();
    // Open starts in that same folder, so save and open share the last folder chosen.
    QCOMPARE(m_responder->FileRequests.last().Directory, m_dir.path());
}

// However small the screen, the window fits on it; Escape and Ctrl+W close
// it like any other window.
void TestReportPreview::fitsScreenAndClosesByKey_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
}

void TestReportPreview::fitsScreenAndClosesByKey()
{
    QFETCH(QKeySequence, key);
    TSampleReport report(2);
    report.Prepare();
    // Closing is expected to destroy the window, which turns the QPointer null. The QTRY_VERIFY
    // below waits for that.
    QPointer<TfrReportPreview> window = new TfrReportPreview(report.PageSet());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame, with its title bar, must fit the screen's available area, not just the client
    // area.
    QVERIFY2(window->frameGeometry().height() <= screen.height(), qPrintable(QString::number(window->height())));
    QVERIFY(window->frameGeometry().width() <= screen.width());
    QTest::keySequence(window, key);
    QTRY_VERIFY(!window);
}

void TestReportPreview::openReplacesPagesAndDetachesReport()
{
    TQRPageSet three;
    // The three pages are made without a report, so the saved file has no report behind it.
    FillPages(three, 3);
    const QString fileName = m_dir.filePath(QStringLiteral("Rent 2024.QRP"));
    three.SaveToFile(fileName);

    TSampleReport report(6);
    report.Prepare();
    auto *window = new TfrReportPreview(report.PageSet());
    window->resize(800, 600);
    // The view starts on the last page so the test can see that opening a file returns to page 1.
    Action(*window, "tbPageLast")->trigger();
    m_responder->FileNames << fileName;
    Action(*window, "tpOpen")->trigger();

    QCOMPARE(m_responder->FileRequests.first().Caption, QStringLiteral(" Load Report"));
    QVERIFY(!m_responder->FileRequests.first().Save);
    TQRPageSet *pages = report.PageSet();
    // Opening fills the page set the window already shows with the file's pages, and the set loses
    // its report.
    QVERIFY(pages->Pages() == three.Pages());
    QVERIFY(!pages->Master());
    // The caption comes from the file name without its extension.
    QCOMPARE(window->windowTitle(), QStringLiteral("Rent 2024"));
    QCOMPARE(window->QRPreview()->PageNumber(), 1);
    // After opening, the zoom is no longer the starting 100, with the window sized 800 by 600.
    QVERIFY(window->QRPreview()->Zoom() != 100);
    QVERIFY(Action(*window, "tbPageNext")->isEnabled());
    QVERIFY(!Action(*window, "tbPagePrior")->isEnabled());
}

void TestReportPreview::openMissingFileSaysSo()
{
    TSampleReport report(6);
    report.Prepare();
    auto *window = new TfrReportPreview(report.PageSet());
    m_responder->FileNames << m_dir.filePath(QStringLiteral("gone.QRP"));
    Action(*window, "tpOpen")->trigger();
    QCOMPARE(m_responder->Texts(), QStringList{"Error!  File does not exist"});
    // The sample with 6 records has two pages. A missing file leaves both the pages and the report
    // in place.
    QCOMPARE(report.PageSet()->PageCount(), 2);
    QCOMPARE(report.PageSet()->Master(), &report);
}

void TestReportPreview::openDamagedFileKeepsPages()
{
    const QString fileName = m_dir.filePath(QStringLiteral("damaged.QRP"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file starts with the saved-report header bytes and then holds bytes that do not
    // decompress.
    file.write("\x89QRP\r\n\x1a\n garbage");
    file.close();
    TSampleReport report(6);
    report.Prepare();
    auto *window = new TfrReportPreview(report.PageSet());
    const QString caption = window->windowTitle();
    m_responder->FileNames << fileName;
    // The error is not shown as a message: it passes out of the action's trigger to the caller,
    // and the caption and the two pages stay.
    QVERIFY_THROWS_EXCEPTION(EFileError, Action(*window, "tpOpen")->trigger());
    QCOMPARE(report.PageSet()->PageCount(), 2);
    QCOMPARE(window->windowTitle(), caption);
}

void TestReportPreview::printWithoutDialogPrintsEveryPage()
{
    TSampleReport report(6);
    report.Prepare();
    const QString fileName = m_dir.filePath(QStringLiteral("printed.pdf"));
    TfrReportPreview *window = PrintingToFile(report, fileName);
    Action(*window, "tbPrint")->trigger();
    // A plain Print asks no question of the user, and the status bar names the page range and
    // where the output went.
    QCOMPARE(m_responder->PrintRequests, 0);
    QCOMPARE(PdfPageCount(fileName), 2);
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Printed pages 1 to 2 on ") + QDir::toNativeSeparators(fileName));
}

void TestReportPreview::printDialogByKindOfPages()
{
    TSampleReport report(6);
    report.Prepare();
    const QString fileName = m_dir.filePath(QStringLiteral("dialog.pdf"));
    TfrReportPreview *window = PrintingToFile(report, fileName);

    // The queued false answers the first dialog, so nothing is written.
    m_responder->PrintAnswers << false;
    Action(*window, "tbPrintSetup")->trigger();
    QVERIFY(!QFile::exists(fileName)); // cancelled
    // No answer is queued this time, and printing goes ahead with both pages.
    Action(*window, "tbPrintSetup")->trigger();
    QCOMPARE(PdfPageCount(fileName), 2);

    // Loaded pages have no report behind them: the printer setup instead.
    const QString saved = m_dir.filePath(QStringLiteral("loaded.QRP"));
    report.PageSet()->SaveToFile(saved);
    // Loading the file it just saved leaves the page set without a report, so the third request
    // asks for printer setup only.
    report.PageSet()->LoadFromFile(saved);
    Action(*window, "tbPrintSetup")->trigger();
    QCOMPARE(m_responder->PrintKinds, (QList<bool>{false, false, true}));
}

void TestReportPreview::exportPdfWritesPages()
{
    TSampleReport report(6);
    report.Prepare();
    auto *window = new TfrReportPreview(report.PageSet());
    const QString fileName = m_dir.filePath(QStringLiteral("export.pdf"));
    m_responder->FileNames << fileName;
    Action(*window, "tbExportPdf")->trigger();
    // The proposed name is the title made safe for a file name, with ".pdf" added.
    QCOMPARE(QFileInfo(m_responder->FileRequests.first().SuggestedName).fileName(),
             SafeFileName(report.ReportTitle) + QStringLiteral(".pdf"));
    QVERIFY(ReadAll(fileName).startsWith("%PDF"));
    // The program's own PDF writer is counted with the same pattern that counts Qt's output.
    QCOMPARE(PdfPageCount(fileName), 2);
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Exported 2 pages as PDF to ") + QDir::toNativeSeparators(fileName));
}

void TestReportPreview::exportFiguresOnlyWithTable_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("start"); // of the file written
    QTest::addColumn<QString>("kind");
    // The amount 12.5 is written as "12.50", and each row ends with CR LF.
    QTest::newRow("csv") << "tbExportCsv" << "csv" << QByteArray("Account,Actual\r\nRent,12.50\r\n") << "CSV";
    // An xlsx workbook is a ZIP archive, so the file starts with "PK".
    QTest::newRow("xlsx") << "tbExportXlsx" << "xlsx" << QByteArray("PK") << "Excel workbook";
}

// A produced report with figures exports them: the first time into the
// documents folder, then into the folder last chosen. Pages without
// figures (a report that keeps none, a saved report loaded) export none.
void TestReportPreview::exportFiguresOnlyWithTable()
{
    QFETCH(QString, action);
    QFETCH(QString, extension);
    QFETCH(QByteArray, start);
    QFETCH(QString, kind);
    TSampleReport report(6);
    report.Prepare();
    auto *window = new TfrReportPreview(report.PageSet());
    // The pages are produced, but no figures have been kept yet, so the export starts disabled.
    QVERIFY(!Action(*window, qPrintable(action))->isEnabled());
    TReportTable &table = report.PageSet()->Table();
    table.AddRow({"Rent"}, {12.5});
    report.Prepare();
    // Producing the report again empties the table, so the row added before production does not
    // count.
    QVERIFY(table.IsEmpty()); // production starts the table afresh
    table.TextHeadings = QStringList{"Account"};
    table.AmountHeadings = QStringList{"Actual"};
    table.AddRow({"Rent"}, {12.5});
    window->QRPreview()->SetPageNumber(2); // any change of view updates the buttons
    QVERIFY(Action(*window, qPrintable(action))->isEnabled());

    const QString fileName = m_dir.filePath(QStringLiteral("figures.") + extension);
    m_responder->FileNames << fileName;
    Action(*window, qPrintable(action))->trigger();
    // The first export proposes the documents folder, the safe title and the extension of its
    // kind.
    QCOMPARE(m_responder->FileRequests.first().SuggestedName,
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/')
                 + SafeFileName(report.ReportTitle) + QLatin1Char('.') + extension);
    QVERIFY(ReadAll(fileName).startsWith(start));
    // One row is reported as "1 row", in the singular.
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Exported 1 row of figures as %1 to %2").arg(kind, QDir::toNativeSeparators(fileName)));
    Action(*window, qPrintable(action))->trigger();
    QCOMPARE(QFileInfo(m_responder->FileRequests.last().SuggestedName).absolutePath(), m_dir.path());

    const QString saved = m_dir.filePath(QStringLiteral("saved.QRP"));
    report.PageSet()->SaveToFile(saved);
    report.PageSet()->LoadFromFile(saved);
    // Loaded pages carry no table, so the export turns off again.
    QVERIFY(!Action(*window, qPrintable(action))->isEnabled());
}

void TestReportPreview::previewWaitsUntilWindowCloses()
{
    TQRPageSet pages;
    FillPages(pages, 2);
    pages.SetTitle(QStringLiteral("Loaded"));
    QString caption;
    // PreviewPageSet returns only after the window closes. The zero-delay timer runs inside that
    // wait, reads the caption and closes the window.
    QTimer::singleShot(0, [&caption] {
        caption = OpenPreview()->windowTitle();
        OpenPreview()->close();
    });
    PreviewPageSet(&pages);
    QCOMPARE(caption, QStringLiteral("Loaded"));

    bool shown = false;
    // The producer callback runs while the window is open and then throws. The exception passes
    // out of PreviewPageSet, and the window is gone afterwards.
    QVERIFY_THROWS_EXCEPTION(EFileError, PreviewPageSet(&pages, [&shown] {
                                 shown = OpenPreview() != nullptr;
                                 throw EFileError(QStringLiteral("failed"));
                             }));
    QVERIFY(shown);
    QVERIFY(!OpenPreview());
}

void TestReportPreview::reportProducedIntoPreview()
{
    TSampleReport report(6);
    QStringList captions;
    QObject::connect(report.PageSet(), &TQRPageSet::statusChanged, [&captions](TQRStatus status) {
        if (status != TQRStatus::Finished)
            return;
        // Closing is posted to the event loop instead of being done inside the status signal, so
        // the window closes after production has finished.
        QTimer::singleShot(0, [&captions] {
            captions << OpenPreview()->windowTitle();
            OpenPreview()->close();
        });
    });
    PreviewReport(report);
    QCOMPARE(captions, QStringList{report.ReportTitle});
    QCOMPARE(report.PageSet()->PageCount(), 2);
}

void TestReportPreview::closingPreviewStopsProduction()
{
    TQuickRep report;
    // NeedData asks for 100000 records, far more than the test lets run: the preview is closed
    // once three pages exist.
    report.NeedData = [](int record) { return record < 100000; };
    report.AddDetail(100);
    QObject::connect(report.PageSet(), &TQRPageSet::pageAvailable, [](int count) {
        if (count == 3)
            OpenPreview()->close();
    });
    PreviewReport(report);
    QCOMPARE(report.PageSet()->Status(), TQRStatus::Ready);
    // Closing stops production and returns the set to Ready. One more page than the three is
    // allowed, for the page that was in progress when the window closed.
    QVERIFY(report.PageSet()->PageCount() <= 4);
}

// The viewer's way: "Email report" shown, its own address, sent at once.
void TestReportPreview::emailReportGoesToTheProgramsRecipient()
{
    SetPreviewMailSettings({true, [] { return QStringLiteral("owner@example.com"); }});
    TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
    TFakeMailProgram sendmail("QUENBY_SENDMAIL");
    TSampleReport report(6);
    report.ReportTitle = QStringLiteral("Budget: Smith 2024/25");
    report.Prepare();
    auto *window = new TfrReportPreview(report.PageSet());
    // The settings make "Email report" visible and supply the recipient.
    QVERIFY(Action(*window, "tbEmail")->isVisible());
    Action(*window, "tbEmail")->trigger();

    QVERIFY(!compose.WasRun());
    // The message goes straight to the sending program, and no compose window is opened.
    QVERIFY(sendmail.WasRun());
    const QByteArray message = sendmail.Input();
    QVERIFY2(message.contains("To: owner@example.com"), message.left(600).constData());
    QVERIFY(message.contains("Subject: Budget: Smith 2024/25"));
    // The attachment's name is the title made safe, with ".QRP" added.
    QVERIFY(message.contains("filename=\"Budget_ Smith 2024_25.QRP\""));
    QVERIFY(m_responder->Texts().isEmpty());
    // No messages are shown, and no folder made for the mail is left behind.
    QCOMPARE(MailFolders(), QStringList());
}

void TestReportPreview::emailSetupAlwaysOpensComposeWindow()
{
    SetPreviewMailSettings({true, [] { return QStringLiteral("owner@example.com"); }});
    TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
    TFakeMailProgram sendmail("QUENBY_SENDMAIL");
    TSampleReport report(6);
    report.Prepare();
    auto *window = new TfrReportPreview(report.PageSet());
    // Setup skips the sending program even though a recipient is known.
    Action(*window, "tbEmailSetup")->trigger();

    QVERIFY(!sendmail.WasRun());
    const QStringList arguments = compose.Arguments();
    QVERIFY(arguments.contains(QStringLiteral("owner@example.com")));
    // Each option is followed by its value, so the subject and the attached file are read from the
    // argument after "--subject" and after "--attach".
    QCOMPARE(arguments.at(arguments.indexOf(QStringLiteral("--subject")) + 1), report.ReportTitle);
    const QString attached = arguments.at(arguments.indexOf(QStringLiteral("--attach")) + 1);
    QCOMPARE(QFileInfo(attached).fileName(), SafeFileName(report.ReportTitle) + QStringLiteral(".QRP"));
    // The attachment the compose program was given decodes to the pages on screen.
    QVERIFY(DecodeSavedReport(compose.Attachment(1)) == report.PageSet()->Pages());
    QCOMPARE(MailFolders(), QStringList());
}

// The main program's way: "Email report" hidden, the configured address
// proposed; and with no recipient at all the compose window opens.
void TestReportPreview::emailWithoutRecipientOpensComposeWindow()
{
    TFakeMailProgram compose("QUENBY_MAIL_COMPOSE");
    TFakeMailProgram sendmail("QUENBY_SENDMAIL");
    TSampleReport report(6);
    report.Prepare();
    // With the default settings the address is taken from the configuration node, which is created
    // if it does not exist.
    GetConfig()->FindNode(QStringLiteral("QuenbyEmailAddress"), true)->SetAsString(QStringLiteral("me@example.net"));
    auto *window = new TfrReportPreview(report.PageSet());
    QVERIFY(!Action(*window, "tbEmail")->isVisible());
    Action(*window, "tbEmailSetup")->trigger();
    // "--to" is followed by the configured address.
    QCOMPARE(compose.Arguments().mid(compose.Arguments().indexOf(QStringLiteral("--to")), 2),
             (QStringList{"--to", "me@example.net"}));

    // An empty recipient from the settings' function sends "Email report" to the compose window
    // instead of the sending program.
    SetPreviewMailSettings({true, [] { return QString(); }});
    auto *viewer = new TfrReportPreview(report.PageSet());
    Action(*viewer, "tbEmail")->trigger();
    QVERIFY(!sendmail.WasRun());
    QVERIFY(!compose.Arguments().contains(QStringLiteral("--to")));
}

void TestReportPreview::failedEmailLeavesNoAttachment()
{
    SetPreviewMailSettings({true, [] { return QStringLiteral("owner@example.com"); }});
    TFakeMailProgram sendmail("QUENBY_SENDMAIL", 1);
    TSampleReport report(6);
    report.Prepare();
    auto *window = new TfrReportPreview(report.PageSet());
    Action(*window, "tbEmail")->trigger();
    QCOMPARE(m_responder->Texts(), QStringList{"Error sending mail (2)."});
    QCOMPARE(MailFolders(), QStringList());
}

QTEST_MAIN(TestReportPreview)
#include "tst_ReportPreview.moc"
