// Delete in the lists of financial years, account types, accounts,
// properties and tax types: a record nothing refers to is deleted once the
// user agrees; for one that is referred to the list says by what and offers
// to make it inactive, No being the default answer; an inactive one that is
// referred to stays as it is. A delete or a change to inactive is an undo
// step that puts the rows back as they were, and an older step on the same
// row can be undone after it.
#include "ScreensFixture.h"

#include "domain/BusObj.h"
#include "persistence/Journal.h"
#include "persistence/SqlObjectContainer.h"
#include "shell/frmBaseListView.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

namespace {

// What the delete does to the record: the row is removed, the row is kept with Active set to 0, or
// the row is left as it was.
enum class TOutcome { Deleted, Inactive, Unchanged };

} // namespace

// These declarations let TOutcome and TMsgKind serve as QFETCH columns in the test data.
Q_DECLARE_METATYPE(TOutcome)
Q_DECLARE_METATYPE(TMsgKind)

class TestDeleteRecords : public QObject
{
    Q_OBJECT

private:
    // Made anew in init and destroyed in cleanup, so each data row starts with a fresh database.
    std::unique_ptr<TScreensFixture> m_fixture;

    // Loads the stored record of that identity as a child of owner, so it is freed together with
    // the record that refers to it.
    template <class T> static T *Refer(int objectId, TBaseObject *owner)
    {
        return Stored<T>(objectId, owner);
    }

    // A baseId of 0 leaves the base type unset and a parentId of 0 leaves the type without a
    // parent; e.g. Wages has a parent but no base, and it is listed as "Income.Wages".
    static int StoreType(const QString &name, int baseId, int parentId = 0)
    {
        TGLAccountType type;
        type.SetName(name);
        if (baseId)
            type.SetBaseAccountType(Refer<TGLBaseAccountType>(baseId, &type));
        if (parentId)
            type.SetParent(Refer<TGLAccountType>(parentId, &type));
        return Store(&type);
    }

    static int StoreAccount(const QString &name, int typeId, bool active = true)
    {
        TGLAccount account;
        account.SetName(name);
        account.SetActive(active);
        account.SetAccountType(Refer<TGLAccountType>(typeId, &account));
        return Store(&account);
    }

    static void StoreTransaction(int accountId, TDateTime date, int estateId = 0)
    {
        TFinTrans transaction;
        transaction.SetDescription("Payment");
        transaction.SetDateTime(date);
        transaction.SetAmount(10);
        transaction.SetGLAccount(Refer<TGLAccount>(accountId, &transaction));
        if (estateId)
            transaction.SetRealEstate(Refer<TRealEstate>(estateId, &transaction));
        Store(&transaction);
    }

    static int StoreProperty(const QString &description)
    {
        TRealEstate estate;
        estate.SetDescription(description);
        estate.Address()->SetPlace("Wollongong");
        return Store(&estate);
    }

    static int StoreYear(int year)
    {
        TFinancialYear financialYear;
        financialYear.SetDateStart(EncodeDate(year, 7, 1));
        // The year runs from 1 July to the last millisecond of 30 June the next year; e.g. 2005
        // ends on 30 Jun 2006 at 23:59:59.999, so both of Rent's transactions fall inside it.
        financialYear.SetDateEnd(EncodeDate(year + 1, 6, 30) + EncodeTime(23, 59, 59, 999));
        return Store(&financialYear);
    }

    static int StoreTaxType(const QString &name, int typeId)
    {
        TTaxType taxType;
        taxType.SetName(name);
        taxType.SetAccountType(Refer<TGLAccountType>(typeId, &taxType));
        return Store(&taxType);
    }

    static void StoreRate(int taxTypeId, int yearId)
    {
        TTaxRate rate;
        rate.SetTaxType(Refer<TTaxType>(taxTypeId, &rate));
        rate.SetFinancialYear(Refer<TFinancialYear>(yearId, &rate));
        rate.SetTaxPercent(15);
        Store(&rate);
    }

private slots:
    // Registers the business classes once for the whole run, before the first init.
    void initTestCase() { RegisterBusinessClasses(); }

