// What producing the two reports' data for one financial year costs over
// running their statements alone. The household: 100,000 transactions over
// ten financial years (about a tenth in the year reported) on twenty income
// and expense accounts, a fifth of them budget rows, a third for one of three
// properties, saved through the store. Measured: the budget-versus-actual
// data walked to the end in summary and in detail (both kinds, two passes),
// and the investment data of one person (three properties, their tables,
// the taxable income and the tax); each against the same statements run
// through the SQLite C API with every column read.
#include "domain/BusObj.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"
#include "reportdata/InvestReportData.h"
#include "reportdata/PandLReportData.h"
#include "reportdata/ReportStatements.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

constexpr int TransactionCount = 100000;
constexpr int FirstYear = 1996;
constexpr int YearCount = 10;
constexpr int ReportedYear = 5; // 1 July 2001 to 30 June 2002

struct THousehold
{
    QTemporaryDir Folder;
    QObject Objects; // owns the saved objects the transactions refer to
    std::vector<TFinancialYear *> Years;
    std::vector<TGLAccount *> Accounts;
    std::vector<TRealEstate *> Properties;
    TPerson *Owner = nullptr;

    THousehold()
    {
        RegisterBusinessClasses();
        TSqlObjectContainer *container = GetObjectContainer();
        container->Open(Folder.filePath(QStringLiteral("Data.add")));
        TTransactionGuard transaction(container);
        SaveChart();
        SaveYearsAndTax();
        SaveProperties();
        SaveTransactions();
        transaction.Commit();
    }

    template <class T> T *Saved(T *object)
    {
        GetObjectContainer()->Save(object);
        return object;
    }

    void SaveChart()
    {
        const struct
        {
            TGLBaseType BaseType;
            const char *Name;
            bool IsCash;
        } types[] = {{acIncome, "Wages", true},          {acIncome, "Rent", true},
                     {acIncome, "Interest", true},       {acExpense, "Food", true},
                     {acExpense, "Transport", true},     {acExpense, "Utilities", true},
                     {acExpense, "Property Rates", true}, {acExpense, "Property Loan Interest", true},
                     {acExpense, "Repairs", true},       {acExpense, "Depreciation", false}};
        TGLBaseAccountType *bases[4] = {};
        for (const auto &entry : types) {
            TGLBaseAccountType *&base = bases[entry.BaseType];
            if (!base) {
                base = new TGLBaseAccountType(&Objects);
                base->SetBaseType(entry.BaseType);
                Saved(base);
            }
            auto *type = new TGLAccountType(&Objects);
            type->SetBaseAccountType(base);
            type->SetName(QString::fromLatin1(entry.Name));
            type->SetIsCash(entry.IsCash);
            Saved(type);
            for (int n = 1; n <= 2; ++n) {
                auto *account = new TGLAccount(&Objects);
                account->SetName(QStringLiteral("%1 %2").arg(entry.Name).arg(n));
                account->SetAccountType(type);
                Accounts.push_back(Saved(account));
            }
        }
        Owner = new TPerson(&Objects);
        Owner->SetFirstName(QStringLiteral("Ann"));
        Owner->SetIncomeAccount(Accounts.front());
        Saved(Owner);
        auto *incomeTax = new TTaxType(&Objects);
        incomeTax->SetName(QStringLiteral("Income Tax"));
        incomeTax->SetAccountType(Accounts.front()->AccountType());
        Saved(incomeTax);
    }

    void SaveYearsAndTax()
    {
        auto *incomeTax = Objects.findChild<TTaxType *>();
        for (int i = 0; i < YearCount; ++i) {
            auto *year = new TFinancialYear(&Objects);
            year->SetDateStart(EncodeDate(FirstYear + i, 7, 1));
            year->SetDateEnd(EncodeDate(FirstYear + i + 1, 6, 30));
            Years.push_back(Saved(year));
            for (const auto &[from, percent] : {std::pair{18200.0, 0.19}, {45000.0, 0.325}, {120000.0, 0.37}}) {
                TTaxRate rate;
                rate.SetTaxType(incomeTax);
                rate.SetFinancialYear(year);
                rate.SetFromValue(from);
                rate.SetTaxPercent(percent);
                Saved(&rate);
            }
        }
    }

    void SaveProperties()
    {
        for (const char *description : {"House", "Flat", "Shop"}) {
            auto *property = new TRealEstate(&Objects);
            property->SetDescription(QString::fromLatin1(description));
            Properties.push_back(Saved(property));
            TRealEstateOwnership share;
            share.SetRealEstate(property);
            share.SetOwner(Owner);
            share.SetOwnedPercent(50);
            Saved(&share);
        }
    }

    void SaveTransactions()
    {
        const TDateTime first = EncodeDate(FirstYear, 7, 1);
        const int days = int(EncodeDate(FirstYear + YearCount, 7, 1) - first);
        quint32 seed = 20010701;
        const auto next = [&seed](quint32 bound) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % bound;
        };
        TFinTrans trans;
        for (int i = 0; i < TransactionCount; ++i) {
            trans.SetObjectId(0);
            trans.SetGLAccount(Accounts[next(quint32(Accounts.size()))]);
            trans.SetDateTime(first + next(quint32(days)));
            trans.SetAmount(double(next(500000) + 1) / 100);
            trans.SetIsBudget(next(5) == 0);
            trans.SetDescription(QStringLiteral("Transaction %1").arg(i));
            trans.SetRealEstate(next(3) == 0 ? Properties[next(3)] : nullptr);
            GetObjectContainer()->Save(&trans);
        }
    }
};

