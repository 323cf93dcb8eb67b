// The account type list and edit windows, driven as a user would on a small
// chart: adding and editing through the list, the checks in order, the base
// type forced by a parent, the Active question, and the parent list that
// never offers the type itself or one of its sub-types; and both list
// windows without an open database.
#include "ChartFixture.h"

#include "screens/frmGLAccountTypeEdit.h"
#include "screens/frmGLAccountTypeList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString InactiveQuestion =
    "Making this Account Type Inactive will mean that it will no \r\nlonger be available for selection in the "
    "Account Edit screen,\r\nis this ok?\r\n\r\n(Note that Account Types can be reactivated simply by ticking\r\n"
    "the Active check box again.)";

} // namespace

class TestAccountTypes : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TChartFixture> db;
    int m_assetBase = 0;
    int m_incomeBase = 0;
    int m_expenseBase = 0;
    int m_expense = 0;
    int m_car = 0;
    int m_fuel = 0;
    int m_house = 0;

    TfmGLAccountTypeEdit *OpenType(int id)
    {
        return OpenLoaded<TfmGLAccountTypeEdit>("TfmGLAccountTypeEdit", id, "cbxParent");
    }
    QString TypeValue(const QString &column, int id)
    {
        return db->Scalar(QString("SELECT %1 FROM TGLAccountType WHERE ObjectId = %2").arg(column).arg(id));
    }

