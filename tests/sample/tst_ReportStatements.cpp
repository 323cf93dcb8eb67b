// The report statements that start from the period's dates give the rows
// and sums of the statements they replaced, which joined the tables in the
// order the planner chose and ran once per account type or property. On a
// sample household (3,000 actual transactions; QUENBY_STATEMENT_TEST_TRANSACTIONS
// sets another size) and for each of its ten years: budget-versus-actual in
// every choice of kinds and properties, row by row and summed per period;
// the budget report's accounts of each type and their sums; the
// investment summary's three tables of each property. Sums are compared in
// whole cents, as the reports print them.
#include "SampleHousehold.h"

#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/Configuration.h"
#include "foundation/ProgramFolder.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "reportdata/PandLReportData.h"
#include "reportdata/Periods.h"
#include "reportdata/ReportStatements.h"

#include <QMap>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

const QString OldTables = " FROM TFinTrans FT, TGLAccount A, TGLAccountType AT, TGLBaseAccountType BAT"
                          " WHERE FT.GLAccount_Class_ID = A.ObjectID AND A.AccountType_Class_ID = AT.ObjectID"
                          " AND AT.BaseAccountType_Class_ID = BAT.ObjectID";

struct TYear
{
    int Id;
    TDateTime From;
    TDateTime To;
};

QString Cents(const TField &field)
{
    return field.IsNull() ? QString("null") : QString::number(qRound64(field.AsFloat() * 100));
}

// Each row as its named columns joined by "|"; columns whose name starts
// with "$" are amounts, given in cents. A row is kept when keep says so.
QStringList Fetch(const QString &sql, const QStringList &columns,
                  const std::function<bool(const TDataSet &)> &keep = nullptr)
{
    const std::unique_ptr<TDataSet> rows(OpenReportQuery(sql, nullptr));
    QStringList result;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (keep && !keep(*rows))
            continue;
        QStringList fields;
        for (const QString &column : columns) {
            if (column.startsWith('$'))
                fields << Cents(rows->FieldByName(column.mid(1)));
            else
                fields << rows->FieldByName(column).AsString();
        }
        result << fields.join('|');
    }
    return result;
}

int Integer(const TDataSet &rows, const QString &column)
{
    return rows.FieldByName(column).AsInteger();
}

QList<int> Ids(const QString &sql)
{
    QList<int> ids;
    for (const QString &id : Fetch(sql, {"ObjectID"}))
        ids << id.toInt();
    return ids;
}

// Rebuilds the old budget-versus-actual statement from the shared joins. It keeps only base types
// 2 and 3, leaves out tax account types and limits to the year's dates, so the new statement can
// be checked against it for each flag and property choice.
QString OldPandLSql(const TYear &year, bool actual, bool budget, int property)
{
    QString sql = " SELECT FT.Amount, FT.DateTime, FT.Description, FT.GLAccount_Class_ID,"
                  " FT.RealEstate_Class_ID, FT.IsBudget, A.FullName as AccountName,"
                  " A.ObjectId as AccountID, AT.FullName as AccountTypeName,"
                  " AT.ObjectID as AccountTypeID, BAT.BaseType"
        + OldTables + TaxAccountTypeExclusion("AT.ObjectID") + " AND BAT.BaseType IN (2, 3)"
        + TransactionDateRange(year.From, year.To);
    // An IsBudget filter is added only when exactly one kind is asked for; with both kinds every
    // transaction stays in.
    if (actual != budget)
        sql += actual ? " AND FT.IsBudget <> 1" : " AND FT.IsBudget = 1";
    // A positive id keeps one property's transactions and zero adds no property filter.
    if (property > 0)
        sql += " AND FT.RealEstate_Class_ID = " + QString::number(property);
    // A negative id keeps transactions tied to no property, whether the id is below 1 or NULL.
    if (property < 0)
        sql += " AND ((FT.RealEstate_Class_ID < 1) or (FT.RealEstate_Class_ID IS NULL))";
    // This sort matches the order columns compared in budgetVersusActual. Transactions of the same
    // account and date are left in no fixed order.
    return sql + " ORDER BY BAT.BaseType, A.ObjectID, FT.DateTime";
}

