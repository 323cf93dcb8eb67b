// Statements with bound values on the open database: the values never become
// part of the statement's text, so a name or a number read from the user or
// a file cannot change what the statement does.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

class TSqliteStatement;

// Runs the statement with the values bound to ?1, ?2, ... and calls row for
// each result row (statements without rows go through the container's
// ExecSQL with values). Raises EDatabaseError when no database is open.
void ForEachBoundRow(const QString &sql, const QVariantList &values,
                     const std::function<void(const TSqliteStatement &)> &row);
