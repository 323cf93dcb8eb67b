// The business classes: their columns, the setter rules that derive names
// and base types, and the domain checks that run SQL.
#include "StoreFixture.h"

#include "persistence/SqlStatements.h"

namespace {

// Creates the base type as a child of owner, so Qt frees it with the owner. As
// baseTypeNamesTheBaseAccountType shows, any type other than acAsset also sets the name and marks
// the object modified.
TGLBaseAccountType *BaseType(TGLBaseType type, QObject *owner)
{
    auto *base = new TGLBaseAccountType(owner);
    base->SetBaseType(type);
    return base;
}

// Sets the start before the end. As financialYearNames shows, the year gets its "YYYY - YYYY" name
// only once both dates are set.
TFinancialYear *Year(TDateTime start, TDateTime end, QObject *owner)
{
    auto *year = new TFinancialYear(owner);
    year->SetDateStart(start);
    year->SetDateEnd(end);
    return year;
}

} // namespace

// Each slot works either on objects in memory or on a fresh TStoreFixture database, which is
// deleted when the slot returns.
class TestBusObj : public QObject
{
    Q_OBJECT

private slots:
    // Slots without a fixture still need the registry so that CreatePersistentObject finds classes
    // by name. The fixture registers them again, and that second call must do no harm.
    void initTestCase() { RegisterBusinessClasses(); }

