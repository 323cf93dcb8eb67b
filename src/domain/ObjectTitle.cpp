// Titles of business objects; see ObjectTitle.h.
#include "domain/ObjectTitle.h"

#include "domain/BusObj.h"
#include "foundation/NumberFormat.h"
#include "persistence/SqlObjectContainer.h"

#include <memory>

namespace {

// Maps a class name to the word the user sees. An unknown class falls back to its name without the
// first character, so "TBudget" gives "Budget". An empty class name gives an empty kind.
QString KindOf(const QString &className)
{
    static const QHash<QString, QString> kinds{
        {QStringLiteral("TFinTrans"), QStringLiteral("Transaction")},
        {QStringLiteral("TRealEstate"), QStringLiteral("Property")},
        {QStringLiteral("TPerson"), QStringLiteral("Person")},
        {QStringLiteral("TGLAccount"), QStringLiteral("Account")},
        {QStringLiteral("TGLAccountType"), QStringLiteral("Account Type")},
        {QStringLiteral("TGLBaseAccountType"), QStringLiteral("Base Account Type")},
        {QStringLiteral("TFinancialYear"), QStringLiteral("Financial Year")},
        {QStringLiteral("TFinancialPeriod"), QStringLiteral("Financial Period")},
        {QStringLiteral("TTaxType"), QStringLiteral("Tax Type")},
        {QStringLiteral("TTaxRate"), QStringLiteral("Tax Rate")},
        {QStringLiteral("TRealEstateOwnership"), QStringLiteral("Ownership")},
        {QStringLiteral("TAddress"), QStringLiteral("Address")},
    };
    return kinds.value(className, className.mid(1));
}

// A person's name is first and last name joined by a space, then trimmed, so a person with only a
// last name gets no leading blank. Any other object takes the first non-empty of its FullName,
// Description and Name properties, in that order. A property the class lacks reads as an empty
// string. The result is empty when none is set.
QString NameOf(const TBaseObject *object)
{
    if (const auto *person = qobject_cast<const TPerson *>(object))
        return QString(person->FirstName() + QLatin1Char(' ') + person->LastName()).trimmed();
    for (const char *property : {"FullName", "Description", "Name"}) {
        const QString name = object->property(property).toString();
        if (!name.isEmpty())
            return name;
    }
    return QString();
}

// " 1,920.00" for a transaction, nothing for other objects.
QString AmountOf(const TBaseObject *object)
{
    // The leading space lets callers append the amount directly after the kind or the quoted name.
    if (const auto *transaction = qobject_cast<const TFinTrans *>(object))
        return QLatin1Char(' ') + FormatFloat(QStringLiteral("#,##0.00"), transaction->Amount());
    return QString();
}

} // namespace

// A transaction whose name is "Rent" and whose amount is 1920 gives "Transaction 'Rent' 1,920.00".
// A transaction with no name gives "Transaction 1,920.00".
QString ObjectTitle(const TBaseObject *object)
{
    QString title = KindOf(object->ClassName());
    const QString name = NameOf(object);
    if (!name.isEmpty())
        title += QStringLiteral(" '") + name + QLatin1Char('\'');
    return title + AmountOf(object);
}

QString ObjectName(const TBaseObject *object)
{
    const QString name = NameOf(object);
    // With no name the kind stands in, so the result is never empty for a known class.
    return (name.isEmpty() ? KindOf(object->ClassName()) : name) + AmountOf(object);
}

// A fresh object of the class gets the identity and is loaded through the object container. The
// unique_ptr deletes it again on return. When no object can be created, only the kind is returned.
QString StoredObjectTitle(const QString &className, int objectId)
{
    const std::unique_ptr<TBaseObject> object(CreatePersistentObject(className, nullptr));
    if (!object)
        return KindOf(className);
    object->SetObjectId(objectId);
    GetObjectContainer()->Load(object.get());
    return ObjectTitle(object.get());
}
