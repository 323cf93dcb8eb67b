// Whether an SQLite file is a database of this program, before the object
// container opens it: another program's file would open, and fail only at
// the first save with an engine message about a missing column.
#pragma once

#include <QString>

class TSqliteDatabase;

// Empty when the open file is one of this program's databases: it holds no
// table yet, or at least one table of a registered business class, and each
// such table has every column the class stores. Otherwise why not, in words.
QString ForeignDatabaseReason(TSqliteDatabase &database);
