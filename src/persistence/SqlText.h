// The one place that turns values into SQL literals. Every string literal a
// statement carries goes through QuotedStr, so a name full of quotes can never
// change what a statement does.
#pragma once

#include <QString>

// The text between single quotes, each single quote inside doubled.
QString QuotedStr(const QString &text);

// A number in the general decimal form every stored double and every date
// comparison uses ("." separator, up to 15 significant digits).
QString SqlFloat(double value);

// The number SqlFloat's text stands for: the value rounded to 15
// significant digits, for binding where the text would be parsed.
double SqlFloatValue(double value);
