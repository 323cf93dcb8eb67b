// What the main-window tests share: a fresh program folder state per test and
// a responder that stands in for the user at every message box.
#pragma once

#include "database/DBManager.h"
#include "foundation/AppVars.h"
#include "foundation/Configuration.h"
#include "foundation/DataTree.h"
#include "foundation/ProgramFolder.h"
#include "shell/FormFactory.h"
#include "shell/ShellForms.h"
#include "gui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

// Forgets every setting and database of the previous test.
inline void ResetProgramState()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!window->parentWidget())
            windows << window;
    qDeleteAll(windows);
    FreeDBManager();
    FreeConfig();
    FreeAppVars();
    QFile::remove(ConfigFileName());
    QFile::remove(ProgramFilePath("QuenbyTallowby.ini"));
    QDir(ProgramFilePath("Data")).removeRecursively();
    SetFormHost(nullptr);
}

inline TDataTreeNode *ConfigValue(const QString &path)
{
    return GetConfig()->FindNode(path, true);
}
