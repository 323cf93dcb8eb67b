// The settings keys against the configuration file as the program has always
// written it: every key lands on its old path in its old text form and reads
// back; missing keys read their defaults without being created.
#include "foundation/Configuration.h"
#include "foundation/DataTree.h"
#include "foundation/Errors.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"

#include "TestFiles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Settings;

namespace {

// The defaults every start writes, then every other key in the order the
// test sets them, as nested elements.
const QByteArray OldFormatFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><Config>"
    "<MainForm><Width>1024</Width><Height>700</Height><Left>12</Left><Top>34</Top>"
    "<Maximized>True</Maximized></MainForm>"
    "<DefaultFinancialYearStartDate>01/07</DefaultFinancialYearStartDate>"
    "<QuenbyEmailAddress>home@example.org</QuenbyEmailAddress>"
    "<ConfirmOnDelete>False</ConfirmOnDelete>"
    "<TransactionSubaccountsOnly>False</TransactionSubaccountsOnly>"
    "<Database><CurrentDatabase>DB3</CurrentDatabase><LastDatabaseNumber>3</LastDatabaseNumber></Database>"
    "<FinTransEdit><IsBudget>True</IsBudget><LastDate>5/03/2024</LastDate><Period>2</Period>"
    "<PeriodQty>12</PeriodQty></FinTransEdit>"
    "<FinTransMultiEdit><GLAccount>4</GLAccount><RealEstate>1</RealEstate><Description>Rent</Description>"
    "<Amount>1234.5</Amount><Date>28/02/2024</Date><IsBudget>True</IsBudget></FinTransMultiEdit>"
    "<FinTransList><Filter><ListByDate>False</ListByDate><ListByType>True</ListByType></Filter>"
    "<DateRange><From>1/07/2023</From><To>30/06/2024</To></DateRange></FinTransList>"
    "<TfmGLAccountList><ShowAccountType>True</ShowAccountType></TfmGLAccountList>"
    "<Report_BudgetVActual><CurrencyFormat>#,##0</CurrencyFormat><ShowBudget>True</ShowBudget>"
    "<ShowActual>True</ShowActual><ReportType>Detail</ReportType><FinancialYear><ID>7</ID></FinancialYear>"
    "<RealEstate><ID>0</ID><Description>[All Properties]</Description></RealEstate></Report_BudgetVActual>"
    "<Report_InvestSummary><Person><ID>2</ID></Person><FinancialYear><ID>7</ID></FinancialYear>"
    "</Report_InvestSummary>"
    "<Report_Budget><DateFrom>1/07/2023</DateFrom><DateTo>30/06/2024</DateTo></Report_Budget>"
    "</Config>\r\n";

// Every value set here has to match its text in the expected file; FinTransEditPeriodQty takes
// DefaultPeriodQty, which the file holds as 12.
void SetEveryKey()
{
    MainFormWidth.Set(1024);
    MainFormHeight.Set(700);
    MainFormLeft.Set(12);
    MainFormTop.Set(34);
    MainFormMaximized.Set(true);
    QuenbyEmailAddress.Set("home@example.org");
    ConfirmOnDelete.Set(false);
    TransactionSubaccountsOnly.Set(false);
    CurrentDatabase.Set("DB3");
    LastDatabaseNumber.Set(3);
    FinTransEditIsBudget.Set(true);
    FinTransEditLastDate.Set(EncodeDate(2024, 3, 5));
    FinTransEditPeriod.Set(2);
    FinTransEditPeriodQty.Set(DefaultPeriodQty);
    FinTransMultiEditGLAccount.Set(4);
    FinTransMultiEditRealEstate.Set(1);
    FinTransMultiEditDescription.Set("Rent");
    FinTransMultiEditAmount.Set(1234.5);
    FinTransMultiEditDate.Set(EncodeDate(2024, 2, 28));
    FinTransMultiEditIsBudget.Set(true);
    FinTransListListByDate.Set(false);
    FinTransListListByType.Set(true);
    FinTransListDateFrom.Set(EncodeDate(2023, 7, 1));
    FinTransListDateTo.Set(EncodeDate(2024, 6, 30));
    GLAccountListShowAccountType.Set(true);

    // Report keys take the report's node as a second argument, so one key writes below whichever
    // report it is given: ReportFinancialYearId puts FinancialYear/ID 7 under both
    // Report_BudgetVActual and Report_InvestSummary.
    TDataTreeNode *budgetVActual = ReportBudgetVActual.Node();
    ReportCurrencyFormat.Set("#,##0", budgetVActual);
    ReportShowBudget.Set(true, budgetVActual);
    ReportShowActual.Set(true, budgetVActual);
    ReportType.Set("Detail", budgetVActual);
    ReportFinancialYearId.Set(7, budgetVActual);
    ReportRealEstateId.Set(0, budgetVActual);
    ReportRealEstateDescription.Set("[All Properties]", budgetVActual);
    TDataTreeNode *investSummary = ReportInvestSummary.Node();
    ReportPersonId.Set(2, investSummary);
    ReportFinancialYearId.Set(7, investSummary);
    TDataTreeNode *budget = ReportBudget.Node();
    ReportDateFrom.Set(EncodeDate(2023, 7, 1), budget);
    ReportDateTo.Set(EncodeDate(2024, 6, 30), budget);
}

// Saving then freeing makes the next key access load the file again, as a new start of the program
// would; the save comes first so the values just set reach the file.
void RestartProgram()
{
    SaveConfig();
    FreeConfig();
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves as the program home for every test in this object and is deleted
    // along with it.
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Pointing the program folder at the temporary one keeps every read and write away from a
        // real configuration file.
        InitProgramFolder({"test", "--home", m_home.path()});
    }

