// What the empty main window shows while no database is open: a short note
// on what to do next and buttons for the two ways to get a database, the
// New Database Wizard and Open Database. It sits in the MDI area under the
// child windows, centred, and only offers the main window's own actions.
#pragma once

#include <QWidget>

#include <memory>

class QAction;
class QMdiArea;

namespace Ui {
class TStartPanel;
}

class TStartPanel : public QWidget
{
    Q_OBJECT
public:
    TStartPanel(QMdiArea *area, QAction *newDatabase, QAction *openDatabase);
    ~TStartPanel() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Centre();

    std::unique_ptr<Ui::TStartPanel> ui;
};
