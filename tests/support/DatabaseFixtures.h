// Small fixtures shared by the database tests: import files built from a few
// items and row counts and values read back through the object container.
// Every case starts with ResetProgramState().
#pragma once

#include "support/ProgramState.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

using TProperties = QList<QPair<QString, QString>>;

// One "Object" item of an Import file.
QString ImportItem(const QString &className, const TProperties &properties);
// Writes <Root><Import>body</Import></Root> to dir/fileName; returns the path.
QString WriteImportFile(const QString &dir, const QString &fileName, const QString &importBody);
void WriteTextFile(const QString &path, const QByteArray &content);

// Rows of a table matching a condition; 0 when the table does not exist yet.
int RowCount(const QString &table, const QString &where = QString());
// The first row's field of a statement run on the open container.
QVariant QueryValue(const QString &sql, const QString &field);
// Every row of a statement, in order, each as its fields joined by "|".
QStringList Rows(const QString &sql);
// The same with each value's type ("qlonglong:7", "QString:Rent", "NULL"),
// for comparing rows exactly, as the engine gives them.
QStringList TypedRows(const QString &sql);
