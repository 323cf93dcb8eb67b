// The object importer: duplicates, look-ups and their order, defaults, the
// logged lines, that a failing item takes back only its own rows, and that
// an import the database took back as a whole reports so.
#include "support/DatabaseFixtures.h"

#include "database/ObjectImporter.h"
#include "domain/BusObj.h"
#include "foundation/DataTree.h"
#include "foundation/Errors.h"
#include "persistence/SqlObjectContainer.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a TGLBaseAccountType item. Name is the stored name and baseTypeName is the word the
// importer reads as the base type. baseTypeWordRenamesTheBaseType shows these two can differ.
QString BaseType(const QString &name, const QString &baseTypeName)
{
    return ImportItem("TGLBaseAccountType", {{"Name", name}, {"BaseTypeName", baseTypeName}});
}

// A top-level call such as ("", "Expense") gives FullName "Expense" and no ParentFullName key. A
// child call ("Income", "Wages") gives FullName "Income.Wages" and ParentFullName "Income". IsCash
// is always "True" here, so the default test builds its item by hand.
QString AccountType(const QString &parent, const QString &name, const QString &base = "Expense")
{
    TProperties properties{{"FullName", parent.isEmpty() ? name : parent + "." + name}, {"BaseTypeName", base}};
    if (!parent.isEmpty())
        properties << qMakePair(QStringLiteral("ParentFullName"), parent);
    properties << qMakePair(QStringLiteral("Name"), name) << qMakePair(QStringLiteral("IsCash"), QStringLiteral("True"));
    return ImportItem("TGLAccountType", properties);
}

// FullName and Name are the same and there is no ParentFullName, so the account sits at the top
// level of its type.
QString Account(const QString &name, const QString &type)
{
    return ImportItem("TGLAccount", {{"FullName", name}, {"AccountTypeFullName", type}, {"Name", name}});
}

// The dates are day/month/year text and Periods is given. missingKeysTakeTheirDefaults leaves
// Periods out to see its default.
QString Year(const QString &name)
{
    return ImportItem("TFinancialYear", {{"Name", name}, {"DateStart", "1/07/2005"}, {"DateEnd", "30/06/2006"}, {"Periods", "12"}});
}

QString Person(const QString &first, const QString &last, const QString &account = QString())
{
    return ImportItem("TPerson", {{"FirstName", first}, {"LastName", last}, {"IncomeAccountFullName", account}});
}

// The default purchase date parses. Tests pass text that does not parse to make only this item
// fail.
QString RealEstate(const QString &description, const QString &date = "1/07/2004")
{
    return ImportItem("TRealEstate", {{"Description", description}, {"PurchaseDate", date}});
}

// The ownership names its property by description and its person by first and last name, which the
// importer must resolve. The default "50" is read back as 50.0 in the first test.
QString Ownership(const QString &description, const QString &first, const QString &last, const QString &percent = "50")
{
    return ImportItem("TRealEstateOwnership", {{"RealEstateDescription", description}, {"PersonFirstName", first},
                                               {"PersonLastName", last}, {"OwnedPercent", percent}});
}

// A small chart with a person, a property and a tax rate: one item of every class.
QString EveryClass()
{
    // Items are concatenated in dependency order: base types before account types, "Income" before
    // "Income.Wages", and the year and tax type before the rate that names them. That makes twelve
    // items, matching the twelve duplicate lines of a second import. The apostrophes in "Bob's
    // Wages" and "O'Brien" also exercise quoting.
    return BaseType("Expense", "Expense") + BaseType("Income", "Income") + AccountType("", "Expense")
        + AccountType("", "Income", "Income") + AccountType("Income", "Wages", "Income")
        + Account("Bob's Wages", "Income.Wages")
        + ImportItem("TTaxType", {{"Name", "Income Tax"}, {"AccountTypeFullName", "Income.Wages"}})
        + Year("2005 - 2006")
        + ImportItem("TTaxRate", {{"FinancialYearName", "2005 - 2006"}, {"TaxTypeName", "Income Tax"},
                                  {"FromValue", "6000.5"}, {"TaxPercent", "0.17"}})
        + Person("Bob", "O'Brien", "Bob's Wages") + RealEstate("1 Smith St") + Ownership("1 Smith St", "Bob", "O'Brien");
}

