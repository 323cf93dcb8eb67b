// The temporary files a crash can leave behind: the program writes each file
// under a temporary name and renames it when complete, and a kill between the
// two leaves the temporary file for good. They are removed at start.
#pragma once

#include <QDateTime>

// Removes, from the program folder, each database folder and each backup
// folder, the temporary files of the program's file saves
// ("QuenbyTallowby_Config.xml.a1B2c3", "Report.QRP.x9Y8z7") and of its
// database copies ("Data.add.tmp"). Only files untouched for some minutes
// are taken, so the saves of another running copy of the program stay.
void RemoveLeftoverFiles(const QDateTime &now = QDateTime::currentDateTime());
