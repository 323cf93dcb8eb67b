// The property list, the property window and the ownership window on a
// temporary database: adding a property with a typed purchase date, the
// owner list with Add (the property saved first, the ownership window
// preset), Edit and Delete, the 100% rule on the shares as shown, the checks
// of both windows in order, and the ownership window's lists with their
// "[New ...]" entries.
#include "ScreensFixture.h"

#include "domain/BusObj.h"
#include "foundation/GlobalEvents.h"
#include "foundation/Settings.h"
#include "persistence/SqlObjectContainer.h"
#include "screens/frmPersonEdit.h"
#include "screens/frmRealEstateEdit.h"
#include "screens/frmRealEstateList.h"
#include "screens/frmRealestateOwnershipEdit.h"
#include "shell/DateEdit.h"
#include "shell/NumberEdit.h"
#include "shell/PickList.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

namespace {

using TShares = QList<QPair<QString, double>>;

} // namespace

// Each private slot runs on a fresh fixture from init; people are looked up by display name and
// properties and shares by the ids kept from init.
class TestRealEstate : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TScreensFixture> m_fixture;
    // Maps each person's display name to the stored id, e.g. "Ann Smith" and, without a first
    // name, "Lee"; cleared in cleanup because every test stores the same names again.
    QMap<QString, int> m_people;
    int m_beachId = 0;
    int m_flatId = 0;
    int m_shedId = 0;
    // Ann's Beach House share, the one edited and deleted by the owner-list tests and checked
    // unchanged afterwards.
    int m_annShareId = 0;

    TStrictResponder &Responder() { return m_fixture->Responder; }

    // Records the new id under the name PersonDisplayName gives, so shares and picks can refer to
    // people by their shown name.
    int StorePerson(const QString &firstName, const QString &lastName, bool active = true)
    {
        TPerson person;
        person.SetFirstName(firstName);
        person.SetLastName(lastName);
        person.SetActive(active);
        return m_people[PersonDisplayName(firstName, lastName)] = Store(&person);
    }

    // A purchase date of 0 stands for none, which the list shows as an empty cell for the Flat;
    // every property stored here gets the place Wollongong.
    int StoreProperty(const QString &description, TDateTime purchased = 0, bool active = true)
    {
        TRealEstate estate;
        estate.SetDescription(description);
        estate.SetPurchaseDate(purchased);
        estate.SetActive(active);
        estate.Address()->SetPlace("Wollongong");
        return Store(&estate);
    }

    // An unknown name gives id 0 through QMap::value's default.
    int StoreShare(const QString &person, int estateId, double percent)
    {
        TRealEstateOwnership share;
        share.SetOwner(Stored<TPerson>(m_people.value(person), &share));
        share.SetRealEstate(Stored<TRealEstate>(estateId, &share));
        share.SetOwnedPercent(percent);
        return Store(&share);
    }

    // An id of 0 opens the window for a new property.
    TfmRealEstateEdit *OpenProperty(int objectId)
    {
        return OpenEdit<TfmRealEstateEdit>("TfmRealEstateEdit", objectId);
    }

    // Opens the ownership window by its registered form name; 0 opens a new share.
    TfmRealestateOwnershipEdit *OpenShare(int objectId)
    {
        return OpenEdit<TfmRealestateOwnershipEdit>("TfmRealEstateOwnershipEdit", objectId);
    }

    // Column 0 of this tree is the owner's name and column 1 the percent.
    static QTreeView *Owners(QWidget *form) { return Child<QTreeView>(*form, "OwnerList"); }

