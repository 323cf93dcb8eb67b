// The files the program ships: the initial template and the tax-rate file
// import cleanly into a new database, and the tax-rate brackets give the
// published Australian figures.
#include "support/DatabaseFixtures.h"

#include "database/DBManager.h"
#include "database/InitialTemplate.h"
#include "domain/BusObj.h"
#include "foundation/DataTree.h"
#include "foundation/ProgramFolder.h"
#include "persistence/DataSet.h"
#include "persistence/SqlObjectContainer.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

namespace {

// The tax file is looked for below the folder named by the QUENBY_TEST_DATA environment variable;
// if that is unset, the path starts at "/tax".
QString TaxFilePath()
{
    return qEnvironmentVariable("QUENBY_TEST_DATA") + "/tax/AustralianResidentTaxRates_2022-2025.xml";
}

// One row of a rate table: the income at which the bracket starts and its rate. SteppedTax
// multiplies by the rate directly, so it is a fraction.
struct TBracket
{
    double fromValue;
    double percent;
};

// The stepped tax as the investment summary works it out: each bracket runs
// up to one cent below the next one's start; the last takes what lies above
// its start.
double SteppedTax(const QList<TBracket> &brackets, double income)
{
    // Brackets starting at 0 (rate 0) and at 100 (rate 0.1), income 150: the first bracket ends at
    // 99.99, the income passes it, so it adds 99.99 × 0 = 0; the last adds (150 − 100) × 0.1 = 5.
    // A bracket the income ends in adds only the part above its start, and one starting above the
    // income adds nothing. The loop reads brackets[i + 1], so the list must be sorted by start.
    double tax = 0;
    for (int i = 0; i < brackets.size(); ++i) {
        const TBracket &bracket = brackets[i];
        const bool last = i == brackets.size() - 1;
        const double upper = last ? 0 : brackets[i + 1].fromValue - 0.01;
        if (!last && income > upper && income >= bracket.fromValue)
            tax += (upper - bracket.fromValue) * bracket.percent;
        else if (income > bracket.fromValue)
            tax += (income - bracket.fromValue) * bracket.percent;
    }
    return tax;
}

QList<TBracket> StoredBrackets(const QString &year, const QString &taxType)
{
    // Each rate is joined to its tax type and financial year through the _Class_ID columns.
    // Ordering by FromValue gives the ascending order SteppedTax needs, and no match gives an
    // empty list.
    const QString sql = QString("SELECT TR.FromValue, TR.TaxPercent FROM TTaxRate TR, TTaxType TT, TFinancialYear FY"
                                " WHERE TR.TaxType_Class_ID = TT.ObjectID AND TR.FinancialYear_Class_ID = FY.ObjectID"
                                " AND TT.Name = '%1' AND FY.Name = '%2' ORDER BY TR.FromValue").arg(taxType, year);
    // The unique_ptr deletes the data set when the function returns.
    std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(sql, nullptr));
    QList<TBracket> brackets;
    for (rows->First(); !rows->Eof(); rows->Next())
        brackets << TBracket{rows->FieldByName("FromValue").AsFloat(), rows->FieldByName("TaxPercent").AsFloat()};
    return brackets;
}

} // namespace

class TestDataFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // There is no per-test cleanup, so every test works on the one database built in initTestCase.
    void cleanupTestCase() { ResetProgramState(); }

    void templateGivesTheChartThePagesExpect();
    void templateTwiceOnlyReportsDuplicates();
    void taxFileIsATaxRateImport();
    void taxFileGivesItsYears();
    void publishedTax_data();
    void publishedTax();
    void userTemplateTakesPrecedence();

private:
    QString m_templateMessage;
    QString m_taxMessage;
    bool m_templateImported = false;
    bool m_taxImported = false;
};

// Both imports run once, into one database, and the template goes first. Results and messages are
// kept in members instead of being checked here, so a failed import fails only the tests that
// check it.
void TestDataFiles::initTestCase()
{
    RegisterBusinessClasses();
    ResetProgramState();
    QVERIFY(QDir().mkpath(GetDBManager()->DataDirectory()));
    QString message;
    QVERIFY(GetDBManager()->CreateDatabase("Household", message));
    m_templateImported = GetDBManager()->ImportFile(InitialTemplatePath(), m_templateMessage);
    m_taxImported = GetDBManager()->ImportFile(TaxFilePath(), m_taxMessage);
}

