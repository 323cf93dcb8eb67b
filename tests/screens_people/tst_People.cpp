// The people list and the person window on a temporary database: adding and
// editing with the list following through the object-update event, the
// Active/All choice, the checks in order (one name is enough, and a duplicate
// may be found by one name), delete with and without the question taking the
// person's ownership shares along, and the wages account list.
#include "ScreensFixture.h"

#include "domain/BusObj.h"
#include "foundation/FormRegistry.h"
#include "foundation/GlobalEvents.h"
#include "foundation/Settings.h"
#include "persistence/SqlObjectContainer.h"
#include "persistence/SqlText.h"
#include "screens/frmPersonEdit.h"
#include "screens/frmPersonList.h"
#include "shell/PickList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

namespace {

// Stands in for the account window where the tree has none yet.
class TfmStandInAccountEdit : public TfmBase
{
    Q_OBJECT
};

} // namespace

// Each private slot runs between init and cleanup, so the fixture, its database and the ids in the
// fields below belong to one test function only.
class TestPeople : public QObject
{
    Q_OBJECT

private:
    // Built anew by init and reset in cleanup after the responder check, so no window or stored
    // row outlives one test function.
    std::unique_ptr<TScreensFixture> m_fixture;
    // Ids of the stored Wages account, Ann and Bob, kept from init so tests can open these records
    // directly and compare foreign keys against them.
    int m_wagesId = 0;
    int m_annId = 0;
    int m_bobId = 0;

    // Tests announce each message they expect through this responder; cleanup then checks that
    // every announced one was shown.
    TStrictResponder &Responder() { return m_fixture->Responder; }

    // Returns the id that Store gives for the new account; passing false stores it inactive, as
    // init does for Old Job.
    int StoreAccount(const QString &name, bool active = true)
    {
        TGLAccount account;
        account.SetName(name);
        account.SetActive(active);
        return Store(&account);
    }

    // Returns the new person's id; Ann is not stored through here because she also needs an income
    // account.
    int StorePerson(const QString &firstName, const QString &lastName, bool active = true)
    {
        TPerson person;
        person.SetFirstName(firstName);
        person.SetLastName(lastName);
        person.SetActive(active);
        return Store(&person);
    }

    // The share object is passed to Stored along with each id, and both references are set before
    // the share itself is stored.
    void StoreShare(int personId, int estateId, double percent)
    {
        TRealEstateOwnership share;
        share.SetOwner(Stored<TPerson>(personId, &share));
        share.SetRealEstate(Stored<TRealEstate>(estateId, &share));
        share.SetOwnedPercent(percent);
        Store(&share);
    }

    // Opens the people list by its registered form name; listShowsActiveOrAll checks that the
    // result is not null.
    TfmPersonList *OpenPeople() { return OpenList<TfmPersonList>("TfmPersonList"); }

    // An id of 0 opens the window for a new person, as checksInOrder and nulCharacterRefused use
    // it.
    TfmPersonEdit *OpenPerson(int objectId) { return OpenEdit<TfmPersonEdit>("TfmPersonEdit", objectId); }

private slots:
    void initTestCase()
    {
        RegisterBusinessClasses();
        if (!FindFormClass("TfmGLAccountEdit"))
            RegisterFormClass("TfmGLAccountEdit", [] { return new TfmStandInAccountEdit; });
    }

    // Accounts Wages, Bank and the retired Old Job; Ann Smith (paid into
    // Wages), Bob Jones and the retired Carl Stone; Ann and Bob own the
    // Beach House half each, Ann the Flat alone.
    void init()
    {
        // The fixture comes first, so every row stored below goes into this test's own database.
        m_fixture = std::make_unique<TScreensFixture>();
        m_wagesId = StoreAccount("Wages");
        StoreAccount("Bank");
        StoreAccount("Old Job", false);
        TPerson ann;
        ann.SetFirstName("Ann");
        ann.SetLastName("Smith");
        // Ann's income account is the stored Wages account; wagesAccountList expects the account
        // list to open with it chosen.
        ann.SetIncomeAccount(Stored<TGLAccount>(m_wagesId, &ann));
        m_annId = Store(&ann);
        m_bobId = StorePerson("Bob", "Jones");
        // Carl is stored inactive, so the Active list shows only Ann and Bob and All adds him as
        // "Inactive".
        StorePerson("Carl", "Stone", false);
        TRealEstate beach;
        beach.SetDescription("Beach House");
        const int beachId = Store(&beach);
        TRealEstate flat;
        flat.SetDescription("Flat");
        const int flatId = Store(&flat);
        // Ann holds two of the three shares, so deleting her must leave exactly one row, Bob's
        // half of the Beach House.
        StoreShare(m_annId, beachId, 50);
        StoreShare(m_bobId, beachId, 50);
        StoreShare(m_annId, flatId, 100);
    }