// Each logged line ends in "\r\n", so splitting leaves an empty last entry, which is dropped.
// "a\r\nb\r\n" gives {"a", "b"}, and an empty text gives an empty list.
QStringList Lines(const QString &errorText)
{
    QStringList lines = errorText.split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestObjectImporter : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test, ahead of the first init opening a container.
    void initTestCase() { RegisterBusinessClasses(); }
    void init();
    void cleanup();

    void everyClassStoredOnceWithNamesResolved();
    void secondImportReportsEachItemAsDuplicate();
    void loggedLines_data();
    void loggedLines();
    void missingKeysTakeTheirDefaults();
    void baseTypeWordRenamesTheBaseType();
    void failedItemTakesBackItsOwnRows();
    void otherItemsKeptAroundAFailure();
    void progressCountsEveryChildOfTheSection();
    void everyOneOfManyFailingItemsIsLogged();
    void aYearsBracketsAreKeptPerTaxType();
    void aNameHoldingANulFailsItsItem();
    void aFullDiskTakesBackTheWholeImport();
    void unreadableFileThrowsAfterLogging_data();
    void unreadableFileThrowsAfterLogging();

private:
    bool ImportBody(const QString &body);

    std::unique_ptr<QTemporaryDir> m_dir;
    TObjectImporter m_importer;
};

// Each test gets reset program state, a new temporary directory with its own Data.add, and a fresh
// importer, so rows and settings such as OnProgress do not carry over between tests.
void TestObjectImporter::init()
{
    ResetProgramState();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(GetObjectContainer()->Open(m_dir->filePath("Data.add")));
    m_importer = TObjectImporter();
}

// Frees the container opened in init so the next test can open a new database in its own
// directory.
void TestObjectImporter::cleanup()
{
    FreeObjectContainer();
}

// Writes body to import.xml in the test directory and imports it with the shared importer.
// ErrorText afterwards holds only this import's lines: aFullDiskTakesBackTheWholeImport expects it
// empty after an import that follows a failed one.
bool TestObjectImporter::ImportBody(const QString &body)
{
    return m_importer.Import(WriteImportFile(m_dir->path(), "import.xml", body));
}

// Checks that each name in an item was resolved to the id of the row it names, not just that rows
// exist.
void TestObjectImporter::everyClassStoredOnceWithNamesResolved()
{
    QVERIFY(ImportBody(EveryClass()));
    QCOMPARE(m_importer.ErrorText(), QString());

    // IsCash = 1 shows that the text "True" was stored as true.
    QCOMPARE(RowCount("TGLAccountType", "FullName = 'Income.Wages' AND IsCash = 1"), 1);
    const int wagesTypeId = GetObjectContainer()->FindObjectId("TGLAccountType", "FullName", "Income.Wages");
    const int incomeBaseId = GetObjectContainer()->FindObjectId("TGLBaseAccountType", "Name", "Income");
    // Two types have the Income base, "Income" and "Income.Wages"; the top-level "Expense" type
    // uses the Expense base.
    QCOMPARE(RowCount("TGLAccountType", QString("BaseAccountType_Class_ID = %1").arg(incomeBaseId)), 2);
    QCOMPARE(RowCount("TGLAccount", QString("FullName = 'Bob''s Wages' AND AccountType_Class_ID = %1").arg(wagesTypeId)), 1);
    QCOMPARE(RowCount("TTaxType", QString("AccountType_Class_ID = %1").arg(wagesTypeId)), 1);
    // The rate is found by year name, tax type name and FromValue 6000.5, so the fractional bound
    // survived the import.
    QCOMPARE(GetObjectContainer()->FindTaxRateId("2005 - 2006", "Income Tax", 6000.5) > 0, true);
    QCOMPARE(QueryValue("SELECT TaxPercent FROM TTaxRate", "TaxPercent").toDouble(), 0.17);

    const int personId = GetObjectContainer()->FindPersonId("Bob", "O'Brien");
    QVERIFY(personId > 0);
    const int accountId = GetObjectContainer()->FindObjectId("TGLAccount", "FullName", "Bob's Wages");
    QCOMPARE(RowCount("TPerson", QString("IncomeAccount_Class_ID = %1").arg(accountId)), 1);
    QVERIFY(GetObjectContainer()->OwnershipExists("1 Smith St", "Bob", "O'Brien"));
    QCOMPARE(QueryValue("SELECT OwnedPercent FROM TRealEstateOwnership", "OwnedPercent").toDouble(), 50.0);
    QCOMPARE(QueryValue("SELECT Name FROM TFinancialYear", "Name").toString(), QString("2005 - 2006"));
}