    // Base type Income; types Income, Income.Wages (with the tax type Levy)
    // and Spare; accounts Rent (two transactions in 2005 - 2006, one on the
    // Beach House), Salary (a person's income account and an import rule's),
    // Unused and the retired Closed (one transaction); properties Beach House
    // (a share) and Empty Lot; years 2005 - 2006 (a Levy rate) and
    // 2010 - 2011; tax types Levy and Unused Levy.
    void init()
    {
        // The fixture comes first so that a fresh database is open before anything is stored.
        m_fixture = std::make_unique<TScreensFixture>();
        TGLBaseAccountType base;
        base.SetName("Income");
        const int baseId = Store(&base);
        const int income = StoreType("Income", baseId);
        const int wages = StoreType("Wages", 0, income);
        StoreType("Spare", baseId);
        const int rent = StoreAccount("Rent", income);
        const int salary = StoreAccount("Salary", wages);
        StoreAccount("Unused", income);
        // Closed is stored inactive and given a transaction below, so its row expects only an
        // information message and no question.
        const int closed = StoreAccount("Closed", income, false);
        const int beach = StoreProperty("Beach House");
        StoreProperty("Empty Lot");
        // Rent's two transactions fall on the first and last days of 2005 - 2006, and only the
        // first refers to Beach House.
        StoreTransaction(rent, EncodeDate(2005, 7, 1), beach);
        StoreTransaction(rent, EncodeDate(2006, 6, 30));
        StoreTransaction(closed, EncodeDate(2012, 1, 1));

        TPerson person;
        person.SetFirstName("Ann");
        person.SetIncomeAccount(Refer<TGLAccount>(salary, &person));
        const int ann = Store(&person);
        TRealEstateOwnership share;
        share.SetOwner(Refer<TPerson>(ann, &share));
        share.SetRealEstate(Refer<TRealEstate>(beach, &share));
        share.SetOwnedPercent(100);
        Store(&share);
        // The import-rule table is made here and given one rule that points at Salary, which gives
        // the "1 import rule" in Salary's message.
        GetObjectContainer()->ExecSQL("CREATE TABLE BankImportRule (RuleId INTEGER PRIMARY KEY, Text TEXT NOT NULL, "
                                      "GLAccountId INTEGER NOT NULL, RealEstateId INTEGER NOT NULL DEFAULT 0)");
        GetObjectContainer()->ExecSQL("INSERT INTO BankImportRule (Text, GLAccountId) VALUES ('PAYROLL', ?)", {salary});

        const int year2005 = StoreYear(2005);
        StoreYear(2010);
        // Both tax types use Wages, which gives the "2 tax types" in the Income.Wages row.
        const int levy = StoreTaxType("Levy", wages);
        StoreTaxType("Unused Levy", wages);
        StoreRate(levy, year2005);
    }

    void cleanup()
    {
        // Checks that every expected message was shown, before the fixture closes the windows and
        // resets the program.
        m_fixture->Responder.VerifyAllShown();
        m_fixture.reset();
    }

    void deleteOrRetire_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("row");
        QTest::addColumn<TMsgKind>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("answer");
        QTest::addColumn<TOutcome>("outcome");
        // The question asked about a record that nothing refers to, e.g. "Are you sure you want to
        // delete this tax type?".
        const auto unused = [](const QString &noun) { return "Are you sure you want to delete this " + noun + "?"; };
        // Added to the in-use message when the record is still active and can be made inactive.
        const QString retire = " Make it inactive instead?";
        const int yes = QMessageBox::Yes;
        const int no = QMessageBox::No;
        const TMsgKind ask = TMsgKind::Confirmation;

