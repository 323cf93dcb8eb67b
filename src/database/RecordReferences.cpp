// Counting and deleting unreferenced records, see the header.
#include "database/RecordReferences.h"

#include "foundation/Errors.h"
#include "persistence/BaseObject.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"

#include <QStringList>

#include <memory>

namespace {

// Records of Table refer to the counted one where Count's statement, with
// every parameter bound to the counted record's identity, finds them.
struct TReferenceRule
{
    // Checked with TableExists before counting, so a table not created yet counts as holding no
    // references.
    const char *Table;
    // A statement that returns one count. Each '?' is bound to the counted record's identity.
    const char *Count;
    const char *Singular;
    const char *Plural;
};

struct TReferredClass
{
    const char *ClassName;
    QList<TReferenceRule> Rules;
};

// A financial year is referred to by the transactions dated inside it.
const QList<TReferredClass> &ReferredClasses()
{
    // Within a class, rules are listed in the order CountReferences reports them and
    // DescribeReferences words them.
    static const QList<TReferredClass> classes{
        {"TFinancialYear",
         {{"TFinTrans",
           "SELECT COUNT(*) FROM TFinTrans WHERE DateTime >= (SELECT DateStart FROM TFinancialYear WHERE ObjectId = ?) "
           "AND DateTime <= (SELECT DateEnd FROM TFinancialYear WHERE ObjectId = ?)",
           "transaction", "transactions"},
          {"TTaxRate", "SELECT COUNT(*) FROM TTaxRate WHERE FinancialYear_Class_ID = ?", "tax rate", "tax rates"}}},
        {"TGLAccountType",
         {{"TGLAccount", "SELECT COUNT(*) FROM TGLAccount WHERE AccountType_Class_ID = ?", "account", "accounts"},
          {"TGLAccountType", "SELECT COUNT(*) FROM TGLAccountType WHERE Parent_Class_ID = ?", "account type",
           "account types"},
          {"TTaxType", "SELECT COUNT(*) FROM TTaxType WHERE AccountType_Class_ID = ?", "tax type", "tax types"}}},
        {"TGLAccount",
         {{"TFinTrans", "SELECT COUNT(*) FROM TFinTrans WHERE GLAccount_Class_ID = ?", "transaction", "transactions"},
          {"TGLAccount", "SELECT COUNT(*) FROM TGLAccount WHERE Parent_Class_ID = ?", "account", "accounts"},
          {"TPerson", "SELECT COUNT(*) FROM TPerson WHERE IncomeAccount_Class_ID = ?", "person", "people"},
          {"BankImportRule", "SELECT COUNT(*) FROM BankImportRule WHERE GLAccountId = ?", "import rule",
           "import rules"}}},
        {"TRealEstate",
         {{"TFinTrans", "SELECT COUNT(*) FROM TFinTrans WHERE RealEstate_Class_ID = ?", "transaction", "transactions"},
          {"TRealEstateOwnership", "SELECT COUNT(*) FROM TRealEstateOwnership WHERE RealEstate_Class_ID = ?", "share",
           "shares"},
          {"BankImportRule", "SELECT COUNT(*) FROM BankImportRule WHERE RealEstateId = ?", "import rule",
           "import rules"}}},
        {"TTaxType",
         {{"TTaxRate", "SELECT COUNT(*) FROM TTaxRate WHERE TaxType_Class_ID = ?", "tax rate", "tax rates"}}},
    };
    return classes;
}

// A linear search by exact class name. It returns a pointer into the static list, which lives for
// the whole program, or null for a class that has no rules.
const TReferredClass *FindReferred(const QString &className)
{
    for (const TReferredClass &referred : ReferredClasses())
        if (className == QLatin1String(referred.ClassName))
            return &referred;
    return nullptr;
}

int CountRows(TSqlObjectContainer *container, const TReferenceRule &rule, int objectId)
{
    const QString sql = QString::fromLatin1(rule.Count);
    // One bound value per '?': the financial-year transaction rule has two and gets the year's
    // identity twice, and every other rule has one.
    const QVariantList values(sql.count(QLatin1Char('?')), objectId);
    const std::unique_ptr<TDataSet> rows(container->OpenQuery(sql, values, nullptr));
    // A COUNT(*) statement yields one row; a result with no row is read as zero.
    return rows->Eof() ? 0 : rows->Fields(0).AsInteger();
}

} // namespace

bool ReferencesAreCounted(const QString &className)
{
    return FindReferred(className) != nullptr;
}

QList<TReferenceCount> CountReferences(const QString &className, int objectId)
{
    const TReferredClass *referred = FindReferred(className);
    if (!referred)
        throw EQuenbyError(QStringLiteral("References to a %1 are not counted.").arg(className));
    TSqlObjectContainer *container = GetObjectContainer();
    QList<TReferenceCount> counts;
    for (const TReferenceRule &rule : referred->Rules) {
        // A table that does not exist yet holds no rows that could refer to the record.
        if (!container->TableExists(QString::fromLatin1(rule.Table)))
            continue;
        // Zero counts are left out, so an empty list means nothing refers to the record.
        if (const int count = CountRows(container, rule, objectId))
            counts.append({count, QString::fromLatin1(rule.Singular), QString::fromLatin1(rule.Plural)});
    }
    return counts;
}

QString DescribeReferences(const QList<TReferenceCount> &counts)
{
    QStringList parts;
    for (const TReferenceCount &count : counts)
        parts.append(QString::number(count.Count) + QLatin1Char(' ') + (count.Count == 1 ? count.Singular : count.Plural));
    // No parts give an empty string, and one part is returned alone.
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = parts.takeLast();
    // For example, counts 3, 1 and 2 of transactions, accounts and people give "3 transactions, 1
    // account and 2 people".
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

void DeleteUnreferencedRecord(TBaseObject *record)
{
    TSqlObjectContainer *container = GetObjectContainer();
    TTransactionGuard transaction(container);
    // Counted again inside the transaction rather than taken from an earlier count shown to the
    // user, so references added since then still stop the delete.
    const QList<TReferenceCount> counts = CountReferences(record->ClassName(), record->ObjectId());
    if (!counts.isEmpty())
        throw EQuenbyError(DescribeReferences(counts) + QStringLiteral(" now refer to this record: it was not deleted."));
    // A property's address is its own part and goes with it.
    if (record->ClassName() == QLatin1String("TRealEstate") && container->TableExists(QStringLiteral("TAddress")))
        container->ExecSQL(QStringLiteral("DELETE FROM TAddress WHERE ObjectId IN "
                                          "(SELECT Address_Class_ID FROM TRealEstate WHERE ObjectId = ?)"),
                           {record->ObjectId()});
    container->Delete(record);
    // The count and both deletes are committed together only here.
    transaction.Commit();
}
