// The one place that turns values into SQL text. Every string literal a
// statement carries goes through QuotedStr and every name of a table or column
// through QuotedIdentifier, so a name full of quotes can never change what a
// statement does. Values from outside the program are bound as parameters
// instead (TSqliteDatabase::Execute, TObjectContainer::OpenQuery).
#pragma once

#include <QString>

// The text between single quotes, each single quote inside doubled.
QString QuotedStr(const QString &text);

// The name between double quotes, each double quote inside doubled.
QString QuotedIdentifier(const QString &name);

// A number in the general decimal form every stored double and every date
// comparison uses ("." separator, up to 15 significant digits).
QString SqlFloat(double value);

// The number SqlFloat's text stands for: the value rounded to 15
// significant digits, for binding where the text would be parsed.
double SqlFloatValue(double value);