THousehold &Household()
{
    static THousehold household;
    return household;
}

int ReportedYearId()
{
    return Household().Years[ReportedYear]->ObjectId();
}

// Runs each statement on a connection of its own and reads every column of
// every row, as a caller of the C API would; the number of rows.
qint64 RunBare(const std::vector<QString> &statements)
{
    sqlite3 *handle = nullptr;
    sqlite3_open_v2(QFile::encodeName(GetObjectContainer()->DatabasePath()).constData(), &handle,
                    SQLITE_OPEN_READONLY, nullptr);
    qint64 rows = 0;
    for (const QString &sql : statements) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr);
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int column = 0; column < columns; ++column) {
                if (sqlite3_column_type(statement, column) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                        sqlite3_column_bytes(statement, column)));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(statement, column));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return rows;
}

qint64 WalkBudgetVersusActual(bool detail, QString *sql = nullptr)
{
    TPandLReportData data;
    data.SetFinancialYear(ReportedYearId());
    data.SetShowActual(true);
    data.SetShowBudget(true);
    data.SetDetail(detail);
    qint64 lines = 0;
    while (data.NextPass()) {
        for (TGLBaseType baseType : {acIncome, acExpense}) {
            while (data.NextLine(baseType)) {
                ++lines;
                benchmark::DoNotOptimize(FormatPeriodAmount(data.ActualLine().GetPeriod(0)));
            }
        }
    }
    if (sql)
        *sql = data.SQLText();
    return lines;
}

void BM_BudgetVersusActual(benchmark::State &state)
{
    const bool detail = state.range(0) != 0;
    Household();
    qint64 lines = 0;
    for (auto _ : state)
        lines = WalkBudgetVersusActual(detail);
    state.counters["lines"] = double(lines);
}

void BM_BudgetVersusActualBareSql(benchmark::State &state)
{
    Household();
    QString sql;
    WalkBudgetVersusActual(false, &sql);
    qint64 rows = 0;
    for (auto _ : state)
        rows = RunBare({sql});
    state.counters["rows"] = double(rows);
}

qint64 WalkInvestment()
{
    TInvestReportData data;
    data.SetPerson(Household().Owner->ObjectId());
    data.SetFinancialYear(ReportedYearId());
    qint64 rows = 0;
    for (bool more = data.FirstProperty(); more; more = data.NextProperty())
        rows += data.IncomeTable().RowCount() + data.CashExpenseTable().RowCount()
            + data.NonCashExpenseTable().RowCount();
    data.CalculateTax(data.BudgetIncome() - 1000, data.ActualIncome() - 1000);
    return rows;
}

// The statements the investment data sends for the year: the ownership
// rows, three per property, the taxable income and the tax rates (twice).
std::vector<QString> InvestmentStatements()
{
    const THousehold &household = Household();
    const TFinancialYear *year = household.Years[ReportedYear];
    const QString range = TransactionDateRange(year->DateStart(), year->DateEnd());
    std::vector<QString> statements{
        QStringLiteral(" SELECT R.Description, R.ObjectID, O.OwnedPercent FROM TRealEstate R,"
                       " TRealEstateOwnership O WHERE R.Active = 1 AND R.ObjectID = O.RealEstate_Class_ID"
                       " AND O.Owner_Class_ID = %1").arg(household.Owner->ObjectId())};
    for (const TRealEstate *property : household.Properties) {
        const QString conditions = QStringLiteral(" AND FT.RealEstate_Class_ID = %1").arg(property->ObjectId()) + range;
        statements.push_back(AmountsByAccountTypeSql(acIncome, QStringLiteral("Description"), conditions));
        statements.push_back(AmountsByAccountTypeSql(acExpense, QStringLiteral("Description"),
                                                     conditions + QStringLiteral(" AND AT.IsCash = 1")));
        statements.push_back(AmountsByAccountTypeSql(acExpense, QStringLiteral("Description"),
                                                     conditions + QStringLiteral(" AND AT.IsCash = 0")));
    }
    const int incomeAccount = household.Owner->IncomeAccount()->ObjectId();
    statements.push_back(AmountsByAccountTypeSql(acIncome, QStringLiteral("AccountTypeName"),
                                                 QStringLiteral(" AND A.ObjectID = %1").arg(incomeAccount) + range));
    const QString rates = QStringLiteral(" SELECT TT.Name, TR.FromValue, TR.TaxPercent FROM TTaxRate TR, TTaxType TT,"
                                         " TGLAccount A WHERE TR.TaxType_Class_ID = TT.ObjectID"
                                         " AND TR.FinancialYear_Class_ID = %1"
                                         " AND TT.AccountType_Class_ID = A.AccountType_Class_ID AND A.ObjectID = %2"
                                         " ORDER BY TT.ObjectID, TR.FromValue")
                              .arg(year->ObjectId())
                              .arg(incomeAccount);
    statements.push_back(rates);
    statements.push_back(rates);
    return statements;
}

void BM_Investment(benchmark::State &state)
{
    Household();
    qint64 rows = 0;
    for (auto _ : state)
        rows = WalkInvestment();
    state.counters["table rows"] = double(rows);
}

void BM_InvestmentBareSql(benchmark::State &state)
{
    const std::vector<QString> statements = InvestmentStatements();
    qint64 rows = 0;
    for (auto _ : state)
        rows = RunBare(statements);
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK(BM_BudgetVersusActual)->ArgName("detail")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BudgetVersusActualBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Investment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InvestmentBareSql)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
