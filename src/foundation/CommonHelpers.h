// Small helpers shared by many screens and reports.
#pragma once

#include <QString>

// Rounds halves away from zero on the binary value: 0.125 -> 0.13, -0.125 ->
// -0.13, but 2.345 (held as slightly less) -> 2.34. Decimals below 1 round
// to a whole number.
double RoundToDecimals(double value, int decimals);
// True when the path names an existing folder (not a file).
bool FolderExists(const QString &path);
// "Version 2.15".
QString VersionText();
