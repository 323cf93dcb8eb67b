// The characters a database's display name may hold. The name appears in
// window captions and report titles and becomes part of file names (the
// e-mailed archive), so it is kept to letters, digits, blanks and the
// punctuation every file system accepts.
#pragma once

#include <QString>

// True exactly when every character is an ASCII letter or digit, a blank or
// one of @ ! # $ % & ' ( ) - ^ _ ` { } ~. An empty name is valid here; the
// callers check emptiness first with their own message.
bool IsValidDatabaseName(const QString &name);
// The allowed punctuation as a user reads it: "@ ! # $ % & ' ( ) - ^ _ ` { } ~".
QString AllowedDatabaseNameSymbols();
