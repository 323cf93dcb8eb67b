// Budget and actual transactions of the sample household; see
// SampleTransactions.h.
#include "SampleTransactions.h"

#include "SampleCatalogue.h"

#include "domain/BusObj.h"
#include "foundation/Errors.h"
#include "persistence/SqlObjectContainer.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

using namespace SampleCatalogue;

namespace {

// From 1 July of FirstYear to 30 June of FirstYear + YearCount, which makes YearCount whole
// financial years.
TDateTime FirstDay()
{
    return EncodeDate(FirstYear, 7, 1);
}

TDateTime LastDay()
{
    return EncodeDate(FirstYear + YearCount, 6, 30);
}

double Growth(double years)
{
    // Compounded growth: with a yearly growth of 0.03, two years give 1.03 squared, 1.0609.
    return std::pow(1 + YearlyGrowth, years);
}

// Whole cents, and never nothing: an amount is what was paid or received.
double InCents(double value)
{
    // Rounds to the nearest cent, but never below one cent: 12.3456 becomes 12.35, while 0.004,
    // zero or a negative value becomes 0.01.
    return double(std::max<qint64>(1, qRound64(value * 100))) / 100;
}

template <typename T> T *LoadStored(const QString &field, const QString &value, const char *what, QObject *owner)
{
    TSqlObjectContainer *container = GetObjectContainer();
    // The row is looked up by the class's own meta-object name and one field's value.
    const int id = container->FindObjectId(QString::fromLatin1(T::staticMetaObject.className()), field, value);
    if (id <= 0)
        throw EQuenbyError(QStringLiteral("The sample household needs the %1 \"%2\", which is not stored.")
                               .arg(QLatin1String(what), value));
    // The new object belongs to owner, which frees it; the container then fills it from the found
    // row.
    auto *object = new T(owner);
    object->SetObjectId(id);
    container->Load(object);
    return object;
}

} // namespace

TSampleObjects LoadSampleObjects(QObject *owner)
{
    TSampleObjects objects;
    const auto loadAccount = [&](const QString &name) {
        // Empty names are skipped, and so are names already loaded, so an account shared by many
        // lines is loaded once.
        if (!name.isEmpty() && !objects.Accounts.contains(name))
            objects.Accounts.insert(name, LoadStored<TGLAccount>(QStringLiteral("FullName"), name, "account", owner));
    };
    for (const TBudgetLine &line : BudgetLines())
        loadAccount(line.Account);
    for (const TActualKind &kind : ActualKinds())
        loadAccount(kind.Account);
    for (const TEarner &person : Earners()) {
        // These vectors follow catalogue order because Targets indexes them with the same
        // positions as Earners() and RentalProperties().
        objects.WagesAccounts.push_back(
            LoadStored<TGLAccount>(QStringLiteral("FullName"), WagesAccountName(person), "account", owner));
    }
    for (const TRentalProperty &property : RentalProperties()) {
        objects.Properties.push_back(
            LoadStored<TRealEstate>(QStringLiteral("Description"), property.Description, "property", owner));
    }
    return objects;
}

TSampleTransactionWriter::TSampleTransactionWriter(const TSampleObjects &objects)
    : m_objects(objects), m_trans(std::make_unique<TFinTrans>())
{
}

TSampleTransactionWriter::~TSampleTransactionWriter() = default;

std::vector<TSampleTransactionWriter::TTarget> TSampleTransactionWriter::Targets(TScope scope,
                                                                                 const QString &account) const
{
    std::vector<TTarget> targets;
    switch (scope) {
    case TScope::Household:
        // A single target with scale 1 and no name, so descriptions get no suffix.
        targets.push_back({m_objects.Accounts.value(account), nullptr, 1.0, QString()});
        break;
    case TScope::Property:
        for (size_t i = 0; i < RentalProperties().size(); ++i) {
            const TRentalProperty &property = RentalProperties()[i];
            targets.push_back({m_objects.Accounts.value(account), m_objects.Properties[i], property.Scale,
                               property.ShortName});
        }
        break;
    case TScope::Person:
        // The account argument is not used here; each earner's own wages account is.
        for (size_t i = 0; i < Earners().size(); ++i) {
            const TEarner &earner = Earners()[i];
            targets.push_back({m_objects.WagesAccounts[i], nullptr, earner.PayScale, earner.FirstName});
        }
        break;
    }
    return targets;
}

