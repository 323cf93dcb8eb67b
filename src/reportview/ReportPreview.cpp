// The report preview window; see ReportPreview.h.
#include "reportview/ReportPreview.h"
#include "ui_ReportPreview.h"

#include "foundation/Configuration.h"
#include "foundation/Errors.h"
#include "foundation/ProgramFolder.h"
#include "foundation/SafeFileName.h"
#include "gui/Messages.h"
#include "gui/WaitCursor.h"
#include "reportview/AFQuickMail.h"
#include "reportview/QRPreview.h"
#include "reportview/QuickReport.h"
#include "reportview/ReportPages.h"
#include "reportview/ReportRenderer.h"
#include "reportview/ReportTable.h"
#include "reportview/XlsxExport.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// Each filter alternates a description and its pattern, all separated by bars; the last pair
// offers every file.
const QString SavedReportFilter = QStringLiteral("QuickReport file (*.QRP)|*.QRP|All files (*.*)|*.*");
const QString PdfFilter = QStringLiteral("PDF file (*.pdf)|*.pdf|All files (*.*)|*.*");
const QString CsvFilter = QStringLiteral("CSV file (*.csv)|*.csv|All files (*.*)|*.*");
const QString XlsxFilter = QStringLiteral("Excel workbook (*.xlsx)|*.xlsx|All files (*.*)|*.*");
// Zoom steps in percent, as the status bar shows it; zooming out moves only from above 10, so 25
// goes to 15, then 5, and stops there.
constexpr int ZoomStep = 10;

TPreviewMailSettings &MailSettings()
{
    // One function-local instance, built on first use, shared by every preview window and replaced
    // whole by SetPreviewMailSettings.
    static TPreviewMailSettings settings;
    return settings;
}

} // namespace

QString ConfiguredEmailRecipient()
{
    TDataTreeNode *config = GetConfig();
    const QString key = QStringLiteral("QuenbyEmailAddress");
    // NodeExists is asked first, so a configuration without the key gives an empty recipient.
    return config->NodeExists(key) ? config->NodeByPath(key)->AsString() : QString();
}

void SetPreviewMailSettings(const TPreviewMailSettings &settings)
{
    MailSettings() = settings;
}