    void init()
    {
        // Each test starts with nothing loaded and no file on disk, so its first key access begins
        // afresh.
        FreeConfig();
        QFile::remove(ConfigFileName());
    }

    void everyKeyWritesTheOldFile()
    {
        SetEveryKey();
        RestartProgram();
        // The comparison is byte for byte: the declaration, the nesting, True and False spelt out,
        // dates as d/MM/yyyy, amounts like 1234.5 and the closing CR LF must all match.
        QCOMPARE(ReadAll(ConfigFileName()), OldFormatFile);
    }

    void everyKeyReadsTheOldFile()
    {
        // The file is in place before any Get, so the first access loads it rather than starting
        // empty.
        WriteAll(ConfigFileName(), OldFormatFile);
        QCOMPARE(MainFormLeft.Get(), 12);
        QCOMPARE(MainFormTop.Get(), 34);
        QCOMPARE(MainFormWidth.Get(), 1024);
        QCOMPARE(MainFormHeight.Get(), 700);
        QVERIFY(MainFormMaximized.Get());
        QCOMPARE(QuenbyEmailAddress.Get(), QString("home@example.org"));
        QVERIFY(!ConfirmOnDelete.Get());
        QVERIFY(!TransactionSubaccountsOnly.Get());
        QCOMPARE(CurrentDatabase.Get(), QString("DB3"));
        QCOMPARE(LastDatabaseNumber.Get(), 3);
        QVERIFY(FinTransEditIsBudget.Get());
        QCOMPARE(FinTransEditLastDate.Get(), EncodeDate(2024, 3, 5));
        QCOMPARE(FinTransEditPeriod.Get(), 2);
        // PeriodQty reads as a double, hence the comparison with 12.0.
        QCOMPARE(FinTransEditPeriodQty.Get(), 12.0);
        QCOMPARE(FinTransMultiEditGLAccount.Get(), 4);
        QCOMPARE(FinTransMultiEditRealEstate.Get(), 1);
        QCOMPARE(FinTransMultiEditDescription.Get(), QString("Rent"));
        QCOMPARE(FinTransMultiEditAmount.Get(), 1234.5);
        QCOMPARE(FinTransMultiEditDate.Get(), EncodeDate(2024, 2, 28));
        QVERIFY(FinTransMultiEditIsBudget.Get());
        QVERIFY(!FinTransListListByDate.Get());
        QVERIFY(FinTransListListByType.Get());
        QCOMPARE(FinTransListDateFrom.Get(), EncodeDate(2023, 7, 1));
        QCOMPARE(FinTransListDateTo.Get(), EncodeDate(2024, 6, 30));
        QVERIFY(GLAccountListShowAccountType.Get());

        TDataTreeNode *budgetVActual = ReportBudgetVActual.Node();
        // The currency format is read through CurrencyFormat, which also fills a missing one,
        // rather than through a key.
        QCOMPARE(CurrencyFormat(budgetVActual), QString("#,##0"));
        QVERIFY(ReportShowBudget.Get(budgetVActual));
        QVERIFY(ReportShowActual.Get(budgetVActual));
        QCOMPARE(ReportType.Get(budgetVActual), QString("Detail"));
        QCOMPARE(ReportFinancialYearId.Get(budgetVActual), 7);
        QCOMPARE(ReportRealEstateId.Get(budgetVActual), 0);
        QCOMPARE(ReportRealEstateDescription.Get(budgetVActual), QString("[All Properties]"));
        QCOMPARE(ReportPersonId.Get(ReportInvestSummary.Node()), 2);
        QCOMPARE(ReportFinancialYearId.Get(ReportInvestSummary.Node()), 7);
        QCOMPARE(ReportDateFrom.Get(ReportBudget.Node()), EncodeDate(2023, 7, 1));
        QCOMPARE(ReportDateTo.Get(ReportBudget.Node()), EncodeDate(2024, 6, 30));

        // Reading changed nothing: the file comes back as it was.
        RestartProgram();
        QCOMPARE(ReadAll(ConfigFileName()), OldFormatFile);
    }