void TestDataFiles::templateGivesTheChartThePagesExpect()
{
    // The ":/" prefix means the template comes from the Qt resources, since no user copy exists
    // yet.
    QVERIFY(InitialTemplatePath().startsWith(":/"));
    QCOMPARE(m_templateMessage, QString());
    QVERIFY(m_templateImported);
    // Four base account types, and exactly one parentless account type for each of the four root
    // names.
    QCOMPARE(RowCount("TGLBaseAccountType"), 4);
    for (const char *name : {"Asset", "Liability", "Income", "Expense"})
        QCOMPARE(RowCount("TGLAccountType", QString("FullName = '%1' AND Parent_Class_ID IS NULL").arg(name)), 1);
    // FindObjectId gives the ObjectID of the gross income type. That ID is matched against
    // AccountType_Class_ID to count the two tax types tied to it.
    const int grossId = GetObjectContainer()->FindObjectId("TGLAccountType", "FullName", "Income.Personal(Gross)");
    QVERIFY(grossId > 0);
    QVERIFY(GetObjectContainer()->ValueExists("TGLAccountType", "FullName", "Income.Personal(Net)"));
    QCOMPARE(RowCount("TTaxType", QString("AccountType_Class_ID = %1").arg(grossId)), 2);
    QVERIFY(GetObjectContainer()->ValueExists("TTaxType", "Name", "Income Tax"));
    QVERIFY(GetObjectContainer()->ValueExists("TTaxType", "Name", "Medicare Levy"));
    // Non-cash property expenses are what the investment summary sets apart.
    QCOMPARE(RowCount("TGLAccountType", "FullName LIKE 'Expense.Investment Property.%' AND IsCash = 0"), 2);
    QVERIFY(RowCount("TGLAccountType", "FullName LIKE 'Expense.Investment Property.%' AND IsCash = 1") >= 5);
    QVERIFY(RowCount("TGLAccount") >= 10);
    // Every stored full name is the one the setters derive.
    QCOMPARE(RowCount("TGLAccountType", "FullName NOT LIKE 'Asset%' AND FullName NOT LIKE 'Liability%'"
                                        " AND FullName NOT LIKE 'Income%' AND FullName NOT LIKE 'Expense%'"), 0);
}

void TestDataFiles::templateTwiceOnlyReportsDuplicates()
{
    QString message;
    // Every item of the template is already stored, so the import succeeds and reports one
    // "\r\n"-ended duplicate line per child of the file's Import node. SkipEmptyParts drops the
    // empty piece after the last line break.
    QVERIFY(GetDBManager()->ImportFile(InitialTemplatePath(), message));
    TDataTree file;
    file.LoadFromFile(InitialTemplatePath());
    const QStringList lines = message.split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), file.NodeByPath("Import")->ChildCount());
    for (const QString &line : lines)
        QVERIFY2(line.endsWith("\" already exits."), qPrintable(line));
}

void TestDataFiles::taxFileIsATaxRateImport()
{
    // The tax file is read as a plain tree, without the database, to check the import type and the
    // description it declares.
    TDataTree file;
    file.LoadFromFile(TaxFilePath());
    QCOMPARE(file.NodeByPath("Import.Type")->AsString(), QString("TaxRateImport"));
    QVERIFY(file.NodeByPath("Import.Description")->AsString().contains("2024 - 2025"));
}

void TestDataFiles::taxFileGivesItsYears()
{
    QCOMPARE(m_taxMessage, QString());
    QVERIFY(m_taxImported);
    // DateStart and DateEnd are stored as day counts from the day the code measures from, so the
    // expected values come from daysTo. Each year runs from the first of July to the thirtieth of
    // June of the next.
    QCOMPARE(RowCount("TFinancialYear", "Periods = 12"), 3);
    for (int start : {2022, 2023, 2024}) {
        const QString name = QString("%1 - %2").arg(start).arg(start + 1);
        const QString where = QString("Name = '%1' AND DateStart = %2 AND DateEnd = %3")
                                  .arg(name).arg(QDate(1899, 12, 30).daysTo(QDate(start, 7, 1)))
                                  .arg(QDate(1899, 12, 30).daysTo(QDate(start + 1, 6, 30)));
        QCOMPARE(RowCount("TFinancialYear", where), 1);
    }
    // The count covers every TTaxRate row the database holds after both imports.
    QCOMPARE(RowCount("TTaxRate"), 18);
}