// A second import of the same twelve items finds each one already stored. It logs one line per
// item in file order and leaves the row counts at their first-import values.
void TestObjectImporter::secondImportReportsEachItemAsDuplicate()
{
    QVERIFY(ImportBody(EveryClass()));
    QVERIFY(ImportBody(EveryClass()));
    // Each duplicate line names its item by its key: a tax rate by year and FromValue, and an
    // ownership by property description followed by the person's names.
    QCOMPARE(Lines(m_importer.ErrorText()), QStringList({
        "GL Base Account Type \"Expense\" already exits.",
        "GL Base Account Type \"Income\" already exits.",
        "GL Account Type \"Expense\" already exits.",
        "GL Account Type \"Income\" already exits.",
        "GL Account Type \"Income.Wages\" already exits.",
        "GL Account \"Bob's Wages\" already exits.",
        "Tax Type \"Income Tax\" already exits.",
        "Financial Year \"2005 - 2006\" already exits.",
        "TaxRate \"2005 - 2006 6000.5\" already exits.",
        "Person \"Bob O'Brien\" already exits.",
        "Property \"1 Smith St\" already exits.",
        "Ownership \"1 Smith St Bob O'Brien\" already exits.",
    }));
    QCOMPARE(RowCount("TGLAccountType"), 3);
    QCOMPARE(RowCount("TTaxRate"), 1);
    QCOMPARE(RowCount("TRealEstateOwnership"), 1);
}

// Each row gives a body, the lines the log must start with, and Import's result. chart supplies
// the Expense base type and the top-level Expense type that other rows hang under.
void TestObjectImporter::loggedLines_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("result");
    const QString chart = BaseType("Expense", "Expense") + AccountType("", "Expense");

    // Items are resolved in file order. "Fuel" names "Expense.Car" before Car is imported and
    // fails, while the swapped order in the next row logs nothing.
    QTest::newRow("parent listed after its child") << chart + AccountType("Expense.Car", "Fuel") + AccountType("Expense", "Car")
        << QStringList{"Parent Account Type \"Expense.Car\" not found."} << false;
    QTest::newRow("parent listed before its child") << chart + AccountType("Expense", "Car") + AccountType("Expense.Car", "Fuel")
        << QStringList{} << true;
    // With no base type item, the first lookup the account type makes already fails.
    QTest::newRow("unknown base type name") << AccountType("", "Expense")
        << QStringList{"GL Base Account Type \"Expense\" not found."} << false;
    QTest::newRow("account of an unknown type") << chart + Account("Fuel", "Expense.Car")
        << QStringList{"Account Type \"Expense.Car\" not found."} << false;
    QTest::newRow("account under an unknown parent") << chart
            + ImportItem("TGLAccount", {{"FullName", "Car.Fuel"}, {"AccountTypeFullName", "Expense"}, {"ParentFullName", "Car"}, {"Name", "Fuel"}})
        << QStringList{"Parent Account \"Car\" not found."} << false;
    QTest::newRow("tax type of an unknown account type") << ImportItem("TTaxType", {{"Name", "Levy"}, {"AccountTypeFullName", "Income.Wages"}})
        << QStringList{"Account Type \"Income.Wages\" not found."} << false;
    QTest::newRow("tax rate of an unknown year") << ImportItem("TTaxRate", {{"FinancialYearName", "2005 - 2006"}, {"FromValue", "6000"}, {"TaxTypeName", "Income Tax"}})
        << QStringList{"Can't add tax rate, financial year \"2005 - 2006\" does not exit."} << false;
    QTest::newRow("tax rate of an unknown tax type") << Year("2005 - 2006")
            + ImportItem("TTaxRate", {{"FinancialYearName", "2005 - 2006"}, {"FromValue", "6000"}, {"TaxTypeName", "Levy"}})
        << QStringList{"Tax Type \"Levy\" not found."} << false;
    QTest::newRow("person with an unknown income account") << Person("Ann", "Lee", "Wages Ann")
        << QStringList{"Income Account \"Wages Ann\" not found."} << false;
    QTest::newRow("ownership of an unknown property") << Person("Ann", "Lee") + Ownership("2 Main Rd", "Ann", "Lee")
        << QStringList{"Can't create ownership, real estate \"2 Main Rd\" not found."} << false;
    QTest::newRow("ownership of an unknown person") << RealEstate("2 Main Rd") + Ownership("2 Main Rd", "Ann", "Lee")
        << QStringList{"Can't create ownership, person \"Ann Lee\" not found."} << false;
    // The base type word is case sensitive: "asset" fails here, while "Asset" works in
    // baseTypeWordRenamesTheBaseType.
    QTest::newRow("lower-case base type word") << BaseType("Asset", "asset")
        << QStringList{"Error adding entity: StrToGLBaseType Error - Invalid value: \"asset\""} << false;
    // Only the prefix is given, because the rest of the message comes from the date conversion.
    QTest::newRow("date that does not parse") << RealEstate("2 Main Rd", "next Tuesday")
        << QStringList{"Error adding entity: "} << false;
    // Classes the importer does not handle, TFinTrans among them, are passed over with no log line
    // and leave the result true.
    QTest::newRow("unknown class skipped silently") << ImportItem("TFinTrans", {{"Description", "Rent"}}) + ImportItem("TNoSuchClass", {})
        << QStringList{} << true;
    // Per the row name, "fifty" reads as zero rather than failing, so nothing is logged and the
    // import succeeds.
    QTest::newRow("numbers as text read zero") << Person("Ann", "Lee") + RealEstate("2 Main Rd") + Ownership("2 Main Rd", "Ann", "Lee", "fifty")
        << QStringList{} << true;
    // Section children other than items, such as Type, Description and an empty Objects, add no
    // log line.
    QTest::newRow("other section children are no items") << QString("<Type>TaxRateImport</Type><Description>x</Description><Objects/>")
        << QStringList{} << true;
}

