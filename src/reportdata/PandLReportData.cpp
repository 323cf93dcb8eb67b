// Income and expense data of one financial year; see PandLReportData.h.
#include "reportdata/PandLReportData.h"

#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "persistence/SqlText.h"
#include "reportdata/ReportStatements.h"

TPandLReportData::TPandLReportData(QObject *owner)
    : TReportData(owner)
    , m_financialYear(new TFinancialYear(this))
{
    SetCurrencyFormat(CurrencyFormat());
}

void TPandLReportData::SetCurrencyFormat(const QString &format)
{
    TReportData::SetCurrencyFormat(format);
    for (TPeriodList &list : m_lists)
        list.SetFormat(format);
}

void TPandLReportData::SetFinancialYear(int id)
{
    m_financialYear->SetObjectId(id);
    GetObjectContainer()->Load(m_financialYear);
    for (TPeriodList &list : m_lists)
        list.SetStartDate(m_financialYear->DateStart());
}

QString TPandLReportData::BuildSQLText() const
{
    QString conditions;
    if (m_showActual != m_showBudget)
        conditions += m_showActual ? QStringLiteral(" AND +FT.IsBudget <> 1") : QStringLiteral(" AND +FT.IsBudget = 1");
    if (m_realEstateId > 0)
        conditions += QStringLiteral(" AND +FT.RealEstate_Class_ID = ") + QString::number(m_realEstateId);
    if (m_excludeProperties)
        conditions += QStringLiteral(" AND ((+FT.RealEstate_Class_ID < 1) or (FT.RealEstate_Class_ID IS NULL))");
    const TDateTime from = m_financialYear->DateStart();
    const TDateTime to = m_financialYear->DateEnd();
    // A detail report prints every transaction. A summary needs only each
    // account's sum per month and kind: one row per sum, dated on its
    // first transaction, keeps the rows (and their memory) to a few hundred
    // at any size.
    QString transactions = QStringLiteral("TFinTrans");
    if (m_detail) {
        conditions += TransactionDateRange(from, to);
    } else {
        transactions = SummedTransactions(QStringLiteral("FT.GLAccount_Class_ID, FT.IsBudget, SUM(FT.Amount) as Amount,"
                                                         " MIN(FT.DateTime) as DateTime, NULL as Description"),
                                          from, to, conditions,
                                          QStringLiteral("FT.GLAccount_Class_ID, FT.IsBudget, ") + PeriodKey());
        conditions.clear();
    }
    return QStringLiteral(" SELECT FT.Amount, FT.DateTime, FT.Description, FT.IsBudget, A.FullName as AccountName,"
                          " A.ObjectId as AccountID, AT.FullName as AccountTypeName, AT.ObjectID as AccountTypeID,"
                          " BAT.BaseType")
        + TransactionTables(transactions) + TaxAccountTypeExclusion(QStringLiteral("AT.ObjectID"))
        // Rows of asset and liability accounts would sort first and stop
        // both income and expense lines.
        + QStringLiteral(" AND BAT.BaseType IN (%1, %2)").arg(acIncome).arg(acExpense) + conditions
        // Transactions of one account and day keep the order they were
        // entered in.
        + QStringLiteral(" ORDER BY BAT.BaseType, A.ObjectID, FT.DateTime")
        + (m_detail ? QStringLiteral(", FT.ObjectID") : QString());
}

QString TPandLReportData::PeriodKey() const
{
    // A transaction counts in the first period holding its date (see
    // TPeriodList::AddAmountAt). One in no period (after a period's last
    // second, or beyond the twelve) adds nothing, but its row still makes a
    // line: it keeps its side of the half-year boundary.
    const TPeriodList &periods = ActualLine();
    QString key = QStringLiteral("CASE");
    for (int index = 0; index < periods.Count(); ++index) {
        if (const TPeriod *period = periods.GetPeriod(index))
            key += QStringLiteral(" WHEN FT.DateTime >= %1 AND FT.DateTime <= %2 THEN %3")
                       .arg(SqlFloat(period->StartDate), SqlFloat(period->EndDate))
                       .arg(index);
    }
    return key + QStringLiteral(" WHEN FT.DateTime < %1 THEN -1 ELSE -2 END").arg(SqlFloat(HalfYearBoundary()));
}

TDateTime TPandLReportData::HalfYearBoundary() const
{
    const TPeriod *seventh = ActualLine().GetPeriod(6);
    return seventh ? seventh->StartDate : 0;
}

TDataSet *TPandLReportData::GetQuery()
{
    if (m_query)
        return m_query;
    m_sqlText = BuildSQLText();
    m_query = OpenReportQuery(m_sqlText, this);
    m_fields.Amount = &m_query->FieldByName(QStringLiteral("Amount"));
    m_fields.DateTime = &m_query->FieldByName(QStringLiteral("DateTime"));
    m_fields.Description = &m_query->FieldByName(QStringLiteral("Description"));
    m_fields.IsBudget = &m_query->FieldByName(QStringLiteral("IsBudget"));
    m_fields.AccountName = &m_query->FieldByName(QStringLiteral("AccountName"));
    m_fields.AccountId = &m_query->FieldByName(QStringLiteral("AccountID"));
    m_fields.AccountTypeName = &m_query->FieldByName(QStringLiteral("AccountTypeName"));
    m_fields.AccountTypeId = &m_query->FieldByName(QStringLiteral("AccountTypeID"));
    m_fields.BaseType = &m_query->FieldByName(QStringLiteral("BaseType"));
    StartAfresh();
    return m_query;
}

