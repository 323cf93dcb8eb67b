// The account list and edit windows, driven as a user would on a small
// chart: adding and editing through the list, the checks in order, the type
// that follows the parent, inactive types, "[New Type]", the parent list
// that never offers the account itself or one of its sub-accounts, the
// remembered "Show Account Type", and a schedule label saved as an undo step.
#include "ChartFixture.h"

#include "foundation/Configuration.h"
#include "foundation/Settings.h"
#include "persistence/Journal.h"
#include "reportdata/ScheduleLabels.h"
#include "support/DatabaseFixtures.h"
#include "screens/frmGLAccountEdit.h"
#include "screens/frmGLAccountList.h"
#include "screens/frmGLAccountTypeEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

class TestAccounts : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TChartFixture> db;
    int m_expenseType = 0;
    int m_carType = 0;
    int m_incomeType = 0;
    int m_car = 0;
    int m_fuel = 0;
    int m_house = 0;
    int m_old = 0;

    TfmGLAccountEdit *OpenAccount(int id)
    {
        return OpenLoaded<TfmGLAccountEdit>("TfmGLAccountEdit", id, "cbxParent");
    }
    QString AccountValue(const QString &column, int id)
    {
        return db->Scalar(QString("SELECT %1 FROM TGLAccount WHERE ObjectId = %2").arg(column).arg(id));
    }
    int AccountId(const QString &fullName)
    {
        return GetObjectContainer()->FindObjectId("TGLAccount", "FullName", fullName);
    }

