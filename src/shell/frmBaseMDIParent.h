// Frame window that holds the program's child windows. The main window
// derives from it; it only supplies the multiple-document area and marks
// itself as a program window for the event filters (GlobalEvents.h).
#pragma once

#include <QMainWindow>

class QMdiArea;

class TfmBaseMDIParent : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfmBaseMDIParent(QWidget *parent = nullptr);
    QMdiArea *MdiArea() const { return mdiArea; }

private:
    QMdiArea *mdiArea;
};