private slots:
    // Base types Asset, Income, Expense; types Expense, Expense.Car,
    // Expense.Car.Fuel, House (under Expense's base type), Income and the
    // inactive Old.
    void init()
    {
        db = std::make_unique<TChartFixture>();
        m_assetBase = db->SaveBaseType(acAsset);
        m_incomeBase = db->SaveBaseType(acIncome);
        m_expenseBase = db->SaveBaseType(acExpense);
        m_expense = db->SaveType("Expense", m_expenseBase);
        m_car = db->SaveType("Car", 0, m_expense);
        m_fuel = db->SaveType("Fuel", 0, m_car);
        m_house = db->SaveType("House", m_expenseBase);
        db->SaveType("Income", m_incomeBase);
        db->SaveType("Old", m_assetBase, 0, false);
    }
    void cleanup()
    {
        db->Responder.VerifyAllShown();
        db.reset();
    }

    // Add and edit from the list; each save refills it through the
    // object-update event. A type named like another under a different
    // parent is no duplicate.
    void addAndEditThroughTheList()
    {
        auto *list = qobject_cast<TfmGLAccountTypeList *>(ShowFormByName("TfmGLAccountTypeList"));
        QCOMPARE(list->windowTitle(), QString(" Account Types"));
        QCOMPARE(ListRows(list),
                 QStringList({"Expense | ", "Expense.Car | ", "Expense.Car.Fuel | ", "House | ", "Income | "}));
        QVERIFY(!ColumnShown(list, "Active"));
        QVERIFY(!Child<QPushButton>(list, "btnDelete")->isHidden());

        Child<QRadioButton>(list, "radAll")->click();
        QVERIFY(ColumnShown(list, "Active"));
        QCOMPARE(ListRows(list).last(), QString("Old | Inactive"));
        Child<QRadioButton>(list, "radActive")->click();
        QVERIFY(!ColumnShown(list, "Active"));

        Child<QPushButton>(list, "btnAdd")->click();
        QPointer<TfmGLAccountTypeEdit> added = LastForm<TfmGLAccountTypeEdit>();
        QTRY_VERIFY(Child<TPickList>(*added, "cbxParent")->count() > 0);
        QTest::keyClicks(Child<QLineEdit>(*added, "edtName"), "Fuel");
        Pick(Child<TPickList>(*added, "cbxParent"), "House");
        QCOMPARE(Child<QLineEdit>(*added, "edtFullName")->text(), QString("House.Fuel"));
        Child<QPushButton>(added, "btnOk")->click();
        QTRY_VERIFY(!added);
        QVERIFY(ListRows(list).contains("House.Fuel | "));
        const int houseFuel = GetObjectContainer()->FindObjectId("TGLAccountType", "FullName", "House.Fuel");
        QCOMPARE(TypeValue("BaseAccountType_Class_ID", houseFuel), QString::number(m_expenseBase));

        SelectRow(list, "Expense.Car");
        Child<QPushButton>(list, "btnEdit")->click();
        QPointer<TfmGLAccountTypeEdit> edited = LastForm<TfmGLAccountTypeEdit>();
        QTRY_COMPARE(Child<QLineEdit>(*edited, "edtName")->text(), QString("Car"));
        QCOMPARE(edited->windowTitle(), QString(" Account Type"));
        QCOMPARE(Child<TPickList>(*edited, "cboBaseType")->currentText(), QString("Expense"));
        QCOMPARE(Child<TPickList>(*edited, "cbxParent")->currentText(), QString("Expense"));
        QCOMPARE(edited->focusWidget(), Child<QLineEdit>(*edited, "edtName"));
        Child<QLineEdit>(*edited, "edtName")->setText("Auto");
        QTest::keyClick(Child<QLineEdit>(*edited, "edtName"), Qt::Key_Return);
        QTRY_VERIFY(!edited);
        QVERIFY(ListRows(list).contains("Expense.Auto | "));
        // Sub-types keep their stored full names until they are saved again.
        QCOMPARE(TypeValue("FullName", m_fuel), QString("Expense.Car.Fuel"));
    }

    void listsNeedAnOpenDatabase_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("account types") << "TfmGLAccountTypeList";
        QTest::newRow("accounts") << "TfmGLAccountList";
    }
    // Without an open database a list says so and closes.
    void listsNeedAnOpenDatabase()
    {
        QFETCH(QString, list);
        GetObjectContainer()->Close();
        db->Responder.Expect(TMsgKind::Information, "The specified database is not open.");
        QPointer<QWidget> form = ShowFormByName(list);
        QTRY_VERIFY(!form);
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("storedWithoutName");
        QTest::addColumn<QString>("parent"); // empty: a base type of its own
        QTest::addColumn<QStringList>("messages");
        const QString noBase = "Please choose a Base Type, or the type this one is a Sub Account of.";
        QTest::newRow("no name") << "" << false << "" << QStringList{"Account Type must have a description."};
        QTest::newRow("no name, a stored type has none")
            << "" << true << ""
            << QStringList{"Account Type must have a description.", "A account type with this name already exists."};
        QTest::newRow("spaces only") << "   " << false << "" << QStringList{"Account Type must have a description."};
        QTest::newRow("same full name") << "House" << false << ""
                                        << QStringList{"A account type with this name already exists."};
        QTest::newRow("NUL character") << QString("Ho") + QChar::Null + "use" << false << ""
                                       << QStringList{"An account type name can not contain a NUL character."};
        QTest::newRow("neither base type nor parent") << "Misc" << false << "[None]" << QStringList{noBase};
        QTest::newRow("no name, no base type") << "" << false << "[None]"
                                               << QStringList{"Account Type must have a description.", noBase};
    }
    // Every failing check shows its message in order; nothing is saved and
    // the window stays open.
    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(bool, storedWithoutName);
        QFETCH(QString, parent);
        QFETCH(QStringList, messages);
        if (storedWithoutName)
            db->SaveType("", 0);
        const QString count = db->Scalar("SELECT COUNT(*) FROM TGLAccountType");
        QPointer<TfmGLAccountTypeEdit> form = OpenType(0);
        if (parent.isEmpty())
            Pick(Child<TPickList>(*form, "cboBaseType"), "Asset");
        else
            Pick(Child<TPickList>(*form, "cbxParent"), parent);
        Child<QLineEdit>(*form, "edtName")->setText(name);
        for (const QString &message : messages)
            db->Responder.Expect(TMsgKind::Information, message);
        Child<QPushButton>(form, "btnOk")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form);
        QCOMPARE(db->Scalar("SELECT COUNT(*) FROM TGLAccountType"), count);
    }

    // Names are stored exactly as typed.
    void namesKeptAsTyped()
    {
        const QString name = QString::fromUtf8(" O'Brien 100%; Zoë ");
        QPointer<TfmGLAccountTypeEdit> form = OpenType(0);
        Pick(Child<TPickList>(*form, "cboBaseType"), "Asset");
        Child<QLineEdit>(*form, "edtName")->setText(name);
        Child<QPushButton>(form, "btnOk")->click();
        QTRY_VERIFY(!form);
        QCOMPARE(db->Scalar(QString("SELECT Name FROM TGLAccountType WHERE ObjectId = %1")
                                .arg(GetObjectContainer()->FindObjectId("TGLAccountType", "Name", name))),
                 name);
    }

    // A parent forces its base type; choosing another one is then refused.
    // Dropping the parent again keeps the base type (the parent that held it
    // is freed) and the type saves with it.
    void parentForcesTheBaseType()
    {
        QPointer<TfmGLAccountTypeEdit> form = OpenType(0);
        auto *baseType = Child<TPickList>(*form, "cboBaseType");
        auto *parent = Child<TPickList>(*form, "cbxParent");
        QCOMPARE(Entries(baseType), QStringList({"Asset", "Expense", "Income"}));
        QCOMPARE(baseType->currentIndex(), -1);
        Child<QLineEdit>(*form, "edtName")->setText("Tyres");
        Pick(baseType, "Income");
        Pick(parent, "Expense.Car");
        QCOMPARE(baseType->currentText(), QString("Expense"));
        QCOMPARE(Child<QLineEdit>(*form, "edtFullName")->text(), QString("Expense.Car.Tyres"));

        db->Responder.Expect(TMsgKind::Information, "Can not change base type when item has a parent.");
        Pick(baseType, "Asset");
        QCOMPARE(baseType->currentText(), QString("Expense"));

        Pick(parent, "[None]");
        QCOMPARE(Child<QLineEdit>(*form, "edtFullName")->text(), QString("Tyres"));
        Child<QPushButton>(form, "btnOk")->click();
        QTRY_VERIFY(!form);
        const int tyres = GetObjectContainer()->FindObjectId("TGLAccountType", "FullName", "Tyres");
        QCOMPARE(TypeValue("BaseAccountType_Class_ID", tyres), QString::number(m_expenseBase));
        QCOMPARE(TypeValue("Parent_Class_ID", tyres), QString());
        QCOMPARE(db->Scalar("SELECT COUNT(*) FROM TGLBaseAccountType"), QString("3"));
    }

    // A new type without a name is named after the base type it is given.
    void baseTypeNamesANamelessType()
    {
        QPointer<TfmGLAccountTypeEdit> form = OpenType(0);
        Pick(Child<TPickList>(*form, "cboBaseType"), "Asset");
        QCOMPARE(Child<QLineEdit>(*form, "edtName")->text(), QString("Asset"));
        QCOMPARE(Child<QLineEdit>(*form, "edtFullName")->text(), QString("Asset"));
    }

    // The parent list leaves out the type itself, its sub-types and
    // inactive types; a loop made meanwhile elsewhere is refused at save.
    void parentListLeavesOutTheTypeAndItsSubTypes()
    {
        QPointer<TfmGLAccountTypeEdit> form = OpenType(m_car);
        auto *parent = Child<TPickList>(*form, "cbxParent");
        QCOMPARE(Entries(parent), QStringList({"[None]", "Expense", "House", "Income"}));

        Pick(parent, "House");
        GetObjectContainer()->ExecSQL(
            QString("UPDATE TGLAccountType SET Parent_Class_ID = %1, Parent_Class = 'TGLAccountType' WHERE ObjectId = %2")
                .arg(m_fuel)
                .arg(m_house));
        db->Responder.Expect(TMsgKind::Information,
                             "An account type can not be a sub-type of itself or of one of its own sub-types.");
        Child<QPushButton>(form, "btnOk")->click();
        QCOMPARE(TypeValue("Parent_Class_ID", m_car), QString::number(m_expense));
    }

    // Clearing Active asks first; No keeps the tick. Active, Cash and the
    // base type do not make closing ask, but OK saves them.
    void activeCashAndBaseType()
    {
        QPointer<TfmGLAccountTypeEdit> form = OpenType(m_house);
        auto *active = Child<QCheckBox>(*form, "chkIsActive");
        db->Responder.Expect(TMsgKind::Warning, InactiveQuestion, QMessageBox::No);
        active->click();
        QVERIFY(active->isChecked());
        QVERIFY(form->WorkingObject()->Active());
        db->Responder.Expect(TMsgKind::Warning, InactiveQuestion, QMessageBox::Yes);
        active->click();
        QVERIFY(!form->WorkingObject()->Active());
        active->click(); // ticking asks nothing
        db->Responder.Expect(TMsgKind::Warning, InactiveQuestion, QMessageBox::Yes);
        active->click();

        Child<QCheckBox>(*form, "chkIsCash")->click();
        Pick(Child<TPickList>(*form, "cboBaseType"), "Income");
        QVERIFY(!form->Modified());
        Child<QPushButton>(form, "btnOk")->click();
        QTRY_VERIFY(!form);
        QCOMPARE(TypeValue("Active", m_house), QString("0"));
        QCOMPARE(TypeValue("IsCash", m_house), QString("0"));
        QCOMPARE(TypeValue("BaseAccountType_Class_ID", m_house), QString::number(m_incomeBase));
    }
};

QTEST_MAIN(TestAccountTypes)
#include "tst_AccountTypes.moc"
