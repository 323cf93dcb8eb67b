// The note and buttons of the empty main window; see StartPanel.h.
#include "shell/StartPanel.h"
#include "ui_StartPanel.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>

TStartPanel::TStartPanel(QMdiArea *area, QAction *newDatabase, QAction *openDatabase,
                         const QList<QAction *> &nextSteps)
    : QWidget(area->viewport()), ui(std::make_unique<Ui::TStartPanel>())
{
    ui->setupUi(this);
    ui->btnNewDatabase->setIcon(newDatabase->icon());
    ui->btnOpenDatabase->setIcon(openDatabase->icon());
    connect(ui->btnNewDatabase, &QPushButton::clicked, newDatabase, &QAction::trigger);
    connect(ui->btnOpenDatabase, &QPushButton::clicked, openDatabase, &QAction::trigger);
    for (QAction *action : nextSteps)
        AddNextStep(action);
    // Under every child window, which the area stacks as it opens them.
    lower();
    area->viewport()->installEventFilter(this);
    ShowStage(TStage::NoDatabase);
}

TStartPanel::~TStartPanel() = default;

// The button carries no access key: the panel stays behind the child windows,
// whose own keys it must not take. The action's shortcut works everywhere.
void TStartPanel::AddNextStep(QAction *action)
{
    const int row = ui->layNextSteps->rowCount();
    auto *button = new QPushButton(action->icon(), action->iconText(), ui->pnlNextSteps);
    button->setObjectName(QStringLiteral("btnNext_") + action->objectName());
    button->setToolTip(action->toolTip());
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    auto *keys = new QLabel(action->shortcut().toString(QKeySequence::NativeText), ui->pnlNextSteps);
    keys->setObjectName(QStringLiteral("lblKeys_") + action->objectName());
    keys->setEnabled(false);
    ui->layNextSteps->addWidget(button, row, 0);
    ui->layNextSteps->addWidget(keys, row, 1);
}

void TStartPanel::ShowStage(TStage stage)
{
    ui->pnlNoDatabase->setVisible(stage == TStage::NoDatabase);
    ui->pnlNextSteps->setVisible(stage == TStage::NextSteps);
    Centre();
}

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
