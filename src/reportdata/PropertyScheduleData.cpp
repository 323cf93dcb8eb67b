// Rental property schedule figures; see PropertyScheduleData.h.
#include "reportdata/PropertyScheduleData.h"

#include "domain/BusObj.h"
#include "foundation/CommonHelpers.h"
#include "foundation/Errors.h"
#include "persistence/SqlObjectContainer.h"
#include "reportdata/BoundQuery.h"
#include "reportdata/ReportStatements.h"
#include "reportdata/ScheduleLabels.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

int Day(TDateTime value)
{
    return int(std::floor(value));
}

void AddTo(TScheduleLine &total, const TScheduleLine &line)
{
    total.Amount += line.Amount;
    total.Share += line.Share;
}

} // namespace

void TPropertyScheduleData::Load(int yearId, int personId, int propertyId)
{
    if (!GetObjectContainer()->IsOpen())
        throw EDatabaseError(QStringLiteral("No database is open."));
    m_sections.clear();
    m_active.clear();
    LoadYear(yearId);
    LoadPerson(personId);
    if (!TablesExist({QStringLiteral("TRealEstate")})
        || (personId > 0 && !TablesExist({QStringLiteral("TRealEstateOwnership")})))
        return;
    LoadProperties(personId, propertyId);
    if (TransactionTablesExist())
        LoadAmounts();
    std::vector<TScheduleSection> kept;
    for (size_t i = 0; i < m_sections.size(); ++i) {
        TScheduleSection &section = m_sections[i];
        Finish(section);
        const bool hasFigures = section.TotalIncome.Amount != 0 || section.TotalDeductions.Amount != 0
            || !section.NotOnSchedule.empty();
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
    m_daysInYear = Day(m_yearEnd) - Day(m_yearStart) + 1;
}

void TPropertyScheduleData::LoadPerson(int personId)
{
    m_personName = QStringLiteral("All owners");
    if (personId <= 0)
        return;
    bool found = false;
    if (TablesExist({QStringLiteral("TPerson")}))
        ForEachBoundRow(QStringLiteral("SELECT FirstName, LastName FROM TPerson WHERE ObjectID = ?1"), {personId},
                        [this, &found](const TSqliteStatement &row) {
                            m_personName = QString(row.Value(0).toString() + QLatin1Char(' ') + row.Value(1).toString()).trimmed();
                            found = true;
                        });
    if (!found)
        throw EDatabaseError(QStringLiteral("The person to report on no longer exists."));
}

void TPropertyScheduleData::LoadProperties(int personId, int propertyId)
{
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
        // A property without a purchase date counts as owned all year.
        const int firstDay = std::max(Day(m_yearStart), Day(row.Value(2).toDouble()));
        section.DaysOwned = std::clamp(Day(m_yearEnd) - firstDay + 1, 0, m_daysInYear);
        section.OwnedPercent = row.Value(4).toDouble();
        for (const TScheduleLabel &label : ScheduleLabels())
            (label.Income ? section.Income : section.Deductions).push_back({QLatin1String(label.Caption), 0, 0});
        m_sections.push_back(std::move(section));
        m_active.push_back(row.Value(3).toInt() != 0);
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
    ForEachBoundRow(
        QStringLiteral("SELECT FT.RealEstate_Class_ID, A.ObjectID, A.FullName, BAT.BaseType, SUM(FT.Amount)")
            + TransactionTables()
            + QStringLiteral(" AND FT.IsBudget = 0 AND FT.DateTime >= ?1 AND FT.DateTime <= ?2"
                             " AND BAT.BaseType IN (?3, ?4) GROUP BY FT.RealEstate_Class_ID, A.ObjectID"
                             " ORDER BY A.FullName"),
        {m_yearStart, m_yearEnd, int(acIncome), int(acExpense)}, [&](const TSqliteStatement &row) {
            TScheduleSection *section = byProperty.value(row.Value(0).toInt());
            if (!section)
                return;
            const bool income = row.Value(3).toInt() == acIncome;
            const double amount = row.Value(4).toDouble();
            const TScheduleLabel *label = FindScheduleLabel(codes.value(row.Value(1).toInt()));
            // A label of the other kind would turn an expense into income.
            if (!label || label->Income != income) {
                section->NotOnSchedule.push_back({row.Value(2).toString(), income ? amount : -amount, 0});
                return;
            }
            const int index = int(label - ScheduleLabels().data());
            TScheduleLine &line = income ? section->Income[index] : section->Deductions[index - incomeLabels];
            line.Amount += amount;
        });
}

void TPropertyScheduleData::Finish(TScheduleSection &section) const
{
    const auto share = [&section](TScheduleLine &line) {
        line.Share = RoundToDecimals(line.Amount * section.OwnedPercent / 100, 2);
    };
    for (TScheduleLine &line : section.Income) {
        share(line);
        AddTo(section.TotalIncome, line);
    }
    for (TScheduleLine &line : section.Deductions) {
        share(line);
        AddTo(section.TotalDeductions, line);
    }
    for (TScheduleLine &line : section.NotOnSchedule)
        share(line);
    // Sums of cents, rounded back to cents so that no binary fraction shows.
    for (TScheduleLine *total : {&section.TotalIncome, &section.TotalDeductions}) {
        total->Amount = RoundToDecimals(total->Amount, 2);
        total->Share = RoundToDecimals(total->Share, 2);
    }
    section.NetRent.Amount = RoundToDecimals(section.TotalIncome.Amount - section.TotalDeductions.Amount, 2);
    section.NetRent.Share = RoundToDecimals(section.TotalIncome.Share - section.TotalDeductions.Share, 2);
}

double TPropertyScheduleData::TotalNetShare() const
{
    double total = 0;
    for (const TScheduleSection &section : m_sections)
        total += section.NetRent.Share;
    return RoundToDecimals(total, 2);
}
