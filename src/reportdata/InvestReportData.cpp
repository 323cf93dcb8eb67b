// Investment summary data; see InvestReportData.h.
#include "reportdata/InvestReportData.h"

#include "foundation/CommonHelpers.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "reportdata/ReportStatements.h"
#include "reportdata/StepCalc.h"
#include "reportdata/datGraph.h"

#include <memory>

// The key is truncated to 60 characters, as AddAmounts stores it. Two descriptions that agree in
// their first 60 characters therefore share a row.
int TAmountTable::Locate(const QString &description) const
{
    const QString key = description.left(DescriptionLength);
    for (int row = 0; row < RowCount(); ++row) {
        if (m_rows[row].Description.compare(key, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

// "Rent" with 100 and 0, then "RENT" with 50 and 20, gives one row "Rent" with 150 and 20. The
// first spelling is kept.
void TAmountTable::AddAmounts(const QString &description, double actual, double budget)
{
    int row = Locate(description);
    if (row < 0) {
        m_rows.push_back({description.left(DescriptionLength), 0, 0});
        row = RowCount() - 1;
    }
    m_rows[row].AmountActual += actual;
    m_rows[row].AmountBudget += budget;
}

// The person, the year and the graph are each created with this object as their owner.
TInvestReportData::TInvestReportData(QObject *owner)
    : QObject(owner)
    , m_person(new TPerson(this))
    , m_financialYear(new TFinancialYear(this))
    , m_graph(new TdmGraph(this))
{
}

void TInvestReportData::SetPerson(int id)
{
    m_person->SetObjectId(id);
    GetObjectContainer()->Load(m_person);
    // Reading the income again is needed because it depends on both the person and the year.
    ReadIncome();
    CalculateIncome();
}

void TInvestReportData::SetFinancialYear(int id)
{
    m_financialYear->SetObjectId(id);
    GetObjectContainer()->Load(m_financialYear);
    // The cached amounts belong to the previous year. PropertyAmounts reopens them for the new
    // year on its next call.
    delete m_propertyAmounts;
    m_propertyAmounts = nullptr;
    ReadIncome();
    CalculateIncome();
}

TDataSet *TInvestReportData::GetOwnershipQuery()
{
    // The person's id is built into the statement when it first opens, and the data set is kept
    // from then on.
    if (!m_ownershipQuery)
        m_ownershipQuery = OpenReportQuery(
            QStringLiteral(" SELECT R.Description, R.ObjectID, O.OwnedPercent FROM TRealEstate R,"
                           " TRealEstateOwnership O WHERE R.Active = 1 AND R.ObjectID = O.RealEstate_Class_ID"
                           " AND O.Owner_Class_ID = ")
                + QString::number(m_person->ObjectId()),
            this);
    return m_ownershipQuery;
}

bool TInvestReportData::FirstProperty()
{
    // The tables are loaded even at the end of the rows. ObjectID then reads 0, which leaves all
    // three tables empty.
    GetOwnershipQuery()->First();
    LoadPropertyTables();
    return !m_ownershipQuery->Eof();
}

bool TInvestReportData::NextProperty()
{
    GetOwnershipQuery()->Next();
    if (m_ownershipQuery->Eof())
        return false;
    LoadPropertyTables();
    return true;
}

double TInvestReportData::OwnedPercent() const
{
    // 0 until the ownership query has been opened.
    if (!m_ownershipQuery)
        return 0;
    return m_ownershipQuery->FieldByName(QStringLiteral("OwnedPercent")).AsFloat();
}

double TInvestReportData::OwnerShare(double amount) const
{
    // At 50 percent, 1,234.56 gives 617.28. At 33.33 percent, 1,000 gives 333.30.
    return RoundToDecimals(amount * OwnedPercent() / 100, 2);
}

QString TInvestReportData::YearRange() const
{
    return TransactionDateRange(m_financialYear->DateStart(), m_financialYear->DateEnd());
}

void TInvestReportData::LoadPropertyTables()
{
    // Cleared first, so a property without transactions shows empty tables rather than the
    // previous property's.
    m_incomeTable.Clear();
    m_cashExpenseTable.Clear();
    m_nonCashExpenseTable.Clear();
    // 0 without a current row.
    const int propertyId = GetOwnershipQuery()->FieldByName(QStringLiteral("ObjectID")).AsInteger();
    if (propertyId <= 0 || !TransactionTablesExist())
        return;
    TDataSet *rows = PropertyAmounts();
    const TField &property = rows->FieldByName(QStringLiteral("Property"));
    const TField &table = rows->FieldByName(QStringLiteral("PropertyTable"));
    const TField &description = rows->FieldByName(QStringLiteral("Description"));
    const TField &actual = rows->FieldByName(QStringLiteral("AmountActual"));
    const TField &budget = rows->FieldByName(QStringLiteral("AmountBudget"));
    // PropertyTable picks the table by index: 0 income, 1 cash expenses, 2 non-cash expenses.
    TAmountTable *const tables[] = {&m_incomeTable, &m_cashExpenseTable, &m_nonCashExpenseTable};
    // Scans the year's rows of every property and keeps the current one's. Equal descriptions add
    // up in one row.
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (property.AsInteger() == propertyId)
            tables[table.AsInteger()]->AddAmounts(description.AsString(), actual.AsFloat(), budget.AsFloat());
    }
}

TDataSet *TInvestReportData::PropertyAmounts()
{
    // Limited to the chosen year, like the taxable income they are set
    // against; over all dates the tax saving would mix years. One statement
    // serves every property of the year.
    if (!m_propertyAmounts)
        m_propertyAmounts =
            OpenReportQuery(PropertyAmountsSql(m_financialYear->DateStart(), m_financialYear->DateEnd()), this);
    return m_propertyAmounts;
}

bool TInvestReportData::PersonAndYearSet() const
{
    // Both ids must be positive before any statement is built with them.
    return m_person->ObjectId() > 0 && m_financialYear->ObjectId() > 0;
}

int TInvestReportData::IncomeAccountId() const
{
    // 0 when the person has no income account.
    return m_person->IncomeAccount() ? m_person->IncomeAccount()->ObjectId() : 0;
}

void TInvestReportData::ReadIncome()
{
    // Zeroed first, so an unset person or year, or a database without transactions, leaves no
    // income from the previous choice.
    m_yearActualIncome = 0;
    m_yearBudgetIncome = 0;
    if (!PersonAndYearSet() || !TransactionTablesExist())
        return;
    // Has no owner and is deleted when rows leaves scope.
    std::unique_ptr<TDataSet> rows(OpenReportQuery(
        AmountsByAccountTypeSql(acIncome, QStringLiteral("AccountTypeName"),
                                QStringLiteral(" AND A.ObjectID = ") + QString::number(IncomeAccountId()) + YearRange()),
        nullptr));
    const TField &actual = rows->FieldByName(QStringLiteral("AmountActual"));
    const TField &budget = rows->FieldByName(QStringLiteral("AmountBudget"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        m_yearActualIncome += actual.AsFloat();
        m_yearBudgetIncome += budget.AsFloat();
    }
}

void TInvestReportData::CalculateIncome()
{
    // The year's income is kept apart from these, so a CalculateTax on other incomes can be undone
    // by calling this again.
    m_actualIncome = m_yearActualIncome;
    m_budgetIncome = m_yearBudgetIncome;
    CalculateTax(m_budgetIncome, m_actualIncome);
}

void TInvestReportData::CalculateTax(double budgetIncome, double actualIncome)
{
    // Zeroed first, so every early return leaves no tax.
    m_actualTax = 0;
    m_budgetTax = 0;
    if ((actualIncome == 0 && budgetIncome == 0) || !PersonAndYearSet())
        return;
    // A database without tax rates yet has no tax to work out; the summary
    // then shows the incomes untaxed rather than failing.
    if (!TablesExist({QStringLiteral("TTaxRate"), QStringLiteral("TTaxType"), QStringLiteral("TGLAccount")}))
        return;
    std::unique_ptr<TDataSet> rows(OpenReportQuery(
        QStringLiteral(" SELECT TT.Name, TR.FromValue, TR.TaxPercent FROM TTaxRate TR, TTaxType TT, TGLAccount A"
                       " WHERE TR.TaxType_Class_ID = TT.ObjectID AND TR.FinancialYear_Class_ID = %1"
                       " AND TT.AccountType_Class_ID = A.AccountType_Class_ID AND A.ObjectID = %2"
                       " ORDER BY TT.ObjectID, TR.FromValue")
            .arg(m_financialYear->ObjectId())
            .arg(IncomeAccountId()),
        nullptr));
    const TField &name = rows->FieldByName(QStringLiteral("Name"));
    const TField &fromValue = rows->FieldByName(QStringLiteral("FromValue"));
    const TField &taxPercent = rows->FieldByName(QStringLiteral("TaxPercent"));
    // Rows come by tax type, lowest bracket first: each bracket ends a cent
    // below the next one's start, and each tax type is taxed on its own.
    TStepCalcList brackets;
    QString taxType;
    // Taxes both incomes on the brackets collected for one tax type, adds the results to the
    // totals, and empties the brackets for the next type. The first row calls it while no brackets
    // are collected yet.
    const auto addTaxOfType = [&] {
        m_actualTax += brackets.Calculate(actualIncome);
        m_budgetTax += brackets.Calculate(budgetIncome);
        brackets.Clear();
    };
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const double from = fromValue.AsFloat();
        // A new type flushes the previous one. Otherwise the previous bracket ends a cent below
        // this one: starts of 0 and 10000 make the first bracket run to 9999.99. The last bracket
        // of each type keeps the end AddItem gave it.
        if (brackets.Count() == 0 || name.AsString() != taxType) {
            addTaxOfType();
            taxType = name.AsString();
        } else {
            brackets.Items(brackets.Count() - 1).ToValue = from - 0.01;
        }
        TStepCalcItem &bracket = brackets.Items(brackets.AddItem());
        bracket.FromValue = from;
        bracket.TaxPercent = taxPercent.AsFloat();
    }
    // Flushes the last tax type, which no later row triggers.
    addTaxOfType();
}
