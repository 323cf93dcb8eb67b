// Rental property schedule figures; see PropertyScheduleData.h.
#include "reportdata/PropertyScheduleData.h"

#include "domain/BusObj.h"
#include "foundation/CommonHelpers.h"
#include "foundation/Errors.h"
#include "foundation/NumberFormat.h"
#include "persistence/SqlObjectContainer.h"
#include "reportdata/BoundQuery.h"
#include "reportdata/ReportStatements.h"
#include "reportdata/ScheduleLabels.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// The whole day number of a date, found by flooring its day count: 45200.75 gives 45200. Year
// length, days owned and the purchase-day test all compare whole days this way.
int Day(TDateTime value)
{
    return int(std::floor(value));
}

// Totals are kept unrounded here; Finish rounds them to cents once every line has been added.
void AddTo(TScheduleLine &total, const TScheduleLine &line)
{
    total.Amount += line.Amount;
    total.Share += line.Share;
}

// Rounded to the cent, so 333.33 at 33.3 percent (110.99889) gives 111.00.
double PercentOf(double amount, double percent)
{
    return RoundToDecimals(amount * percent / 100, 2);
}

// The share of the owner at index: rounded to the cent, save the last
// owner's, which is what the owners' shares of the whole amount leave.
double OwnerShare(double amount, const std::vector<TScheduleOwner> &owners, size_t index)
{
    // Every owner but the last in the list gets its own rounded share. The last gets the share of
    // all the owners' percents together, less the others' rounded shares. With owners at 33.33,
    // 33.33 and 33.34 percent of 10.00, the first two get 3.33 each and the last 10.00 − 6.66 =
    // 3.34, so the shares add up to the whole amount.
    if (index + 1 < owners.size())
        return PercentOf(amount, owners[index].Percent);
    double others = 0;
    double percent = 0;
    for (size_t owner = 0; owner < owners.size(); ++owner) {
        percent += owners[owner].Percent;
        if (owner != index)
            others += PercentOf(amount, owners[owner].Percent);
    }
    return RoundToDecimals(PercentOf(amount, percent) - others, 2);
}

// Income the schedule does not take as rent: a gain in value, on a non-cash
// account or one named for it.
bool IsCapitalGain(const QString &accountName, const QString &typeFullName, bool isCash)
{
    // Any income on a non-cash account type counts as a gain, whatever the account is called;
    // otherwise the words must appear in the account name or the type's full name, in any case.
    const QLatin1String words("capital gain");
    return !isCash || accountName.contains(words, Qt::CaseInsensitive)
        || typeFullName.contains(words, Qt::CaseInsensitive);
}

} // namespace

QString TScheduleSection::OwnershipWarning() const
{
    // With no owners the warning is always given. Otherwise the percents must add up to exactly
    // 100 once rounded to two decimals.
    if (Owners.empty())
        return QStringLiteral("No owner of this property is recorded.");
    double total = 0;
    for (const TScheduleOwner &owner : Owners)
        total += owner.Percent;
    if (RoundToDecimals(total, 2) == 100)
        return QString();
    return QStringLiteral("The owners' shares of this property add up to %1, not 100%.")
        .arg(FormatFloat(QStringLiteral("##0.0%"), total));
}