private slots:
    // Runs once for the whole class.
    void initTestCase() { RegisterBusinessClasses(); }

    // Ann Smith, Bob Jones, Lee (no first name) and the retired Carl Stone;
    // the Beach House bought 15/03/2004, owned by Ann and Bob half each; the
    // Flat without owners; the retired Old Shed, owned by Carl.
    void init()
    {
        // The fixture comes first, so all rows below go into this test's database.
        m_fixture = std::make_unique<TScreensFixture>();
        StorePerson("Ann", "Smith");
        StorePerson("Bob", "Jones");
        StorePerson("", "Lee");
        StorePerson("Carl", "Stone", false);
        // EncodeDate gives the TDateTime the list later shows as "15/03/2004".
        m_beachId = StoreProperty("Beach House", EncodeDate(2004, 3, 15));
        m_flatId = StoreProperty("Flat");
        m_shedId = StoreProperty("Old Shed", 0, false);
        // Ann's share is stored before Bob's, so it has the lower ObjectId and comes first in
        // beachShares below.
        m_annShareId = StoreShare("Ann Smith", m_beachId, 50);
        StoreShare("Bob Jones", m_beachId, 50);
        StoreShare("Carl Stone", m_shedId, 100);
    }

    void cleanup()
    {
        Responder().VerifyAllShown();
        m_fixture.reset();
        // Emptied so the next test's names map to its own new ids.
        m_people.clear();
    }

    void listShowsActiveOrAll()
    {
        auto *list = OpenList<TfmRealEstateList>("TfmRealEstateList");
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QString("Real Estate List"));
        QVERIFY(Child<QPushButton>(list, "btnDelete")->isVisible());
        // Column 0 holds descriptions and column 1 purchase dates as dd/mm/yyyy, empty where none
        // is stored; the retired Old Shed is absent until All.
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 0), QStringList({"Beach House", "Flat"}));
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 1), QStringList({"15/03/2004", ""}));
        QVERIFY(Child<QTreeView>(list, "ListView")->isColumnHidden(2));
        QTest::mouseClick(Child<QRadioButton>(list, "radAll"), Qt::LeftButton);
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 0), QStringList({"Beach House", "Flat", "Old Shed"}));
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 2), QStringList({"Active", "Active", "Inactive"}));
    }

    // A property entered from the list with a purchase date typed into the
    // box (not picked from the calendar) is stored with it and listed.
    void addWithTypedPurchaseDate()
    {
        auto *list = OpenList<TfmRealEstateList>("TfmRealEstateList");
        QTest::mouseClick(Child<QPushButton>(list, "btnAdd"), Qt::LeftButton);
        QVERIFY(WaitForLoad());
        QPointer<TfmRealEstateEdit> estate = OpenWindow<TfmRealEstateEdit>();
        QVERIFY(estate);
        QCOMPARE(estate->windowTitle(), QString("Real Estate"));
        QCOMPARE(estate->EditObjectId(), 0);
        // A new property starts with date value 0, that is, no date.
        auto *date = Child<TDateEdit>(*estate, "edtPurchaseDate");
        QCOMPARE(date->Value(), 0.0);
        QTest::keyClicks(Child<QLineEdit>(*estate, "edtDescription"), "Unit 4");
        QTest::keyClicks(Child<QPlainTextEdit>(*estate, "memStreet"), "4/12 Crown St");
        // Return inside the street box starts a new line instead of pressing OK; the stored street
        // holds "4/12 Crown St\nRear".
        QTest::keyClick(Child<QPlainTextEdit>(*estate, "memStreet"), Qt::Key_Return);
        QTest::keyClicks(Child<QPlainTextEdit>(*estate, "memStreet"), "Rear");
        QTest::keyClicks(Child<QLineEdit>(*estate, "edtPlace"), "Wollongong");
        QTest::keyClicks(Child<QLineEdit>(*estate, "edtState"), "NSW");
        QTest::keyClicks(Child<QLineEdit>(*estate, "edtPostCode"), "2500");
        QTest::keyClicks(Child<QLineEdit>(*estate, "edtCountry"), "Australia");
        QTest::keyClicks(date, "1/02/2005");
        // A typed date is read when the user leaves the box.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        // Sending the event straight to the box triggers the read whether or not the test window
        // has real focus.
        QApplication::sendEvent(date, &leave);
        // The text is read day first, so "1/02/2005" is the 1st of February 2005.
        QCOMPARE(date->Value(), EncodeDate(2005, 2, 1));
        QTest::mouseClick(Child<QPushButton>(estate, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!estate);

        const QString where = "Description = 'Unit 4'";
        QCOMPARE(RowCount("TRealEstate", where), 1);
        // The date is stored as the TDateTime number, so it compares as a double.
        QCOMPARE(Scalar("SELECT PurchaseDate FROM TRealEstate WHERE " + where).toDouble(), EncodeDate(2005, 2, 1));
        // The address lives in TAddress, joined through Address_Class_ID; its five fields are read
        // as one '|'-separated string.
        QCOMPARE(Scalar("SELECT A.Street || '|' || A.Place || '|' || A.State || '|' || A.PostCode || '|' || A.Country "
                        "FROM TAddress A, TRealEstate R WHERE A.ObjectId = R.Address_Class_ID AND R." + where)
                     .toString(),
                 QString("4/12 Crown St\nRear|Wollongong|NSW|2500|Australia"));
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 0), QStringList({"Beach House", "Flat", "Unit 4"}));
        // The typed date is listed zero-padded as "01/02/2005".
        QCOMPARE(ColumnTexts(Child<QTreeView>(list, "ListView"), 1), QStringList({"15/03/2004", "", "01/02/2005"}));
    }

    // Add saves a new property first, then opens the ownership window with
    // this property chosen and fixed; the share shows in the owner list and
    // is stored with the property's OK.
    void ownerAddSavesThePropertyFirst()
    {
        QPointer<TfmRealEstateEdit> estate = OpenProperty(0);
        QTest::keyClicks(Child<QLineEdit>(*estate, "edtDescription"), "Unit 4");
        // The click comes before any OK on the new property.
        QTest::mouseClick(Child<QPushButton>(*estate, "btnOwnerAdd"), Qt::LeftButton);
        // The property row exists now, so Add saved it; the window holds that id and counts as
        // unchanged.
        const int estateId = Scalar("SELECT ObjectId FROM TRealEstate WHERE Description = 'Unit 4'").toInt();
        QVERIFY(estateId > 0);
        QCOMPARE(estate->Estate()->ObjectId(), estateId);
        QVERIFY(!estate->Modified());

        QVERIFY(WaitForLoad());
        QPointer<TfmRealestateOwnershipEdit> share = OpenWindow<TfmRealestateOwnershipEdit>();
        QVERIFY(share);
        QCOMPARE(share->windowTitle(), QString("Ownership"));
        QCOMPARE(share->EditObjectId(), 0);
        QCOMPARE(Child<TPickList>(*share, "cboRealEstate")->currentText(), QString("Unit 4"));
        // The property is preset to the one being edited and cannot be changed there.
        QVERIFY(!Child<TPickList>(*share, "cboRealEstate")->isEnabled());
        QCOMPARE(share->Ownership()->RealEstate()->ObjectId(), estateId);
        Pick(Child<TPickList>(*share, "cboPerson"), "Ann Smith");
        QTest::keyClicks(Child<TNumberEdit>(*share, "edtPercent"), "100");
        QTest::mouseClick(Child<QPushButton>(share, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!share);
        const QString ofUnit4 = "RealEstate_Class_ID = " + QString::number(estateId);
        // The ownership OK stores nothing yet; the share is held by the property window, which is
        // now modified.
        QCOMPARE(RowCount("TRealEstateOwnership", ofUnit4), 0);
        QVERIFY(estate->Modified());

        QCOMPARE(ColumnTexts(Owners(estate), 0), QStringList{"Ann Smith"});
        // The owner list shows the percent with one decimal.
        QCOMPARE(ColumnTexts(Owners(estate), 1), QStringList{"100.0"});
        QTest::mouseClick(Child<QPushButton>(estate, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!estate);
        // Only the property's OK stores the share, with Ann as owner and 100 percent.
        QCOMPARE(Scalar("SELECT OwnedPercent FROM TRealEstateOwnership WHERE " + ofUnit4 + " AND Owner_Class_ID = " +
                        QString::number(m_people.value("Ann Smith"))).toDouble(),
                 100.0);
    }

    // A share changed from the property window is not stored while the
    // property refuses its OK, and Cancel leaves the stored shares as they
    // were; once the shares are right, OK stores them with the property.
    void sharesStoredOnlyWithTheProperty()
    {
        // group_concat joins the Beach House percents in ObjectId order, Ann's share first, giving
        // text such as "50.0/50.0".
        const QString beachShares = "SELECT group_concat(OwnedPercent, '/') FROM (SELECT OwnedPercent FROM "
                                    "TRealEstateOwnership WHERE RealEstate_Class_ID = " + QString::number(m_beachId) +
                                    " ORDER BY ObjectId)";
        // Selects Ann in the owner list, opens her share, replaces the percent and presses OK in
        // the ownership window.
        const auto editAnnsShare = [this](TfmRealEstateEdit *estate, const QString &percent) {
            SelectRow(Owners(estate), "Ann Smith");
            QTest::mouseClick(Child<QPushButton>(*estate, "btnOwnerEdit"), Qt::LeftButton);
            QVERIFY(WaitForLoad());
            QPointer<TfmRealestateOwnershipEdit> share = OpenWindow<TfmRealestateOwnershipEdit>();
            QVERIFY(share);
            auto *box = Child<TNumberEdit>(*share, "edtPercent");
            box->selectAll();
            QTest::keyClicks(box, percent);
            QTest::mouseClick(Child<QPushButton>(share, "btnOk"), Qt::LeftButton);
            QTRY_VERIFY(!share);
        };

        QPointer<TfmRealEstateEdit> estate = OpenProperty(m_beachId);
        editAnnsShare(estate, "60");
        // The owner list shows Ann's 60 while the database still holds 50 and 50.
        QCOMPARE(ColumnTexts(Owners(estate), 1), QStringList({"60.0", "50.0"}));
        QCOMPARE(Scalar(beachShares).toString(), QString("50.0/50.0"));
        // 60 and 50 make 110, so the property's OK is refused and nothing is stored.
        Responder().Expect(TMsgKind::Information, "Ownership must total 100%.");
        QTest::mouseClick(Child<QPushButton>(estate, "btnOk"), Qt::LeftButton);
        QCOMPARE(Scalar(beachShares).toString(), QString("50.0/50.0"));
        // Cancel on the modified property asks first; Yes closes it and drops the held change.
        Responder().Expect(TMsgKind::Warning,
                           "Real Estate - Data has changed, are you sure you want to close without saving?",
                           QMessageBox::Yes);
        QTest::mouseClick(Child<QPushButton>(estate, "btnCancel"), Qt::LeftButton);
        QTRY_VERIFY(!estate);
        QCOMPARE(Scalar(beachShares).toString(), QString("50.0/50.0"));

        // The held share reopens as last edited, not as stored.
        estate = OpenProperty(m_beachId);
        editAnnsShare(estate, "60");
        // Reopening Ann's share shows the held 60 and counts as unchanged.
        SelectRow(Owners(estate), "Ann Smith");
        QTest::mouseClick(Child<QPushButton>(*estate, "btnOwnerEdit"), Qt::LeftButton);
        QVERIFY(WaitForLoad());
        QPointer<TfmRealestateOwnershipEdit> again = OpenWindow<TfmRealestateOwnershipEdit>();
        QCOMPARE(Child<TNumberEdit>(*again, "edtPercent")->Value(), 60.0);
        QVERIFY(!again->Modified());
        QTest::mouseClick(Child<QPushButton>(again, "btnCancel"), Qt::LeftButton);
        QTRY_VERIFY(!again);
        SelectRow(Owners(estate), "Bob Jones");
        // Turning the question off lets Bob's share be deleted without an expected message.
        Settings::ConfirmOnDelete.Set(false);
        QTest::mouseClick(Child<QPushButton>(*estate, "btnOwnerDelete"), Qt::LeftButton);
        // Ann alone at 100 totals 100, so OK stores the property, leaving one share row and
        // removing Bob's.
        editAnnsShare(estate, "100");
        QTest::mouseClick(Child<QPushButton>(estate, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!estate);
        QCOMPARE(Scalar(beachShares).toString(), QString("100.0"));
    }

    // The property and its shares are stored in one transaction: a share the
    // database refuses leaves the property's own change unstored too.
    void propertyAndSharesInOneTransaction()
    {
        // This SQLite trigger aborts every update of a share row, so saving the changed owner
        // fails inside the save.
        GetObjectContainer()->ExecSQL("CREATE TRIGGER NoShareChange BEFORE UPDATE ON TRealEstateOwnership "
                                      "BEGIN SELECT RAISE(ABORT, 'shares are locked'); END");
        QPointer<TfmRealEstateEdit> estate = OpenProperty(m_beachId);
        // The property gets a change of its own, while its share gets a new owner, Lee.
        Child<QLineEdit>(*estate, "edtDescription")->setText("Beach Villa");
        SelectRow(Owners(estate), "Ann Smith");
        QTest::mouseClick(Child<QPushButton>(*estate, "btnOwnerEdit"), Qt::LeftButton);
        QVERIFY(WaitForLoad());
        QPointer<TfmRealestateOwnershipEdit> share = OpenWindow<TfmRealestateOwnershipEdit>();
        Pick(Child<TPickList>(*share, "cboPerson"), "Lee");
        QTest::mouseClick(Child<QPushButton>(share, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!share);
        // The error only has to contain the trigger's text.
        Responder().ExpectContaining(TMsgKind::Error, "shares are locked");
        QTest::mouseClick(Child<QPushButton>(estate, "btnOk"), Qt::LeftButton);
        // After the failure the window stays open, the description and Ann's share keep their
        // stored values, and the window is still modified.
        QVERIFY(estate);
        QCOMPARE(Scalar("SELECT Description FROM TRealEstate WHERE ObjectId = " + QString::number(m_beachId)).toString(),
                 QString("Beach House"));
        QCOMPARE(Scalar("SELECT Owner_Class_ID FROM TRealEstateOwnership WHERE ObjectId = " +
                        QString::number(m_annShareId)).toInt(),
                 m_people.value("Ann Smith"));
        QVERIFY(estate->Modified());
    }

    // A retired property is offered in the new share all the same.
    void ownerAddForARetiredProperty()
    {
        // The Old Shed is inactive, yet Add presets it as the share's property.
        TfmRealEstateEdit *estate = OpenProperty(m_shedId);
        QTest::mouseClick(Child<QPushButton>(*estate, "btnOwnerAdd"), Qt::LeftButton);
        QVERIFY(WaitForLoad());
        TfmRealestateOwnershipEdit *share = OpenWindow<TfmRealestateOwnershipEdit>();
        QVERIFY(share);
        QCOMPARE(Child<TPickList>(*share, "cboRealEstate")->currentText(), QString("Old Shed"));
        QCOMPARE(share->Ownership()->RealEstate()->ObjectId(), m_shedId);
    }

    // The street box, having no length limit of its own, keeps 200 characters.
    void streetKeepsTo200Characters()
    {
        TfmRealEstateEdit *estate = OpenProperty(m_flatId);
        // 250 characters are put in and 200 kept, both in the box and in the address's Street.
        Child<QPlainTextEdit>(*estate, "memStreet")->setPlainText(QString(250, 'x'));
        QCOMPARE(Child<QPlainTextEdit>(*estate, "memStreet")->toPlainText().size(), 200);
        QCOMPARE(estate->Estate()->Address()->Street(), QString(200, 'x'));
    }

    // A property that fails its checks is not saved and no ownership window opens.
    void ownerAddRefusedForAnInvalidProperty()
    {
        // A new property with an empty description fails its checks when Add is pressed.
        TfmRealEstateEdit *estate = OpenProperty(0);
        Responder().Expect(TMsgKind::Information, "Description can not be blank.");
        QTest::mouseClick(Child<QPushButton>(*estate, "btnOwnerAdd"), Qt::LeftButton);
        QVERIFY(WaitForLoad());
        QVERIFY(!OpenWindow<TfmRealestateOwnershipEdit>());
        // Only the three properties from init exist; Add saved nothing.
        QCOMPARE(RowCount("TRealEstate"), 3);
    }

    // Each row names a stored property (empty for a new one), the description to set, shares
    // stored beforehand and the expected message, empty when the save must succeed.
    void propertyChecks_data()
    {
        QTest::addColumn<QString>("property"); // empty: a new one
        QTest::addColumn<QString>("description");
        QTest::addColumn<TShares>("shares");
        QTest::addColumn<QString>("message");
        const QString total = "Ownership must total 100%.";
        // A property with no shares passes; the total rule is only met or failed by the shares it
        // has.
        QTest::newRow("no owners") << "" << "Unit 4" << TShares() << "";
        QTest::newRow("one owner of all") << "Flat" << "Flat" << TShares{{"Ann Smith", 100}} << "";
        // 60 and 30 make 90, so the save is refused.
        QTest::newRow("60 and 30") << "Flat" << "Flat" << TShares{{"Ann Smith", 60}, {"Bob Jones", 30}} << total;
        // 33.4, 33.3 and 33.3 make 100 and pass.
        QTest::newRow("33.4, 33.3 and 33.3") << "Flat" << "Flat"
                                             << TShares{{"Ann Smith", 33.4}, {"Bob Jones", 33.3}, {"Lee", 33.3}} << "";
        // 50.04 is shown as 50.0, and 50.0 plus 50.0 makes 100, so the rule is met by the shares
        // as shown.
        QTest::newRow("shares as shown: 50 and 50.04") << "Flat" << "Flat"
                                                       << TShares{{"Ann Smith", 50}, {"Bob Jones", 50.04}} << "";
        // A single share of 99.9 falls short of 100.
        QTest::newRow("99.9") << "Flat" << "Flat" << TShares{{"Ann Smith", 99.9}} << total;
        // A blank description is reported instead of the failing 60% total, so that check comes
        // first.
        QTest::newRow("blank before the total") << "Flat" << "  " << TShares{{"Ann Smith", 60}}
                                                << "Description can not be blank.";
        // A new property may not reuse a stored description, yet the Flat renamed to "Beach House"
        // passes.
        QTest::newRow("a new one with a stored description") << "" << "Beach House" << TShares()
                                                             << "A property with this description already exists.";
        QTest::newRow("renamed to another's description") << "Flat" << "Beach House" << TShares() << "";
        // The NUL follows "Unit", so the description is not blank and fails this check only.
        QTest::newRow("NUL") << "" << QString("Unit") + QChar(0) << TShares()
                             << "A description or address can not contain a NUL character.";
    }

    // The checks stop at the first failure; a property that passes is saved.
    void propertyChecks()
    {
        QFETCH(QString, property);
        QFETCH(QString, description);
        QFETCH(TShares, shares);
        QFETCH(QString, message);
        // The stored properties in the rows have no quotes, so building the query by concatenation
        // finds them.
        const int id = property.isEmpty() ? 0 : Scalar("SELECT ObjectId FROM TRealEstate WHERE Description = '" +
                                                       property + "'").toInt();
        // Only rows for a stored property carry shares, so no share is stored with id 0.
        for (const auto &[person, percent] : shares)
            StoreShare(person, id, percent);
        const int before = RowCount("TRealEstate");
        QPointer<TfmRealEstateEdit> estate = OpenProperty(id);
        Child<QLineEdit>(*estate, "edtDescription")->setText(description);
        if (!message.isEmpty())
            Responder().Expect(TMsgKind::Information, message);
        QTest::mouseClick(Child<QPushButton>(estate, "btnOk"), Qt::LeftButton);
        // Deferred deletions are run so that a closed window shows as a null QPointer; it stays
        // open exactly when a message is expected.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(bool(estate), !message.isEmpty());
        const bool saved = message.isEmpty();
        // Saving a new property adds one row; edits and refusals add none.
        QCOMPARE(RowCount("TRealEstate"), before + (saved && id == 0 ? 1 : 0));
        // For a new property the highest ObjectId is read as the newest row.
        const QString stored = Scalar("SELECT Description FROM TRealEstate WHERE ObjectId = " +
                                      QString::number(id ? id : Scalar("SELECT MAX(ObjectId) FROM TRealEstate").toInt()))
                                   .toString();
        // The stored text equals the row's description when it was saved or already had it, e.g.
        // the refused "60 and 30" row keeps "Flat", while the blank row keeps "Flat", not "  ".
        QCOMPARE(stored == description, saved || property == description);
    }

    // The rows come from the fixture's AddDeleteRows, giving confirm, answer and deleted.
    void deleteOwner_data() { AddDeleteRows(); }

    // Deleting a share of a property that totalled 100% leaves it unsavable
    // until the shares are put right; the share goes with the property's save.
    void deleteOwner()
    {
        QFETCH(bool, confirm);
        QFETCH(int, answer);
        QFETCH(bool, deleted);
        Settings::ConfirmOnDelete.Set(confirm);
        TfmRealEstateEdit *estate = OpenProperty(m_beachId);
        QCOMPARE(ColumnTexts(Owners(estate), 0), QStringList({"Ann Smith", "Bob Jones"}));
        QCOMPARE(ColumnTexts(Owners(estate), 1), QStringList({"50.0", "50.0"}));
        auto *remove = Child<QPushButton>(*estate, "btnOwnerDelete");
        // Delete stays disabled until an owner row is selected.
        QVERIFY(!remove->isEnabled());
        SelectRow(Owners(estate), "Ann Smith");
        QVERIFY(remove->isEnabled());
        if (confirm)
            Responder().Expect(TMsgKind::Confirmation, "Are you sure you want to delete this Ownership Record?",
                               QMessageBox::StandardButton(answer));
        QTest::mouseClick(remove, Qt::LeftButton);
        // A deletion, asked or not, leaves Bob alone and modifies the window; a declined one
        // changes nothing.
        QCOMPARE(ColumnTexts(Owners(estate), 0), deleted ? QStringList{"Bob Jones"} : QStringList({"Ann Smith", "Bob Jones"}));
        QCOMPARE(estate->Modified(), deleted);
        if (deleted)
            Responder().Expect(TMsgKind::Information, "Ownership must total 100%.");
        // Without Ann, Bob's 50 fails the total and SaveObject returns false; otherwise it saves,
        // and either way Ann's row stays stored.
        QVERIFY(estate->SaveObject() != deleted);
        QCOMPARE(RowCount("TRealEstateOwnership", "ObjectId = " + QString::number(m_annShareId)), 1);
    }

    // Edit (or a double click) opens the share; another owner chosen there
    // shows in the owner list and is stored with the property.
    void editOwnerChoosesAnotherPerson()
    {
        TfmRealEstateEdit *estate = OpenProperty(m_beachId);
        SelectRow(Owners(estate), "Ann Smith");
        QTest::mouseClick(Child<QPushButton>(*estate, "btnOwnerEdit"), Qt::LeftButton);
        QVERIFY(WaitForLoad());
        QPointer<TfmRealestateOwnershipEdit> share = OpenWindow<TfmRealestateOwnershipEdit>();
        QCOMPARE(share->EditObjectId(), m_annShareId);
        auto *person = Child<TPickList>(*share, "cboPerson");
        QCOMPARE(person->currentText(), QString("Ann Smith"));
        // The percent shows as "50", a whole number, while the box is not being edited.
        QCOMPARE(Child<TNumberEdit>(*share, "edtPercent")->text(), QString("50"));
        Pick(person, "Lee");
        QTest::mouseClick(Child<QPushButton>(share, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!share);
        // Without a first name the owner is listed by the last name alone.
        QCOMPARE(ColumnTexts(Owners(estate), 0), QStringList({"Lee", "Bob Jones"}));
        // The shares still total 100, so the save passes; the same row now points at Lee and the
        // count stays 3, updated and not added.
        QVERIFY(estate->SaveObject());
        QCOMPARE(Scalar("SELECT Owner_Class_ID FROM TRealEstateOwnership WHERE ObjectId = " +
                        QString::number(m_annShareId)).toInt(),
                 m_people.value("Lee"));
        QCOMPARE(RowCount("TRealEstateOwnership"), 3);
    }

    // Each row gives the typed percent, the person and property to pick (empty for none) and the
    // one message expected.
    void ownershipChecks_data()
    {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("message");
        const QString range = "Percentage ownership must be between 1 and 100%.";
        // With all three wrong only the range is reported, so the percent is checked first; 0.5 is
        // below 1.
        QTest::newRow("all three wrong") << "0.5" << "" << "" << range;
        // An empty box is out of range.
        QTest::newRow("nothing typed") << "" << "Ann Smith" << "Flat" << range;
        // With a valid percent, a missing owner is reported before a missing property.
        QTest::newRow("1, no owner") << "1" << "" << "Flat" << "Please select a owner.";
        QTest::newRow("100, no property") << "100" << "Ann Smith" << "" << "Please select a property.";
        // Both bounds are inclusive: 1 passes here and 100 reaches the property check above.
        QTest::newRow("1") << "1" << "Ann Smith" << "Flat" << "";
        QTest::newRow("33.3") << "33.3" << "Lee" << "Flat" << "";
    }

    void ownershipChecks()
    {
        QFETCH(QString, percent);
        QFETCH(QString, person);
        QFETCH(QString, property);
        QFETCH(QString, message);
        // A new share, with the percent typed before the pickers are set.
        QPointer<TfmRealestateOwnershipEdit> share = OpenShare(0);
        QTest::keyClicks(Child<TNumberEdit>(*share, "edtPercent"), percent);
        if (!person.isEmpty())
            Pick(Child<TPickList>(*share, "cboPerson"), person);
        if (!property.isEmpty())
            Pick(Child<TPickList>(*share, "cboRealEstate"), property);
        if (!message.isEmpty())
            Responder().Expect(TMsgKind::Information, message);
        QTest::mouseClick(Child<QPushButton>(share, "btnOk"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(bool(share), !message.isEmpty());
        // init stores three shares; a passing row adds a fourth, and the first row by ObjectId
        // DESC, the newest, holds the typed percent.
        QCOMPARE(RowCount("TRealEstateOwnership"), message.isEmpty() ? 4 : 3);
        if (message.isEmpty())
            QCOMPARE(Scalar("SELECT OwnedPercent FROM TRealEstateOwnership ORDER BY ObjectId DESC").toDouble(),
                     percent.toDouble());
    }

    // The box takes one decimal and nothing above 100, and shows whole
    // numbers when it is not being edited.
    void percentBox()
    {
        // A new share, so the typed text starts from an empty box.
        TfmRealestateOwnershipEdit *share = OpenShare(0);
        auto *percent = Child<TNumberEdit>(*share, "edtPercent");
        percent->setFocus();
        // The last "1" is refused because 101 would exceed 100, leaving 10.
        QTest::keyClicks(percent, "101");
        QCOMPARE(percent->Value(), 10.0);
        percent->selectAll();
        // The second decimal is refused, giving "33.3", and the share's OwnedPercent follows at
        // once.
        QTest::keyClicks(percent, "33.35");
        QCOMPARE(percent->text(), QString("33.3"));
        QCOMPARE(share->Ownership()->OwnedPercent(), 33.3);
        // With the focus moved away the box shows "33", while its value keeps 33.3.
        Child<TPickList>(*share, "cboPerson")->setFocus();
        QCOMPARE(percent->text(), QString("33"));
        QCOMPARE(percent->Value(), 33.3);
    }

    // Active people and properties, and the share's own even when retired;
    // the "[New ...]" entries open the edit windows for a new object, which
    // is listed once saved, not chosen.
    void ownershipPickLists()
    {
        TfmRealestateOwnershipEdit *share = OpenShare(0);
        auto *people = Child<TPickList>(*share, "cboPerson");
        auto *properties = Child<TPickList>(*share, "cboRealEstate");
        // Carl and the Old Shed are inactive and not offered, and no person is chosen yet.
        QCOMPARE(Entries(people), QStringList({"[New Person]", "Ann Smith", "Bob Jones", "Lee"}));
        QCOMPARE(Entries(properties), QStringList({"[New Property]", "Beach House", "Flat"}));
        QCOMPARE(people->currentIndex(), -1);

        // "[New Person]" opens the person window for a new person once loading is done.
        Pick(people, "[New Person]");
        QVERIFY(WaitForLoad());
        QPointer<TfmPersonEdit> person = OpenWindow<TfmPersonEdit>();
        QVERIFY(person);
        QCOMPARE(person->EditObjectId(), 0);
        QTest::keyClicks(Child<QLineEdit>(*person, "edtFirstName"), "Dora");
        QTest::mouseClick(Child<QPushButton>(person, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!person);
        // Dora is listed after Lee once saved, and still nothing is chosen.
        QCOMPARE(Entries(people), QStringList({"[New Person]", "Ann Smith", "Bob Jones", "Lee", "Dora"}));
        QCOMPARE(people->currentIndex(), -1);

        Pick(properties, "[New Property]");
        QVERIFY(WaitForLoad());
        QPointer<TfmRealEstateEdit> estate = OpenWindow<TfmRealEstateEdit>();
        QVERIFY(estate);
        QCOMPARE(estate->EditObjectId(), 0);

        // Carl's share is opened by finding its id through his owner column.
        TfmRealestateOwnershipEdit *carls = OpenShare(Scalar("SELECT ObjectId FROM TRealEstateOwnership WHERE "
                                                             "Owner_Class_ID = " +
                                                             QString::number(m_people.value("Carl Stone")))
                                                          .toInt());
        // Both the retired person and the retired property are shown as the share's own.
        QCOMPARE(Child<TPickList>(*carls, "cboPerson")->currentText(), QString("Carl Stone"));
        QCOMPARE(Child<TPickList>(*carls, "cboRealEstate")->currentText(), QString("Old Shed"));
    }

    // Before the first person is stored the user can still add one here.
    void newPersonOfferedWithoutPeople()
    {
        // With the person table dropped no person can be read, yet "[New Person]" is still
        // offered.
        GetObjectContainer()->ExecSQL("DROP TABLE TPerson");
        TfmRealestateOwnershipEdit *share = OpenShare(0);
        QCOMPARE(Entries(Child<TPickList>(*share, "cboPerson")), QStringList{"[New Person]"});
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestRealEstate)
#include "tst_RealEstate.moc"