TfrReportPreview::TfrReportPreview(TQRPageSet *pageSet, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfrReportPreview>()), m_pageSet(pageSet)
{
    ui->setupUi(this);
    // The window deletes itself when closed, which is why PreviewPageSet holds it only through a
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);

    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    ui->ToolBar1->addWidget(btnClose);
    m_busyBar = new QProgressBar(this);
    // A range of 0 to 0 makes the bar an endless busy indicator instead of a percentage.
    m_busyBar->setRange(0, 0);
    m_busyBar->setMaximumWidth(160);
    m_pageLabel = new QLabel(this);
    m_zoomLabel = new QLabel(this);
    ui->StatusBar->addPermanentWidget(m_busyBar);
    ui->StatusBar->addPermanentWidget(m_pageLabel);
    ui->StatusBar->addPermanentWidget(m_zoomLabel);
    // ShowEmailReport is read once here, so a later SetPreviewMailSettings changes the email
    // button only of windows opened afterwards.
    ui->tbEmail->setVisible(MailSettings().ShowEmailReport);

    connect(ui->ToolButton1, &QAction::triggered, this, &TfrReportPreview::ToolButton1Click);
    connect(ui->tbZoomIn, &QAction::triggered, this, &TfrReportPreview::tbZoomInClick);
    connect(ui->tbZoomWidth, &QAction::triggered, this, &TfrReportPreview::tbZoomWidthClick);
    connect(ui->tbPageFirst, &QAction::triggered, this, &TfrReportPreview::tbPageFirstClick);
    connect(ui->tbPagePrior, &QAction::triggered, this, &TfrReportPreview::tbPagePriorClick);
    connect(ui->tbPageNext, &QAction::triggered, this, &TfrReportPreview::tbPageNextClick);
    connect(ui->tbPageLast, &QAction::triggered, this, &TfrReportPreview::tbPageLastClick);
    connect(ui->tbPrintSetup, &QAction::triggered, this, &TfrReportPreview::tbPrintSetupClick);
    connect(ui->tbPrint, &QAction::triggered, this, &TfrReportPreview::tbPrintClick);
    connect(ui->tbEmailSetup, &QAction::triggered, this, &TfrReportPreview::tbEmailSetupClick);
    connect(ui->tbEmail, &QAction::triggered, this, &TfrReportPreview::tbEmailClick);
    connect(ui->tbSave, &QAction::triggered, this, &TfrReportPreview::tbSaveClick);
    connect(ui->tpOpen, &QAction::triggered, this, &TfrReportPreview::tpOpenClick);
    connect(ui->tbExportPdf, &QAction::triggered, this, &TfrReportPreview::tbExportPdfClick);
    connect(ui->tbExportCsv, &QAction::triggered, this, &TfrReportPreview::tbExportCsvClick);
    connect(ui->tbExportXlsx, &QAction::triggered, this, &TfrReportPreview::tbExportXlsxClick);
    // The button goes through actClose, so the button, Escape and Ctrl+W all close the window the
    // same way.
    connect(btnClose, &QPushButton::clicked, ui->actClose, &QAction::trigger);
    connect(ui->actClose, &QAction::triggered, this, &QWidget::close);
    connect(ui->QRPreview, &TQRPreview::viewChanged, this, &TfrReportPreview::UpdateButtons);

    connect(pageSet, &TQRPageSet::pageAvailable, this, &TfrReportPreview::PageAvailable);
    connect(pageSet, &TQRPageSet::statusChanged, this, &TfrReportPreview::StatusChanged);
    // If the page set is destroyed, the window closes rather than go on showing its pages.
    connect(pageSet, &QObject::destroyed, this, &QWidget::close);
    ui->QRPreview->SetPageSet(pageSet);
    ShowTitle();

    // Escape and Ctrl+W close the preview as they close the program's other
    // windows; F10 opens the menu bar, as in the main window.
    ui->actClose->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(ui->actMenuBar, &QAction::triggered, this,
            [this] { menuBar()->setActiveAction(ui->mnuFile->menuAction()); });
    // Adding the action to the window lets its shortcut fire anywhere in it.
    addAction(ui->actMenuBar);

    FitScreen();
    // Run after SetPageSet, since the buttons and labels are set from the preview's page number
    // and count.
    UpdateButtons();
}

TfrReportPreview::~TfrReportPreview() = default;

// The window, frame included, stays inside the area its parent or screen
// offers, however small that is.
void TfrReportPreview::FitScreen()
{
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Without any screen the window keeps its designed size.
    if (!screen)
        return;
    const QSize area = parentWidget() ? parentWidget()->size() : screen->availableGeometry().size();
    // Room for the title bar and frame the window manager adds.
    const QSize room(area.width() - 16, area.height() * 9 / 10 - 32);
    resize(std::min(width(), room.width()), std::min(height(), room.height()));
}

TQRPageSet *TfrReportPreview::PageSet() const
{
    return m_pageSet;
}

TQRPreview *TfrReportPreview::QRPreview() const
{
    return ui->QRPreview;
}