// The period a summary line adds a date to, or the half of the year of a
// date in no period.
int PeriodOf(const TPeriodList &periods, TDateTime date)
{
    for (int index = 0; index < periods.Count(); ++index) {
        if (periods.GetPeriod(index)->Contains(date))
            return index;
    }
    // A date inside no period goes to -1 when it falls before the seventh period (index 6) starts,
    // and to -2 otherwise; this presumes the list has at least seven periods.
    return date < periods.GetPeriod(6)->StartDate ? -1 : -2;
}

// The rows of a statement of transactions summed per account, kind and
// period: what a summary line is made of.
QStringList SummedPerPeriod(const QString &sql, const TYear &year)
{
    // Both statements are summed against periods started at the same year start, so their period
    // indexes line up.
    TPeriodList periods;
    periods.SetStartDate(year.From);
    struct TSum
    {
        QString Names;
        TDateTime First;
        double Amount;
    };
    // QMap keeps keys sorted as text, so the result does not depend on the order the statement
    // gave its rows. Two statements with the same groups give equal lists.
    QMap<QString, TSum> sums;
    const std::unique_ptr<TDataSet> rows(OpenReportQuery(sql, nullptr));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const TDateTime date = rows->FieldByName("DateTime").AsFloat();
        // A group is one base type, account, budget flag and period index. For example "3|12|1|4"
        // holds account 12's budget rows of base type 3 in period 4.
        const QString key = QStringList{rows->FieldByName("BaseType").AsString(),
                                        rows->FieldByName("AccountID").AsString(),
                                        rows->FieldByName("IsBudget").AsString(),
                                        QString::number(PeriodOf(periods, date))}
                                .join('|');
        const QString names = QStringList{rows->FieldByName("AccountName").AsString(),
                                          rows->FieldByName("AccountTypeName").AsString(),
                                          rows->FieldByName("AccountTypeID").AsString()}
                                  .join('|');
        const double amount = rows->FieldByName("Amount").AsFloat();
        auto sum = sums.find(key);
        if (sum == sums.end())
            sums.insert(key, {names, date, amount});
        else
            *sum = {names, qMin(sum->First, date), sum->Amount + amount};
    }
    QStringList result;
    for (auto sum = sums.cbegin(); sum != sums.cend(); ++sum)
        result << sum.key() + '|' + sum->Names + '|' + QString::number(sum->First, 'f', 6) + '|'
                + QString::number(qRound64(sum->Amount * 100));
    return result;
}

// Takes its copy by value and sorts it as text, so two lists with the same rows in any order
// compare equal.
QStringList Sorted(QStringList rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The old budget report sums per account and base type name for one kind only. It counts
// transactions, accounts, types and base types only when all are active, and leaves out tax
// account types.
QString OldBudgetSumsSql(const TYear &year, bool budget)
{
    return "SELECT SUM(FT.Amount) as Amount, FT.GLAccount_Class_Id, GLBA.Name as BaseTypeName FROM "
           "TFinTrans FT, TGLAccount GLA, TGLAccountType GLAT, TGLBaseAccountType GLBA WHERE "
           "FT.GLAccount_Class_Id = GLA.ObjectId AND GLA.AccountType_Class_Id = GLAT.ObjectId AND "
           "GLAT.BaseAccountType_Class_Id = GLBA.ObjectId AND FT.Active = 1 AND "
        + QString(budget ? "FT.IsBudget = 1" : "FT.IsBudget <> 1")
        + " AND GLA.Active = 1 AND GLAT.Active = 1 AND GLBA.Active = 1"
        + TaxAccountTypeExclusion("GLA.AccountType_Class_Id") + TransactionDateRange(year.From, year.To)
        + " GROUP BY FT.GLAccount_Class_Id, GLBA.Name";
}

// The old list of active accounts of one type that have a transaction in the year, with DISTINCT
// so each appears once.
QString OldBudgetAccountsSql(const TYear &year, int type)
{
    return "SELECT DISTINCT GLA.FullName, GLA.ObjectId FROM TGLAccount GLA, TFinTrans FT WHERE "
           "GLA.AccountType_Class_Id = "
        + QString::number(type)
        + " AND FT.GLAccount_Class_Id = GLA.ObjectId AND ((FT.Amount <> 0) OR "
          "(FT.Amount IS NOT NULL))"
        + TransactionDateRange(year.From, year.To) + " AND GLA.Active = 1;";
}

// The old investment summary table for one property. Income reads the income base type; the two
// expense tables read the expense base type, split by the type's IsCash.
QString OldPropertyTableSql(const TYear &year, int property, TPropertyTable table)
{
    // Rows are grouped by IsBudget too, so each group fills at most one of the two amount columns
    // and leaves the other null.
    QString sql = " SELECT CASE FT.IsBudget WHEN 1 THEN SUM(FT.Amount) END as AmountBudget,"
                  " CASE FT.IsBudget WHEN 0 THEN SUM(FT.Amount) END as AmountActual,"
                  " AT.FullName as Description"
        + OldTables + " AND BAT.BaseType = " + QString::number(table == ptIncome ? acIncome : acExpense)
        + " AND FT.RealEstate_Class_ID = " + QString::number(property) + TransactionDateRange(year.From, year.To);
    if (table != ptIncome)
        sql += table == ptCashExpense ? " AND AT.IsCash = 1" : " AND AT.IsCash = 0";
    return sql + " GROUP BY AT.FullName, FT.IsBudget";
}

} // namespace