void TestDataFiles::publishedTax_data()
{
    // Each row names a year and tax type as stored, a taxable income and the expected tax.
    // Expected amounts are written as the arithmetic that gives them, so each can be checked by
    // hand.
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("taxType");
    QTest::addColumn<double>("income");
    QTest::addColumn<double>("published");
    // Income tax: the ATO resident tables (the base amount of the bracket plus
    // the marginal rate on the excess). Medicare levy: 2% of taxable income,
    // 10% of the excess over the low-income threshold below the upper one.
    QTest::newRow("2022-23 tax-free") << "2022 - 2023" << "Income Tax" << 18200.0 << 0.0;
    QTest::newRow("2022-23 50,000") << "2022 - 2023" << "Income Tax" << 50000.0 << 5092.0 + 0.325 * 5000;
    QTest::newRow("2022-23 150,000") << "2022 - 2023" << "Income Tax" << 150000.0 << 29467.0 + 0.37 * 30000;
    QTest::newRow("2022-23 250,000") << "2022 - 2023" << "Income Tax" << 250000.0 << 51667.0 + 0.45 * 70000;
    QTest::newRow("2023-24 50,000") << "2023 - 2024" << "Income Tax" << 50000.0 << 6717.0;
    QTest::newRow("2023-24 150,000") << "2023 - 2024" << "Income Tax" << 150000.0 << 40567.0;
    QTest::newRow("2024-25 30,000") << "2024 - 2025" << "Income Tax" << 30000.0 << 0.16 * 11800;
    QTest::newRow("2024-25 50,000") << "2024 - 2025" << "Income Tax" << 50000.0 << 5788.0;
    QTest::newRow("2024-25 150,000") << "2024 - 2025" << "Income Tax" << 150000.0 << 36838.0;
    QTest::newRow("2024-25 200,000") << "2024 - 2025" << "Income Tax" << 200000.0 << 51638.0 + 0.45 * 10000;
    QTest::newRow("2022-23 levy below threshold") << "2022 - 2023" << "Medicare Levy" << 24000.0 << 0.0;
    QTest::newRow("2023-24 levy phase-in") << "2023 - 2024" << "Medicare Levy" << 30000.0 << 0.1 * 4000;
    QTest::newRow("2023-24 levy 50,000") << "2023 - 2024" << "Medicare Levy" << 50000.0 << 1000.0;
    QTest::newRow("2024-25 levy phase-in") << "2024 - 2025" << "Medicare Levy" << 30000.0 << 0.1 * (30000 - 27222);
    QTest::newRow("2024-25 levy 150,000") << "2024 - 2025" << "Medicare Levy" << 150000.0 << 3000.0;
}

void TestDataFiles::publishedTax()
{
    QFETCH(QString, year);
    QFETCH(QString, taxType);
    QFETCH(double, income);
    QFETCH(double, published);
    // The brackets are read back from the database, not from the file, so each row checks the
    // import as well as the figures.
    const QList<TBracket> brackets = StoredBrackets(year, taxType);
    QVERIFY(!brackets.isEmpty());
    const double tax = SteppedTax(brackets, income);
    // The cent between brackets and an upper levy threshold published in whole
    // dollars cost a few cents at most.
    QVERIFY2(qAbs(tax - published) < 0.05, qPrintable(QString("%1 instead of %2").arg(tax, 0, 'f', 4).arg(published)));
}

void TestDataFiles::userTemplateTakesPrecedence()
{
    // A file named InitialTemplate.xml in the program folder wins over the built-in resource, even
    // one whose Import node is empty. Once it is removed, the resource path is returned again.
    const QString userCopy = ProgramFilePath("InitialTemplate.xml");
    WriteTextFile(userCopy, "<Root><Import/></Root>");
    QCOMPARE(InitialTemplatePath(), userCopy);
    QVERIFY(QFile::remove(userCopy));
    QCOMPARE(InitialTemplatePath(), QString(":/data/InitialTemplate.xml"));
}

QTEST_GUILESS_MAIN(TestDataFiles)
#include "tst_DataFiles.moc"