    // A missing key reads its default and is not created by the read.
    void missingKeysReadTheirDefaults()
    {
        // After loading, the root's last child holds a stored value for the next key checked;
        // deleting it lets that key's own default, true, show.
        WriteAll(ConfigFileName(), "<Config><MainForm><Left>10</Left></MainForm></Config>");
        GetConfig()->DeleteChild(GetConfig()->ChildCount() - 1); // TransactionSubaccountsOnly
        QVERIFY(TransactionSubaccountsOnly.Get());
        // Missing integers read 0, a missing date reads 0.0 (day zero), missing strings read
        // empty, and each boolean reads its own default, which differs by key: ListByDate true,
        // Maximized false.
        QCOMPARE(MainFormWidth.Get(), 0);
        QVERIFY(!MainFormMaximized.Get());
        QVERIFY(FinTransListListByDate.Get());
        QVERIFY(!FinTransListListByType.Get());
        QCOMPARE(FinTransEditLastDate.Get(), 0.0);
        QCOMPARE(CurrentDatabase.Get(), QString());
        QCOMPARE(ReportType.Get(ReportBudgetVActual.Node()), QString());
        // None of these keys exists after being read, which shows that Get does not create nodes;
        // a failing key prints its path.
        for (const TSettingKey *key : std::initializer_list<const TSettingKey *>{
                 &TransactionSubaccountsOnly, &MainFormWidth, &FinTransListListByDate, &CurrentDatabase})
            QVERIFY2(!key->Exists(), qPrintable(key->Path()));
    }

    void badValuesReadAsTheTreeReadsThem()
    {
        WriteAll(ConfigFileName(), "<Config><Database><LastDatabaseNumber>x</LastDatabaseNumber></Database>"
                                   "<FinTransEdit><LastDate>31/02/2024</LastDate></FinTransEdit></Config>");
        // Text that is no number reads as 0, yet an impossible date throws EConvertError, matching
        // the tree's own conversions.
        QCOMPARE(LastDatabaseNumber.Get(), 0);
        QVERIFY_THROWS_EXCEPTION(EConvertError, FinTransEditLastDate.Get());
    }

    void emptyCurrencyFormatIsFilledAndStored()
    {
        TDataTreeNode *parameters = ReportBudget.Node();
        // An absent format is replaced by the default money picture, and that default is also
        // stored in the report node, so the next read finds it there.
        QCOMPARE(CurrencyFormat(parameters), QString("#,###,###,##0.00;(#,###,###,##0.00)"));
        QCOMPARE(parameters->NodeByPath("CurrencyFormat")->AsString(), QString(DefaultCurrencyFormat));
    }

    void transactionListDefaultsFillOnlyMissingNodes()
    {
        // On an empty configuration the defaults create ListByDate and read ListByType as false,
        // but leave the date range absent.
        ApplyTransactionListDefaults();
        QVERIFY(FinTransListListByDate.Exists());
        QVERIFY(!FinTransListListByType.Get());
        QVERIFY(!FinTransListDateRange.Exists());

        FinTransListListByDate.Set(false);
        // A second call keeps the false already stored, so the defaults only fill nodes that are
        // missing.
        ApplyTransactionListDefaults();
        QVERIFY(!FinTransListListByDate.Get());
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_Settings.moc"
