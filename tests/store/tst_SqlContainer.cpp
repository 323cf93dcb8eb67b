// The SQL object container on real SQLite files: the statement texts, saving
// with references first, loading, deleting, the finders, object sets, data
// sets, transactions, loops in stored data and files that are no database.
#include "StoreFixture.h"

#include "persistence/LinkedList.h"
#include "persistence/SqlStatements.h"
#include "persistence/SqlText.h"
#include "persistence/SqliteDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// A day count. The worked statements below show it written literally as 38353.
const TDateTime FirstOfJanuary2005 = 38353;

// Runs one test function of this executable as the user "nobody" (65534)
// and fails with the child's output when it fails.
void RunAsNobody(const char *testFunction)
{
    // Without setpriv the child cannot change user, so the case is skipped rather than failed.
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty())
        QSKIP("Running as root, and setpriv (util-linux) is missing to drop to an unprivileged user.");
    // The child's own temporary folders go into one it may write to.
    QTemporaryDir shared;
    // Makes the folder writable by every user, so the child running as nobody can create its own
    // temporary folders inside it.
    QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                             | QFile::WriteOther | QFile::ExeOther);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QTemporaryDir uses TMPDIR, so the child's folders land in the shared one.
    environment.insert("TMPDIR", shared.path());
    child.setProcessEnvironment(environment);
    // Merges stderr into stdout, so a failure reports all of the child's output in one message.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Drops the user id, group id and extra groups to 65534, then runs this same test executable
    // with only the named test function as its argument.
    child.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", QCoreApplication::applicationFilePath(),
                          testFunction});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    // QtTest prints this line when it starts. If it is missing, the child never reached the test,
    // and the case is skipped rather than counted as failed.
    if (!output.contains("Start testing of"))
        QSKIP(qPrintable("Running as root, and the test could not be started as user nobody: " + output));
    // Passes only if the child exited normally with code 0.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
}

// The active budget transaction of the worked example.
void FillRentTransaction(TFinTrans &trans, TGLAccount &account)
{
    // An id and a cleared flag make the account look already stored. The save then writes only the
    // reference (12, 'TGLAccount') and does not insert an account.
    account.SetObjectId(12);
    account.SetModified(false);
    trans.SetDescription("Rent");
    trans.SetAmount(1250.5);
    trans.SetIsBudget(true);
    trans.SetDateTime(FirstOfJanuary2005);
    trans.SetGLAccount(&account);
}

} // namespace

// Most slots open a fresh database through TStoreFixture. The container returned by
// GetObjectContainer is shared by all of them, so each fixture reopens it on a new file.
class TestSqlContainer : public QObject
{
    Q_OBJECT

private slots:
    void workedExampleStatements()
    {
        // This slot has no fixture, so it registers the classes itself.
        RegisterBusinessClasses();
        // After the table come one unique index on ObjectId and then one plain index per property.
        // A reference is indexed on its _Class_ID column only, so the expected list has 2 + 9 = 11
        // statements.
        QStringList expected{
            "CREATE TABLE TFinTrans (ObjectId AutoInc, Active Integer, Amount Double, DateTime Double, "
            "Description Char(127), GLAccount_Class_ID Integer, GLAccount_Class Char(127), IsBudget Integer, "
            "Name Char(127), RealEstate_Class_ID Integer, RealEstate_Class Char(127), Tag Integer)",
            "CREATE UNIQUE INDEX TFinTrans_ObjectID ON TFinTrans (ObjectId)"};
        for (const char *column : {"Active", "Amount", "DateTime", "Description", "GLAccount_Class_ID", "IsBudget",
                                   "Name", "RealEstate_Class_ID", "Tag"})
            expected << QString("CREATE INDEX TFinTrans_%1 ON TFinTrans (%1)").arg(column);
        QCOMPARE(CreateTableStatements(&TFinTrans::staticMetaObject), expected);

        TFinTrans trans;
        TGLAccount account;
        FillRentTransaction(trans, account);
        // The insert leaves out ObjectId and the null RealEstate reference. It writes bools as 1,
        // texts quoted with an empty Name as '', and Tag as 0.
        QCOMPARE(InsertStatement(&trans),
                 QString("INSERT INTO TFinTrans (Active,Amount,DateTime,Description,GLAccount_Class_ID,"
                         "GLAccount_Class,IsBudget,Name,Tag) VALUES (1,1250.5,38353,'Rent',12,'TGLAccount',1,'',0)"));
        trans.SetObjectId(57);
        // The update lists every column, even null references as NULL, and finds the row by
        // ObjectId. The two spaces after SET are part of the expected text.
        QCOMPARE(UpdateStatement(&trans),
                 QString("UPDATE TFinTrans SET  Active = 1, Amount = 1250.5, DateTime = 38353, Description = 'Rent', "
                         "GLAccount_Class_ID = 12, GLAccount_Class = 'TGLAccount', IsBudget = 1, Name = '', "
                         "RealEstate_Class_ID = NULL, RealEstate_Class = NULL, Tag = 0 WHERE ObjectId = 57"));
    }

