// Replacing a file by a complete new one in a single step: the new content is
// written beside it under another name, flushed to disk, and renamed over the
// old name, so that a crash at any moment leaves either the old file or the
// new one, never a mix. A symbolic link in the way is replaced itself, not
// written through.
#pragma once

#include <QString>

// Renames from to to, replacing to. Raises EFileError naming both files.
void ReplaceFile(const QString &from, const QString &to);
// Asks the system to write a file's (or a folder's) content to the disk now;
// best effort, nothing is raised.
void FlushToDisk(const QString &path);