void TSampleTransactionWriter::Save(const QString &description, const TTarget &target, TDateTime date, double amount,
                                    bool isBudget)
{
    // The id is cleared before each save so the reused object is stored as a new row.
    m_trans->SetObjectId(0);
    m_trans->SetDescription(description);
    m_trans->SetGLAccount(target.Account);
    m_trans->SetDateTime(date);
    // The target's scale is applied before rounding: 100 at scale 0.5 is saved as 50.00.
    m_trans->SetAmount(InCents(amount * target.Scale));
    m_trans->SetIsBudget(isBudget);
    m_trans->SetRealEstate(target.Property);
    GetObjectContainer()->Save(m_trans.get());
}

// Each line on the first of its months, from July of each year, once per
// target, in date order; amounts rise by the yearly growth from one
// financial year to the next.
void TSampleTransactionWriter::WriteBudgets()
{
    // Targets are computed once per line, outside the date loops.
    std::vector<std::vector<TTarget>> targets;
    for (const TBudgetLine &line : BudgetLines())
        targets.push_back(Targets(line.Scope, line.Account));
    for (int year = 0; year < YearCount; ++year) {
        for (int month = 0; month < 12; ++month) {
            // Month 0 is July of the financial year and month 11 is the following June.
            const TDateTime date = IncMonth(EncodeDate(FirstYear + year, 7, 1), month);
            for (size_t l = 0; l < BudgetLines().size(); ++l) {
                const TBudgetLine &line = BudgetLines()[l];
                // A line is written in months 0, E, 2E and so on from July: with EveryMonths 3
                // that is July, October, January and April.
                if (month % line.EveryMonths != 0)
                    continue;
                for (const TTarget &target : targets[l]) {
                    const QString description = target.Name.isEmpty()
                        ? line.Description
                        : line.Description + QStringLiteral(" - ") + target.Name;
                    // Growth counts whole financial years, so a budget amount stays the same
                    // within a year.
                    Save(description, target, date, line.Amount * Growth(year), true);
                }
            }
        }
    }
}

// The i-th of n transactions falls on a day of the i-th n-th of the ten
// years, so dates ascend as if entered over time and every year gets its
// share however small n is.
void TSampleTransactionWriter::WriteActuals(int count, quint32 seed, const std::function<void(int percent)> &onProgress)
{
    std::vector<int> cumulativeWeights;
    std::vector<std::vector<TTarget>> targets;
    for (const TActualKind &kind : ActualKinds()) {
        // Running totals of the weights: weights 5, 3 and 2 give 5, 8 and 10.
        cumulativeWeights.push_back(kind.Weight + (cumulativeWeights.empty() ? 0 : cumulativeWeights.back()));
        targets.push_back(Targets(kind.Scope, kind.Account));
    }
    QRandomGenerator random(seed);
    const TDateTime firstDay = FirstDay();
    const double days = LastDay() - firstDay + 1;
    int reported = -1;
    for (int i = 0; i < count; ++i) {
        // Transaction i lands in the i-th of count equal slices of the period, at a random point
        // within it, rounded down to a whole day. With 2 transactions over 3652 days, the first
        // falls on days 0 to 1825 and the second on days 1826 to 3651.
        const TDateTime date = firstDay + std::floor((i + random.generateDouble()) * days / count);
        const int weight = int(random.bounded(quint32(cumulativeWeights.back())));
        const size_t k = size_t(std::upper_bound(cumulativeWeights.begin(), cumulativeWeights.end(), weight)
                                - cumulativeWeights.begin());
        const TActualKind &kind = ActualKinds()[k];
        const TTarget &target = targets[k][random.bounded(quint32(targets[k].size()))];
        const QString &description = kind.Descriptions[random.bounded(quint32(kind.Descriptions.size()))];
        const double amount = kind.Low + random.generateDouble() * (kind.High - kind.Low);
        Save(description.contains(QLatin1String("%1")) ? description.arg(target.Name) : description, target, date,
             amount * Growth((date - firstDay) / 365.25), false);
        // Computed in 64 bits; reported starts at -1 and the callback fires only on a change, so
        // each percentage from 0 to 100 is sent at most once.
        const int percent = int((i + 1) * 100LL / count);
        if (onProgress && percent != reported)
            onProgress(reported = percent);
    }
}
