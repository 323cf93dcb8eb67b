// Numbers as text: the picture formatting used for amounts and percentages on
// screen and in reports, the general decimal form used in files and SQL texts,
// and parsing with "." as the decimal separator whatever the locale.
#pragma once

#include <QString>

// Pictures have up to three sections separated by ";" for positive, negative
// and zero values; a missing or empty section uses the first (a negative value
// then gets a leading "-"). "0" is a digit always shown, "#" a digit shown when
// significant, "," anywhere switches on thousands grouping, the first "."
// marks the decimal point, text in quotes and every other character is copied.
// A value that rounds to zero under its section prints as zero.
QString FormatFloat(const QString &picture, double value);

// Amounts on screen: thousands grouped, two decimals, negatives in parentheses.
inline constexpr const char *MoneyPicture = "#,###,###,###,##0.00;(#,###,###,###,##0.00)";

// Rounds the 15-significant-digit decimal form half away from zero, as
// FormatFloat does, so a rounded amount equals the one shown.
double RoundDecimal(double value, int decimals);

// 15 significant digits with "." as separator; plain notation from 0.0001 up
// to 15 integer digits, otherwise mantissa "E" exponent: 1E-5, 1.5E20.
QString FloatToStrGeneral(double value);

// Blanks around the text are allowed; grouping separators are not.
bool TryStrToFloat(const QString &text, double &value);
bool TryStrToInt(const QString &text, int &value);