void TPropertyScheduleData::Load(int yearId, int personId, int propertyId)
{
    // The section list and the active flags are refilled together, so m_active[i] belongs to
    // m_sections[i] while they load. The year and the person load before the properties because
    // days owned need the year's bounds. Properties load before owners and amounts, which find
    // their section by property id.
    if (!GetObjectContainer()->IsOpen())
        throw EDatabaseError(QStringLiteral("No database is open."));
    m_sections.clear();
    m_active.clear();
    m_personId = personId;
    LoadYear(yearId);
    LoadPerson(personId);
    // Without the property table, or without the ownership table when reporting on one person,
    // Load returns with no sections.
    if (!TablesExist({QStringLiteral("TRealEstate")})
        || (personId > 0 && !TablesExist({QStringLiteral("TRealEstateOwnership")})))
        return;
    LoadProperties(personId, propertyId);
    LoadOwners();
    if (TransactionTablesExist())
        LoadAmounts();
    std::vector<TScheduleSection> kept;
    for (size_t i = 0; i < m_sections.size(); ++i) {
        TScheduleSection &section = m_sections[i];
        // Finish must run first: the test below reads the totals it computes.
        Finish(section);
        const bool hasFigures = section.TotalIncome.Amount != 0 || section.TotalDeductions.Amount != 0
            || !section.CapitalGains.empty() || !section.NotOnSchedule.empty() || !section.NotInSchedule.empty();
        // A section with no figures is kept only if its property is active and was owned for at
        // least one day of the year.
        if (hasFigures || (m_active[i] && section.DaysOwned > 0))
            kept.push_back(std::move(section));
    }
    m_sections = std::move(kept);
}

void TPropertyScheduleData::LoadYear(int yearId)
{
    bool found = false;
    if (TablesExist({QStringLiteral("TFinancialYear")}))
        ForEachBoundRow(QStringLiteral("SELECT Name, DateStart, DateEnd FROM TFinancialYear WHERE ObjectID = ?1"),
                        {yearId}, [this, &found](const TSqliteStatement &row) {
                            m_yearName = row.Value(0).toString();
                            m_yearStart = row.Value(1).toDouble();
                            m_yearEnd = row.Value(2).toDouble();
                            found = true;
                        });
    if (!found)
        throw EDatabaseError(QStringLiteral("The financial year to report on no longer exists."));
    // The count includes both end days: a year from day 45000 to day 45364 has 365 days.
    m_daysInYear = Day(m_yearEnd) - Day(m_yearStart) + 1;
}

void TPropertyScheduleData::LoadPerson(int personId)
{
    m_personName = QStringLiteral("All owners");
    // A person id of 0 or below reports on all owners and keeps the default name.
    if (personId <= 0)
        return;
    bool found = false;
    if (TablesExist({QStringLiteral("TPerson")}))
        ForEachBoundRow(QStringLiteral("SELECT FirstName, LastName FROM TPerson WHERE ObjectID = ?1"), {personId},
                        [this, &found](const TSqliteStatement &row) {
                            // Trimming drops the space when either name part is empty.
                            m_personName = QString(row.Value(0).toString() + QLatin1Char(' ') + row.Value(1).toString()).trimmed();
                            found = true;
                        });
    if (!found)
        throw EDatabaseError(QStringLiteral("The person to report on no longer exists."));
}

void TPropertyScheduleData::LoadProperties(int personId, int propertyId)
{
    // For one person, the owner's percents over all of that person's ownership rows of a property
    // are summed into one. A property id of 0 selects every property. The statement for all owners
    // yields rows only when the person id is 0, and gives each property 100 percent.
    const QString sql = personId > 0
        ? QStringLiteral("SELECT R.ObjectID, R.Description, R.PurchaseDate, R.Active, SUM(O.OwnedPercent)"
                         " FROM TRealEstate R, TRealEstateOwnership O WHERE O.RealEstate_Class_ID = R.ObjectID"
                         " AND O.Owner_Class_ID = ?1 AND (?2 = 0 OR R.ObjectID = ?2)"
                         " GROUP BY R.ObjectID ORDER BY R.Description, R.ObjectID")
        : QStringLiteral("SELECT R.ObjectID, R.Description, R.PurchaseDate, R.Active, 100 FROM TRealEstate R"
                         " WHERE ?1 = 0 AND (?2 = 0 OR R.ObjectID = ?2) ORDER BY R.Description, R.ObjectID");
    ForEachBoundRow(sql, {personId, propertyId}, [this](const TSqliteStatement &row) {
        TScheduleSection section;
        section.PropertyId = row.Value(0).toInt();
        section.Description = row.Value(1).toString();
        section.PurchaseDate = row.Value(2).toDouble();
        // A property without a purchase date counts as owned all year.
        const int firstDay = std::max(Day(m_yearStart), Day(section.PurchaseDate));
        section.DaysOwned = std::clamp(Day(m_yearEnd) - firstDay + 1, 0, m_daysInYear);
        section.OwnedPercent = row.Value(4).toDouble();
        // One zero line per schedule label, in label order, income labels into Income and the rest
        // into Deductions. LoadAmounts indexes these lines by the label's position, so every
        // income label must come before every deduction label.
        for (const TScheduleLabel &label : ScheduleLabels())
            (label.Income ? section.Income : section.Deductions).push_back({QLatin1String(label.Caption), 0, 0});
        m_sections.push_back(std::move(section));
        m_active.push_back(row.Value(3).toInt() != 0);
    });
}