// The cases share the household and folder built once in initTestCase and read back only through
// report queries.
class TestReportStatements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void budgetVersusActual_data();
    void budgetVersusActual();
    void budgetReport();
    void investmentSummary();

private:
    // Home passed as --home, so the sample household lives in a folder removed when the test ends.
    QTemporaryDir m_home;
    // Financial years in DateStart order, each checked on its own.
    QList<TYear> m_years;
    // Property ids in ascending order; the first stands for "one property".
    QList<int> m_properties;
};

void TestReportStatements::initTestCase()
{
    QVERIFY(m_home.isValid());
    InitProgramFolder({"test", "--home", m_home.path()});
    RegisterBusinessClasses();
    TSampleHouseholdOptions options;
    // The value is 0 when the variable is unset or not a number, so any value below 1 falls back
    // to 3,000 transactions.
    const int transactions = qEnvironmentVariableIntValue("QUENBY_STATEMENT_TEST_TRANSACTIONS");
    options.Transactions = transactions > 0 ? transactions : 3000;
    CreateSampleHousehold(options);
    const std::unique_ptr<TDataSet> years(
        OpenReportQuery("SELECT ObjectID, DateStart, DateEnd FROM TFinancialYear ORDER BY DateStart", nullptr));
    for (years->First(); !years->Eof(); years->Next())
        m_years << TYear{Integer(*years, "ObjectID"), years->FieldByName("DateStart").AsFloat(),
                         years->FieldByName("DateEnd").AsFloat()};
    // The sample household is expected to span ten financial years.
    QCOMPARE(m_years.size(), 10);
    m_properties = Ids("SELECT ObjectID FROM TRealEstate ORDER BY ObjectID");
    QVERIFY(!m_properties.isEmpty());
}

void TestReportStatements::cleanupTestCase()
{
    // Frees the database manager, object container and configuration that initTestCase set up.
    FreeDBManager();
    FreeObjectContainer();
    FreeConfig();
}

void TestReportStatements::budgetVersusActual_data()
{
    QTest::addColumn<bool>("actual");
    QTest::addColumn<bool>("budget");
    QTest::addColumn<int>("property"); // 1: the first property, -1: excluding all
    // Nine rows: each of three kinds paired with each of three property choices.
    for (const auto &[kinds, actual, budget] :
         {std::make_tuple("both", true, true), std::make_tuple("actual", true, false),
          std::make_tuple("budget", false, true)}) {
        for (const auto &[properties, property] :
             {std::make_pair("all properties", 0), std::make_pair("one property", 1),
              std::make_pair("excluding properties", -1)})
            QTest::addRow("%s, %s", kinds, properties) << actual << budget << property;
    }
}