bool TPandLReportData::IsBudget() const
{
    return m_query && m_fields.IsBudget->AsInteger() == 1;
}

void TPandLReportData::StartAfresh()
{
    // The base type, the line kind and the identities go too: kept from the
    // previous pass they made its first row count twice.
    m_atFirstRecord = true;
    m_lineKind = lkNone;
    m_lineText.clear();
    m_currentBaseType = -1;
    m_currentAccountTypeId = 0;
    m_currentAccountId = 0;
}

bool TPandLReportData::NextPass()
{
    TDataSet *query = GetQuery();
    ++m_passNumber;
    query->First();
    StartAfresh();
    const bool bothKinds = m_showActual && m_showBudget;
    if (m_passNumber == 1) {
        if (bothKinds)
            FilterHalfYear(true);
        return true;
    }
    if (m_passNumber == 2 && bothKinds) {
        FilterHalfYear(false);
        return true;
    }
    return false;
}

void TPandLReportData::FilterHalfYear(bool firstHalf)
{
    const TDateTime boundary = HalfYearBoundary();
    const int column = m_fields.DateTime->Index();
    m_query->SetFilter([column, boundary, firstHalf](const TDataSet &rows) {
        return (rows.CurrentValue(column).toDouble() < boundary) == firstHalf;
    });
}

bool TPandLReportData::RowIsOfType(TGLBaseType baseType) const
{
    return !m_query->Eof() && m_fields.BaseType->AsInteger() == baseType;
}

bool TPandLReportData::NextLine(TGLBaseType baseType)
{
    TDataSet *query = GetQuery();
    // A row of the other base type is left for the caller of that type.
    if (!RowIsOfType(baseType))
        return false;
    if (m_currentBaseType < 0)
        m_currentBaseType = baseType;
    // After an amount line the row it used is done; after a heading the
    // same row goes on, and so it does on the switch from income to expense.
    if ((m_lineKind == lkNone || m_lineKind == lkAmountLine) && m_currentBaseType == baseType) {
        if (m_atFirstRecord) {
            m_atFirstRecord = false;
        } else {
            query->Next();
            if (!RowIsOfType(baseType))
                return false;
        }
    }
    m_currentBaseType = baseType;
    if (m_detail)
        ProduceDetailLine(baseType);
    else
        ProduceSummaryLine(baseType);
    return true;
}

void TPandLReportData::ProduceSummaryLine(TGLBaseType baseType)
{
    m_lineKind = lkAccountTypeHeading;
    m_lineText = m_fields.AccountTypeName->AsString();
    m_currentAccountTypeId = m_fields.AccountTypeId->AsInteger();
    m_lists[ActualSide + LineList].ClearAmounts();
    m_lists[BudgetSide + LineList].ClearAmounts();
    // Only adjacent rows group: accounts of one type that are not next to
    // each other in account order give the type more than one line.
    while (!m_query->Eof() && m_fields.AccountTypeId->AsInteger() == m_currentAccountTypeId) {
        PostAmount(baseType, true);
        m_query->Next();
    }
    // Back onto the group's last row, which the next call moves past.
    if (!m_query->Eof())
        m_query->Prior();
}

void TPandLReportData::ProduceDetailLine(TGLBaseType baseType)
{
    const int accountTypeId = m_fields.AccountTypeId->AsInteger();
    if (accountTypeId != m_currentAccountTypeId) {
        if (m_lineKind != lkAccountTypeHeading) {
            m_lineKind = lkAccountTypeHeading;
            m_lineText = m_fields.AccountTypeName->AsString();
            return;
        }
        m_currentAccountTypeId = accountTypeId;
    }
    const int accountId = m_fields.AccountId->AsInteger();
    if (accountId == m_currentAccountId) {
        PostAmount(baseType, false);
    } else if (m_lineKind == lkAccountHeading) {
        m_currentAccountId = accountId;
        PostAmount(baseType, false);
    } else {
        m_lineKind = lkAccountHeading;
        m_lineText = QStringLiteral(" - ") + m_fields.AccountName->AsString();
    }
}

void TPandLReportData::PostAmount(TGLBaseType baseType, bool accumulate)
{
    m_lineKind = lkAmountLine;
    const TDateTime date = m_fields.DateTime->AsFloat();
    const double amount = m_fields.Amount->AsFloat();
    if (!accumulate) {
        m_lists[ActualSide + LineList].ClearAmounts();
        m_lists[BudgetSide + LineList].ClearAmounts();
        m_lineText = QStringLiteral("    - ") + FormatDateTime(QStringLiteral("dd/mm/yy"), date) + QLatin1Char(' ')
            + m_fields.Description->AsString();
    }
    const int side = IsBudget() ? BudgetSide : ActualSide;
    TPeriodList &line = m_lists[side + LineList];
    if (accumulate)
        line.AddAmountAt(date, amount);
    else
        line.SetAmountAt(date, amount);
    if (baseType == acIncome)
        m_lists[side + IncomeList].AddAmountAt(date, amount);
    else if (baseType == acExpense)
        m_lists[side + ExpenseList].AddAmountAt(date, amount);
    m_lists[side + NetList].AddAmountAt(date, baseType == acIncome ? amount : -amount);
}

void TPandLReportData::Reset()
{
    m_passNumber = 0;
    if (m_query)
        m_query->First();
    StartAfresh();
    for (TPeriodList &list : m_lists)
        list.ClearAmounts();
}
