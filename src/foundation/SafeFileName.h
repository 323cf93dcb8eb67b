// Turns a text the user typed (a database name, a report title) into a name
// that can stand as one file name in a folder: it can neither leave the
// folder nor fail to be created because of the characters it holds.
#pragma once

#include <QString>

// Replaces path separators, the characters other systems forbid in file
// names (: * ? " < > |) and control characters (line breaks included) with
// "_"; drops blanks and dots at both ends, so "." and ".." cannot result;
// keeps at most 200 bytes of UTF-8 so that a suffix still fits the file
// system's limit. A text with nothing left becomes "_".
QString SafeFileName(const QString &text);
