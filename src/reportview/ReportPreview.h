// The report preview window of both programs: a menu bar and a tool bar
// over the page view, both on the same commands. It shows a page set while the engine produces it and lets the user
// zoom, move between pages, print with or without a dialog, save the pages
// to a saved-report file, open one, export a PDF, export the report's
// figures as CSV or Excel (when the pages carry them: a saved report does
// not) and mail the report as an attached saved file. Its file dialogs start in the user's documents folder,
// then in the folder last used for the kind of file; the status bar says
// what was written where. The window does not own its page set.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

namespace Ui {
class TfrReportPreview;
}
class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class TQRPageSet;
class TQRPreview;
class TReportTable;
class TQuickRep;
enum class TQRStatus;

// The main program's recipient of mailed reports: the configuration's
// QuenbyEmailAddress when the key is there, otherwise none.
QString ConfiguredEmailRecipient();

// How a program's previews mail reports. The main program keeps the
// defaults: "Email report" hidden, the configured recipient. The viewer
// shows the button and proposes the address of its own variables file.
struct TPreviewMailSettings
{
    bool ShowEmailReport = false;
    // Asked at each sending; an empty answer means no recipient, and the
    // mail program's compose window opens.
    std::function<QString()> Recipient = ConfiguredEmailRecipient;
};
void SetPreviewMailSettings(const TPreviewMailSettings &settings);

class TfrReportPreview : public QMainWindow
{
    Q_OBJECT

public:
    // Deletes itself when closed.
    explicit TfrReportPreview(TQRPageSet *pageSet, QWidget *parent = nullptr);
    ~TfrReportPreview() override;

    // The pages shown; none once they are gone.
    TQRPageSet *PageSet() const;
    TQRPreview *QRPreview() const;
    // The printer the window prints on, created on first use (tests point
    // it at a PDF file).
    QPrinter *Printer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ToolButton1Click();
    void tbZoomInClick();
    void tbZoomWidthClick();
    void tbPageFirstClick();
    void tbPagePriorClick();
    void tbPageNextClick();
    void tbPageLastClick();
    void tbPrintSetupClick();
    void tbPrintClick();
    void tbEmailSetupClick();
    void tbEmailClick();
    void tbSaveClick();
    void tpOpenClick();
    void tbExportPdfClick();
    void tbExportCsvClick();
    void tbExportXlsxClick();
    // Asks for a file of the kind and writes the table of figures into it.
    void ExportTable(const QString &extension, const QString &caption, const QString &filter, const QString &kind,
                     void (*write)(const TReportTable &, const QString &));

    void PageAvailable(int pageCount);
    void StatusChanged(TQRStatus status);
    void ShowTitle();
    void UpdateButtons();
    void PrintReport(bool withDialog);
    void SendByEmail(bool alwaysShowDialog);
    // A file name made from the title; the dialog puts it in the folder of
    // its kind.
    QString ProposedFileName(const QString &extension) const;
    void FitScreen();
    // What was written where, in the status bar.
    void Say(const QString &message);

    std::unique_ptr<Ui::TfrReportPreview> ui;
    QPointer<TQRPageSet> m_pageSet;
    std::unique_ptr<QPrinter> m_printer;
    QPushButton *btnClose;
    QLabel *m_pageLabel;
    QLabel *m_zoomLabel;
    QProgressBar *m_busyBar;
};

// Shows the pages in a new preview window and returns when that window has
// closed; the program stays usable meanwhile. whileShown runs once the
// window is up (the engine produces the pages there); should it throw, the
// window closes and the error goes on to the caller.
void PreviewPageSet(TQRPageSet *pageSet, const std::function<void()> &whileShown = {});
// Shows a preview window and produces the report's pages into it; returns
// when the window has closed.
void PreviewReport(TQuickRep &report);
