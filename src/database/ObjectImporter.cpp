// Import of business objects from Import files. The whole file runs in one
// transaction so that a large file is written in one go; each item has its
// own savepoint, so an item that fails takes back only what it wrote itself
// (a real estate's address row, say) and every other item is kept. When the
// engine takes back the whole transaction (a full disk, say), the import
// stops and says that nothing of the file was stored.
#include "database/ObjectImporter.h"

#include "domain/BusObj.h"
#include "foundation/DataTree.h"
#include "foundation/Errors.h"
#include "persistence/SqlObjectContainer.h"

#include <QHash>
#include <memory>

namespace {

// Suffixes of log lines. A log line is a prefix, then the values joined by blanks inside double
// quotes, then one of these: `GL Account "Bank"` followed by AlreadyExists, say.
const QString AlreadyExists = QStringLiteral(" already exits.");
const QString NotFound = QStringLiteral(" not found.");

// The values of one "Object" item. A missing key reads empty, 0 or false, and
// reading never adds nodes to the import tree.
class TImportItem
{
public:
    // The item keeps a pointer to a node of the tree loaded in TObjectImporter::Import, which
    // outlives every item.
    explicit TImportItem(TDataTreeNode *object) : m_object(object) {}

    // The class name sits at the item's top level; every other value is read under "Properties.".
    QString ClassName() const { return TextAt(QStringLiteral("ClassName")); }
    bool Has(const QString &key) const { return Node(key) != nullptr; }
    // The look-ups' statements end at a NUL, so no name may hold one.
    QString Text(const QString &key) const
    {
        const QString text = TextAt(PropertyPath(key));
        if (text.contains(QChar(0)))
            throw EConvertError(QStringLiteral("%1 %2 holds a NUL character (code 0), which is not allowed.")
                                    .arg(ClassName(), key));
        return text;
    }
    // A present key is converted by the node's own As... method; only a missing key gets the
    // default.
    double Float(const QString &key) const { return Has(key) ? Node(key)->AsFloat() : 0; }
    int Integer(const QString &key) const { return Has(key) ? Node(key)->AsInteger() : 0; }
    bool Boolean(const QString &key) const { return Has(key) && Node(key)->AsBoolean(); }
    TDateTime Date(const QString &key) const { return Has(key) ? Node(key)->AsDateTime() : 0; }

private:
    // The key "FullName", say, is read from the node path "Properties.FullName".
    static QString PropertyPath(const QString &key) { return QStringLiteral("Properties.") + key; }
    TDataTreeNode *Node(const QString &key) const { return m_object->FindNode(PropertyPath(key), false); }
    QString TextAt(const QString &path) const
    {
        const TDataTreeNode *node = m_object->FindNode(path, false);
        return node ? node->AsString() : QString();
    }

    TDataTreeNode *m_object;
};

// Builds and stores the object of one item. Each Import<Class> runs the
// duplicate test, the look-ups in their order, then the setters in theirs.
class TItemImporter
{
public:
    // Item and log are held by reference and live in ImportObject's scope, which outlasts the
    // importer. The container is fetched once.
    TItemImporter(const TImportItem &item, QStringList &log)
        : m_item(item), m_log(log), m_container(GetObjectContainer()) {}

    using TImportFunction = bool (TItemImporter::*)();
    // A class name not in the table gives nullptr.
    static TImportFunction ForClass(const QString &className);