    void firstSaveCreatesTheTable()
    {
        TStoreFixture db;
        TFinTrans trans;
        trans.SetDescription("Rent");
        db.Container()->Save(&trans);
        // The first row of the new table gets id 1, and a successful save clears Modified.
        QCOMPARE(trans.ObjectId(), 1);
        QVERIFY(!trans.Modified());
        QCOMPARE(db.Columns("TFinTrans"),
                 QStringList({"ObjectId", "Active", "Amount", "DateTime", "Description", "GLAccount_Class_ID",
                              "GLAccount_Class", "IsBudget", "Name", "RealEstate_Class_ID", "RealEstate_Class", "Tag"}));
        // Ten indexes: the unique ObjectId index plus one for each of the nine properties, as in
        // workedExampleStatements.
        QCOMPARE(db.Scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'TFinTrans'"),
                 QString("10"));
        // Table names match without case.
        QVERIFY(db.Container()->TableExists("tfintrans"));
        QStringList names;
        db.Container()->GetTableNames(names);
        // The save is a step of the undo history, which keeps its own tables.
        QCOMPARE(names, QStringList({"JournalRow", "JournalStep", "TFinTrans"}));
        // Only checks that rebuilding the indexes of an existing table does not throw.
        db.Container()->Reindex("TFinTrans");
    }

    void referencesAreSavedFirstAndReloaded()
    {
        TStoreFixture db;
        TFinTrans trans;
        auto *account = new TGLAccount(&trans);
        account->SetName("Wages");
        trans.SetGLAccount(account);
        db.Container()->Save(&trans);
        // The account is saved first and gets id 1. That id is then written into the transaction's
        // GLAccount columns.
        QCOMPARE(account->ObjectId(), 1);
        QCOMPARE(db.Scalar("SELECT GLAccount_Class_ID FROM TFinTrans"), QString("1"));
        QCOMPARE(db.Scalar("SELECT GLAccount_Class FROM TFinTrans"), QString("TGLAccount"));

        TFinTrans loaded;
        loaded.SetObjectId(trans.ObjectId());
        db.Container()->Load(&loaded);
        QVERIFY(loaded.GLAccount());
        // The load creates the referenced account itself, owned by the loaded transaction.
        QCOMPARE(loaded.GLAccount()->parent(), &loaded);
        QCOMPARE(loaded.GLAccount()->Name(), QString("Wages"));
        QVERIFY(!loaded.IsModified());

        // A saved, unmodified reference is not written again.
        account->SetModified(false);
        // Changes the stored name behind the container's back. If the next save rewrote the
        // account, "Wages" would come back.
        db.Container()->ExecSQL("UPDATE TGLAccount SET Name = 'Changed'");
        trans.SetAmount(3);
        db.Container()->Save(&trans);
        // "Changed" survives, so a stored, unmodified reference is skipped while its owner is
        // saved again.
        QCOMPARE(db.Scalar("SELECT Name FROM TGLAccount"), QString("Changed"));
    }

    void realEstateSaveInsertsItsAddress()
    {
        TStoreFixture db;
        TRealEstate house;
        house.SetDescription("Beach house");
        db.Container()->Save(&house);
        QCOMPARE(db.Scalar("SELECT count(*) FROM TAddress"), QString("1"));
        // The address the real estate creates for itself is inserted with it, and its new id is
        // stored as the reference.
        QCOMPARE(db.Scalar("SELECT Address_Class_ID FROM TRealEstate"), QString::number(house.Address()->ObjectId()));
    }

    void nullReferencesOnInsertUpdateAndLoad()
    {
        TStoreFixture db;
        TFinTrans trans;
        db.Container()->Save(&trans);
        // Each IS NULL gives 1, so 2 means both reference columns are NULL for the absent
        // reference.
        QCOMPARE(db.Scalar("SELECT (RealEstate_Class_ID IS NULL) + (RealEstate_Class IS NULL) FROM TFinTrans"),
                 QString("2"));

        auto *house = new TRealEstate(&trans);
        house->SetDescription("Flat");
        trans.SetRealEstate(house);
        db.Container()->Save(&trans);
        TFinTrans loaded;
        loaded.SetObjectId(trans.ObjectId());
        db.Container()->Load(&loaded);
        QVERIFY(loaded.RealEstate());
        QCOMPARE(loaded.RealEstate()->Description(), QString("Flat"));
        // A QPointer turns null when its object is destroyed, which shows what the next load does
        // with the instance it replaces.
        QPointer<TRealEstate> held = loaded.RealEstate();

        trans.SetRealEstate(nullptr);
        db.Container()->Save(&trans);
        QCOMPARE(db.Scalar("SELECT (RealEstate_Class_ID IS NULL) + (RealEstate_Class IS NULL) FROM TFinTrans"),
                 QString("2"));
        // The stored reference is now NULL, so the load clears the property and destroys the
        // account it had created for it earlier.
        db.Container()->Load(&loaded);
        QVERIFY(!loaded.RealEstate());
        QVERIFY(held.isNull()); // the instance the property held is gone

        // An object that belongs to someone else is dropped, not destroyed.
        TRealEstate shared;
        // shared is on the stack and is not owned by loaded, so the load may only clear the
        // property. Destroying it would free a stack object.
        loaded.SetRealEstate(&shared);
        db.Container()->Load(&loaded);
        QVERIFY(!loaded.RealEstate());
    }