QPrinter *TfrReportPreview::Printer()
{
    // Made on first use and kept with the window, so choices made in a print or setup dialog carry
    // over to the next print.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

void TfrReportPreview::closeEvent(QCloseEvent *event)
{
    // Telling the set lets the engine stop producing and ends the wait in PreviewPageSet; the
    // window is then deleted because of WA_DeleteOnClose.
    if (m_pageSet)
        m_pageSet->NotifyPreviewClosed();
    event->accept();
}

void TfrReportPreview::ToolButton1Click()
{
    if (ui->QRPreview->Zoom() > ZoomStep)
        ui->QRPreview->SetZoom(ui->QRPreview->Zoom() - ZoomStep);
}

void TfrReportPreview::tbZoomInClick()
{
    ui->QRPreview->SetZoom(ui->QRPreview->Zoom() + ZoomStep);
}

void TfrReportPreview::tbZoomWidthClick()
{
    ui->QRPreview->ZoomToWidth();
}

void TfrReportPreview::tbPageFirstClick()
{
    // Page numbers start at 1, and the last is PageCount.
    ui->QRPreview->SetPageNumber(1);
}

void TfrReportPreview::tbPagePriorClick()
{
    // Stepping back stops at page 1, and stepping on stops at the last page.
    if (ui->QRPreview->PageNumber() > 1)
        ui->QRPreview->SetPageNumber(ui->QRPreview->PageNumber() - 1);
}

void TfrReportPreview::tbPageNextClick()
{
    if (ui->QRPreview->PageNumber() < ui->QRPreview->PageCount())
        ui->QRPreview->SetPageNumber(ui->QRPreview->PageNumber() + 1);
}

void TfrReportPreview::tbPageLastClick()
{
    ui->QRPreview->SetPageNumber(ui->QRPreview->PageCount());
}

void TfrReportPreview::tbPrintSetupClick()
{
    PrintReport(true);
}

void TfrReportPreview::tbPrintClick()
{
    PrintReport(false);
}

void TfrReportPreview::tbEmailSetupClick()
{
    SendByEmail(true);
}

void TfrReportPreview::tbEmailClick()
{
    SendByEmail(false);
}

void TfrReportPreview::tbSaveClick()
{
    const QString fileName = AskSaveFileName(this, QStringLiteral(" Save Report"), ProposedFileName(QStringLiteral("QRP")),
                                             SavedReportFilter, QStringLiteral("QRP"));
    // An empty name means the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    {
        // The block ends the wait cursor before the status message appears.
        TWaitCursor wait;
        m_pageSet->SaveToFile(fileName);
    }
    Say(QStringLiteral("Saved the report to %1").arg(QDir::toNativeSeparators(fileName)));
}

void TfrReportPreview::tpOpenClick()
{
    const QString fileName = AskOpenFileName(this, QStringLiteral(" Load Report"), SavedReportFilter);
    if (fileName.isEmpty())
        return;
    // Checked here so a vanished file gets a plain message instead of the EFileError LoadFromFile
    // would throw.
    if (!QFile::exists(fileName)) {
        ShowInformation(QStringLiteral("Error!  File does not exist"));
        return;
    }
    {
        TWaitCursor wait;
        m_pageSet->LoadFromFile(fileName);
    }
    // LoadFromFile's statusChanged reaches StatusChanged with no master, which updates only the
    // buttons, so the caption is set here from the new title.
    ShowTitle();
    // The loaded pages are shown at full width.
    ui->QRPreview->ZoomToWidth();
    UpdateButtons();
}

void TfrReportPreview::tbExportPdfClick()
{
    const QString fileName = AskSaveFileName(this, QStringLiteral("Export PDF"), ProposedFileName(QStringLiteral("pdf")),
                                             PdfFilter, QStringLiteral("pdf"));
    if (fileName.isEmpty())
        return;
    {
        TWaitCursor wait;
        ExportPdf(*m_pageSet, fileName);
    }
    Say(QStringLiteral("Exported %1 pages as PDF to %2").arg(m_pageSet->PageCount()).arg(QDir::toNativeSeparators(fileName)));
}

void TfrReportPreview::tbExportCsvClick()
{
    ExportTable(QStringLiteral("csv"), QStringLiteral("Export CSV"), CsvFilter, QStringLiteral("CSV"),
                &WriteReportTableCsv);
}

void TfrReportPreview::tbExportXlsxClick()
{
    ExportTable(QStringLiteral("xlsx"), QStringLiteral("Export Excel"), XlsxFilter, QStringLiteral("Excel workbook"),
                &WriteReportTableXlsx);
}

// Shared by the CSV and Excel exports; only the writer, the extension and the wording differ.
void TfrReportPreview::ExportTable(const QString &extension, const QString &caption, const QString &filter,
                                   const QString &kind, void (*write)(const TReportTable &, const QString &))
{
    const QString fileName = AskSaveFileName(this, caption, ProposedFileName(extension), filter, extension);
    if (fileName.isEmpty())
        return;
    {
        TWaitCursor wait;
        write(m_pageSet->Table(), fileName);
    }
    const size_t rows = m_pageSet->Table().Rows.size();
    // One row reads 1 row; any other count, 0 included, is plural, as in 0 rows or 12 rows.
    const QString count = rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows);
    Say(QStringLiteral("Exported %1 of figures as %2 to %3").arg(count, kind, QDir::toNativeSeparators(fileName)));
}