void TestReportStatements::budgetVersusActual()
{
    QFETCH(bool, actual);
    QFETCH(bool, budget);
    QFETCH(int, property);
    // Row value 1 becomes the first real property id; 0 and -1 pass through unchanged.
    const int propertyId = property > 0 ? m_properties.first() : property;
    const QStringList columns{"$Amount", "DateTime", "Description", "IsBudget", "AccountName",
                              "AccountID", "AccountTypeName", "AccountTypeID", "BaseType"};
    const QStringList order{"BaseType", "AccountID", "DateTime"};
    int rows = 0;
    for (const TYear &year : m_years) {
        const QString old = OldPandLSql(year, actual, budget, propertyId);
        for (bool detail : {true, false}) {
            TPandLReportData data;
            data.SetFinancialYear(year.Id);
            data.SetShowActual(actual);
            data.SetShowBudget(budget);
            // A negative id is never passed as a property. Exclusion is set through its own flag
            // instead.
            data.SetRealEstateId(qMax(0, propertyId));
            data.SetExcludeProperties(propertyId < 0);
            data.SetDetail(detail);
            // GetQuery builds the statement that SQLText then gives back.
            data.GetQuery();
            if (detail) {
                // Transactions of one account and day may come in any order.
                const QStringList oldRows = Fetch(old, columns);
                // Sorting first shows both statements give the same rows as a whole, whatever
                // order ties come in.
                QCOMPARE(Sorted(Fetch(data.SQLText(), columns)), Sorted(oldRows));
                // Only the sort columns are compared in statement order, since they are equal
                // among rows that may swap.
                QCOMPARE(Fetch(data.SQLText(), order), Fetch(old, order));
                // Counts detail rows so the final check fails if every year compared empty
                // results.
                rows += oldRows.size();
            } else {
                // Summary statements are compared by their sums per account, kind and period
                // rather than row by row.
                QCOMPARE(SummedPerPeriod(data.SQLText(), year), SummedPerPeriod(old, year));
            }
        }
    }
    QVERIFY(rows > 0);
}

void TestReportStatements::budgetReport()
{
    // Every account type, including types with no accounts in a year, whose lists must then both
    // be empty.
    const QList<int> types = Ids("SELECT ObjectID FROM TGLAccountType ORDER BY ObjectID");
    const QStringList sumColumns{"GLAccount_Class_Id", "BaseTypeName", "$Amount"};
    int accounts = 0;
    for (const TYear &year : m_years) {
        // One statement per year serves both kinds and all types. Fetch's keep picks out the rows
        // each check needs.
        const QString sql = BudgetAccountsSql(year.From, year.To);
        // The sums of each kind, as the old statement gave them; a sum of
        // nothing adds nothing, with a row or without.
        for (bool budget : {false, true}) {
            const QString amount = budget ? "Budget" : "Actual";
            const QStringList sums = Fetch(sql, {"ObjectId", "BaseTypeName", "$" + amount},
                                           [amount](const TDataSet &rows) {
                                               // Only rows flagged Summed carry the sums. A null
                                               // sum is dropped on both sides, so a missing row and
                                               // a null row count the same.
                                               return Integer(rows, "Summed") == 1 && !rows.FieldByName(amount).IsNull();
                                           });
            // A year with no sums of a kind would make the comparison pass without testing
            // anything.
            QVERIFY(!sums.isEmpty());
            QCOMPARE(sums, Fetch(OldBudgetSumsSql(year, budget), sumColumns, [](const TDataSet &rows) {
                         return !rows.FieldByName("Amount").IsNull();
                     }));
        }
        for (int type : types) {
            // Rows of one account type, in the order the new statement gives them, compared in
            // order with the old list.
            const QStringList ofType = Fetch(sql, {"FullName", "ObjectId"}, [type](const TDataSet &rows) {
                return Integer(rows, "AccountType_Class_Id") == type;
            });
            QCOMPARE(ofType, Fetch(OldBudgetAccountsSql(year, type), {"FullName", "ObjectId"}));
            accounts += ofType.size();
        }
    }
    QVERIFY(accounts > 0);
}

void TestReportStatements::investmentSummary()
{
    const QStringList columns{"Description", "$AmountActual", "$AmountBudget"};
    int rows = 0;
    for (const TYear &year : m_years) {
        // One statement per year gives every property's three tables. Each row is tagged with
        // Property and PropertyTable, which the filter below matches.
        const QString sql = PropertyAmountsSql(year.From, year.To);
        for (int property : m_properties) {
            for (TPropertyTable table : {ptIncome, ptCashExpense, ptNonCashExpense}) {
                const QStringList tableRows = Fetch(sql, columns, [property, table](const TDataSet &amounts) {
                    return Integer(amounts, "Property") == property && Integer(amounts, "PropertyTable") == table;
                });
                // Rows are compared in the order each statement returns them, with amounts in
                // cents so null actual or budget cells must match too.
                QCOMPARE(tableRows, Fetch(OldPropertyTableSql(year, property, table), columns));
                rows += tableRows.size();
            }
        }
    }
    // Fails if no property table had rows in any year.
    QVERIFY(rows > 0);
}

QTEST_GUILESS_MAIN(TestReportStatements)
#include "tst_ReportStatements.moc"
