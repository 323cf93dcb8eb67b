// The statement texts of the object store: the schema of a class's table
// (one column per persistent property in sorted order, an index on each)
// and the INSERT and UPDATE texts of an object. These texts are part of the
// stored format, so they are built exactly as the store has always built
// them.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class TBaseObject;
struct QMetaObject;

// CREATE TABLE, then CREATE UNIQUE INDEX on ObjectId, then one CREATE INDEX
// per column (the _Class_ID column of a reference; _Class columns have none).
QStringList CreateTableStatements(const QMetaObject *metaObject);
// The names of the columns of a class's table, ObjectId first.
QStringList StoredColumnNames(const QMetaObject *metaObject);

// One column of an INSERT or UPDATE: its value as the statement text writes
// it, and the same value for binding to a prepared statement (a number as
// the literal denotes it, NULL for a reference to no object).
struct TStoredValue
{
    QString Column;
    QString Literal;
    QVariant Bound;
};

// The stored columns of an object in table order. References to no object
// are left out of an INSERT and written as NULL by an UPDATE. Reading a
// reference property may create the referenced object.
// Without literals, only Bound is filled (all a prepared statement needs).
std::vector<TStoredValue> InsertValues(TBaseObject *object, bool withLiterals = true);
std::vector<TStoredValue> UpdateValues(TBaseObject *object, bool withLiterals = true);

QString InsertStatement(TBaseObject *object);
QString UpdateStatement(TBaseObject *object);

// The same statements with a "?" per value (and for the ObjectId of an
// UPDATE, last), so one prepared statement serves every object of a class.
QString ParameterizedInsert(const QString &className, const std::vector<TStoredValue> &values);
QString ParameterizedUpdate(const QString &className, const std::vector<TStoredValue> &values);
