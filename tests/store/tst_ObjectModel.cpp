// The persistent object model: property order and kinds, setter rules,
// IsModified, access by name, the class registry and the linked list.
#include "StoreFixture.h"

#include "persistence/LinkedList.h"
#include "persistence/PersistentProperties.h"

#include <QPointer>

// A class with the kinds no business class uses, and a redeclared Name.
class TSample : public TBaseObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(qint64 Big READ Big WRITE SetBig)
    Q_PROPERTY(Colours Palette READ Palette WRITE SetPalette)
    Q_PROPERTY(QStringList NotStored READ NotStored)

public:
    // The values are single bits so that they combine in Colours. Q_FLAG lets them be read and
    // written as text such as "Red,Blue".
    enum Colour { Red = 1, Green = 2, Blue = 4 };
    Q_DECLARE_FLAGS(Colours, Colour)
    Q_FLAG(Colours)

    using TBaseObject::TBaseObject;
    qint64 Big() const { return m_big; }
    void SetBig(qint64 value) { m_big = value; }
    Colours Palette() const { return m_palette; }
    void SetPalette(Colours value) { m_palette = value; }
    // A QStringList property is of a kind the store cannot keep, so PersistentProperties leaves it
    // out (see propertyListOfAClass).
    QStringList NotStored() const { return {}; }

private:
    qint64 m_big = 0;
    // Default-constructed, so no flag is set and it reads as an empty text.
    Colours m_palette;
};

// Covers the model below the container, mostly without a database. Only the class registry is set
// up, in initTestCase.
class TestObjectModel : public QObject
{
    Q_OBJECT

private:
    // Lists the names in the order PersistentProperties yields them. That order is what the column
    // and statement order follow.
    static QStringList Names(const QMetaObject *metaObject)
    {
        QStringList names;
        for (const TPersistentProperty &property : PersistentProperties(metaObject))
            names << property.Name;
        return names;
    }

private slots:
    void initTestCase() { RegisterBusinessClasses(); }