        QTest::newRow("unused account") << "TfmGLAccountList" << "TGLAccount" << "Unused" << ask << unused("account")
                                        << yes << TOutcome::Deleted;
        QTest::newRow("unused account, No") << "TfmGLAccountList" << "TGLAccount" << "Unused" << ask
                                            << unused("account") << no << TOutcome::Unchanged;
        QTest::newRow("account with transactions")
            << "TfmGLAccountList" << "TGLAccount" << "Rent" << ask
            << "2 transactions use this account, so it can not be deleted." + retire << yes << TOutcome::Inactive;
        QTest::newRow("account of a person and an import rule")
            << "TfmGLAccountList" << "TGLAccount" << "Salary" << ask
            << "1 person and 1 import rule use this account, so it can not be deleted." + retire << no
            << TOutcome::Unchanged;
        // Closed is already inactive, so the window only informs; the 0 answer is never used.
        QTest::newRow("retired account in use")
            << "TfmGLAccountList" << "TGLAccount" << "Closed" << TMsgKind::Information
            << "1 transaction uses this account, so it can not be deleted." << 0 << TOutcome::Unchanged;
        QTest::newRow("unused account type") << "TfmGLAccountTypeList" << "TGLAccountType" << "Spare" << ask
                                             << unused("account type") << yes << TOutcome::Deleted;
        // Income is used by the accounts Rent, Unused and Closed and by the sub-type Wages.
        QTest::newRow("account type with accounts and a sub-type")
            << "TfmGLAccountTypeList" << "TGLAccountType" << "Income" << ask
            << "3 accounts and 1 account type use this account type, so it can not be deleted." + retire << yes
            << TOutcome::Inactive;
        QTest::newRow("account type of a tax type")
            << "TfmGLAccountTypeList" << "TGLAccountType" << "Income.Wages" << ask
            << "1 account and 2 tax types use this account type, so it can not be deleted." + retire << no
            << TOutcome::Unchanged;
        QTest::newRow("unused property") << "TfmRealEstateList" << "TRealEstate" << "Empty Lot" << ask
                                         << unused("property") << yes << TOutcome::Deleted;
        QTest::newRow("property with a transaction and a share")
            << "TfmRealEstateList" << "TRealEstate" << "Beach House" << ask
            << "1 transaction and 1 share use this property, so it can not be deleted." + retire << yes
            << TOutcome::Inactive;
        QTest::newRow("unused year") << "TfmFinancialYearList" << "TFinancialYear" << "2010 - 2011" << ask
                                     << unused("financial year") << yes << TOutcome::Deleted;
        QTest::newRow("year with transactions on both its ends and a rate")
            << "TfmFinancialYearList" << "TFinancialYear" << "2005 - 2006" << ask
            << "2 transactions and 1 tax rate use this financial year, so it can not be deleted." + retire << yes
            << TOutcome::Inactive;
        QTest::newRow("unused tax type") << "TfmTaxTypeList" << "TTaxType" << "Unused Levy" << ask
                                         << unused("tax type") << yes << TOutcome::Deleted;
        QTest::newRow("tax type with a rate")
            << "TfmTaxTypeList" << "TTaxType" << "Levy" << ask
            << "1 tax rate uses this tax type, so it can not be deleted." + retire << no << TOutcome::Unchanged;
    }

    void deleteOrRetire()
    {
        QFETCH(QString, list);
        QFETCH(QString, table);
        QFETCH(QString, row);
        QFETCH(TMsgKind, kind);
        QFETCH(QString, message);
        QFETCH(int, answer);
        QFETCH(TOutcome, outcome);
        // The column each table is searched on; accounts and account types use FullName, so Wages
        // is found as "Income.Wages".
        const QString column = table == "TFinancialYear" || table == "TTaxType"   ? "Name"
                               : table == "TRealEstate" ? "Description"
                                                        : "FullName";
        const QString where = column + " = '" + row + "'";
        const int id = Scalar("SELECT ObjectId FROM " + table + " WHERE " + where).toInt();
        QVERIFY(id > 0);
        // Row counts and full row dumps are taken before any change; they are compared after the
        // delete and after each undo.
        const int rows = RowCount(table);
        const int addresses = RowCount("TAddress");
        const auto tableRows = [](const QString &name) { return TypedRows("SELECT rowid, * FROM " + name + " ORDER BY rowid"); };
        const QStringList original = tableRows(table);
        const QStringList originalAddresses = tableRows("TAddress");
        TJournal *journal = GetObjectContainer()->Journal();
        {
            // The step ends when this object is destroyed at the closing brace, so the Tag update
            // forms its own undo step, which lies under the delete.
            const TJournalStep older("Older");
            GetObjectContainer()->ExecSQL("UPDATE " + table + " SET Tag = 7 WHERE ObjectId = ?", {id});
        }
        // The table as the older step left it; undoing the delete must return it to exactly this.
        const QStringList tagged = tableRows(table);

        auto *form = OpenList<TfmBaseListView>(list);
        QVERIFY(form);
        // Shows every record, so inactive rows such as Closed are listed and can be selected.
        Child<QRadioButton>(form, "radAll")->click();
        auto *view = Child<QTreeView>(form, "ListView");
        SelectRow(view, row);
        auto *remove = Child<QPushButton>(form, "btnDelete");
        QVERIFY(remove->isVisible());
        QVERIFY(remove->isEnabled());
        m_fixture->Responder.Expect(kind, message, QMessageBox::StandardButton(answer));
        // A real mouse click, so the button must be visible and enabled to react, as checked
        // above.
        QTest::mouseClick(remove, Qt::LeftButton);
        if (kind == TMsgKind::Confirmation)
            QCOMPARE(m_fixture->Responder.Messages.last().DefaultButton, QMessageBox::No);

        // Only a delete removes the row; a record made inactive or left unchanged stays in both
        // the table and the list.
        QCOMPARE(RowCount(table), rows - (outcome == TOutcome::Deleted ? 1 : 0));
        QCOMPARE(ColumnTexts(view, 0).contains(row), outcome != TOutcome::Deleted);
        if (outcome != TOutcome::Deleted)
            QCOMPARE(Scalar("SELECT Active FROM " + table + " WHERE ObjectId = " + QString::number(id)).toInt(),
                     outcome == TOutcome::Inactive || row == "Closed" ? 0 : 1);
        // A property's address goes with it.
        QCOMPARE(RowCount("TAddress"), addresses - (table == "TRealEstate" && outcome == TOutcome::Deleted ? 1 : 0));

        if (outcome != TOutcome::Unchanged) {
            // Maps each table to the noun in the undo step's name; e.g. deleting Empty Lot gives
            // "Delete Property 'Empty Lot'".
            const QHash<QString, QString> kinds{{"TGLAccount", "Account"}, {"TGLAccountType", "Account Type"},
                                                {"TRealEstate", "Property"}, {"TFinancialYear", "Financial Year"},
                                                {"TTaxType", "Tax Type"}};
            QCOMPARE(journal->UndoName(), (outcome == TOutcome::Deleted ? "Delete " : "Make Inactive ") + kinds[table]
                                              + " '" + row + "'");
            // Undoing the delete or the change to inactive must restore the rows as tagged, and
            // for a property its address row as well.
            journal->Undo();
            QCOMPARE(tableRows(table), tagged);
            QCOMPARE(tableRows("TAddress"), originalAddresses);
        }
        // The older step is now on top; undoing it returns the table to its original rows.
        QCOMPARE(journal->UndoName(), QString("Older"));
        journal->Undo();
        QCOMPARE(tableRows(table), original);
    }
};

QTEST_MAIN(TestDeleteRecords)
#include "tst_DeleteRecords.moc"
