// Writes the sample statement in every form the program produces, so the
// look of reports and of the preview window can be checked by eye:
//   reportview_sample --out DIR [--accounts N]
// gives DIR/sample.QRP, DIR/sample.pdf, DIR/sample-page-N.png and
// DIR/preview.png (the preview window on the first page, zoomed to width)
// and DIR/preview-file-menu.png (the screen with its File menu open).
#include "SampleReport.h"

#include "gui/QuenbyApplication.h"
#include "reportview/QRPreview.h"
#include "reportview/ReportPreview.h"
#include "reportview/ReportRenderer.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTextStream>

int main(int argc, char *argv[])
{
    TQuenbyApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int outAt = args.indexOf(QStringLiteral("--out"));
    const int accountsAt = args.indexOf(QStringLiteral("--accounts"));
    const QString out = outAt > 0 ? args.value(outAt + 1) : QStringLiteral(".");
    const int accounts = accountsAt > 0 ? args.value(accountsAt + 1).toInt() : 6;
    QDir().mkpath(out);
    QTextStream log(stdout);

    TSampleReport report(accounts);
    report.Prepare();
    TQRPageSet *pages = report.PageSet();
    pages->SaveToFile(out + QStringLiteral("/sample.QRP"));
    ExportPdf(*pages, out + QStringLiteral("/sample.pdf"));
    for (int i = 0; i < pages->PageCount(); ++i)
        RenderPageImage(pages->Page(i), 100).save(out + QStringLiteral("/sample-page-%1.png").arg(i + 1));

    auto *window = new TfrReportPreview(pages);
    window->resize(1000, 900);
    window->show();
    app.processEvents();
    window->QRPreview()->ZoomToWidth();
    app.processEvents();
    window->grab().save(out + QStringLiteral("/preview.png"));
    // The screen with the File menu open, so that the popup shows too.
    QMenu *file = window->menuBar()->actions().constFirst()->menu();
    file->popup(window->mapToGlobal(QPoint(0, window->menuBar()->height())));
    app.processEvents();
    window->screen()->grabWindow(0).save(out + QStringLiteral("/preview-file-menu.png"));
    window->close();
    log << pages->PageCount() << " pages written to " << QDir(out).absolutePath() << Qt::endl;
    return 0;
}