// Line counts must match exactly, but each line is matched only by its prefix, so an expected line
// may be shorter than the logged one.
void TestObjectImporter::loggedLines()
{
    QFETCH(QString, body);
    QFETCH(QStringList, lines);
    QFETCH(bool, result);
    QCOMPARE(ImportBody(body), result);
    const QStringList logged = Lines(m_importer.ErrorText());
    QCOMPARE(logged.size(), lines.size());
    // A conversion message belongs to the date module; its prefix is ours.
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(logged[i].startsWith(lines[i]), qPrintable(logged[i]));
}

// Keys are left out to see defaults: IsCash and Periods, and a missing PurchaseDate stored as 0.
// The Active texts "False" and "true" both end up as 0.
void TestObjectImporter::missingKeysTakeTheirDefaults()
{
    QVERIFY(ImportBody(BaseType("Expense", "Expense")
                       + ImportItem("TGLAccountType", {{"FullName", "Expense"}, {"BaseTypeName", "Expense"}, {"Name", "Expense"}})
                       + ImportItem("TFinancialYear", {{"Name", "FY"}, {"DateStart", "1/07/2005"}, {"DateEnd", "30/06/2006"}})
                       + ImportItem("TRealEstate", {{"Description", "Flat"}, {"Active", "False"}})
                       + ImportItem("TPerson", {{"FirstName", "Ann"}, {"Active", "true"}})));
    // Active = 1 with no Active key: the account type's Active defaults to true while IsCash
    // defaults to false.
    QCOMPARE(RowCount("TGLAccountType", "IsCash = 0 AND Active = 1"), 1);
    QCOMPARE(RowCount("TFinancialYear", "Periods = 0 AND Name = 'FY'"), 1);
    QCOMPARE(RowCount("TRealEstate", "Active = 0 AND PurchaseDate = 0"), 1);
    // Only "True" reads true.
    QCOMPARE(RowCount("TPerson", "Active = 0"), 1);
}

// With the word "Income", the stored name becomes "Income" rather than "Incomes". With "Asset",
// "My Assets" keeps its given name. Each row also carries the BaseType value the test expects for
// its word.
void TestObjectImporter::baseTypeWordRenamesTheBaseType()
{
    QVERIFY(ImportBody(BaseType("Incomes", "Income") + BaseType("My Assets", "Asset")));
    QCOMPARE(RowCount("TGLBaseAccountType", "Name = 'Income' AND BaseType = 2"), 1);
    QCOMPARE(RowCount("TGLBaseAccountType", "Name = 'My Assets' AND BaseType = 0"), 1);
}