    bool ImportBaseAccountType();
    bool ImportAccountType();
    bool ImportAccount();
    bool ImportTaxType();
    bool ImportFinancialYear();
    bool ImportTaxRate();
    bool ImportPerson();
    bool ImportRealEstate();
    bool ImportOwnership();

private:
    // The key literals are taken as Latin-1.
    QString Text(const char *key) const { return m_item.Text(QLatin1String(key)); }
    // The values {"John", "Smith"} give "John Smith" in double quotes.
    static QString Quoted(const QStringList &values)
    {
        return QLatin1Char('"') + values.join(QLatin1Char(' ')) + QLatin1Char('"');
    }
    void Log(const QString &prefix, const QStringList &values, const QString &suffix)
    {
        m_log << prefix + Quoted(values) + suffix;
    }
    // Logs the duplicate line when the object is stored already.
    bool Duplicate(bool stored, const QString &prefix, const QStringList &values)
    {
        // Returns the test's own result, so a caller can return true at once. A duplicate counts
        // as a success and leaves the stored object untouched.
        if (stored)
            Log(prefix, values, AlreadyExists);
        return stored;
    }
    bool StoredWith(const QString &table, const QString &field, const QString &value)
    {
        return m_container->ValueExists(table, field, value);
    }
    // The duplicate test of the classes whose key is one column of their table.
    bool AlreadyStored(const QString &table, const QString &field, const QString &value, const QString &prefix)
    {
        return Duplicate(StoredWith(table, field, value), prefix, {value});
    }
    // Logs a failed look-up; the item then fails.
    bool Missing(const QString &prefix, const QStringList &values, const QString &suffix = NotFound)
    {
        Log(prefix, values, suffix);
        return false;
    }
    // The stored object of class T whose field holds the value, loaded into
    // an instance the new object owns; none when there is no such object.
    template <class T>
    T *Reference(QObject *owner, int objectId)
    {
        // An id of zero or below is taken as no such object.
        if (objectId <= 0)
            return nullptr;
        // Made with the new object as its QObject parent, the reference is deleted with it even
        // when the item fails. Load fills it from the stored row with that id.
        T *reference = new T(owner);
        reference->SetObjectId(objectId);
        m_container->Load(reference);
        return reference;
    }
    template <class T>
    T *Reference(QObject *owner, const QString &field, const QString &value)
    {
        // The table searched is named after T's class, so TGLAccountType is looked up in table
        // "TGLAccountType".
        const QString table = QLatin1String(T::staticMetaObject.className());
        return Reference<T>(owner, m_container->FindObjectId(table, field, value));
    }
    // Looks up the referenced object and assigns it, or logs the failure.
    template <class T, class O>
    bool Resolve(O *object, void (O::*assign)(T *), const QString &field, const QString &value,
                 const QString &prefix)
    {
        // T is deduced from the setter's parameter, so the look-up runs in the table of the class
        // the setter takes.
        T *reference = Reference<T>(object, field, value);
        if (!reference)
            return Missing(prefix, {value});
        (object->*assign)(reference);
        return true;
    }
    // A parent is looked up only when the item names one.
    template <class O>
    bool ResolveParent(O *object, const QString &prefix)
    {
        // An empty or absent ParentFullName leaves the object at the top level. A name that is
        // given but not found fails the item.
        const QString parentName = Text("ParentFullName");
        return parentName.isEmpty()
            || Resolve(object, &O::SetParent, QStringLiteral("FullName"), parentName, prefix);
    }
    void SetActive(TBusObj *object)
    {
        // Set only when the key is present; an absent "Active" keeps the object's own default
        // rather than the false that Boolean would give.
        if (m_item.Has(QStringLiteral("Active")))
            object->SetActive(m_item.Boolean(QStringLiteral("Active")));
    }
    bool Store(TBaseObject *object)
    {
        // A failed save throws rather than returning false; ImportObject catches it.
        m_container->Save(object);
        return true;
    }

