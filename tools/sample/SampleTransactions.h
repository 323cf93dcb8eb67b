// Writes the sample household's transactions through the object store: a
// budget for every financial year (rent, loan interest, rates, insurance,
// wages, groceries and the like, per property, per earner or for the
// household) and any number of actual transactions spread evenly over the
// ten years. Dates are whole days, amounts positive and in whole cents; the
// actual transactions follow from the seed alone.
#pragma once

#include "SampleCatalogue.h"

#include "foundation/DateTime.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class TFinTrans;
class TGLAccount;
class TRealEstate;

// The stored objects transactions refer to.
struct TSampleObjects
{
    QHash<QString, TGLAccount *> Accounts;   // every account the catalogue names, by full name
    std::vector<TRealEstate *> Properties;   // in catalogue order
    std::vector<TGLAccount *> WagesAccounts; // per earner, in catalogue order
};

// Loads them from the open database, owned by owner; raises EQuenbyError
// naming the first one that is not stored.
TSampleObjects LoadSampleObjects(QObject *owner);

class TSampleTransactionWriter
{
public:
    explicit TSampleTransactionWriter(const TSampleObjects &objects);
    ~TSampleTransactionWriter();

    void WriteBudgets();
    // Calls onProgress (when set) with 0 to 100 as the work advances.
    void WriteActuals(int count, quint32 seed, const std::function<void(int percent)> &onProgress);

private:
    // Where a transaction goes: its account, its property (or none), the
    // scale of its amount and the name that tells the targets apart.
    struct TTarget
    {
        TGLAccount *Account;
        TRealEstate *Property;
        double Scale;
        QString Name;
    };

    // The household's one target, one per property, or one per earner.
    std::vector<TTarget> Targets(SampleCatalogue::TScope scope, const QString &account) const;
    // Amounts are scaled by the target and kept in whole cents.
    void Save(const QString &description, const TTarget &target, TDateTime date, double amount, bool isBudget);

    const TSampleObjects &m_objects;
    std::unique_ptr<TFinTrans> m_trans; // one object, saved as a new row each time
};