void TestObjectImporter::failedItemTakesBackItsOwnRows()
{
    // A table without the columns of the class: saving the real estate inserts
    // its address first, then the real estate's own row fails.
    GetObjectContainer()->ExecSQL("CREATE TABLE TRealEstate (ObjectId INTEGER PRIMARY KEY AUTOINCREMENT, Description CHAR(127))");
    // The person comes first and is stored. Only the real estate fails, so Import returns false
    // with exactly one line.
    QVERIFY(!ImportBody(Person("Ann", "Lee") + RealEstate("2 Main Rd")));
    QCOMPARE(Lines(m_importer.ErrorText()).size(), 1);
    QVERIFY(m_importer.ErrorText().startsWith("Error adding entity: "));
    // No TAddress row remains, so the address inserted before the failure was taken back with the
    // item, while the earlier person stays.
    QCOMPARE(RowCount("TAddress"), 0);
    QCOMPARE(RowCount("TRealEstate"), 0);
    QCOMPARE(RowCount("TPerson"), 1);
}

void TestObjectImporter::otherItemsKeptAroundAFailure()
{
    // "32/13/2005" does not parse, so only B fails. A before it and C after it are both stored,
    // and Import still returns false.
    QVERIFY(!ImportBody(RealEstate("A") + RealEstate("B", "32/13/2005") + RealEstate("C")));
    QCOMPARE(RowCount("TRealEstate"), 2);
    QCOMPARE(RowCount("TRealEstate", "Description = 'B'"), 0);
}

// OnProgress receives the index of a section child and the last index, counting non-item children
// too. Type, A, Description and B are indexes 0 to 3, so calls come only at A (1, 3) and B (3, 3).
void TestObjectImporter::progressCountsEveryChildOfTheSection()
{
    QList<QPair<int, int>> calls;
    m_importer.OnProgress = [&calls](int index, int lastIndex) { calls << qMakePair(index, lastIndex); };
    QVERIFY(ImportBody("<Type>X</Type>" + RealEstate("A") + "<Description>d</Description>" + RealEstate("B")));
    QCOMPARE(calls, (QList<QPair<int, int>>{{1, 3}, {3, 3}}));
}

void TestObjectImporter::everyOneOfManyFailingItemsIsLogged()
{
    // Even i names the unknown year "1999 - 2000". Odd i names the known year but the tax type
    // "Income Tax", which is never imported. Each item fails with one line: i = 0 gives the first
    // line and i = 9999 the last. No rate is stored, but the year stays.
    QString body = Year("2005 - 2006");
    for (int i = 0; i < 10000; ++i)
        body += ImportItem("TTaxRate", {{"FinancialYearName", i % 2 ? "2005 - 2006" : "1999 - 2000"},
                                        {"FromValue", QString::number(i)}, {"TaxTypeName", "Income Tax"}});
    QVERIFY(!ImportBody(body));
    const QStringList lines = Lines(m_importer.ErrorText());
    QCOMPARE(lines.size(), 10000);
    QCOMPARE(lines.first(), QString("Can't add tax rate, financial year \"1999 - 2000\" does not exit."));
    QCOMPARE(lines.last(), QString("Tax Type \"Income Tax\" not found."));
    QCOMPARE(RowCount("TTaxRate"), 0);
    QCOMPARE(RowCount("TFinancialYear"), 1);
}

void TestObjectImporter::aYearsBracketsAreKeptPerTaxType()
{
    // This rate has the same year and FromValue as the Income Tax rate in EveryClass and differs
    // only in its tax type.
    const QString levy = ImportItem("TTaxType", {{"Name", "Medicare Levy"}, {"AccountTypeFullName", "Income.Wages"}})
        + ImportItem("TTaxRate", {{"FinancialYearName", "2005 - 2006"}, {"TaxTypeName", "Medicare Levy"},
                                  {"FromValue", "6000.5"}, {"TaxPercent", "0.02"}});
    QVERIFY(ImportBody(EveryClass() + levy));
    QCOMPARE(m_importer.ErrorText(), QString());
    const int incomeTax = GetObjectContainer()->FindTaxRateId("2005 - 2006", "Income Tax", 6000.5);
    const int levyRate = GetObjectContainer()->FindTaxRateId("2005 - 2006", "Medicare Levy", 6000.5);
    // Two distinct rows prove that a rate's identity includes its tax type, even though the
    // duplicate message names only year and value.
    QVERIFY(incomeTax > 0 && levyRate > 0 && incomeTax != levyRate);
    QCOMPARE(QueryValue(QString("SELECT TaxPercent FROM TTaxRate WHERE ObjectId = %1").arg(levyRate), "TaxPercent")
                 .toDouble(), 0.02);

    // Importing the levy pair again finds both items stored, so two lines are logged and the rate
    // count stays at two.
    QVERIFY(ImportBody(levy));
    QCOMPARE(Lines(m_importer.ErrorText()), QStringList({"Tax Type \"Medicare Levy\" already exits.",
                                                         "TaxRate \"2005 - 2006 6000.5\" already exits."}));
    QCOMPARE(RowCount("TTaxRate"), 2);
}

