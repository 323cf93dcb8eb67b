// What the user calls a business object in the names of undo steps: its kind
// and its name, as in "Transaction 'Rent' 1,920.00", "Property '12 Beach
// Road'" or "Person 'Jane Doe'".
#pragma once

#include <QString>

class TBaseObject;

QString ObjectTitle(const TBaseObject *object);
// The same without the kind where the object has a name, as in "Rent
// 1,920.00" or "Jane Doe"; only the kind where it has none.
QString ObjectName(const TBaseObject *object);
// The title of the stored object of the class and identity.
QString StoredObjectTitle(const QString &className, int objectId);
