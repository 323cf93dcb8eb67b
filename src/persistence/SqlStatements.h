// The statement texts of the object store: the schema of a class's table
// (one column per persistent property in sorted order, an index on each)
// and the INSERT and UPDATE texts of an object. These texts are part of the
// stored format, so they are built exactly as the store has always built
// them.
#pragma once

#include <QString>
#include <QStringList>

class TBaseObject;
struct QMetaObject;

// CREATE TABLE, then CREATE UNIQUE INDEX on ObjectId, then one CREATE INDEX
// per column (the _Class_ID column of a reference; _Class columns have none).
QStringList CreateTableStatements(const QMetaObject *metaObject);

// Reading a reference property may create the referenced object.
QString InsertStatement(TBaseObject *object);
QString UpdateStatement(TBaseObject *object);