    const TImportItem &m_item;
    QStringList &m_log;
    TSqlObjectContainer *m_container;
};

TItemImporter::TImportFunction TItemImporter::ForClass(const QString &className)
{
    // Built once, on the first call.
    static const QHash<QString, TImportFunction> functions = {
        {QStringLiteral("TGLBaseAccountType"), &TItemImporter::ImportBaseAccountType},
        {QStringLiteral("TGLAccountType"), &TItemImporter::ImportAccountType},
        {QStringLiteral("TGLAccount"), &TItemImporter::ImportAccount},
        {QStringLiteral("TTaxType"), &TItemImporter::ImportTaxType},
        {QStringLiteral("TFinancialYear"), &TItemImporter::ImportFinancialYear},
        {QStringLiteral("TTaxRate"), &TItemImporter::ImportTaxRate},
        {QStringLiteral("TPerson"), &TItemImporter::ImportPerson},
        {QStringLiteral("TRealEstate"), &TItemImporter::ImportRealEstate},
        {QStringLiteral("TRealEstateOwnership"), &TItemImporter::ImportOwnership},
    };
    return functions.value(className, nullptr);
}

bool TItemImporter::ImportBaseAccountType()
{
    const QString name = Text("Name");
    // The name is the key: an item whose name is stored already is skipped as a success.
    if (AlreadyStored(QStringLiteral("TGLBaseAccountType"), QStringLiteral("Name"), name,
                      QStringLiteral("GL Base Account Type ")))
        return true;
    // The unique_ptr deletes the object on return, after Store has saved it.
    auto baseType = std::make_unique<TGLBaseAccountType>();
    baseType->SetName(name);
    SetActive(baseType.get());
    // A base type other than Asset renames the object after its word.
    baseType->SetBaseType(StrToGLBaseType(Text("BaseTypeName")));
    return Store(baseType.get());
}

bool TItemImporter::ImportAccountType()
{
    const QString fullName = Text("FullName");
    if (AlreadyStored(QStringLiteral("TGLAccountType"), QStringLiteral("FullName"), fullName,
                      QStringLiteral("GL Account Type ")))
        return true;
    auto accountType = std::make_unique<TGLAccountType>();
    // Each look-up runs only when the one before it succeeded, so a failing item logs one line.
    // The setters come after the look-ups.
    if (!Resolve(accountType.get(), &TGLAccountType::SetBaseAccountType, QStringLiteral("Name"),
                 Text("BaseTypeName"), QStringLiteral("GL Base Account Type "))
        || !ResolveParent(accountType.get(), QStringLiteral("Parent Account Type ")))
        return false;
    accountType->SetName(Text("Name"));
    SetActive(accountType.get());
    // A missing IsCash reads false, unlike Active, which keeps the default.
    accountType->SetIsCash(m_item.Boolean(QStringLiteral("IsCash")));
    return Store(accountType.get());
}

bool TItemImporter::ImportAccount()
{
    const QString fullName = Text("FullName");
    if (AlreadyStored(QStringLiteral("TGLAccount"), QStringLiteral("FullName"), fullName,
                      QStringLiteral("GL Account ")))
        return true;
    auto account = std::make_unique<TGLAccount>();
    // The account type is found by its FullName, not by the Name of the base-type look-up above.
    if (!Resolve(account.get(), &TGLAccount::SetAccountType, QStringLiteral("FullName"),
                 Text("AccountTypeFullName"), QStringLiteral("Account Type "))
        || !ResolveParent(account.get(), QStringLiteral("Parent Account ")))
        return false;
    account->SetName(Text("Name"));
    SetActive(account.get());
    account->SetDescription(Text("Description"));
    return Store(account.get());
}

bool TItemImporter::ImportTaxType()
{
    const QString name = Text("Name");
    if (AlreadyStored(QStringLiteral("TTaxType"), QStringLiteral("Name"), name,
                      QStringLiteral("Tax Type ")))
        return true;
    auto taxType = std::make_unique<TTaxType>();
    if (!Resolve(taxType.get(), &TTaxType::SetAccountType, QStringLiteral("FullName"),
                 Text("AccountTypeFullName"), QStringLiteral("Account Type ")))
        return false;
    taxType->SetName(name);
    SetActive(taxType.get());
    return Store(taxType.get());
}

bool TItemImporter::ImportFinancialYear()
{
    const QString name = Text("Name");
    if (AlreadyStored(QStringLiteral("TFinancialYear"), QStringLiteral("Name"), name,
                      QStringLiteral("Financial Year ")))
        return true;
    // There are no look-ups; a missing date reads 0 and missing Periods reads 0.
    auto year = std::make_unique<TFinancialYear>();
    SetActive(year.get());
    year->SetDateStart(m_item.Date(QStringLiteral("DateStart")));
    year->SetDateEnd(m_item.Date(QStringLiteral("DateEnd")));
    year->SetPeriods(m_item.Integer(QStringLiteral("Periods")));
    // Set last: the stored name wins over the one the dates derive.
    year->SetName(name);
    return Store(year.get());
}

bool TItemImporter::ImportTaxRate()
{
    const QString yearName = Text("FinancialYearName");
    // A tax rate has no one-column key. Its year must exist before the duplicate test, which takes
    // year, tax type and FromValue together.
    if (!StoredWith(QStringLiteral("TFinancialYear"), QStringLiteral("Name"), yearName))
        return Missing(QStringLiteral("Can't add tax rate, financial year "), {yearName},
                       QStringLiteral(" does not exit."));
    const QString taxTypeName = Text("TaxTypeName");
    const double fromValue = m_item.Float(QStringLiteral("FromValue"));
    // The test compares the parsed number, but the log shows FromValue's text as written in the
    // file.
    if (Duplicate(m_container->TaxRateExists(yearName, taxTypeName, fromValue), QStringLiteral("TaxRate "),
                  {yearName, Text("FromValue")}))
        return true;
    auto rate = std::make_unique<TTaxRate>();
    // The year is looked up again, because the check above only tells whether it exists; Resolve
    // loads it and assigns it.
    if (!Resolve(rate.get(), &TTaxRate::SetFinancialYear, QStringLiteral("Name"), yearName,
                 QStringLiteral("Financial Year "))
        || !Resolve(rate.get(), &TTaxRate::SetTaxType, QStringLiteral("Name"), taxTypeName,
                    QStringLiteral("Tax Type ")))
        return false;
    rate->SetFromValue(fromValue);
    rate->SetTaxPercent(m_item.Float(QStringLiteral("TaxPercent")));
    SetActive(rate.get());
    return Store(rate.get());
}

bool TItemImporter::ImportPerson()
{
    const QString firstName = Text("FirstName");
    const QString lastName = Text("LastName");
    // A person's key is the pair of first and last name; both appear in one quoted value of the
    // log line.
    if (Duplicate(m_container->PersonExists(firstName, lastName), QStringLiteral("Person "),
                  {firstName, lastName}))
        return true;
    auto person = std::make_unique<TPerson>();
    person->SetTitle(Text("Title"));
    person->SetFirstName(firstName);
    person->SetLastName(lastName);
    SetActive(person.get());
    const QString accountName = Text("IncomeAccountFullName");
    // The income account is optional: an empty name skips the look-up, while a name that is given
    // but not found fails the item.
    if (!accountName.isEmpty()
        && !Resolve(person.get(), &TPerson::SetIncomeAccount, QStringLiteral("FullName"), accountName,
                    QStringLiteral("Income Account ")))
        return false;
    return Store(person.get());
}

bool TItemImporter::ImportRealEstate()
{
    const QString description = Text("Description");
    // A real estate is keyed by its Description alone.
    if (AlreadyStored(QStringLiteral("TRealEstate"), QStringLiteral("Description"), description,
                      QStringLiteral("Property ")))
        return true;
    auto realEstate = std::make_unique<TRealEstate>();
    realEstate->SetDescription(description);
    SetActive(realEstate.get());
    realEstate->SetPurchaseDate(m_item.Date(QStringLiteral("PurchaseDate")));
    return Store(realEstate.get());
}

bool TItemImporter::ImportOwnership()
{
    const QString description = Text("RealEstateDescription");
    const QString firstName = Text("PersonFirstName");
    const QString lastName = Text("PersonLastName");
    // An ownership's key is the estate description with the owner's two names.
    if (Duplicate(m_container->OwnershipExists(description, firstName, lastName),
                  QStringLiteral("Ownership "), {description, firstName, lastName}))
        return true;
    auto ownership = std::make_unique<TRealEstateOwnership>();
    if (!Resolve(ownership.get(), &TRealEstateOwnership::SetRealEstate, QStringLiteral("Description"),
                 description, QStringLiteral("Can't create ownership, real estate ")))
        return false;
    // The owner is found by two names, so the id-based Reference is used rather than Resolve,
    // which matches one field.
    auto *owner = Reference<TPerson>(ownership.get(), m_container->FindPersonId(firstName, lastName));
    if (!owner)
        return Missing(QStringLiteral("Can't create ownership, person "), {firstName, lastName});
    ownership->SetOwner(owner);
    ownership->SetOwnedPercent(m_item.Float(QStringLiteral("OwnedPercent")));
    SetActive(ownership.get());
    return Store(ownership.get());
}

// Every line ends in CR LF, the last one too; an empty log gives an empty string.
QString LogText(const QStringList &log)
{
    QString text;
    for (const QString &line : log)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace

// Returns false when any item failed or the whole import was taken back. A file without an
// "Import" section logs one line and still returns true.
bool TObjectImporter::Import(const QString &path)
{
    m_errorText.clear();
    QStringList log;
    bool result = true;
    try {
        TDataTree tree;
        // Load errors propagate out of the try block, so ErrorText then holds whatever was logged
        // before them.
        tree.LoadFromFile(path);
        TDataTreeNode *section = tree.FindNode(QStringLiteral("Import"), false);
        if (section)
            result = ImportSection(section, log);
        else
            log << QStringLiteral("\"Import\" section not found in file.");
    } catch (...) {
        // The log is kept before rethrowing, so the caller can show the lines gathered so far
        // alongside the exception.
        m_errorText = LogText(log);
        throw;
    }
    m_errorText = LogText(log);
    return result;
}

bool TObjectImporter::ImportSection(TDataTreeNode *section, QStringList &log)
{
    TSqlObjectContainer *container = GetObjectContainer();
    // All items share this one transaction, and each item's savepoint nests inside it.
    TTransactionGuard transaction(container);
    bool result = true;
    try {
        result = ImportItems(section, log);
    } catch (...) {
        // Items done so far stay stored, as when each was committed alone.
        if (!container->TransactionFailed())
            transaction.Commit();
        throw;
    }
    // A transaction the engine has already taken back is not committed. The loss is logged
    // instead, after the message of a commit that threw.
    if (!container->TransactionFailed()) {
        try {
            transaction.Commit();
            return result;
        } catch (const EDatabaseError &error) {
            log << error.message();
        }
    }
    log << QStringLiteral("The database took back the whole import after the error above: none of the items of "
                          "this file was stored.");
    return false;
}

bool TObjectImporter::ImportItems(TDataTreeNode *section, QStringList &log)
{
    bool result = true;
    // With no children the loop does not run and the result stays true. Progress counts every
    // child, not only "Object" nodes: with 10 children it reports 0 to 9 against 9.
    const int lastIndex = section->ChildCount() - 1;
    for (int i = 0; i <= lastIndex; ++i) {
        TDataTreeNode *child = section->Children(i);
        if (child->Name() != QLatin1String("Object"))
            continue;
        if (!ImportObject(child, log))
            result = false;
        // Checked after each item, so once the engine has dropped the transaction no further item
        // is tried.
        if (GetObjectContainer()->TransactionFailed())
            return false; // nothing more can be stored
        if (OnProgress)
            OnProgress(i, lastIndex);
    }
    return result;
}

bool TObjectImporter::ImportObject(TDataTreeNode *object, QStringList &log)
{
    const TImportItem item(object);
    const TItemImporter::TImportFunction import = TItemImporter::ForClass(item.ClassName());
    // An unknown class is skipped as a success and leaves no log line.
    if (!import)
        return true;
    try {
        // The savepoint is committed only when the item succeeds. A false result or an exception
        // leaves it uncommitted, so only this item's writes are taken back.
        TTransactionGuard savepoint(GetObjectContainer());
        TItemImporter importer(item, log);
        const bool result = (importer.*import)();
        if (result)
            savepoint.Commit();
        return result;
    } catch (const EQuenbyError &error) {
        // With StopOnDatabaseError set, a database error goes up to ImportSection, which keeps the
        // earlier items and rethrows. Every other error is logged and fails only this item.
        if (StopOnDatabaseError && dynamic_cast<const EDatabaseError *>(&error))
            throw;
        log << QStringLiteral("Error adding entity: ") + error.message();
    } catch (const std::exception &error) {
        // Standard exceptions, std::bad_alloc among them, are logged the same way.
        log << QStringLiteral("Error adding entity: ") + QString::fromUtf8(error.what());
    }
    return false;
}

// Holds the log lines of the last Import, duplicates and look-up failures included; it is set even
// when Import threw.
QString TObjectImporter::ErrorText() const
{
    return m_errorText;
}