void TfrReportPreview::Say(const QString &message)
{
    ui->StatusBar->showMessage(message);
}

QString TfrReportPreview::ProposedFileName(const QString &extension) const
{
    // Made from the title by SafeFileName, with the dot and extension appended, so the proposal
    // always ends in that extension.
    return SafeFileName(m_pageSet->Title()) + QLatin1Char('.') + extension;
}

// While the engine produces pages the caption counts them and says the
// generation status; a finished report's caption is its title alone.
void TfrReportPreview::PageAvailable(int pageCount)
{
    if (m_pageSet->Status() == TQRStatus::Finished) {
        ShowTitle();
    } else {
        // For a report titled Sales with 3 pages still in production the caption reads Sales - 3
        // pages BUSY; without a title it is just the count and the status.
        QString caption = pageCount == 1 ? QStringLiteral(" 1 page") : QStringLiteral(" %1 pages").arg(pageCount);
        if (!m_pageSet->Title().isEmpty())
            caption = m_pageSet->Title() + QStringLiteral(" -") + caption;
        // A production stopped early shows READY here.
        caption += m_pageSet->Status() == TQRStatus::Busy ? QStringLiteral(" BUSY") : QStringLiteral(" READY");
        setWindowTitle(caption);
    }
    UpdateButtons();
}

// The title, or the window's own caption for pages without one.
void TfrReportPreview::ShowTitle()
{
    setWindowTitle(m_pageSet->Title().isEmpty() ? QStringLiteral("Preview") : m_pageSet->Title());
}

// The last page arrives while the report is still busy; the caption
// follows the end of production too.
void TfrReportPreview::StatusChanged(TQRStatus)
{
    // Only a produced set with pages gets a new caption: when production ends, PageAvailable sees
    // the status and, if finished, restores the plain title; a loaded set or an empty start only
    // refreshes the buttons.
    if (m_pageSet->Master() && m_pageSet->PageCount() > 0)
        PageAvailable(m_pageSet->PageCount());
    else
        UpdateButtons();
}

// Page buttons by the page shown; while the engine is still producing,
// nothing may save, print, mail or replace the pages.
void TfrReportPreview::UpdateButtons()
{
    // Page and count come from the preview widget, not the page set, so the buttons follow what is
    // displayed.
    const int page = ui->QRPreview->PageNumber();
    const int count = ui->QRPreview->PageCount();
    // On page 1 of 1 all four page buttons are off.
    ui->tbPageFirst->setEnabled(page > 1);
    ui->tbPagePrior->setEnabled(page > 1);
    ui->tbPageNext->setEnabled(page < count);
    ui->tbPageLast->setEnabled(page < count);

    const bool busy = m_pageSet && m_pageSet->Status() == TQRStatus::Busy;
    // Output needs at least one page and a production that is not running.
    const bool usable = !busy && count > 0;
    for (QAction *action : {ui->tbPrintSetup, ui->tbPrint, ui->tbEmailSetup, ui->tbEmail, ui->tbSave, ui->tbExportPdf})
        action->setEnabled(usable);
    // Opening needs no pages, so it is barred only while producing.
    ui->tpOpen->setEnabled(!busy);
    // Only a finished report has all its figures; a saved one has none.
    const bool figures = m_pageSet && m_pageSet->Status() == TQRStatus::Finished && !m_pageSet->Table().IsEmpty();
    ui->tbExportCsv->setEnabled(figures);
    ui->tbExportXlsx->setEnabled(figures);

    m_busyBar->setVisible(busy);
    // With no pages the label says so rather than naming a page.
    m_pageLabel->setText(count > 0 ? QStringLiteral("Page %1 of %2").arg(page).arg(count) : QStringLiteral("No pages"));
    m_zoomLabel->setText(QStringLiteral("%1%").arg(ui->QRPreview->Zoom()));
}