    void cleanup()
    {
        // Fails the test if an announced message was never shown; this runs before the fixture and
        // its windows are dropped.
        Responder().VerifyAllShown();
        m_fixture.reset();
    }

    void listShowsActiveOrAll()
    {
        TfmPersonList *list = OpenPeople();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QString("People"));
        // Column 0 holds first names and column 1 last names; Carl is absent while Active is
        // chosen.
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 0), QStringList({"Ann", "Bob"}));
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 1), QStringList({"Smith", "Jones"}));
        // The status column is hidden while only active people are listed and shown again under
        // All.
        QVERIFY(Child<QTreeView>(list, "ListView")->isColumnHidden(2));
        QVERIFY(Child<QPushButton>(list, "btnDelete")->isVisible());

        QTest::mouseClick(Child<QRadioButton>(list, "radAll"), Qt::LeftButton);
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 0), QStringList({"Ann", "Bob", "Carl"}));
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 2), QStringList({"Active", "Active", "Inactive"}));
        QVERIFY(!Child<QTreeView>(list, "ListView")->isColumnHidden(2));

        QTest::mouseClick(Child<QRadioButton>(list, "radActive"), Qt::LeftButton);
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 0), QStringList({"Ann", "Bob"}));
    }

    // Add and Edit open the person window; what it saves shows in the list.
    void addAndEditThroughTheList()
    {
        // With no row selected, Add opens the person window for a new person once loading is done.
        TfmPersonList *list = OpenPeople();
        QTest::mouseClick(Child<QPushButton>(list, "btnAdd"), Qt::LeftButton);
        QVERIFY(WaitForLoad());
        QPointer<TfmPersonEdit> person = OpenWindow<TfmPersonEdit>();
        QVERIFY(person);
        QCOMPARE(person->EditObjectId(), 0);
        QCOMPARE(person->windowTitle(), QString("Person"));
        // A new person starts active.
        QVERIFY(Child<QCheckBox>(*person, "chkIsActive")->isChecked());
        QTest::keyClicks(Child<QLineEdit>(*person, "edtTitle"), "Ms");
        QTest::keyClicks(Child<QLineEdit>(*person, "edtFirstName"), "Dora");
        QTest::keyClicks(Child<QLineEdit>(*person, "edtLastName"), "Lee");
        // Choosing Wages here sets the income account, checked below through the stored foreign
        // key.
        Pick(Child<TPickList>(*person, "cboAccount"), "Wages");
        QVERIFY(person->Modified());
        QTest::mouseClick(Child<QPushButton>(person, "btnOk"), Qt::LeftButton);
        // The window is deleted only once deferred deletions run, so QTRY_VERIFY keeps processing
        // events until the QPointer turns null.
        QTRY_VERIFY(!person);
        // Title and last name are read in one query; "Ms Lee" shows that both typed fields were
        // stored.
        QCOMPARE(Scalar("SELECT Title || ' ' || LastName FROM TPerson WHERE FirstName = 'Dora'").toString(),
                 QString("Ms Lee"));
        // The undo step is named after the person's first and last name.
        QCOMPARE(GetObjectContainer()->Journal()->UndoName(), QString("Save Person 'Dora Lee'"));
        QCOMPARE(Scalar("SELECT IncomeAccount_Class_ID FROM TPerson WHERE FirstName = 'Dora'").toInt(), m_wagesId);
        // Dora is added to the open list without it being reopened.
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 0), QStringList({"Ann", "Bob", "Dora"}));

        SelectRow(Child<QTreeView>(list, "ListView"), "Bob");
        QTest::mouseClick(Child<QPushButton>(list, "btnEdit"), Qt::LeftButton);
        QVERIFY(WaitForLoad());
        person = OpenWindow<TfmPersonEdit>();
        QCOMPARE(person->EditObjectId(), m_bobId);
        auto *lastName = Child<QLineEdit>(*person, "edtLastName");
        QCOMPARE(lastName->text(), QString("Jones"));
        // A freshly loaded person counts as unchanged; selectAll makes the typed text replace
        // "Jones" rather than add to it.
        QVERIFY(!person->Modified());
        lastName->selectAll();
        QTest::keyClicks(lastName, "Jonas");
        QTest::mouseClick(Child<QPushButton>(person, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!person);
        // Bob's row changes in place, so the order stays Ann, Bob, Dora.
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 1), QStringList({"Smith", "Jonas", "Lee"}));
    }

    // Each row gives the two names and the messages expected in order; an empty list means the
    // person must be stored.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QStringList>("messages");
        // The responder compares these texts exactly, so they must match the window's wording.
        const QString noName = "Please enter the persons name.";
        const QString taken = "A person with this name already exists.";
        // A name left empty is reported as empty, though it matches any stored value.
        QTest::newRow("no name") << "" << "" << QStringList{noName};
        // Names made only of spaces count as empty.
        QTest::newRow("names of spaces") << "   " << " " << QStringList{noName};
        // A single name collides with a stored person who has it: Ann with Ann Smith, Jones with
        // Bob Jones.
        QTest::newRow("a stored person's first name alone") << "Ann" << "" << QStringList{taken};
        QTest::newRow("a stored person's last name alone") << "" << "Jones" << QStringList{taken};
        QTest::newRow("a stored person's name") << "Bob" << "Jones" << QStringList{taken};
        // Eve Smith passes though Smith is stored, so a different first name is enough to tell two
        // people apart.
        QTest::newRow("a first name alone") << "Dora" << "" << QStringList();
        QTest::newRow("another first name, stored last name") << "Eve" << "Smith" << QStringList();
        // Leading and trailing blanks, a quote, a semicolon, a percent sign and an accented letter
        // all pass and must be stored unchanged.
        QTest::newRow("quotes, symbols, blanks, accents") << " O'Brien; 100% " << "Zoë \"Z\"" << QStringList();
    }

    // Each failing check shows its message in order and nothing is stored;
    // a name that passes is stored exactly as typed.
    void checksInOrder()
    {
        QFETCH(QString, firstName);
        QFETCH(QString, lastName);
        QFETCH(QStringList, messages);
        // setText puts the exact strings in, spaces and quotes included, without going through key
        // handling.
        QPointer<TfmPersonEdit> person = OpenPerson(0);
        Child<QLineEdit>(*person, "edtFirstName")->setText(firstName);
        Child<QLineEdit>(*person, "edtLastName")->setText(lastName);
        // Expectations are queued in the row's order before the click.
        for (const QString &message : messages)
            Responder().Expect(TMsgKind::Information, message);
        const int before = RowCount("TPerson");
        QTest::mouseClick(Child<QPushButton>(person, "btnOk"), Qt::LeftButton);
        // Deferred deletions are run by hand so that a window that had closed would show as a null
        // QPointer; a refused save keeps it open and adds no row.
        if (!messages.isEmpty()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(person);
            QCOMPARE(RowCount("TPerson"), before);
            return;
        }
        QTRY_VERIFY(!person);
        // QuotedStr lets O'Brien's apostrophe go into the query, which must find exactly one row
        // holding the names as typed.
        const QString where = "FirstName = " + QuotedStr(firstName) + " AND LastName = " + QuotedStr(lastName);
        QCOMPARE(RowCount("TPerson", where), 1);
    }

    void nulCharacterRefused()
    {
        QPointer<TfmPersonEdit> person = OpenPerson(0);
        // The NUL sits between ordinary letters, so the string is not empty and passes the name
        // check only to fail this one.
        Child<QLineEdit>(*person, "edtFirstName")->setText(QString("Da") + QChar(0) + "n");
        Responder().Expect(TMsgKind::Information, "A name can not contain a NUL character.");
        QTest::mouseClick(Child<QPushButton>(person, "btnOk"), Qt::LeftButton);
        // Three rows are Ann, Bob and Carl from init; nothing was added.
        QCOMPARE(RowCount("TPerson"), 3);
    }

    // OK on an unchanged person is no duplicate of itself, and still tells
    // the other windows (the ownership windows refresh their owners).
    void unchangedSaveStillBroadcasts()
    {
        int broadcasts = 0;
        // The counter is captured by reference; only object-update events for TPerson are counted.
        GetGlobalEvents()->Subscribe(this, "", "TPerson", "", GEVENT_ObjectUpdate,
                                     [&](const TEventSender &, const QString &, int) { ++broadcasts; });
        // Ann is opened and saved with no change, so the duplicate check must not find her own
        // stored row.
        QPointer<TfmPersonEdit> person = OpenPerson(m_annId);
        QCOMPARE(Child<QLineEdit>(*person, "edtFirstName")->text(), QString("Ann"));
        QTest::mouseClick(Child<QPushButton>(person, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!person);
        // One OK gives exactly one broadcast even though no field changed.
        QCOMPARE(broadcasts, 1);
        GetGlobalEvents()->Unsubscribe(this);
    }

    // The rows come from the fixture's AddDeleteRows and give the confirm, answer and deleted
    // columns read below.
    void deleteTakesTheSharesAlong_data() { AddDeleteRows(); }

    void deleteTakesTheSharesAlong()
    {
        QFETCH(bool, confirm);
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        // With ConfirmOnDelete off no question is asked, and the rows expect the person to be
        // deleted directly.
        Settings::ConfirmOnDelete.Set(confirm);
        TfmPersonList *list = OpenPeople();
        SelectRow(Child<QTreeView>(list, "ListView"), "Ann");
        QVERIFY(Child<QPushButton>(list, "btnDelete")->isEnabled());
        if (confirm)
            Responder().Expect(TMsgKind::Confirmation, "Are you sure you want to delete this Person?",
                               QMessageBox::StandardButton(answer));
        QTest::mouseClick(Child<QPushButton>(list, "btnDelete"), Qt::LeftButton);
        if (confirm) {
            // The question offers Yes and No, with No as the default so a stray Enter keeps the
            // person.
            QCOMPARE(Responder().Messages.first().Buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(Responder().Messages.first().DefaultButton, QMessageBox::No);
        }
        // Selects Ann's shares by their owner column.
        const QString ann = "Owner_Class_ID = " + QString::number(m_annId);
        QCOMPARE(RowCount("TPerson", "ObjectId = " + QString::number(m_annId)), deleted ? 0 : 1);
        // Ann's two shares go with her; of three shares only Bob's remains.
        QCOMPARE(RowCount("TRealEstateOwnership", ann), deleted ? 0 : 2);
        QCOMPARE(RowCount("TRealEstateOwnership"), deleted ? 1 : 3);
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 0), deleted ? QStringList{"Bob"} : QStringList({"Ann", "Bob"}));
        if (!deleted)
            return;
        // One step takes back the person and the shares; the list follows.
        QVERIFY(GetObjectContainer()->Journal()->UndoName().startsWith("Delete Person 'Ann "));
        // A single undo restores Ann's two shares, and the list shows her again.
        GetObjectContainer()->Journal()->Undo();
        QCOMPARE(RowCount("TRealEstateOwnership", ann), 2);
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 0), QStringList({"Ann", "Bob"}));
    }

    // Inactive accounts are not offered; "[New Account]" opens the account
    // window for a new account, which is listed once saved, not selected.
    void wagesAccountList()
    {
        TfmPersonEdit *person = OpenPerson(m_annId);
        auto *accounts = Child<TPickList>(*person, "cboAccount");
        // Old Job is inactive and not offered; the fixed "[New Account]" entry comes before the
        // accounts.
        QCOMPARE(Entries(accounts), QStringList({"[New Account]", "Bank", "Wages"}));
        QCOMPARE(accounts->currentText(), QString("Wages"));

        // Comparing the form count before and after shows that picking the entry opened one
        // window, the last form, set up for a new account.
        const int windows = ApplicationForms().size();
        Pick(accounts, "[New Account]");
        QCOMPARE(ApplicationForms().size(), windows + 1);
        auto *account = qobject_cast<TfmBase *>(ApplicationForms().last());
        QVERIFY(account);
        QCOMPARE(account->EditObjectId(), 0);

        // The account window is not driven; the test stores Savings itself and broadcasts its
        // update in place of a save from there.
        TGLAccount savings;
        savings.SetName("Savings");
        Store(&savings);
        GetGlobalEvents()->Broadcast(&savings, GEVENT_ObjectUpdate);
        // Savings is listed between Bank and Wages, while the choice and Ann's income account stay
        // on Wages.
        QCOMPARE(Entries(accounts), QStringList({"[New Account]", "Bank", "Savings", "Wages"}));
        QCOMPARE(accounts->currentText(), QString("Wages"));
        QCOMPARE(person->Person()->IncomeAccount()->ObjectId(), m_wagesId);
    }

    // Enter is OK and Escape is Cancel, wherever the focus is in the fields.
    void enterAndEscape()
    {
        // Bob is unchanged, so Escape closes without a question from the responder.
        QPointer<TfmPersonEdit> person = OpenPerson(m_bobId);
        auto *lastName = Child<QLineEdit>(*person, "edtLastName");
        lastName->setFocus();
        QTest::keyClick(lastName, Qt::Key_Escape);
        QTRY_VERIFY(!person);

        person = OpenPerson(m_bobId);
        lastName = Child<QLineEdit>(*person, "edtLastName");
        lastName->setFocus();
        // The cursor is at the end of "Jones", so the typed text is appended and Return saves
        // "Jones-Brown".
        QTest::keyClicks(lastName, "-Brown");
        QTest::keyClick(lastName, Qt::Key_Return);
        QTRY_VERIFY(!person);
        QCOMPARE(Scalar("SELECT LastName FROM TPerson WHERE ObjectId = " + QString::number(m_bobId)).toString(),
                 QString("Jones-Brown"));
    }

    void listClosesWithoutDatabase()
    {
        // With the database closed first, opening the list reports it and the list closes itself.
        GetObjectContainer()->Close();
        Responder().Expect(TMsgKind::Information, "The specified database is not open.");
        QPointer<QWidget> list = ShowFormByName("TfmPersonList");
        QTRY_VERIFY(!list);
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// Q_OBJECT classes are defined in this file.
QTEST_MAIN(TestPeople)
#include "tst_People.moc"
