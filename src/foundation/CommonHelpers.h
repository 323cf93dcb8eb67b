// Small helpers shared by many screens and reports.
#pragma once

#include <QString>

// Rounds halves away from zero on the value as written in decimals (15
// significant digits), as amounts are shown: 0.125 -> 0.13, -0.125 -> -0.13,
// 2.345 -> 2.35, 1.005 -> 1.01. Decimals below 1 round to a whole number.
double RoundToDecimals(double value, int decimals);
// True when the path names an existing folder (not a file).
bool FolderExists(const QString &path);
// "Version 2.15".
QString VersionText();
