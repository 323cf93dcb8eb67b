// File names made from report titles. A title is the user's data (database,
// property and year names) and may hold characters that have a meaning in
// a path; the name made from it is a plain name inside one folder.
#pragma once

#include <QString>

// The title with path separators, characters that file systems refuse and
// control characters replaced by "_", without blanks and dots at either end
// (so never "." or ".."), and short enough for any file system. An empty
// result becomes "Report".
QString SafeFileName(const QString &title);