    // In each row, left must sort before right. The rows fit comparing letters as upper-case
    // ASCII: digits (48–57) < 'B' (66) < '_' (95), and a prefix comes before a longer name.
    void propertiesAreSortedWithFoldedBytes_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("letters ignore case") << "active" << "Name";
        QTest::newRow("shorter prefix first") << "Date" << "DateEnd";
        QTest::newRow("End before Start") << "DateEnd" << "DateStart";
        QTest::newRow("underscore after letters") << "AB" << "A_B";
        QTest::newRow("digits before letters") << "A1" << "AB";
    }
    void propertiesAreSortedWithFoldedBytes()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QVERIFY(ComparePropertyNames(left, right) < 0);
        QVERIFY(ComparePropertyNames(right, left) > 0);
        // Case does not matter, so a name and its upper-case form compare equal.
        QCOMPARE(ComparePropertyNames(left, left.toUpper()), 0);
    }

    void propertyListOfAClass()
    {
        // ObjectId is not in the list, since CreateTableStatements adds it as the first column
        // itself.
        QCOMPARE(Names(&TFinTrans::staticMetaObject),
                 QStringList({"Active", "Amount", "DateTime", "Description", "GLAccount", "IsBudget", "Name",
                              "RealEstate", "Tag"}));
        QCOMPARE(Names(&TFinancialYear::staticMetaObject),
                 QStringList({"Active", "DateEnd", "DateStart", "Name", "Periods", "Tag"}));
        // objectName is QObject's, a redeclared Name is listed once, and a
        // kind the store cannot keep is left out.
        QCOMPARE(Names(&TSample::staticMetaObject), QStringList({"Big", "Name", "Palette", "Tag"}));
    }

    void settersMarkModifiedOnlyOnChange()
    {
        TPerson person;
        // An empty text replacing an empty text is no change.
        person.SetFirstName(QString());
        QVERIFY(!person.Modified());
        person.SetFirstName("Ann");
        QVERIFY(person.Modified());
        person.SetModified(false);
        person.SetFirstName("Ann");
        QVERIFY(!person.Modified());
        // Values compare with case, even though property names do not: "ANN" replacing "Ann" is a
        // change.
        person.SetFirstName("ANN");
        QVERIFY(person.Modified());

        TGLAccount account;
        person.SetIncomeAccount(&account);
        person.SetModified(false);
        person.SetIncomeAccount(&account); // references always mark
        QVERIFY(person.Modified());

        person.SetModified(false);
        // The id uses the same rule: 0 over 0 is no change, 4 over 0 is a change.
        person.SetObjectId(0);
        QVERIFY(!person.Modified());
        person.SetObjectId(4);
        QVERIFY(person.Modified());
    }

    void isModifiedLooksIntoOwnedObjects()
    {
        TRealEstate house;
        house.Address()->SetStreet("1 Main St");
        house.SetModified(false);
        QVERIFY(!house.Modified());
        // Modified is the object's own flag. IsModified also looks through the persistent objects
        // it owns, here the address that TRealEstate creates for itself.
        QVERIFY(house.IsModified());

        // An owned object of another kind hides what it owns.
        TRealEstate flat;
        // The search goes only through owned persistent objects. A plain QObject in between stops
        // it, so the changed address below is not seen.
        auto *wrapper = new QObject(&flat);
        auto *hidden = new TAddress(wrapper);
        hidden->SetStreet("x");
        QVERIFY(!flat.IsModified());
    }

    void accessByName()
    {
        TSample sample;
        // The property name is matched without case. 5000000000 does not fit in 32 bits, so this
        // checks the full 64-bit path.
        SetInt64Prop(&sample, "big", 5000000000LL);
        QCOMPARE(GetInt64Prop(&sample, "Big"), 5000000000LL);
        // Set properties travel as comma-separated flag names. An empty text clears every flag.
        SetSetProp(&sample, "Palette", "Red,Blue");
        QCOMPARE(GetSetProp(&sample, "Palette"), QString("Red,Blue"));
        SetSetProp(&sample, "Palette", "");
        QCOMPARE(GetSetProp(&sample, "Palette"), QString());
        SetStrProp(&sample, "Name", "n");
        QCOMPARE(sample.Name(), QString("n"));

        TFinTrans trans;
        // An ordinal 1 sets a bool property to true.
        SetOrdProp(&trans, "IsBudget", 1);
        QVERIFY(trans.IsBudget());
        SetFloatProp(&trans, "Amount", 2.5);
        QCOMPARE(GetFloatProp(&trans, "amount"), 2.5);
        TGLAccount account;
        SetObjectProp(&trans, "GLAccount", &account);
        QCOMPARE(GetObjectProp(&trans, "GLAccount"), &account);
        SetObjectProp(&trans, "GLAccount", nullptr);
        QVERIFY(!trans.GLAccount());

        TPerson wrongClass;
        // The referenced class must fit the property's type. The error names the property and the
        // class offered.
        QUENBY_VERIFY_THROWS(SetObjectProp(&trans, "GLAccount", &wrongClass), EQuenbyError, "GLAccount", "TPerson");
        // Reading with an accessor of the wrong kind throws and names the class and property. An
        // unknown name throws and names itself.
        QUENBY_VERIFY_THROWS(GetStrProp(&trans, "Amount"), EQuenbyError, "TFinTrans", "Amount");
        QUENBY_VERIFY_THROWS(GetStrProp(&trans, "Missing"), EQuenbyError, "Missing");
    }

    void registryCreatesByExactName()
    {
        QObject owner;
        // The registry creates an object of the named class with the given owner as Qt parent.
        TBaseObject *account = CreatePersistentObject("TGLAccount", &owner);
        QVERIFY(qobject_cast<TGLAccount *>(account));
        QCOMPARE(account->parent(), &owner);
        // Names match exactly: a different case or an unknown class gives null, not an exception.
        QVERIFY(!CreatePersistentObject("tglaccount", &owner));
        QVERIFY(!CreatePersistentObject("TNothing", &owner));
        // Each persistent class, the list classes included, must be registered before the
        // container can load objects by their stored class name.
        for (const char *name : {"TLinkedList", "TLinkedListItem", "TGLBaseAccountType", "TGLAccountType",
                                 "TGLAccount", "TAddress", "TRealEstate", "TFinTrans", "TPerson",
                                 "TRealEstateOwnership", "TFinancialYear", "TFinancialPeriod", "TTaxType", "TTaxRate"})
            QVERIFY2(IsPersistentClassRegistered(name), name);
    }

    void linkedListGetItem()
    {
        TLinkedList list;
        // An empty list rejects index 0, and the message gives the index and the count.
        QUENBY_VERIFY_THROWS(list.GetItem(0), EListError, "List index out of bounds 0, list count = 0");

        TPerson first;
        TPerson second;
        TLinkedListItem item1;
        TLinkedListItem item2;
        item1.SetData(&first);
        item1.SetListNext(&item2);
        item2.SetData(&second);
        list.SetListStart(&item1);
        // The count claims three items but the chain links only two, so GetItem checks against the
        // count and then walks the chain.
        list.SetItemCount(3); // the chain holds only two
        QCOMPARE(list.GetItem(0), &first);
        QCOMPARE(list.GetItem(1), &second);
        // Index 2 passes the count check but goes past the end of the chain, and gives null
        // instead of throwing.
        QCOMPARE(list.GetItem(2), nullptr);
        QUENBY_VERIFY_THROWS(list.GetItem(-1), EListError, "List index out of bounds -1, list count = 3");
        QUENBY_VERIFY_THROWS(list.GetItem(3), EListError, "out of bounds 3");
    }
};

QTEST_GUILESS_MAIN(TestObjectModel)
#include "tst_ObjectModel.moc"
