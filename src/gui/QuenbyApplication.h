// The application object. No exception may cross Qt's event loop, so every
// event is delivered inside a try block: an error reaching this far is shown
// in an error box and the program goes on; EAbort passes silently because the
// user has already been told. It also sets the program's style (dialog buttons
// without icons).
#pragma once

#include <QApplication>

class TQuenbyApplication : public QApplication
{
    Q_OBJECT
public:
    TQuenbyApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
