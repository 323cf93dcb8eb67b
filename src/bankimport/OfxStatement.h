// OFX and QFX statements through libofx: every transaction of the file's
// bank or card statements, with the bank's transaction id (FITID) that tells
// a transaction already imported from another download.
#pragma once

#include "bankimport/Statement.h"

// Lines in the file's order; LineNumber is the transaction's position (from
// 1), as libofx gives no line numbers. The description is the payee name, the
// memo where there is none. A file with no statement raises EStatementError.
TStatementLines ReadOfxStatement(const QString &path);
