// The business classes and their domain checks; see BusObj.h.
#include "domain/BusObj.h"

#include "domain/ObjectTitle.h"
#include "foundation/Errors.h"
#include "persistence/LinkedList.h"
#include "persistence/SqlObjectContainer.h"
#include "persistence/SqlText.h"

#include <QSet>

#include <memory>

namespace {

const QStringList &BaseTypeNames()
{
    // The order matches TGLBaseType, so a list index and an enum value convert directly into each
    // other.
    static const QStringList names{QStringLiteral("Asset"), QStringLiteral("Liability"), QStringLiteral("Income"),
                                   QStringLiteral("Expense")};
    return names;
}

// A node's full name: its parent's full name, ".", and its own name.
template <typename Node> QString FullNameUnder(const Node *parent, const QString &name)
{
    // For example, a parent whose full name is "Income" and the name "Salary" give
    // "Income.Salary"; with no parent the name stands alone.
    return parent ? parent->FullName() + QLatin1Char('.') + name : name;
}

std::unique_ptr<TDataSet> OpenRows(const QString &sql)
{
    std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(sql, nullptr));
    // A null data set is taken to mean no open database, and the statement becomes the error
    // detail.
    if (!rows)
        throw EDatabaseError(QStringLiteral("No database is open."), sql);
    return rows;
}

} // namespace

TGLBaseType StrToGLBaseType(const QString &text)
{
    // An exact, case-sensitive match: "asset" is not found and raises.
    const int index = BaseTypeNames().indexOf(text);
    if (index < 0)
        throw EConvertError(QStringLiteral("StrToGLBaseType Error - Invalid value: \"%1\"").arg(text));
    return TGLBaseType(index);
}

TBusObj::TBusObj(QObject *owner)
    : TBaseObject(owner)
{
}

TGLBaseAccountType::TGLBaseAccountType(QObject *owner)
    : TBusObj(owner)
{
}

void TGLBaseAccountType::SetBaseType(TGLBaseType value)
{
    // An unchanged value returns at once, so the name is not rewritten and the object is not
    // marked modified.
    if (value == m_baseType)
        return;
    m_baseType = value;
    if (value < acAsset || value > acExpense)
        throw EQuenbyError(QStringLiteral("GLBaseAccountType.GetName: Invalid Base Type."));
    // The name follows the type; for example, acIncome names the object "Income".
    SetName(BaseTypeNames().at(value));
    SetModified(true);
}

void TGLBaseAccountType::CopyFrom(const TGLBaseAccountType &other)
{
    // The identity is copied first so the copy stands for the same stored row. The setters below
    // mark the object modified, which is why Modified is cleared last.
    SetObjectId(other.ObjectId());
    SetBaseType(other.BaseType());
    SetName(other.Name());
    SetActive(other.Active());
    SetTag(other.Tag());
    SetModified(false);
}

TGLAccountType::TGLAccountType(QObject *owner)
    : TBusObj(owner)
{
}

void TGLAccountType::SetName(const QString &value)
{
    if (value == m_name)
        return;
    m_name = value;
    // FullName is derived again on every rename so it keeps the parent prefix.
    SetFullName(FullNameUnder(m_parent, m_name));
    SetModified(true);
}

void TGLAccountType::SetParent(TGLAccountType *value)
{
    // The parent is stored before FullName is derived, so the new parent's full name is used.
    // There is no equality check, so every call marks the object modified.
    m_parent = value;
    if (value)
        TakeBaseAccountTypeOf(value);
    SetFullName(FullNameUnder(m_parent, m_name));
    SetModified(true);
}

void TGLAccountType::SetBaseAccountType(TGLBaseAccountType *value)
{
    // Null is ignored, so this setter never clears a held base type.
    if (!value || value == m_baseAccountType)
        return;
    HoldBaseAccountType(value);
}

void TGLAccountType::TakeBaseAccountTypeOf(const TGLAccountType *parent)
{
    TGLBaseAccountType *source = parent->BaseAccountType();
    // A base type with no stored row (identity not above zero) is shared by pointer, since there
    // is no row to copy.
    if (!source || source->ObjectId() <= 0) {
        SetBaseAccountType(source);
        return;
    }
    // Only a base type owned by this object as its QObject parent is reused. A shared one, for
    // example from an earlier parent, is left untouched, and a new owned copy takes its place.
    TGLBaseAccountType *own = m_baseAccountType && m_baseAccountType->parent() == this ? m_baseAccountType : nullptr;
    if (own && own->ObjectId() == source->ObjectId())
        return; // the same stored base type is held already
    if (!own)
        own = new TGLBaseAccountType(this);
    own->CopyFrom(*source);
    HoldBaseAccountType(own);
}

void TGLAccountType::HoldBaseAccountType(TGLBaseAccountType *value)
{
    m_baseAccountType = value;
    // An account type with no name yet takes the base type's name, for example "Asset"; a named
    // one keeps its own.
    if (m_name.isEmpty())
        SetName(value->Name());
    SetModified(true);
}

TGLAccount::TGLAccount(QObject *owner)
    : TBusObj(owner)
{
}

void TGLAccount::SetName(const QString &value)
{
    // The full name is derived again after each change of name or parent.
    SetStringValue(m_name, value);
    SetFullName(FullNameUnder(m_parent, m_name));
}

void TGLAccount::SetParent(TGLAccount *value)
{
    SetReferenceValue(m_parent, value);
    SetFullName(FullNameUnder(m_parent, m_name));
}

TAddress::TAddress(QObject *owner)
    : TBusObj(owner)
{
}