    // Each row lists the expected columns. ObjectId comes first, then the properties in the order
    // ComparePropertyNames gives, and each reference becomes two columns: Name_Class_ID and
    // Name_Class.
    void columnsOfEveryClass_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("columns");
        QTest::newRow("base type") << "TGLBaseAccountType" << "ObjectId, Active, BaseType, Name, Tag";
        QTest::newRow("account type")
            << "TGLAccountType"
            << "ObjectId, Active, BaseAccountType_Class_ID, BaseAccountType_Class, FullName, IsCash, Name, "
               "Parent_Class_ID, Parent_Class, Tag";
        QTest::newRow("account") << "TGLAccount"
                                 << "ObjectId, AccountType_Class_ID, AccountType_Class, Active, Description, FullName, "
                                    "Name, Parent_Class_ID, Parent_Class, Tag";
        QTest::newRow("address") << "TAddress" << "ObjectId, Active, Country, Name, Place, PostCode, State, Street, Tag";
        QTest::newRow("real estate") << "TRealEstate"
                                     << "ObjectId, Active, Address_Class_ID, Address_Class, Description, Name, "
                                        "PurchaseDate, Tag";
        QTest::newRow("person") << "TPerson"
                                << "ObjectId, Active, FirstName, IncomeAccount_Class_ID, IncomeAccount_Class, "
                                   "LastName, Name, Tag, Title";
        QTest::newRow("ownership") << "TRealEstateOwnership"
                                   << "ObjectId, Active, Name, OwnedPercent, Owner_Class_ID, Owner_Class, "
                                      "RealEstate_Class_ID, RealEstate_Class, Tag";
        QTest::newRow("year") << "TFinancialYear" << "ObjectId, Active, DateEnd, DateStart, Name, Periods, Tag";
        QTest::newRow("period") << "TFinancialPeriod"
                                << "ObjectId, Active, DateEnd, DateStart, FinancialYear_Class_ID, "
                                   "FinancialYear_Class, Name, Tag";
        QTest::newRow("tax type") << "TTaxType" << "ObjectId, AccountType_Class_ID, AccountType_Class, Active, Name, Tag";
        QTest::newRow("tax rate") << "TTaxRate"
                                  << "ObjectId, Active, FinancialYear_Class_ID, FinancialYear_Class, FromValue, Name, "
                                     "Tag, TaxPercent, TaxType_Class_ID, TaxType_Class";
    }
    // Rebuilds the column list from the CREATE TABLE text, so the order and the reference split of
    // the real statement are checked.
    void columnsOfEveryClass()
    {
        QFETCH(QString, className);
        QFETCH(QString, columns);
        // A null result would mean the class name is not registered, and then the row fails here
        // instead of crashing on the next line.
        std::unique_ptr<TBaseObject> object(CreatePersistentObject(className, nullptr));
        QVERIFY(object);
        // The table statement comes before the index statements, as workedExampleStatements shows.
        const QString create = CreateTableStatements(object->metaObject()).first();
        // Keeps the text after the first '(', which follows the table name. Example: "CREATE TABLE
        // TAddress (ObjectId AutoInc, Active Integer, …)" becomes "ObjectId AutoInc, Active
        // Integer, …)", and the chop then drops the final ')'.
        QString names = create.mid(create.indexOf('(') + 1);
        names.chop(1);
        // The Char pattern includes "(127)", so the parentheses inside the types go and only the
        // names with ", " between them are left. Example: "ObjectId AutoInc, Active Integer"
        // becomes "ObjectId, Active".
        names.replace(QRegularExpression(" (AutoInc|Integer|Double|Char\\(127\\))"), QString());
        QCOMPARE(names, columns);
    }

    // Default values set in a constructor do not mark an object modified: a new account type is
    // active and cash, yet Modified() is false.
    void defaults()
    {
        TGLAccountType type;
        QVERIFY(type.Active());
        QVERIFY(type.IsCash());
        QVERIFY(!type.Modified());
        TFinancialYear year;
        QCOMPARE(year.Periods(), 12);
        TFinTrans trans;
        QVERIFY(!trans.IsBudget());
        QVERIFY(!trans.RealEstate());
    }

    void baseTypeNamesTheBaseAccountType()
    {
        TGLBaseAccountType asset;
        // Setting the value an object already holds leaves both the name and the Modified flag
        // untouched.
        asset.SetBaseType(acAsset); // the default: the name stays as it was
        QCOMPARE(asset.Name(), QString());
        QVERIFY(!asset.Modified());
        TGLBaseAccountType income;
        income.SetBaseType(acIncome);
        QCOMPARE(income.Name(), QString("Income"));
        QVERIFY(income.Modified());

        TGLBaseAccountType invalid;
        // SetOrdProp writes the raw number past the enum type. The base type's name cannot be
        // found for 7, so the setter throws. As the next check shows, 7 is stored all the same, so
        // the throw does not undo the assignment.
        QUENBY_VERIFY_THROWS(SetOrdProp(&invalid, "BaseType", 7), EQuenbyError,
                             "GLBaseAccountType.GetName: Invalid Base Type.");
        QCOMPARE(int(invalid.BaseType()), 7);
    }

    // A negative expected value marks a text that must throw. Any enum value is zero or more.
    void strToGLBaseType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -1: fails
        QTest::newRow("Asset") << "Asset" << int(acAsset);
        QTest::newRow("Liability") << "Liability" << int(acLiability);
        QTest::newRow("Income") << "Income" << int(acIncome);
        QTest::newRow("Expense") << "Expense" << int(acExpense);
        // The lookup is case-sensitive: "asset" is refused even though "Asset" is accepted.
        QTest::newRow("letter case counts") << "asset" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void strToGLBaseType()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        // Valid rows compare the enum value. Failing rows check that the message quotes the text
        // as given, including an empty one as "".
        if (expected >= 0)
            QCOMPARE(int(StrToGLBaseType(text)), expected);
        else
            QUENBY_VERIFY_THROWS(StrToGLBaseType(text), EQuenbyError,
                                 "StrToGLBaseType Error - Invalid value: \"" + text + "\"");
    }

    // The base type and the root are children of owner, so they live through the whole slot. car
    // and fuel are on the stack and are only linked by pointer.
    void accountTypeFullNamesAndBaseTypes()
    {
        QObject owner;
        TGLBaseAccountType *expense = BaseType(acExpense, &owner);
        TGLAccountType root(&owner);
        // An account type with an empty name takes its base type's name, here "Expense".
        root.SetBaseAccountType(expense); // no name yet: takes the base type's
        QCOMPARE(root.Name(), QString("Expense"));
        QCOMPARE(root.FullName(), QString("Expense"));

        TGLAccountType car;
        car.SetName("Car");
        car.SetParent(&root);
        TGLAccountType fuel;
        fuel.SetName("Fuel");
        fuel.SetParent(&car);
        // The full name joins the names from the root down with dots: "Expense" + "Car" + "Fuel".
        QCOMPARE(fuel.FullName(), QString("Expense.Car.Fuel"));
        QCOMPARE(fuel.BaseAccountType(), expense);

        // A named type keeps its name when it gets a base type.
        TGLAccountType named;
        named.SetName("Mine");
        named.SetBaseAccountType(expense);
        QCOMPARE(named.Name(), QString("Mine"));

        // Removing the parent and renaming both rebuild the full name. With no parent it is the
        // name alone.
        fuel.SetParent(nullptr);
        QCOMPARE(fuel.FullName(), QString("Fuel"));
        fuel.SetName("Petrol");
        QCOMPARE(fuel.FullName(), QString("Petrol"));
    }

    // A stored parent's base type is copied, not shared: the parent and what
    // it owns may be freed (a window choosing no parent) while the child keeps
    // its base type, and a save writes no base type row.
    void accountTypeKeepsItsBaseTypeWhenItsParentGoes()
    {
        TStoreFixture db;
        TGLAccountType expense;
        // The base type belongs to expense, so the save writes the base type row first and then
        // the account type row that refers to it.
        expense.SetBaseAccountType(BaseType(acExpense, &expense));
        db.Container()->Save(&expense);
        // The id the base type got on save. The copy the child takes later must carry this same
        // id.
        const int expenseBaseId = expense.BaseAccountType()->ObjectId();

        TGLAccountType car;
        car.SetName("Car");
        // parent is owned by car and is loaded from the stored row, so its base type is an
        // instance the load created.
        auto *parent = new TGLAccountType(&car);
        parent->SetObjectId(expense.ObjectId());
        db.Container()->Load(parent);
        // SetParent copies the parent's base type into a new object owned by car (checked next).
        // The copy keeps the id and name and is not modified, so a save sees it as already stored.
        car.SetParent(parent);
        TGLBaseAccountType *base = car.BaseAccountType();
        QCOMPARE(base->parent(), &car);
        QCOMPARE(base->ObjectId(), expenseBaseId);
        QCOMPARE(base->Name(), QString("Expense"));
        QVERIFY(!base->Modified());

        // Choosing the same parent again keeps the copy held.
        car.SetParent(parent);
        // Choosing the same parent again does not replace the copy, so pointers taken earlier stay
        // valid.
        QCOMPARE(car.BaseAccountType(), base);

        car.SetParent(nullptr);
        // The parent and its own base type are freed. car's copy survives because car owns it.
        delete parent;
        QCOMPARE(car.BaseAccountType()->BaseType(), acExpense);
        db.Container()->Save(&car);
        // Only one base type row exists: the saved copy was unmodified and had an id, so the save
        // wrote no new row.
        QCOMPARE(db.Scalar("SELECT COUNT(*) FROM TGLBaseAccountType"), QString("1"));
        // The stored reference still points to the original base type row.
        QCOMPARE(db.Scalar(QString("SELECT BaseAccountType_Class_ID FROM TGLAccountType WHERE ObjectId = %1")
                               .arg(car.ObjectId())),
                 QString::number(expenseBaseId));
    }

    void accountFullNames()
    {
        TGLAccount parent;
        parent.SetName("Car");
        TGLAccount account;
        account.SetName("Fuel");
        QCOMPARE(account.FullName(), QString("Fuel"));
        account.SetParent(&parent);
        QCOMPARE(account.FullName(), QString("Car.Fuel"));
        // Clears the flag so the next step can show that an unchanged result does not set it.
        account.SetModified(false);
        // The full name is rebuilt as "Car.Fuel" again. Since the value does not change, Modified
        // stays false.
        account.SetName("Fuel"); // the full name is recomputed but unchanged
        QVERIFY(!account.Modified());
    }

    void loadedAccountTakesItsParentsCurrentName()
    {
        TStoreFixture db;
        TGLAccount account;
        auto *parent = new TGLAccount(&account);
        parent->SetName("Car");
        account.SetName("Fuel");
        account.SetParent(parent);
        db.Container()->Save(&account);
        // Renames the stored parent directly, so its row and the child's stored FullName
        // ("Car.Fuel") disagree.
        db.Container()->ExecSQL(QString("UPDATE TGLAccount SET Name = 'Auto', FullName = 'Auto' WHERE ObjectId = %1")
                                    .arg(parent->ObjectId()));

        TGLAccount loaded;
        loaded.SetObjectId(account.ObjectId());
        db.Container()->Load(&loaded);
        // The load rebuilds the full name from the parent's current name, "Auto" + "." + "Fuel",
        // and ignores the stored "Car.Fuel".
        QCOMPARE(loaded.FullName(), QString("Auto.Fuel"));
        QCOMPARE(db.Scalar(QString("SELECT FullName FROM TGLAccount WHERE ObjectId = %1").arg(account.ObjectId())),
                 QString("Car.Fuel"));
        // A full name rebuilt during a load does not count as a change, either on the account or
        // on the parent it owns.
        QVERIFY(!loaded.IsModified());

        // Without a parent the full name is the name alone, whatever was stored.
        db.Container()->ExecSQL(QString("UPDATE TGLAccount SET FullName = 'Stale' WHERE ObjectId = %1")
                                    .arg(parent->ObjectId()));
        TGLAccount root;
        root.SetObjectId(parent->ObjectId());
        // The root has no parent, so its full name becomes its loaded name "Auto", whatever the
        // FullName column holds.
        db.Container()->Load(&root);
        QCOMPARE(root.FullName(), QString("Auto"));
    }

    void financialYearNames()
    {
        TFinancialYear year;
        year.SetDateStart(EncodeDate(2005, 7, 1));
        // With only a start date the name stays empty. Once the end date is set, the name is built
        // from both years.
        QCOMPARE(year.Name(), QString());
        year.SetDateEnd(EncodeDate(2006, 6, 30));
        QCOMPARE(year.Name(), QString("2005 - 2006"));

        // The stored name comes after the dates and wins.
        TStoreFixture db;
        year.SetName("FY06");
        // The save stores DateEnd, DateStart and Name. Property order puts Name after the dates,
        // so on load the stored "FY06" replaces the derived name.
        db.Container()->Save(&year);
        TFinancialYear loaded;
        loaded.SetObjectId(year.ObjectId());
        db.Container()->Load(&loaded);
        QCOMPARE(loaded.Name(), QString("FY06"));
    }

    // A year of 12 periods names a period by its start month ("Jul/05"). A year of 4 periods uses
    // the full start and end dates.
    void financialPeriodNames_data()
    {
        QTest::addColumn<int>("periods");
        QTest::addColumn<QString>("expected");
        QTest::newRow("months") << 12 << "Jul/05";
        QTest::newRow("quarters") << 4 << "01/Jul/05 - 30/Sep/05";
    }
    void financialPeriodNames()
    {
        QFETCH(int, periods);
        QFETCH(QString, expected);
        TFinancialYear year;
        year.SetPeriods(periods);
        TFinancialPeriod period;
        // The period reads the naming form from its year's Periods. The year must be set before
        // the dates for the expected name to come out.
        period.SetFinancialYear(&year);
        period.SetDateStart(EncodeDate(2005, 7, 1));
        // As with years, the name waits until both dates are set.
        QCOMPARE(period.Name(), QString());
        period.SetDateEnd(EncodeDate(2005, 9, 30));
        QCOMPARE(period.Name(), expected);
    }

    void financialYearRangeIsFree()
    {
        TStoreFixture db;
        QObject owner;
        // The stored year runs from 1 July 2005 to 30 June 2006, end dates included.
        TFinancialYear *stored = Year(EncodeDate(2005, 7, 1), EncodeDate(2006, 6, 30), &owner);
        db.Container()->Save(stored);

        // This range starts on the stored end date, so one shared day counts as an overlap.
        QVERIFY(!FinancialYearRangeIsFree(Year(EncodeDate(2006, 6, 30), EncodeDate(2007, 6, 29), &owner)));
        // This range ends on the stored start date: again an overlap.
        QVERIFY(!FinancialYearRangeIsFree(Year(EncodeDate(2004, 7, 1), EncodeDate(2005, 7, 1), &owner)));
        // This range starts the day after the stored end date, so it is free.
        QVERIFY(FinancialYearRangeIsFree(Year(EncodeDate(2006, 7, 1), EncodeDate(2007, 6, 30), &owner)));
        // A stored year that encloses the range is not found by this test.
        QVERIFY(FinancialYearRangeIsFree(Year(EncodeDate(2005, 8, 1), EncodeDate(2005, 9, 1), &owner)));
        // The stored year is compared against itself but excluded, so a year being edited does not
        // clash with its own row.
        QVERIFY(FinancialYearRangeIsFree(stored)); // itself does not count
    }

    // The chain stored is root ← child ← grandChild, and unrelated stands alone. Each Save runs
    // after SetParent, so the parent's id is already set.
    void accountHasChildrenAndValidParents()
    {
        TStoreFixture db;
        TGLAccount root;
        TGLAccount child;
        TGLAccount grandChild;
        TGLAccount unrelated;
        db.Container()->Save(&root);
        child.SetParent(&root);
        db.Container()->Save(&child);
        grandChild.SetParent(&child);
        db.Container()->Save(&grandChild);
        db.Container()->Save(&unrelated);

        // Only direct children count here: root has child, and grandChild has none.
        QVERIFY(AccountHasChildren(root.ObjectId()));
        QVERIFY(!AccountHasChildren(grandChild.ObjectId()));

        // An account cannot be its own parent, nor the parent of one of its ancestors, since
        // either makes a loop.
        QVERIFY(!IsValidParent(&root, root.ObjectId()));
        QVERIFY(!IsValidParent(&root, grandChild.ObjectId()));
        // The reverse direction is allowed, and so is an unrelated account or id 0, which means no
        // parent.
        QVERIFY(IsValidParent(&grandChild, root.ObjectId()));
        QVERIFY(IsValidParent(&root, unrelated.ObjectId()));
        QVERIFY(IsValidParent(&root, 0));
        TGLAccount fresh;
        // An unsaved account (id 0) has no descendants in the table, so any stored account may be
        // its parent.
        QVERIFY(IsValidParent(&fresh, grandChild.ObjectId()));

        // A chain that already loops in the stored data is no valid parent.
        db.Container()->ExecSQL(QString("UPDATE TGLAccount SET Parent_Class_ID = %1, Parent_Class = 'TGLAccount' "
                                        "WHERE ObjectId = %2")
                                    .arg(grandChild.ObjectId())
                                    .arg(root.ObjectId()));
        // After the update the stored chain loops root → grandChild → child → root. The check must
        // leave the loop and answer false instead of walking it forever.
        QVERIFY(!IsValidParent(&fresh, child.ObjectId()));
    }
};

// The tests need no widgets, so QtTest starts a core application only.
QTEST_GUILESS_MAIN(TestBusObj)
#include "tst_BusObj.moc"
