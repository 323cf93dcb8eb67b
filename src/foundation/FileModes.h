// A household's files are readable by its owner alone. Every program and
// tool starts by making what it creates private (folders 0700, files 0600),
// and a file written anew over an old one never becomes wider than the old
// one was: it keeps the owner's permissions of the old file (0400 stays
// 0400) and drops any of group and others.
#pragma once

#include <QString>

class QFileDevice;

// Sets the process's file creation mask to 077; the first thing each main()
// does, before any file or folder is made.
void KeepNewFilesPrivate();
// Gives an open file that will take replaced's place (a QSaveFile, which
// writes through a link to its target) the owner's permissions of replaced,
// or read and write for the owner when there is no such file yet.
void NarrowToOwner(QFileDevice &file, const QString &replaced);
// Gives replacement, about to take replaced's place, the owner's permissions
// of replaced (when it exists and is not a link) or else its own, and none
// for group and others. Best effort: a failure shows when the file is used.
void TakeOwnerModeOf(const QString &replaced, const QString &replacement);
