// What refers to a stored record of the kinds the lists let the user delete:
// financial years, account types, accounts, properties and tax types. A
// record that nothing refers to (no transaction, account, share, person,
// rate, tax type or import rule) may be deleted; one that is referred to
// stays, and the user is told by what. Counted with bound statements over
// the stored tables; a table not created yet refers to nothing.
#pragma once

#include <QList>
#include <QString>

class TBaseObject;

// One kind of record that refers to another, with how many do.
struct TReferenceCount
{
    int Count = 0;
    QString Singular; // "transaction"
    QString Plural;   // "transactions"
};

// Whether references to records of this class are counted here.
bool ReferencesAreCounted(const QString &className);

// The kinds of records that refer to the stored record of that class and
// identity, in a fixed order, each with its count; kinds with none are left
// out, so an empty answer means nothing refers to it.
QList<TReferenceCount> CountReferences(const QString &className, int objectId);

// The counts in words: "212 transactions", "1 account and 2 people".
QString DescribeReferences(const QList<TReferenceCount> &counts);

// Deletes the stored record (a property with its address) in one
// transaction. Raises EQuenbyError, deleting nothing, when something refers
// to it by then.
void DeleteUnreferencedRecord(TBaseObject *record);