void TPropertyScheduleData::LoadOwners()
{
    if (!TablesExist({QStringLiteral("TRealEstateOwnership"), QStringLiteral("TPerson")}))
        return;
    // These pointers into m_sections stay valid because no section is added after LoadProperties.
    QHash<int, TScheduleSection *> byProperty;
    for (TScheduleSection &section : m_sections)
        byProperty.insert(section.PropertyId, &section);
    // Grouping by property and owner merges one person's several ownership rows. The left join
    // gives an owner with no person row an empty name. The name order decides which owner comes
    // last and so takes the rounding remainder in OwnerShare.
    ForEachBoundRow(QStringLiteral("SELECT O.RealEstate_Class_ID, O.Owner_Class_ID,"
                                   " TRIM(COALESCE(P.FirstName, '') || ' ' || COALESCE(P.LastName, '')) as Name,"
                                   " SUM(O.OwnedPercent) FROM TRealEstateOwnership O"
                                   " LEFT JOIN TPerson P ON P.ObjectID = O.Owner_Class_ID"
                                   " GROUP BY O.RealEstate_Class_ID, O.Owner_Class_ID ORDER BY Name, O.Owner_Class_ID"),
                    {}, [&byProperty](const TSqliteStatement &row) {
                        // Rows of properties that were not loaded are skipped.
                        if (TScheduleSection *section = byProperty.value(row.Value(0).toInt()))
                            section->Owners.push_back(
                                {row.Value(1).toInt(), row.Value(2).toString(), row.Value(3).toDouble()});
                    });
}

