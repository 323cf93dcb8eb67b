// Replacing a file by a complete new one in a single step: the new content is
// written beside it under another name, flushed to disk, and renamed over the
// old name, so that a crash at any moment leaves either the old file or the
// new one, never a mix. A symbolic link in the way is replaced itself, not
// written through.
#pragma once

#include <QString>

// Renames from to to, replacing to. Raises EFileError naming both files.
void ReplaceFile(const QString &from, const QString &to);
// Writes a file's (or a folder's) content to the disk now. Raises EFileError
// when the system cannot: what it reports then may be lost at a power cut.
void FlushToDisk(const QString &path);
// A failure that a full disk caused, in the words of the program's other
// full-disk messages: "The disk is full: could not ... Free some space on the
// disk and try again."
QString DiskFullMessage(const QString &failure);
