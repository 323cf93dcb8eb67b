// Entry point of QuenbyReportView, the companion program that shows one saved
// report. Until the report preview exists it opens an empty window captioned
// with the report's file name.
#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName("QuenbyReportView");
    QMainWindow window;
    const QStringList args = app.arguments();
    QString title = "Quenby Report View";
    if (args.size() > 1)
        title += " - " + QFileInfo(args.at(1)).fileName();
    window.setWindowTitle(title);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
