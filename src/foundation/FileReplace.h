// Replacing a file by a complete new one in a single step: the new content is
// written beside it under another name, flushed to disk, and renamed over the
// old name, so that a crash at any moment leaves either the old file or the
// new one, never a mix. A symbolic link in the way is replaced itself, not
// written through. The new file is its owner's alone and never wider than
// the one it replaces (see FileModes.h).
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Renames from to to, replacing to. Raises EFileError naming both files.
void ReplaceFile(const QString &from, const QString &to);
// Writes the file anew through write (or with bytes) into a temporary file
// beside it that takes its place when complete; on a failure the old file
// stays as it was. Raises EFileError naming the file and why.
void WriteFileWhole(const QString &fileName, const std::function<void(QIODevice &)> &write);
void WriteFileWhole(const QString &fileName, const QByteArray &bytes);
// Writes a file's (or a folder's) content to the disk now. Raises EFileError
// when the system cannot: what it reports then may be lost at a power cut.
void FlushToDisk(const QString &path);
// A failure that a full disk caused, in the words of the program's other
// full-disk messages: "The disk is full: could not ... Free some space on the
// disk and try again."
QString DiskFullMessage(const QString &failure);