void TestObjectImporter::aNameHoldingANulFailsItsItem()
{
    // Bob is stored first so the count afterwards shows that only the bad item was rejected.
    QVERIFY(ImportBody(Person("Bob", "Lee")));
    TDataTreeNode item("Object");
    item.NodeByPath("ClassName")->SetAsString("TPerson");
    // The tree is built in memory and handed to ImportObject, skipping the file, so FirstName can
    // hold a U+0000 between "An" and "n".
    item.NodeByPath("Properties.FirstName")->SetAsString(QString("An") + QChar(0) + "n");
    item.NodeByPath("Properties.LastName")->SetAsString("Lee");
    QStringList log;
    // ImportObject appends to the given log and returns false for this item.
    QVERIFY(!m_importer.ImportObject(&item, log));
    QCOMPARE(log, QStringList{"Error adding entity: TPerson FirstName holds a NUL character (code 0), which is not allowed."});
    QCOMPARE(RowCount("TPerson"), 1);
}

void TestObjectImporter::aFullDiskTakesBackTheWholeImport()
{
    QVERIFY(ImportBody(RealEstate("Stored before")));
    // Room for a few more pages only: the disk fills part way through.
    const int pages = QueryValue("PRAGMA page_count", "page_count").toInt();
    // Caps the database at its current page count plus 8, so the 2000 properties run out of room
    // part way through.
    GetObjectContainer()->ExecSQL(QString("PRAGMA max_page_count = %1").arg(pages + 8));
    QString body;
    for (int i = 0; i < 2000; ++i)
        body += RealEstate(QString("Property %1").arg(i));
    QVERIFY(!ImportBody(body));
    const QStringList lines = Lines(m_importer.ErrorText());
    // Unlike an ordinary failing item, this one loses every item of the file. The log has the
    // disk-full error and one line saying so. Only the real estate and address from the first
    // import remain.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith("Error adding entity: The disk is full"), qPrintable(lines[0]));
    QCOMPARE(lines[1], QString("The database took back the whole import after the error above: none of the items "
                               "of this file was stored."));
    QCOMPARE(RowCount("TRealEstate"), 1);
    QCOMPARE(RowCount("TAddress"), 1);

    // The transaction levels are in step again: the next import is stored whole.
    GetObjectContainer()->ExecSQL("PRAGMA max_page_count = 1073741823");
    // With the cap raised, the same 2000 items store whole: 1 + 2000 = 2001 rows.
    QVERIFY(ImportBody(body));
    QCOMPARE(m_importer.ErrorText(), QString());
    QCOMPARE(RowCount("TRealEstate"), 2001);
}

// Each row gives the file bytes, whether Import throws EQuenbyError, and the expected ErrorText. A
// well-formed file without an Import section logs one line and does not throw. Text that is not
// XML, a missing file and binary bytes all throw with nothing logged.
void TestObjectImporter::unreadableFileThrowsAfterLogging_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("no Import section") << QByteArray("<Root><Export/></Root>") << false
                                       << QString("\"Import\" section not found in file.\r\n");
    QTest::newRow("not XML") << QByteArray("this is no XML") << true << QString();
    QTest::newRow("missing file") << QByteArray() << true << QString();
    // The length 9 is passed so the array keeps its leading zero byte and everything after it.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02<Root>", 9) << true << QString();
}

void TestObjectImporter::unreadableFileThrowsAfterLogging()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, throws);
    QFETCH(QString, errorText);
    const QString path = m_dir->filePath("bad.xml");
    // Only the missing-file row holds a null QByteArray, so no file is written for it.
    if (!content.isNull())
        WriteTextFile(path, content);
    bool thrown = false;
    try {
        // In the row that does not throw, Import must still return true. On a throw, QVERIFY is
        // never reached and thrown is set instead.
        QVERIFY(m_importer.Import(path));
    } catch (const EQuenbyError &) {
        thrown = true;
    }
    QCOMPARE(thrown, throws);
    // The error text is checked after a throw too, and stays empty for each throwing row.
    QCOMPARE(m_importer.ErrorText(), errorText);
}

QTEST_GUILESS_MAIN(TestObjectImporter)
#include "tst_ObjectImporter.moc"