// A produced report offers the print dialog with its page range; loaded
// pages offer the printer setup. The pages on screen are the pages printed:
// they are vector pages, so producing them again would give the same.
void TfrReportPreview::PrintReport(bool withDialog)
{
    QPrinter *printer = Printer();
    int first = 1;
    int last = m_pageSet->PageCount();
    if (withDialog) {
        // Only a produced report gets the page range; it is preset to all pages, 1 to the count,
        // each time the dialog opens.
        if (m_pageSet->Master()) {
            printer->setPrintRange(QPrinter::AllPages);
            printer->setFromTo(1, last);
            if (!AskPrint(this, printer))
                return;
            // A range the user picks replaces the defaults: pages 2 to 5 of 9 print just those
            // four.
            if (printer->printRange() == QPrinter::PageRange) {
                first = printer->fromPage();
                last = printer->toPage();
            }
        } else if (!AskPrinterSetup(this, printer)) {
            return;
        }
    }
    {
        TWaitCursor wait;
        // Without the dialog, or with the setup dialog only, every page from 1 to the count is
        // printed.
        PrintPages(*printer, *m_pageSet, first, last);
    }
    // A printer writing to a file is named by that file, otherwise by its printer name.
    const QString target = printer->outputFileName().isEmpty() ? printer->printerName()
                                                               : QDir::toNativeSeparators(printer->outputFileName());
    Say(QStringLiteral("Printed pages %1 to %2 on %3").arg(first).arg(last).arg(target));
}

// The attachment is written into a folder of its own inside the program's
// folder, under a name made from the title: a report the user saved there
// under that name is neither overwritten nor removed, and the folder goes,
// with the attachment, whatever the sending does.
void TfrReportPreview::SendByEmail(bool alwaysShowDialog)
{
    // The Xs are replaced to give a new folder name each time; the QTemporaryDir removes the
    // folder and its contents when the function returns, also by an exception.
    QTemporaryDir folder(ProgramFilePath(QStringLiteral("ReportMail-XXXXXX")));
    if (!folder.isValid())
        throw EFileError(QStringLiteral("No folder for the mail attachment can be made in %1: %2")
                             .arg(ProgramFolder(), folder.errorString()));
    const QString attachment = folder.filePath(SafeFileName(m_pageSet->Title()) + QStringLiteral(".QRP"));
    // Saving here throws while the report is still being produced, before any mail is made.
    m_pageSet->SaveToFile(attachment);

    TAFQuickMail mail;
    AttachMailFailureMessages(&mail);
    // The recipient function is optional; without one, or when it returns nothing, the mail has no
    // address.
    const QString recipient = MailSettings().Recipient ? MailSettings().Recipient() : QString();
    if (!recipient.isEmpty())
        mail.ToEmail << recipient;
    mail.Subject = m_pageSet->Title();
    mail.FileNames << attachment;
    // The mail dialog opens when asked for or when there is no one to send to.
    mail.ShowDialog = alwaysShowDialog || mail.ToEmail.isEmpty();
    mail.Send();
}

void PreviewReport(TQuickRep &report)
{
    report.PageSet()->SetTitle(report.ReportTitle); // the window's first caption
    // The report is prepared only once the window is open and connected to the page set, so none
    // of its signals are missed.
    PreviewPageSet(report.PageSet(), [&report] { report.PrepareWhileShown(); });
}

void PreviewPageSet(TQRPageSet *pageSet, const std::function<void()> &whileShown)
{
    // A QPointer, because the window deletes itself on close and may already be gone when an
    // exception arrives.
    QPointer<TfrReportPreview> window = new TfrReportPreview(pageSet);
    bool closed = false;
    QEventLoop loop;
    // The connection's context is the loop, so it ends with the loop when the function returns.
    QObject::connect(pageSet, &TQRPageSet::previewClosed, &loop, [&closed, &loop] {
        closed = true;
        loop.quit();
    });
    window->show();
    if (whileShown) {
        try {
            whileShown();
        } catch (...) {
            // Closing the window notifies the set; the exception then leaves without waiting in
            // the loop.
            if (window)
                window->close();
            throw;
        }
    }
    // The flag catches a close during whileShown, before the loop started, which would otherwise
    // wait for a signal already sent.
    if (!closed)
        loop.exec();
}
