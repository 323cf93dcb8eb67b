// Entry point of QuenbyTallowby. (Placeholder until the shell is in place.)
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Quenby Tallowby");
    w.resize(800, 600);
    w.show();
    return app.exec();
}
