// What the empty main window shows where there is nothing else to show. While
// no database is open: a short note and buttons for the two ways to get one,
// the New Database Wizard and Open Database. While the open database holds no
// transactions yet (as the wizard leaves it): the next steps, one button per
// action with the action's shortcut beside it. It sits in the MDI area under
// the child windows, centred, and only offers the main window's own actions.
#pragma once

#include <QList>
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
    TStartPanel(QMdiArea *area, QAction *newDatabase, QAction *openDatabase, const QList<QAction *> &nextSteps);
    ~TStartPanel() override;

    enum class TStage { NoDatabase, NextSteps };
    void ShowStage(TStage stage);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AddNextStep(QAction *action);
    void Centre();

    std::unique_ptr<Ui::TStartPanel> ui;
};