void TPropertyScheduleData::LoadAmounts()
{
    QHash<int, TScheduleSection *> byProperty;
    for (TScheduleSection &section : m_sections)
        byProperty.insert(section.PropertyId, &section);
    const QHash<int, QString> codes = ScheduleLabelsOfAccounts();
    const int incomeLabels = int(std::count_if(ScheduleLabels().begin(), ScheduleLabels().end(),
                                               [](const TScheduleLabel &label) { return label.Income; }));
    // The year's active actual amounts per property and account, those dated
    // before the property's purchase day apart.
    const QString sums = SummedTransactions(
        QStringLiteral("FT.RealEstate_Class_ID, FT.GLAccount_Class_ID, IFNULL(FT.DateTime < (SELECT"
                       " CAST(R.PurchaseDate AS INTEGER) FROM TRealEstate R WHERE R.ObjectID = FT.RealEstate_Class_ID),"
                       " 0) as BeforePurchase, SUM(FT.Amount) as Amount"),
        m_yearStart, m_yearEnd, QStringLiteral(" AND +FT.RealEstate_Class_ID > 0 AND +FT.IsBudget = 0 AND +FT.Active = 1"),
        QStringLiteral("FT.RealEstate_Class_ID, FT.GLAccount_Class_ID, BeforePurchase"));
    ForEachBoundRow(
        QStringLiteral("SELECT FT.RealEstate_Class_ID, A.ObjectID, A.FullName, A.Name, AT.FullName, AT.IsCash,"
                       " BAT.BaseType, FT.BeforePurchase, FT.Amount")
            + TransactionTables(sums) + QStringLiteral(" ORDER BY A.FullName, A.ObjectID, FT.BeforePurchase"),
        {}, [&](const TSqliteStatement &row) {
            TScheduleSection *section = byProperty.value(row.Value(0).toInt());
            if (!section)
                return;
            const QString fullName = row.Value(2).toString();
            const TGLBaseType baseType = TGLBaseType(row.Value(6).toInt());
            const double amount = row.Value(8).toDouble();
            // Asset and liability amounts are listed unsigned, with their kind added to the name.
            if (baseType == acAsset || baseType == acLiability) {
                section->NotInSchedule.push_back(
                    {fullName + (baseType == acAsset ? QStringLiteral(" (asset account)")
                                                     : QStringLiteral(" (liability account)")),
                     amount, 0});
                return;
            }
            const bool income = baseType == acIncome;
            // On the side lists income shows positive and expense negative. Schedule lines keep
            // the raw amount because their kind is known from the label.
            const double signedAmount = income ? amount : -amount;
            // This test comes before the gain and label tests, so an amount from before the
            // purchase never reaches the schedule, whatever its account.
            if (row.Value(7).toInt() != 0) {
                section->NotInSchedule.push_back({fullName + QStringLiteral(" (before the purchase)"), signedAmount, 0});
                return;
            }
            if (income && IsCapitalGain(row.Value(3).toString(), row.Value(4).toString(), row.Value(5).toInt() != 0)) {
                section->CapitalGains.push_back({fullName, amount, 0});
                return;
            }
            const TScheduleLabel *label = FindScheduleLabel(codes.value(row.Value(1).toInt()));
            // A label of the other kind would turn an expense into income.
            if (!label || label->Income != income) {
                section->NotOnSchedule.push_back({fullName, signedAmount, 0});
                return;
            }
            // The label's position in ScheduleLabels(). Deductions are offset by the income label
            // count: with 3 income labels, position 5 is Deductions[2].
            const int index = int(label - ScheduleLabels().data());
            TScheduleLine &line = income ? section->Income[index] : section->Deductions[index - incomeLabels];
            // Several accounts with the same label add into one line.
            line.Amount += amount;
        });
}

void TPropertyScheduleData::Finish(TScheduleSection &section) const
{
    // All owners see the whole property.
    const auto person = std::find_if(section.Owners.begin(), section.Owners.end(),
                                     [this](const TScheduleOwner &owner) { return owner.PersonId == m_personId; });
    // When no owner has the report's person id, each share is the whole amount rounded to the
    // cent.
    const auto share = [&section, person](TScheduleLine &line) {
        line.Share = person == section.Owners.end()
            ? RoundToDecimals(line.Amount, 2)
            : OwnerShare(line.Amount, section.Owners, size_t(person - section.Owners.begin()));
    };
    for (TScheduleLine &line : section.Income) {
        share(line);
        AddTo(section.TotalIncome, line);
    }
    for (TScheduleLine &line : section.Deductions) {
        share(line);
        AddTo(section.TotalDeductions, line);
    }
    // These lines get shares but are not part of any total.
    for (auto *lines : {&section.CapitalGains, &section.NotOnSchedule, &section.NotInSchedule})
        for (TScheduleLine &line : *lines)
            share(line);
    // Sums of cents, rounded back to cents so that no binary fraction shows.
    for (TScheduleLine *total : {&section.TotalIncome, &section.TotalDeductions}) {
        total->Amount = RoundToDecimals(total->Amount, 2);
        total->Share = RoundToDecimals(total->Share, 2);
    }
    // Net rent is taken from the rounded totals, so it matches the totals as printed.
    section.NetRent.Amount = RoundToDecimals(section.TotalIncome.Amount - section.TotalDeductions.Amount, 2);
    section.NetRent.Share = RoundToDecimals(section.TotalIncome.Share - section.TotalDeductions.Share, 2);
}

double TPropertyScheduleData::TotalNetShare() const
{
    // The sum is over the sections that Load kept.
    double total = 0;
    for (const TScheduleSection &section : m_sections)
        total += section.NetRent.Share;
    return RoundToDecimals(total, 2);
}