TRealEstate::TRealEstate(QObject *owner)
    : TBusObj(owner)
{
}

TAddress *TRealEstate::Address()
{
    // The address is created on first read and owned by the property, so it is freed with it.
    if (!m_address)
        m_address = new TAddress(this);
    return m_address;
}

TFinTrans::TFinTrans(QObject *owner)
    : TBusObj(owner)
{
}

TPerson::TPerson(QObject *owner)
    : TBusObj(owner)
{
}

TRealEstateOwnership::TRealEstateOwnership(QObject *owner)
    : TBusObj(owner)
{
}

TDateRangeObj::TDateRangeObj(QObject *owner)
    : TBusObj(owner)
{
}

void TDateRangeObj::SetDateStart(TDateTime value)
{
    // Both date setters rename, so a name appears once the second date is set, in either order.
    SetDateTimeValue(m_dateStart, value);
    UpdateName();
}

void TDateRangeObj::SetDateEnd(TDateTime value)
{
    SetDateTimeValue(m_dateEnd, value);
    UpdateName();
}

TFinancialYear::TFinancialYear(QObject *owner)
    : TDateRangeObj(owner)
{
}

void TFinancialYear::UpdateName()
{
    // Until both dates are positive, the old name stays. For example, dates in 2005 and 2006 give
    // "2005 - 2006".
    if (DateStart() > 0 && DateEnd() > 0)
        SetName(FormatDateTime(QStringLiteral("yyyy"), DateStart()) + QStringLiteral(" - ") +
                FormatDateTime(QStringLiteral("yyyy"), DateEnd()));
}

TFinancialPeriod::TFinancialPeriod(QObject *owner)
    : TDateRangeObj(owner)
{
}

void TFinancialPeriod::UpdateName()
{
    if (DateStart() <= 0 || DateEnd() <= 0)
        return;
    // A linked year of twelve periods names the period by month. Any other count, or no year,
    // names it by its date range.
    if (m_financialYear && m_financialYear->Periods() == 12)
        SetName(FormatDateTime(QStringLiteral("mmm/yy"), DateStart()));
    else
        SetName(FormatDateTime(QStringLiteral("dd/mmm/yy"), DateStart()) + QStringLiteral(" - ") +
                FormatDateTime(QStringLiteral("dd/mmm/yy"), DateEnd()));
}

TTaxType::TTaxType(QObject *owner)
    : TBusObj(owner)
{
}

TTaxRate::TTaxRate(QObject *owner)
    : TBusObj(owner)
{
}

bool FinancialYearRangeIsFree(TFinancialYear *year)
{
    const QString start = SqlFloat(year->DateStart());
    const QString end = SqlFloat(year->DateEnd());
    // The dates are embedded in the statement as SqlFloat literals, and the year itself is left
    // out by its identity.
    const QString sql = QStringLiteral(" SELECT * FROM TFinancialYear WHERE ((DateStart >= ") + start +
                        QStringLiteral(" AND DateStart <= ") + end + QStringLiteral(") OR (") +
                        QStringLiteral(" DateEnd >= ") + start + QStringLiteral(" AND DateEnd <= ") + end +
                        QStringLiteral("))") + QStringLiteral(" AND ObjectId <> ") +
                        QString::number(year->ObjectId());
    return OpenRows(sql)->IsEmpty();
}

bool AccountHasChildren(int accountId)
{
    return !OpenRows(QStringLiteral("SELECT ObjectId FROM TGlAccount WHERE Parent_Class_Id = ") +
                     QString::number(accountId))
                ->IsEmpty();
}

bool IsValidParent(const TBusObj *object, int proposedParentId)
{
    const QString table = object->ClassName();
    // Without a stored table, only the object itself can be caught; the walk stops after the first
    // node.
    const bool stored = GetObjectContainer()->TableExists(table);
    QSet<int> visited;
    // Walk up from the proposed parent: meeting the object means it would
    // become its own ancestor; meeting a node twice means the stored chain
    // already loops.
    for (int current = proposedParentId; current > 0;) {
        if (current == object->ObjectId() || visited.contains(current))
            return false;
        visited.insert(current);
        if (!stored)
            break;
        const auto rows = OpenRows(QStringLiteral("SELECT Parent_Class_ID FROM %1 WHERE ObjectId = %2")
                                       .arg(table)
                                       .arg(current));
        // A missing row ends the chain as if the top had been reached.
        current = rows->IsEmpty() ? 0 : rows->Fields(0).AsInteger();
    }
    return true;
}

void RegisterBusinessClasses()
{
    static bool registered = false;
    if (registered)
        return;
    // The flag is set before registering, so a repeated call returns at once.
    registered = true;
    RegisterPersistentClass<TLinkedList>();
    RegisterPersistentClass<TLinkedListItem>();
    RegisterPersistentClass<TGLBaseAccountType>();
    RegisterPersistentClass<TGLAccountType>();
    RegisterPersistentClass<TGLAccount>();
    RegisterPersistentClass<TAddress>();
    RegisterPersistentClass<TRealEstate>();
    RegisterPersistentClass<TFinTrans>();
    RegisterPersistentClass<TPerson>();
    RegisterPersistentClass<TRealEstateOwnership>();
    RegisterPersistentClass<TFinancialYear>();
    RegisterPersistentClass<TFinancialPeriod>();
    RegisterPersistentClass<TTaxType>();
    RegisterPersistentClass<TTaxRate>();
    // The undo history titles its steps with ObjectTitle.
    SetJournalObjectTitle(ObjectTitle);
}
