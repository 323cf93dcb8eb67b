// The note and buttons of the main window without a database; see StartPanel.h.
#include "shell/StartPanel.h"
#include "ui_StartPanel.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>

TStartPanel::TStartPanel(QMdiArea *area, QAction *newDatabase, QAction *openDatabase)
    : QWidget(area->viewport()), ui(std::make_unique<Ui::TStartPanel>())
{
    ui->setupUi(this);
    ui->btnNewDatabase->setIcon(newDatabase->icon());
    ui->btnOpenDatabase->setIcon(openDatabase->icon());
    connect(ui->btnNewDatabase, &QPushButton::clicked, newDatabase, &QAction::trigger);
    connect(ui->btnOpenDatabase, &QPushButton::clicked, openDatabase, &QAction::trigger);
    // Under every child window, which the area stacks as it opens them.
    lower();
    area->viewport()->installEventFilter(this);
    Centre();
}

TStartPanel::~TStartPanel() = default;

bool TStartPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        Centre();
    return false;
}

void TStartPanel::Centre()
{
    resize(sizeHint());
    QRect frame = rect();
    frame.moveCenter(parentWidget()->rect().center());
    move(frame.topLeft());
}
