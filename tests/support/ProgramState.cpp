// The program-state reset of the tests; see ProgramState.h.
#include "support/ProgramState.h"

#include "database/DBManager.h"
#include "foundation/AppVars.h"
#include "foundation/Configuration.h"
#include "foundation/ProgramFolder.h"
#include "persistence/SqlObjectContainer.h"

#include <QDir>
#include <QFile>

void ResetProgramState()
{
    // Everything held in memory is freed before any file in the program's folder is deleted.
    FreeDBManager();
    FreeObjectContainer();
    FreeConfig();
    FreeAppVars();
    QDir folder(ProgramFolder());
    // Hidden entries are included and subfolders are removed with their contents, so nothing a
    // previous case wrote remains; the folder itself is kept.
    for (const QFileInfo &entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isDir())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}