private slots:
    // Types Expense, Expense.Car, Income and the inactive Retired; accounts
    // Car, Car.Fuel, House, Wages, the inactive Old Account (of type
    // Retired) and Orphan, which has no type.
    void init()
    {
        db = std::make_unique<TChartFixture>();
        const int expenseBase = db->SaveBaseType(acExpense);
        m_expenseType = db->SaveType("Expense", expenseBase);
        m_carType = db->SaveType("Car", 0, m_expenseType);
        m_incomeType = db->SaveType("Income", db->SaveBaseType(acIncome));
        const int retiredType = db->SaveType("Retired", expenseBase, 0, false);
        m_car = db->SaveAccount("Car", m_carType);
        m_fuel = db->SaveAccount("Fuel", m_carType, m_car);
        m_house = db->SaveAccount("House", m_expenseType);
        db->SaveAccount("Wages", m_incomeType);
        m_old = db->SaveAccount("Old Account", retiredType, 0, false);
        db->SaveAccount("Orphan", 0);
    }
    void cleanup()
    {
        db->Responder.VerifyAllShown();
        db.reset();
    }

    // Rows by type (descending) and name; accounts without a type are not
    // listed. Add and edit refill the list through the object-update event.
    void addAndEditThroughTheList()
    {
        auto *list = qobject_cast<TfmGLAccountList *>(ShowFormByName("TfmGLAccountList"));
        QCOMPARE(list->windowTitle(), QString(" Accounts"));
        QCOMPARE(ListRows(list), QStringList({"Wages | Income | ", "Car | Expense.Car | ", "Car.Fuel | Expense.Car | ",
                                              "House | Expense | "}));
        QVERIFY(!ColumnShown(list, "Active"));
        QVERIFY(!Child<QPushButton>(list, "btnDelete")->isHidden());
        Child<QRadioButton>(list, "radAll")->click();
        QCOMPARE(ListRows(list).first(), QString("Old Account | Retired | Inactive"));
        QCOMPARE(ListRows(list).last(), QString("House | Expense | Active"));
        Child<QRadioButton>(list, "radActive")->click();

        Child<QPushButton>(list, "btnAdd")->click();
        QPointer<TfmGLAccountEdit> added = LastForm<TfmGLAccountEdit>();
        QTRY_VERIFY(Child<TPickList>(*added, "cbxParent")->count() > 0);
        QTest::keyClicks(Child<QLineEdit>(*added, "edtName"), "Salary");
        QTest::keyClicks(Child<QLineEdit>(*added, "edtDescription"), "Pay from work");
        Pick(Child<TPickList>(*added, "cbxGLAccountType"), "Income");
        Child<QPushButton>(added, "btnOk")->click();
        QTRY_VERIFY(!added);
        QCOMPARE(ListRows(list).first(), QString("Salary | Income | "));
        QCOMPARE(AccountValue("Description", AccountId("Salary")), QString("Pay from work"));

        SelectRow(list, "House");
        Child<QPushButton>(list, "btnEdit")->click();
        QPointer<TfmGLAccountEdit> edited = LastForm<TfmGLAccountEdit>();
        QTRY_COMPARE(Child<QLineEdit>(*edited, "edtName")->text(), QString("House"));
        QCOMPARE(edited->windowTitle(), QString(" Account"));
        QCOMPARE(Child<TPickList>(*edited, "cbxGLAccountType")->currentText(), QString("Expense"));
        QCOMPARE(Child<TPickList>(*edited, "cbxParent")->currentText(), QString("[None]"));
        Child<QLineEdit>(*edited, "edtName")->setText("Home");
        Child<QCheckBox>(*edited, "chkIsActive")->click();
        Child<QPushButton>(edited, "btnOk")->click();
        QTRY_VERIFY(!edited);
        Child<QRadioButton>(list, "radAll")->click();
        QVERIFY(ListRows(list).contains("Home | Expense | Inactive"));
        QVERIFY(!ListRows(list).contains("House | Expense | Active"));
    }

    // A picked label is saved with the account, in its step; the older step
    // that stored the label before is undone after it.
    void scheduleLabelIsUndone()
    {
        const auto labels = [] { return TypedRows("SELECT rowid, * FROM TScheduleLabel ORDER BY rowid"); };
        {
            const TJournalStep older("Older");
            StoreScheduleLabel(m_house, "water");
        }
        const QStringList water = labels();
        QPointer<TfmGLAccountEdit> form = OpenAccount(m_house);
        Pick(Child<QComboBox>(*form, "cbxScheduleLabel"), "Repairs and maintenance");
        Child<QPushButton>(form, "btnOk")->click();
        QTRY_VERIFY(!form);
        QCOMPARE(StoredScheduleLabel(m_house), std::optional<QString>("repairs"));

        TJournal *journal = GetObjectContainer()->Journal();
        QCOMPARE(journal->UndoName(), QString("Save Account 'House'"));
        journal->Undo();
        QCOMPARE(labels(), water);
        QCOMPARE(journal->UndoName(), QString("Older"));
        journal->Undo();
        QVERIFY(labels().isEmpty());
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("storedWithoutName");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no name, no type") << "" << "" << false << QStringList{"Account name can not be blank."};
        QTest::newRow("no name, a stored account has none")
            << "" << "" << true << QStringList{"Account name can not be blank."};
        QTest::newRow("NUL character and no type, in one box")
            << QString("Ho") + QChar::Null + "use" << "" << false
            << QStringList{"Please correct the following:\n\n- Please select a Type for this account.\n- "
                           "An account name can not contain a NUL character."};
        QTest::newRow("spaces only") << "  " << "Expense" << false << QStringList{"Account name can not be blank."};
        QTest::newRow("no type") << "Rent" << "" << false << QStringList{"Please select a Type for this account."};
        QTest::newRow("same full name") << "House" << "Income" << false
                                        << QStringList{"An account with this name already exists."};
        QTest::newRow("NUL character") << QString("Ho") + QChar::Null + "use" << "Income" << false
                                       << QStringList{"An account name can not contain a NUL character."};
    }
    // The failing checks show in one box; nothing is saved and the window
    // stays open.
    void checksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(bool, storedWithoutName);
        QFETCH(QStringList, messages);
        if (storedWithoutName)
            db->SaveAccount("", m_expenseType);
        const QString count = db->Scalar("SELECT COUNT(*) FROM TGLAccount");
        QPointer<TfmGLAccountEdit> form = OpenAccount(0);
        Child<QLineEdit>(*form, "edtName")->setText(name);
        if (!type.isEmpty())
            Pick(Child<TPickList>(*form, "cbxGLAccountType"), type);
        for (const QString &message : messages)
            db->Responder.Expect(TMsgKind::Information, message);
        Child<QPushButton>(form, "btnOk")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form);
        QCOMPARE(db->Scalar("SELECT COUNT(*) FROM TGLAccount"), count);
    }

    // A parent gives its type (listed even when inactive); another type
    // drops the parent. Two accounts of one name under different parents
    // are no duplicates.
    void parentGivesItsType()
    {
        QPointer<TfmGLAccountEdit> form = OpenAccount(0);
        auto *type = Child<TPickList>(*form, "cbxGLAccountType");
        auto *parent = Child<TPickList>(*form, "cbxParent");
        auto *fullName = Child<QLineEdit>(*form, "edtFullName");
        Child<QLineEdit>(*form, "edtName")->setText("Fuel");
        Pick(parent, "Old Account");
        QCOMPARE(type->currentText(), QString("Retired"));
        Pick(parent, "Car");
        QCOMPARE(type->currentText(), QString("Expense.Car"));
        QCOMPARE(fullName->text(), QString("Car.Fuel"));
        Pick(type, "Income");
        QCOMPARE(parent->currentIndex(), -1);
        QCOMPARE(fullName->text(), QString("Fuel"));

        Pick(parent, "House");
        QCOMPARE(fullName->text(), QString("House.Fuel"));
        Child<QPushButton>(form, "btnOk")->click();
        QTRY_VERIFY(!form);
        const int houseFuel = AccountId("House.Fuel");
        QCOMPARE(AccountValue("AccountType_Class_ID", houseFuel), QString::number(m_expenseType));
        QCOMPARE(AccountValue("Parent_Class_ID", houseFuel), QString::number(m_house));
    }

    // An inactive type is offered only to an account that has it.
    void inactiveTypesOnlyForTheirAccounts()
    {
        TfmGLAccountEdit *added = OpenAccount(0);
        auto *types = Child<TPickList>(*added, "cbxGLAccountType");
        QCOMPARE(Entries(types), QStringList({"[New Type]", "Expense", "Expense.Car", "Income"}));
        QCOMPARE(types->currentIndex(), -1);
        TfmGLAccountEdit *old = OpenAccount(m_old);
        QCOMPARE(Entries(Child<TPickList>(*old, "cbxGLAccountType")),
                 QStringList({"[New Type]", "Expense", "Expense.Car", "Income", "Retired"}));
        QCOMPARE(Child<TPickList>(*old, "cbxGLAccountType")->currentText(), QString("Retired"));
    }

    // The parent list leaves out the account itself and its sub-accounts
    // (inactive accounts are offered); a loop made meanwhile elsewhere is
    // refused at save.
    void parentListLeavesOutTheAccountAndItsSubAccounts()
    {
        QPointer<TfmGLAccountEdit> form = OpenAccount(m_car);
        auto *parent = Child<TPickList>(*form, "cbxParent");
        // Listed in the order the database returns them.
        QStringList entries = Entries(parent);
        QCOMPARE(entries.takeFirst(), QString("[None]"));
        entries.sort();
        QCOMPARE(entries, QStringList({"House", "Old Account", "Orphan", "Wages"}));
        QCOMPARE(parent->currentText(), QString("[None]"));

        Pick(parent, "House");
        GetObjectContainer()->ExecSQL(
            QString("UPDATE TGLAccount SET Parent_Class_ID = %1, Parent_Class = 'TGLAccount' WHERE ObjectId = %2")
                .arg(m_fuel)
                .arg(m_house));
        db->Responder.Expect(TMsgKind::Information,
                             "An account can not be a sub-account of itself or of one of its own sub-accounts.");
        Child<QPushButton>(form, "btnOk")->click();
        QCOMPARE(AccountValue("Parent_Class_ID", m_car), QString());
    }

    // "[New Type]" opens the type window and drops the account's type; the
    // type saved there is listed, not selected.
    void newTypeEntry()
    {
        QPointer<TfmGLAccountEdit> form = OpenAccount(m_house);
        auto *types = Child<TPickList>(*form, "cbxGLAccountType");
        Pick(types, "[New Type]");
        QVERIFY(!static_cast<TGLAccount *>(form->WorkingObject())->AccountType());
        QPointer<TfmGLAccountTypeEdit> typeForm = LastForm<TfmGLAccountTypeEdit>();
        QVERIFY(typeForm);
        QTRY_VERIFY(Child<TPickList>(*typeForm, "cboBaseType")->count() > 0);
        Pick(Child<TPickList>(*typeForm, "cboBaseType"), "Expense");
        Child<QLineEdit>(*typeForm, "edtName")->setText("Rates");
        Child<QPushButton>(typeForm, "btnOk")->click();
        QTRY_VERIFY(!typeForm);
        QVERIFY(Entries(types).contains("Rates"));
        QCOMPARE(types->currentIndex(), -1);

        db->Responder.Expect(TMsgKind::Information, "Please select a Type for this account.");
        Child<QPushButton>(form, "btnOk")->click();
    }

    // The "Show Account Type" box shows the Type column and is remembered
    // in the configuration.
    void showAccountTypeIsRemembered()
    {
        QPointer<TfmGLAccountList> list = qobject_cast<TfmGLAccountList *>(ShowFormByName("TfmGLAccountList"));
        auto *show = Child<QCheckBox>(*list, "chkShowAccountType");
        QVERIFY(!show->isChecked());
        QVERIFY(!ColumnShown(list, "Type"));
        show->click();
        QVERIFY(ColumnShown(list, "Type"));
        QVERIFY(Settings::GLAccountListShowAccountType.Get());
        delete list;

        list = qobject_cast<TfmGLAccountList *>(ShowFormByName("TfmGLAccountList"));
        QVERIFY(Child<QCheckBox>(*list, "chkShowAccountType")->isChecked());
        QVERIFY(ColumnShown(list, "Type"));
        Child<QCheckBox>(*list, "chkShowAccountType")->click();
        QVERIFY(!ColumnShown(list, "Type"));
        QCOMPARE(GetConfig()->FindNode("TfmGLAccountList.ShowAccountType", false)->AsString(), QString("False"));
    }
};

QTEST_MAIN(TestAccounts)
#include "tst_Accounts.moc"
