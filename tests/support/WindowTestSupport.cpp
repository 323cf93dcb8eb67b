// The window tests' reset; see WindowTestSupport.h.
#include "support/WindowTestSupport.h"

#include "shell/FormFactory.h"
#include "shell/Help.h"
#include "support/ProgramState.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

void ResetProgramAndWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!window->parentWidget())
            windows << window;
    qDeleteAll(windows);
    SetFormHost(nullptr);
    SetHelpOpener({});
    ResetProgramState();
}
