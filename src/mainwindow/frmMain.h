// TfmMain: the program's frame window. Every function of the program is an
// action of its menu and tool bar; child windows open inside it through the
// form factory. It remembers its position (and whether it was maximised)
// and opens where its frame fits the screen (WindowPlacement.h); it opens
// the current database once it is on screen (or offers the new-database
// wizard), shows the open database's name in its title and,
// while none is open, offers the ways to get one in its empty area; with a
// database open, its background is the home view.
#pragma once

#include "shell/frmBaseMDIParent.h"

#include "foundation/GlobalEvents.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

class QLabel;
class THomeView;
class TMdiArranger;
class TStartPanel;

namespace Ui {
class TfmMain;
}

// The application title, shown in the caption and the status bar.
extern const QString ApplicationTitle;
// The page list of the new-database wizard, offered by the menus and at a
// first start.
extern const QString NewDatabaseWizardPages;

// Program start and end around the main window. A settings file that cannot
// be read or written is reported in an error box and the program goes on:
// without a readable configuration it runs on the defaults and leaves that
// file as it is, for the user to repair.
//
// Loads the application variables and the configuration, before any window.
void LoadProgramSettings();
// After the main window has stored its position: the variables when they
// changed, the configuration always; then the database is closed.
void SaveProgramSettings();

class TfmMain : public TfmBaseMDIParent
{
    Q_OBJECT
public:
    explicit TfmMain(QWidget *parent = nullptr);
    ~TfmMain() override;

    QLabel *StatusPanel() const { return statusPanel; }

signals:
    // The user closed the main window (every child window agreed to close).
    void MainWindowClosed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ConnectActions();
    void ConnectWindowActions();
    void RestorePosition();
    // The frame's place and the inner size while the window is neither
    // maximised nor minimised: what a maximised window comes back to.
    void RememberNormalGeometry();
    void StorePosition();
    void PrepareDataDirectory();
    // Opens the current database, or offers the wizard, once the window is
    // shown (see FirstShow.h).
    void FirstPaint();
    void BackUpWhenShown();
    void UpdateCaption(const TEventSender &Sender, const QString &EventName, int Param);
    void UpdateWindowMenu();
    // Edit > Undo and Redo named after the steps they would apply, disabled
    // when there is none (or no database).
    void UpdateUndoActions();
    void UpdateStartPanel();
    void Help2Click();

    std::unique_ptr<Ui::TfmMain> ui;
    QLabel *statusPanel;
    TMdiArranger *arranger;
    TStartPanel *startPanel;
    THomeView *homeView;
    QPoint normalFramePos;
    QSize normalSize;
    QList<QAction *> windowListActions;
};
