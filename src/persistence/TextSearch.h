// Searching text the way a user types it: letter case and accents do not
// count, so "cafe" finds "Café" and "CAFÉ". FoldedText gives the form both
// sides are compared in; every database connection gets the SQL function
//   folded_contains(text, foldedNeedle)
// which is 1 when the folded text holds the (already folded) needle. Plain
// ASCII descriptions, by far the most common, are compared byte by byte
// without converting them.
#pragma once

#include <QString>

struct sqlite3;

// Lower case (Unicode simple case folding) without accents or other
// combining marks.
QString FoldedText(const QString &text);

// Adds folded_contains to the connection; raises EDatabaseError on failure.
void RegisterTextSearch(sqlite3 *handle);