    // Texts with quotes, SQL-like text and %n markers must come back exactly. A statement built by
    // pasting or by QString::arg would break or change them.
    void textsFullOfQuotesAndSeparators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << "O'Brien's 'house'";
        QTest::newRow("percent and semicolon") << "100% ; DROP TABLE TPerson; --";
        QTest::newRow("arg markers") << "%1 %2 '%3'";
        QTest::newRow("non-ASCII") << "Zoë Ångström";
    }
    void textsFullOfQuotesAndSeparators()
    {
        QFETCH(QString, text);
        TStoreFixture db;
        TPerson person;
        person.SetFirstName(text);
        // The trailing quote leaves an odd number of quotes in the last name.
        person.SetLastName(text + "'");
        db.Container()->Save(&person);

        TPerson loaded;
        loaded.SetObjectId(person.ObjectId());
        db.Container()->Load(&loaded);
        QCOMPARE(loaded.FirstName(), text);
        // The finders take the same text as an argument, so their statements must escape it just
        // as the save does.
        QCOMPARE(db.Container()->FindObjectId("TPerson", "FirstName", text), person.ObjectId());
        QCOMPARE(db.Container()->FindPersonId(text, text + "'"), person.ObjectId());
        QVERIFY(db.Container()->TableExists("TPerson"));
    }

    void loadOfAMissingRowKeepsTheValues()
    {
        // Saving one person first creates the table, so the load runs its query and finds no row
        // for id 99, rather than finding no table.
        TStoreFixture db;
        TPerson stored;
        db.Container()->Save(&stored);
        TPerson person;
        person.SetFirstName("Kept");
        person.SetObjectId(99);
        db.Container()->Load(&person);
        QCOMPARE(person.FirstName(), QString("Kept"));
        // The values stay as set, but the load still clears Modified, which SetFirstName and
        // SetObjectId had set.
        QVERIFY(!person.Modified());
    }

    void loadSkipsAColumnWithoutProperty()
    {
        TStoreFixture db;
        TPerson person;
        person.SetFirstName("Ann");
        db.Container()->Save(&person);
        // ExecSQL runs a text holding several statements separated by semicolons.
        db.Container()->ExecSQL("ALTER TABLE TPerson ADD COLUMN Nickname Char(127); "
                                "UPDATE TPerson SET Nickname = 'Annie'");
        TPerson loaded;
        loaded.SetObjectId(person.ObjectId());
        db.Container()->Load(&loaded);
        // The loaded person has no Nickname property, so that column is skipped and the known
        // columns still load.
        QCOMPARE(loaded.FirstName(), QString("Ann"));
    }

    void loadFailsOnAnUnsupportedColumnType()
    {
        TStoreFixture db;
        // A hand-made table whose FirstName column holds a blob, a type the load cannot turn into
        // a property value.
        db.Container()->ExecSQL("CREATE TABLE TPerson (ObjectId AutoInc, FirstName Blob); "
                                "INSERT INTO TPerson (FirstName) VALUES (X'00FF')");
        TPerson person;
        person.SetObjectId(1);
        QUENBY_VERIFY_THROWS(db.Container()->Load(&person), EQuenbyError, "Unable to load - unsupported data type.");
    }

    void linkedListStoresAndReloads()
    {
        TStoreFixture db;
        TLinkedList list;
        auto *first = new TLinkedListItem(&list);
        auto *second = new TLinkedListItem(&list);
        auto *ann = new TPerson(&list);
        ann->SetFirstName("Ann");
        auto *house = new TRealEstate(&list);
        house->SetDescription("Flat");
        first->SetData(ann);
        first->SetListNext(second);
        second->SetData(house);
        list.SetListStart(first);
        list.SetItemCount(2);
        // Saving the list saves its items and, through their Data references, the person and the
        // real estate.
        db.Container()->Save(&list);
        QCOMPARE(db.Scalar("SELECT count(*) FROM TLinkedListItem"), QString("2"));

        TLinkedList loaded;
        loaded.SetObjectId(list.ObjectId());
        db.Container()->Load(&loaded);
        QCOMPARE(loaded.ItemCount(), 2);
        // The load rebuilds the chain and creates each item's data object from its stored class
        // name, so both casts succeed.
        QCOMPARE(qobject_cast<TPerson *>(loaded.GetItem(0))->FirstName(), QString("Ann"));
        QCOMPARE(qobject_cast<TRealEstate *>(loaded.GetItem(1))->Description(), QString("Flat"));
    }

    void deleteThenSaveInsertsANewRow()
    {
        TStoreFixture db;
        TPerson person;
        db.Container()->Save(&person);
        // Delete removes the row and resets the id to 0, so the next Save inserts instead of
        // updating.
        db.Container()->Delete(&person);
        QCOMPARE(person.ObjectId(), 0);
        QCOMPARE(db.Scalar("SELECT count(*) FROM TPerson"), QString("0"));
        db.Container()->Save(&person);
        // The new row gets id 2, not the freed 1, so a deleted id is not handed out again here.
        QCOMPARE(person.ObjectId(), 2);
    }

    void existsAndClosedContainer()
    {
        TPerson never;
        // Closes the shared container. The checks that follow show which calls throw and which
        // quietly do nothing while it is closed.
        GetObjectContainer()->Close();
        QUENBY_VERIFY_THROWS(GetObjectContainer()->Exists(&never), EQuenbyError,
                             "ObjectContainer.Exists: specified object is nil or has not been saved.");
        QUENBY_VERIFY_THROWS(GetObjectContainer()->Exists(nullptr), EQuenbyError, "ObjectContainer.Exists");
        // Each call returns the same container instance.
        QCOMPARE(GetObjectContainer(), GetObjectContainer());
        // A query on a closed container gives null rather than throwing.
        QVERIFY(!GetObjectContainer()->OpenQuery("SELECT 1", nullptr));
        GetObjectContainer()->Save(&never); // does nothing, reports nothing
        QCOMPARE(never.ObjectId(), 0);
        QUENBY_VERIFY_THROWS(GetObjectContainer()->GetBySQL("TPerson", "SELECT ObjectId FROM TPerson"), EQuenbyError,
                             "ObjectContainer.GetBySQL: Container not open.");

        // The fixture reopens the shared container on a new file.
        TStoreFixture db;
        TPerson person;
        person.SetObjectId(1);
        // With no TPerson table yet, Exists answers false instead of throwing.
        QVERIFY(!db.Container()->Exists(&person)); // no table yet
        person.SetObjectId(0);
        db.Container()->Save(&person);
        QVERIFY(db.Container()->Exists(&person));
        person.SetObjectId(2);
        QVERIFY(!db.Container()->Exists(&person));
    }

    void finders()
    {
        TStoreFixture db;
        // On an empty database the finders return 0, even though their tables do not exist yet.
        QCOMPARE(db.Container()->FindPersonId(QString(), QString()), 0);
        QCOMPARE(db.Container()->FindTaxRateId("2005 - 2006", "Income Tax", 0), 0);
        QCOMPARE(db.Container()->FindOwnershipId("Flat", "Ann", "Lee"), 0);

        TRealEstateOwnership share;
        auto *owner = new TPerson(&share);
        owner->SetFirstName("Ann");
        owner->SetLastName("Lee");
        auto *house = new TRealEstate(&share);
        house->SetDescription("Flat");
        share.SetOwner(owner);
        share.SetRealEstate(house);
        // Saving the ownership saves its owner and real estate first.
        db.Container()->Save(&share);
        TPerson other;
        other.SetFirstName("Bob");
        other.SetLastName("Lee");
        db.Container()->Save(&other);

        // Empty name parts match anyone. With both empty the result is the owner, who was saved
        // before Bob.
        QCOMPARE(db.Container()->FindPersonId(QString(), QString()), owner->ObjectId());
        QCOMPARE(db.Container()->FindPersonId("Bob", QString()), other.ObjectId());
        // Both people are named Lee, and the owner's id is returned.
        QCOMPARE(db.Container()->FindPersonId(QString(), "Lee"), owner->ObjectId());
        QVERIFY(!db.Container()->PersonExists("Bob", "Smith"));
        QCOMPARE(db.Container()->FindOwnershipId("Flat", "Ann", "Lee"), share.ObjectId());
        // An empty first and last name match any owner of "Flat". Bob owns nothing, so his check
        // fails.
        QVERIFY(db.Container()->OwnershipExists("Flat", QString(), QString()));
        QVERIFY(!db.Container()->OwnershipExists("Flat", "Bob", QString()));

        QCOMPARE(db.Container()->FindObjectId("TPerson", "LastName", "Lee"), owner->ObjectId());
        // The fourth argument excludes one id: Bob is the only match and is excluded, so the
        // result is 0.
        QCOMPARE(db.Container()->FindObjectId("TPerson", "FirstName", "Bob", other.ObjectId()), 0);
        // Excluding the owner still finds Bob, who is also named Lee, so the value exists.
        QVERIFY(db.Container()->ValueExists("TPerson", "LastName", "Lee", owner->ObjectId()));
        // An unknown table gives 0 instead of throwing.
        QCOMPARE(db.Container()->FindObjectId("TNoTable", "Name", "x"), 0);

        // A year's brackets are kept per tax type: two types may share a threshold.
        TFinancialYear year;
        year.SetName("2005 - 2006");
        QList<TTaxRate *> rates;
        for (const char *typeName : {"Income Tax", "Medicare Levy"}) {
            // Each rate owns its tax type, and both rates refer to the one year. The first save
            // stores the year, and the second reuses it because it is then stored and unmodified.
            auto *rate = new TTaxRate(&year);
            auto *type = new TTaxType(rate);
            type->SetName(typeName);
            rate->SetFinancialYear(&year);
            rate->SetTaxType(type);
            rate->SetFromValue(0.00001);
            db.Container()->Save(rate);
            rates << rate;
        }
        // The lookup takes year name, tax type name and threshold. Both rates share 0.00001 yet
        // are told apart by their type.
        QCOMPARE(db.Container()->FindTaxRateId("2005 - 2006", "Income Tax", 0.00001), rates[0]->ObjectId());
        QCOMPARE(db.Container()->FindTaxRateId("2005 - 2006", "Medicare Levy", 0.00001), rates[1]->ObjectId());
        QVERIFY(!db.Container()->TaxRateExists("2006 - 2007", "Income Tax", 0.00001));
        // The threshold must match exactly, so 6000 finds no bracket.
        QVERIFY(!db.Container()->TaxRateExists("2005 - 2006", "Income Tax", 6000));
        QVERIFY(!db.Container()->TaxRateExists("2005 - 2006", "Payroll Tax", 0.00001));
    }

    // Values that do not print exactly in a few digits: 0.1 + 0.2 is not the double written as
    // 0.3, and 1/3 and -2/7 have no finite decimal form.
    void savedNumbersAreWhatTheirLiteralsSay_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << 1250.5;
        QTest::newRow("binary fraction") << 0.1 + 0.2;
        QTest::newRow("third") << 1.0 / 3;
        QTest::newRow("small") << 0.00001;
        QTest::newRow("large") << 123456789012345678.0;
        QTest::newRow("negative") << -2.0 / 7;
    }
    void savedNumbersAreWhatTheirLiteralsSay()
    {
        QFETCH(double, value);
        // The SQL text of a double must parse back to the same double.
        QCOMPARE(SqlFloatValue(value), SqlFloat(value).toDouble());
        TStoreFixture db;
        TFinTrans trans;
        trans.SetAmount(value);
        db.Container()->Save(&trans);
        // An equality test in SQL finds the row only if the stored Amount equals the double the
        // literal gives.
        QCOMPARE(db.Scalar("SELECT count(*) FROM TFinTrans WHERE Amount = " + SqlFloat(value)), QString("1"));
    }

    void objectSets()
    {
        TStoreFixture db;
        for (const char *name : {"Ann", "Bob"}) {
            TPerson person;
            person.SetFirstName(name);
            db.Container()->Save(&person);
        }
        // An unknown class name is refused before any row is read.
        QUENBY_VERIFY_THROWS(db.Container()->GetBySQL("TNothing", "SELECT ObjectId FROM TPerson"), EQuenbyError,
                             "TObjectSet.Initialise: Could not get/create class \"TNothing\"");

        // "WHERE 0" selects nothing, so the set is empty from the start.
        std::unique_ptr<TObjectSet> empty(db.Container()->GetBySQL("TPerson", "SELECT ObjectId FROM TPerson WHERE 0"));
        QVERIFY(!empty->HasMore());
        QCOMPARE(empty->Count(), 0);

        std::unique_ptr<TObjectSet> set(
            db.Container()->GetBySQL("TPerson", "SELECT ObjectId FROM TPerson ORDER BY FirstName DESC"));
        QCOMPARE(set->Count(), 2);
        QStringList names;
        QPointer<TBaseObject> last;
        while (set->HasMore()) {
            // The QPointer watches the last object the set handed out. The set keeps ownership of
            // it.
            last = set->Next();
            names << static_cast<TPerson *>(last.data())->FirstName();
        }
        QCOMPARE(names, QStringList({"Bob", "Ann"}));
        // First rewinds the set, so it can be walked again from the top.
        set->First();
        QVERIFY(set->HasMore());
        QCOMPARE(static_cast<TPerson *>(set->Next())->FirstName(), QString("Bob"));
        set.reset();
        // Destroying the set destroys the objects it created.
        QVERIFY(last.isNull());
    }

    void dataSetNavigationAndFields()
    {
        TStoreFixture db;
        db.Container()->ExecSQL("CREATE TABLE T (Name Char(127), Amount Double, Count Integer);"
                                "INSERT INTO T VALUES ('a', 1250.5, 1); INSERT INTO T VALUES ('b', 0.00001, NULL);"
                                "INSERT INTO T VALUES ('c', NULL, 3)");
        QObject owner;
        // The data set is a child of owner and is freed with it, not by the caller.
        TDataSet *rows = db.Container()->OpenQuery("SELECT Name, Amount, Count, Count * 2 AS Twice FROM T", &owner);
        QCOMPARE(rows->parent(), &owner);
        QCOMPARE(rows->RecordCount(), 3);
        QCOMPARE(rows->FieldCount(), 4);
        // Right after opening, the set is on row a and Bof is still true.
        QVERIFY(rows->Bof());
        // Field names match without case. 1250.5 prints as written.
        QCOMPARE(rows->FieldByName("AMOUNT").AsString(), QString("1250.5"));
        QCOMPARE(rows->Fields(1).DataType(), TFieldType::Float);
        // The computed column Twice has no declared type. Its type comes from its integer value.
        QCOMPARE(rows->FieldByName("twice").DataType(), TFieldType::Integer);
        rows->Next();
        // 0.00001 prints as "1E-5".
        QCOMPARE(rows->FieldByName("Amount").AsString(), QString("1E-5"));
        QVERIFY(rows->FieldByName("Count").IsNull());
        // A NULL field reads as 0 through AsInteger.
        QCOMPARE(rows->FieldByName("Count").AsInteger(), 0);
        rows->Next();
        QVERIFY(!rows->Eof());
        rows->Next();
        QVERIFY(rows->Eof());
        // Moving past the last row sets Eof, but the fields still show the last row, c.
        QCOMPARE(rows->Fields(0).AsString(), QString("c"));
        // Prior from Eof goes back to b, the row before c.
        rows->Prior();
        QCOMPARE(rows->Fields(0).AsString(), QString("b"));
        rows->First();
        // Prior on the first row sets Bof instead of moving.
        rows->Prior();
        QVERIFY(rows->Bof());
        rows->Last();
        QCOMPARE(rows->Fields(0).AsString(), QString("c"));
        QUENBY_VERIFY_THROWS(rows->FieldByName("Missing"), EDatabaseError, "Missing");
        // FindField returns null for an unknown name, where FieldByName throws.
        QVERIFY(!rows->FindField("Missing"));
        // With four fields the valid indexes are 0 to 3, so 4 throws a list error.
        QUENBY_VERIFY_THROWS(rows->Fields(4), EListError, "4");

        rows->SetFilter([](const TDataSet &set) { return set.FieldByName("Name").AsString() != "b"; });
        // Filtered-out rows do not count: hiding b leaves 2.
        QCOMPARE(rows->RecordCount(), 2);
        rows->Next();
        QCOMPARE(rows->Fields(0).AsString(), QString("c"));
        rows->SetFilter([](const TDataSet &) { return false; });
        QVERIFY(rows->IsEmpty());
        QVERIFY(rows->Eof());
        // An empty function removes the filter, and all three rows count again.
        rows->SetFilter({});
        QCOMPARE(rows->RecordCount(), 3);
    }

    void aFailedSaveLeavesNothingHalfSaved()
    {
        TStoreFixture db;
        // A table that lacks a column for one of the properties.
        db.Container()->ExecSQL("CREATE TABLE TFinTrans (ObjectId AutoInc, Active Integer, Amount Double)");
        TFinTrans trans;
        auto *account = new TGLAccount(&trans);
        account->SetName("Wages");
        trans.SetGLAccount(account);
        // The message names the database file, the table and a missing column.
        QUENBY_VERIFY_THROWS(db.Container()->Save(&trans), EDatabaseError, db.Path(), "TFinTrans", "DateTime");
        // The account's insert was undone with the failed save, and so were its new id and cleared
        // flag.
        QCOMPARE(account->ObjectId(), 0);
        QVERIFY(account->Modified());
        QCOMPARE(trans.ObjectId(), 0);
        // Even the account table the save created is gone, so the rollback covered the schema
        // change too.
        QVERIFY(!db.Container()->TableExists("TGLAccount"));
        // The database is usable afterwards.
        account->SetParent(nullptr);
        db.Container()->Save(account);
        QCOMPARE(account->ObjectId(), 1);
    }

    void transactionGuardsNest()
    {
        TStoreFixture db;
        TPerson first;
        TPerson second;
        {
            // Guards nest. Only the outermost guard's commit or rollback decides what stays
            // stored.
            TTransactionGuard outer(db.Container());
            db.Container()->Save(&first);
            {
                TTransactionGuard inner(db.Container());
                db.Container()->Save(&second);
                inner.Commit();
            }
            // Inside the outer guard, the inner save keeps its id after the inner commit.
            QCOMPARE(second.ObjectId(), 2);
        } // rolled back
        // The outer guard ends without Commit, so both saves and the table creation are rolled
        // back, and the objects' ids go back to 0.
        QCOMPARE(first.ObjectId(), 0);
        QCOMPARE(second.ObjectId(), 0);
        QVERIFY(!db.Container()->TableExists("TPerson"));

        {
            TTransactionGuard outer(db.Container());
            db.Container()->Save(&first);
            {
                TTransactionGuard inner(db.Container());
                db.Container()->Save(&second);
            } // only the inner save is undone
            // The inner guard ended without Commit, so only the second save was undone. The outer
            // commit keeps the first.
            outer.Commit();
        }
        QCOMPARE(first.ObjectId(), 1);
        QCOMPARE(second.ObjectId(), 0);
        QCOMPARE(db.Scalar("SELECT count(*) FROM TPerson"), QString("1"));
    }

    void aTransactionTheEngineEndedIsNeitherCommittedNorContinued()
    {
        TStoreFixture db;
        TPerson stored;
        db.Container()->Save(&stored);
        // Room for a few more pages only: the "disk" fills part way through.
        const int pages = db.Scalar("PRAGMA page_count").toInt();
        db.Container()->ExecSQL(QString("PRAGMA max_page_count = %1").arg(pages + 4));

        std::vector<std::unique_ptr<TPerson>> people;
        {
            TTransactionGuard outer(db.Container());
            std::optional<EDatabaseError> full;
            // The 10000 cap ends the loop even if the disk never fills.
            while (!full && people.size() < 10000) {
                people.push_back(std::make_unique<TPerson>());
                people.back()->SetFirstName(QString("Person %1 with a name long enough to fill pages").arg(people.size()));
                // Each save has its own inner guard and is committed only on success.
                TTransactionGuard inner(db.Container());
                full = DatabaseErrorOf([&] { db.Container()->Save(people.back().get()); });
                if (!full)
                    inner.Commit();
            }
            QVERIFY(full);
            QVERIFY2(full->message().startsWith("The disk is full"), qPrintable(full->message()));
            QVERIFY(full->detail().contains("INSERT INTO TPerson"));
            // At least two saves went through before the disk filled.
            QVERIFY(people.size() > 2);
            // The engine ended the outer transaction itself, and the container remembers this.
            QVERIFY(db.Container()->TransactionFailed());

            // Nothing more is written, not even on its own outside the lost transaction.
            TPerson late;
            // The container refuses new saves, new guards and the outer commit while the failed
            // transaction is still open.
            QUENBY_VERIFY_THROWS(db.Container()->Save(&late), EDatabaseError, "The disk is full", "Nothing");
            QUENBY_VERIFY_THROWS(TTransactionGuard another(db.Container()), EDatabaseError, "The disk is full");
            QUENBY_VERIFY_THROWS(outer.Commit(), EDatabaseError, "The disk is full",
                                 "Nothing of the unfinished work was stored.");
        }
        // Destroying the outer guard clears the failure and brings the nesting depth back to 0.
        QVERIFY(!db.Container()->TransactionFailed());
        QCOMPARE(db.Container()->Database()->TransactionDepth(), 0);
        // Only the person stored before the outer guard remains.
        QCOMPARE(db.Scalar("SELECT count(*) FROM TPerson"), QString("1"));
        for (const auto &person : people) {
            QCOMPARE(person->ObjectId(), 0);
            // Every person from the lost transaction is back to id 0 and modified, so all can be
            // saved again.
            QVERIFY(person->Modified());
        }

        // The levels are in step again: a new transaction commits as a whole.
        db.Container()->ExecSQL("PRAGMA max_page_count = 1073741823");
        {
            TTransactionGuard outer(db.Container());
            for (const auto &person : people) {
                TTransactionGuard inner(db.Container());
                db.Container()->Save(person.get());
                inner.Commit();
            }
            outer.Commit();
        }
        // All the people from the loop are stored, plus the one saved before it.
        QCOMPARE(db.Scalar("SELECT count(*) FROM TPerson"), QString::number(people.size() + 1));
    }

    void aTextHoldingANulIsRefused()
    {
        TStoreFixture db;
        TPerson person;
        person.SetLastName("Lee");
        db.Container()->Save(&person);
        const QString withNul = QString("An") + QChar(0) + "n";

        TPerson other;
        other.SetFirstName(withNul);
        // The save refuses the text before writing and names the table, the column and the NUL.
        // The new person gets no id.
        QUENBY_VERIFY_THROWS(db.Container()->Save(&other), EDatabaseError, "TPerson", "FirstName", "NUL");
        QCOMPARE(other.ObjectId(), 0);
        person.SetLastName(withNul);
        QUENBY_VERIFY_THROWS(db.Container()->Save(&person), EDatabaseError, "TPerson", "LastName", "NUL");
        // The refused update leaves the stored "Lee" as it was.
        QCOMPARE(db.Scalar("SELECT LastName FROM TPerson"), QString("Lee"));

        // A statement would end at the NUL, in the middle of its text.
        QUENBY_VERIFY_THROWS(db.Container()->FindPersonId(withNul, "Lee"), EDatabaseError, "NUL");
    }

    void loopingReferencesFailInsteadOfHanging()
    {
        TStoreFixture db;
        TGLAccount a;
        TGLAccount b;
        db.Container()->Save(&a);
        db.Container()->Save(&b);
        // 3 - ObjectId swaps the ids: account 1 gets parent 2, and account 2 gets parent 1.
        db.Container()->ExecSQL("UPDATE TGLAccount SET Parent_Class = 'TGLAccount', "
                                "Parent_Class_ID = 3 - ObjectId");
        TGLAccount loaded;
        loaded.SetObjectId(1);
        // Loading account 1 would follow parents around the loop. Instead it throws and names the
        // account where the loop was found.
        QUENBY_VERIFY_THROWS(db.Container()->Load(&loaded), EQuenbyError, "TGLAccount 1");

        TGLAccount c;
        TGLAccount d;
        c.SetParent(&d);
        d.SetParent(&c);
        // An in-memory loop is refused on save, and neither account gets an id.
        QUENBY_VERIFY_THROWS(db.Container()->Save(&c), EQuenbyError, "TGLAccount");
        QCOMPARE(c.ObjectId(), 0);
        QCOMPARE(d.ObjectId(), 0);
    }

    void filesThatAreNoUsableDatabase()
    {
        QTemporaryDir folder;
        TSqlObjectContainer container;

        const QString notDatabase = folder.filePath("Data.add");
        // 4096 bytes of 'x' give a file that exists but is no database.
        const QByteArray content(4096, 'x');
        {
            QFile file(notDatabase);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QUENBY_VERIFY_THROWS(container.Open(notDatabase), EDatabaseError, notDatabase, "not a database");
        // The container stays closed, and the file's content is unchanged.
        QVERIFY(!container.IsOpen());
        QFile file(notDatabase);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);

        const QString missingFolder = folder.filePath("nowhere/Data.add");
        QUENBY_VERIFY_THROWS(container.Open(missingFolder), EDatabaseError, missingFolder, "cannot be opened");
        // Opening a path in a missing folder fails and creates neither the folder nor the file.
        QVERIFY(!QFile::exists(missingFolder));
    }

    // Root writes anywhere, so as root the case runs again in a child
    // process that has become the unprivileged user "nobody".
    void readOnlyFilesAndFoldersAreRefused()
    {
        // Checks the effective user id. As root, the case reruns as nobody in a child process.
        if (geteuid() == 0) {
            RunAsNobody(QTest::currentTestFunction());
            return;
        }
        QTemporaryDir folder;
        TSqlObjectContainer container;
        const QString locked = folder.filePath("locked");
        const QString path = locked + "/Data.add";
        QDir(folder.path()).mkdir("locked");
        const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        // The folder is readable but not writable, so the new file cannot be created.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        QUENBY_VERIFY_THROWS(container.Open(path), EDatabaseError, path, "cannot be opened",
                             "Make sure the folder exists and you may write to it.");
        QVERIFY(!QFile::exists(path));

        QFile::setPermissions(locked, writable);
        // Creates the database while the folder is writable, so the next two cases start from an
        // existing file.
        container.Open(path);
        container.Close();
        // The file exists and is writable, but its folder is read-only. Open still refuses, with a
        // message about the folder.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        QUENBY_VERIFY_THROWS(container.Open(path), EDatabaseError, path, "its folder is read-only",
                             "Make sure you may write to the folder");

        QFile::setPermissions(locked, writable);
        // Now the folder is writable and the file is read-only, which gives a third message.
        QFile::setPermissions(path, QFile::ReadOwner);
        QUENBY_VERIFY_THROWS(container.Open(path), EDatabaseError, path, "is read-only",
                             "Make sure you may change the file and its folder");
        QVERIFY(!container.IsOpen());
    }

    void aLockedDatabaseWaitsThenFails()
    {
        TStoreFixture db;
        TPerson person;
        db.Container()->Save(&person);
        // A 50 ms busy timeout keeps the wait for the lock short.
        db.Container()->SetBusyTimeout(50);

        // A second connection to the same file, holding an exclusive lock, plays the other
        // program.
        TSqliteDatabase otherProgram;
        otherProgram.Open(db.Path());
        otherProgram.Execute("BEGIN EXCLUSIVE");
        person.SetFirstName("Ann");
        const std::optional<EDatabaseError> locked = DatabaseErrorOf([&] { db.Container()->Save(&person); });
        QVERIFY(locked);
        // The user reads what happened and what to do; the statement is for
        // the detail: the save's transaction is what waits for the lock.
        QCOMPARE(locked->message(), QString("The database \"%1\" is locked by another program. Close the other "
                                            "program, or wait until it has finished, and try again.").arg(db.Path()));
        QVERIFY2(locked->detail().contains("BEGIN IMMEDIATE"), qPrintable(locked->detail()));
        // The failed save leaves the person modified, so it can be saved again.
        QVERIFY(person.Modified());
        // Releasing the lock lets the same save succeed.
        otherProgram.Execute("ROLLBACK");
        db.Container()->Save(&person);
        QCOMPARE(db.Scalar("SELECT FirstName FROM TPerson"), QString("Ann"));
    }
};

QTEST_GUILESS_MAIN(TestSqlContainer)
#include "tst_SqlContainer.moc"
