// The transaction window: what a new transaction starts with, the account
// list under the sub-accounts option, description completion, Next >> for a
// run of entries, the checks, the "[New Account]" entry, the note on gross
// wages, the save told in the status bar and a date typed by keys that is
// saved as typed or refused.
#include "TransactionTestSupport.h"

#include "screens/DescriptionCombo.h"
#include "screens/frmFinTransEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/DateEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

class TestFinTransEdit : public TTransactionWindowTest
{
    Q_OBJECT

private:
    TfmFinTransEdit *Open(int objectId = 0)
    {
        auto *form = qobject_cast<TfmFinTransEdit *>(OpenEditForm("TfmFinTransEdit", objectId));
        if (!QTest::qWaitFor([form] { return Child<TPickList>(form, "cboAccount")->count() > 0; }))
            qFatal("the transaction window did not load");
        return form;
    }

    // Account, description and amount, as typed.
    static void Enter(TfmFinTransEdit *form, const QString &account, const QString &description,
                      const QString &amount)
    {
        Pick(Child<TPickList>(form, "cboAccount"), account);
        TypeInto(Child<TDescriptionCombo>(form, "cboDescription"), description);
        TypeInto(Child<TCurrencyEdit>(form, "edtAmount"), amount);
    }

private slots:
    // Today and Actual on a fresh installation; then the date and kind of
    // the last entry.
    void aNewTransactionStartsWithTheLastDateAndKind()
    {
        TfmFinTransEdit *form = Open();
        auto *date = Child<TDateEdit>(form, "edtDate");
        QCOMPARE(date->Value(), Today());
        QVERIFY(Child<QRadioButton>(form, "radActual")->isChecked());

        // A third decimal cannot be typed: amounts are whole cents.
        Enter(form, "Groceries", "Weekly shop", "85.509");
        date->setDate(QDate(2025, 2, 3));
        QTest::mouseClick(Child<QRadioButton>(form, "radBudget"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!OpenWindow<TfmFinTransEdit>());
        QCOMPARE(Rows("SELECT Description, DateTime, Amount, IsBudget FROM TFinTrans"),
                 QStringList({"Weekly shop|" + QString::number(ToDateTime(QDate(2025, 2, 3))) + "|85.5|1"}));

        form = Open();
        QCOMPARE(Child<TDateEdit>(form, "edtDate")->date(), QDate(2025, 2, 3));
        QVERIFY(Child<QRadioButton>(form, "radBudget")->isChecked());
    }

    void theAccountListFollowsTheSubAccountsOption_data()
    {
        QTest::addColumn<bool>("subAccountsOnly");
        QTest::addColumn<bool>("carListed");
        QTest::newRow("sub-accounts only") << true << false;
        QTest::newRow("every active account") << false << true;
    }

    void theAccountListFollowsTheSubAccountsOption()
    {
        QFETCH(bool, subAccountsOnly);
        QFETCH(bool, carListed);
        Settings::TransactionSubaccountsOnly.Set(subAccountsOnly);
        GetObjectContainer()->ExecSQL("UPDATE TGLAccount SET Active = 0 WHERE FullName = 'Holidays'");
        const QStringList entries = Entries(Child<TPickList>(Open(), "cboAccount"));
        QCOMPARE(entries.first(), QString("[New Account]"));
        QCOMPARE(entries.contains("Car"), carListed);
        QVERIFY(entries.contains("Car.Fuel"));
        QVERIFY(!entries.contains("Holidays"));
        QStringList sorted = entries.mid(1);
        sorted.sort();
        QCOMPARE(entries.mid(1), sorted);
    }

    // "gr" completes to Groceries with the untyped rest selected; Backspace
    // removes the selection and does not complete again.
    void descriptionsOfTheAccountCompleteTheTypedText()
    {
        SaveTransaction("Groceries", "Groceries", QDate(2025, 1, 4), 90);
        SaveTransaction("Groceries", "Butcher", QDate(2025, 1, 5), 30);
        SaveTransaction("Eating Out", "Great Wall Restaurant", QDate(2025, 1, 5), 60);
        TfmFinTransEdit *form = Open();
        auto *description = Child<TDescriptionCombo>(form, "cboDescription");
        QCOMPARE(description->count(), 0);

        Pick(Child<TPickList>(form, "cboAccount"), "Groceries");
        QCOMPARE(Entries(description), QStringList({"Butcher", "Groceries"}));
        description->setFocus();
        QTest::keyClicks(description, "gr");
        QCOMPARE(description->currentText(), QString("Groceries"));
        QCOMPARE(description->lineEdit()->selectedText(), QString("oceries"));
        QTest::keyClick(description, Qt::Key_Backspace);
        QCOMPARE(description->currentText(), QString("Gr"));
        QTest::keyClicks(description, "x");
        QCOMPARE(description->currentText(), QString("Grx"));
    }

    // Next >> stores the entry, keeps date, kind and property for the next
    // one, clears account, description and amount, and waits for a change.
    void nextStoresAndClearsForTheNextEntry()
    {
        TfmFinTransEdit *form = Open();
        auto *next = Child<QPushButton>(form, "btnNext");
        QVERIFY(!next->isEnabled());
        Child<TDateEdit>(form, "edtDate")->setDate(QDate(2025, 3, 1));
        Pick(Child<TPickList>(form, "cboRealEstate"), "12 Smith St");
        Enter(form, "Property Council Rates", "Rates Q3", "412.35");
        QVERIFY(next->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);

        QCOMPARE(Child<TPickList>(form, "cboAccount")->currentIndex(), -1);
        QCOMPARE(Child<TDescriptionCombo>(form, "cboDescription")->currentText(), QString());
        QCOMPARE(Child<TCurrencyEdit>(form, "edtAmount")->Value(), 0.0);
        QCOMPARE(Child<TDateEdit>(form, "edtDate")->date(), QDate(2025, 3, 1));
        QCOMPARE(Child<TPickList>(form, "cboRealEstate")->currentText(), QString("12 Smith St"));
        QVERIFY(!next->isEnabled());

        Enter(form, "Property Water Rates", "Water Q3", "98.10");
        QTest::mouseClick(next, Qt::LeftButton);
        const QString march = QString::number(ToDateTime(QDate(2025, 3, 1)));
        const int smithSt = PropertyId("12 Smith St");
        QCOMPARE(Rows("SELECT Description, Amount, DateTime, IsBudget, RealEstate_Class_ID FROM TFinTrans "
                      "ORDER BY ObjectId"),
                 QStringList({QString("Rates Q3|412.35|%1|0|%2").arg(march).arg(smithSt),
                              QString("Water Q3|98.1|%1|0|%2").arg(march).arg(smithSt)}));
    }

    // One message at a time, in order; a failed save still remembers the date.
    void theChecksComeOneAtATime()
    {
        TfmFinTransEdit *form = Open();
        Child<TDateEdit>(form, "edtDate")->setDate(QDate(2025, 5, 6));
        Settings::FinTransEditLastDate.Set(0);
        Responder->Expect(TMsgKind::Information, "Description is missing.");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QCOMPARE(Settings::FinTransEditLastDate.Get(), ToDateTime(QDate(2025, 5, 6)));

        TypeInto(Child<TDescriptionCombo>(form, "cboDescription"), "   ");
        Responder->Expect(TMsgKind::Information, "Description is missing.");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        TypeInto(Child<TDescriptionCombo>(form, "cboDescription"), "Fuel");
        Responder->Expect(TMsgKind::Information, "Please select an account for this item.");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QVERIFY(OpenWindow<TfmFinTransEdit>());
        QVERIFY(!GetObjectContainer()->TableExists("TFinTrans"));
        // Closing asks about the unsaved entry; No keeps the window.
        Responder->Expect(TMsgKind::Warning,
                          "Transaction - Data has changed, are you sure you want to close without saving?",
                          QMessageBox::No);
        form->close();
        QVERIFY(OpenWindow<TfmFinTransEdit>());
    }

    // A stored transaction on an account that is no longer offered shows no
    // account and cannot be saved until another is chosen.
    void aTransactionOnAnAccountNoLongerOfferedNeedsAnother()
    {
        const int id = SaveTransaction("Car", "Tyres", QDate(2025, 1, 9), 640);
        TfmFinTransEdit *form = Open(id);
        QCOMPARE(Child<TPickList>(form, "cboAccount")->currentIndex(), -1);
        QCOMPARE(Child<TDescriptionCombo>(form, "cboDescription")->currentText(), QString("Tyres"));
        QCOMPARE(Child<TCurrencyEdit>(form, "edtAmount")->Value(), 640.0);
        QVERIFY(!form->Modified());

        Responder->Expect(TMsgKind::Information, "Please select an account for this item.");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        Pick(Child<TPickList>(form, "cboAccount"), "Car.Servicing");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!OpenWindow<TfmFinTransEdit>());
        QCOMPARE(Rows("SELECT GLAccount_Class_ID, Description FROM TFinTrans"),
                 QStringList({QString("%1|Tyres").arg(AccountId("Car.Servicing"))}));
    }

    // "[New Account]" opens the account window; the saved account is listed,
    // not selected.
    void aNewAccountIsListedNotSelected()
    {
        TfmFinTransEdit *form = Open();
        auto *accounts = Child<TPickList>(form, "cboAccount");
        Pick(accounts, "Groceries");
        Pick(accounts, "[New Account]");
        auto *account = OpenWindow<TStandInAccountEdit>();
        QVERIFY(account);
        QCOMPARE(account->EditObjectId(), 0);
        QTest::keyClicks(account->edtName, "Garden");
        QTest::mouseClick(Child<QPushButton>(account, "btnOk"), Qt::LeftButton);
        QVERIFY(Entries(accounts).contains("Garden"));
        QCOMPARE(accounts->currentText(), QString("Groceries"));
    }

    void theNoteOnGrossWagesFollowsTheAccount_data()
    {
        QTest::addColumn<bool>("taxed");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("note");
        QTest::newRow("gross wages") << true << "Wages John(Gross)" << true;
        QTest::newRow("net wages") << true << "Wages John(Net)" << false;
        QTest::newRow("other account") << true << "Groceries" << false;
        QTest::newRow("gross wages without tax types") << false << "Wages John(Gross)" << false;
    }

    // The budget reports leave out the account types that tax types name:
    // choosing such an account says where take-home pay belongs, and the
    // note goes with another account, after Next >> and comes with a stored
    // transaction on such an account.
    void theNoteOnGrossWagesFollowsTheAccount()
    {
        QFETCH(bool, taxed);
        QFETCH(QString, account);
        QFETCH(bool, note);
        AddWagesAccounts(taxed);
        TfmFinTransEdit *form = Open();
        auto *label = Child<QLabel>(form, "lblGrossNote");
        QVERIFY(!label->isVisible());
        Enter(form, account, "Pay", "1000");
        QCOMPARE(label->isVisible(), note);
        QCOMPARE(label->text(), QString("Gross pay counts for tax; record take-home pay on the Net account for the budget."));
        QTest::mouseClick(Child<QPushButton>(form, "btnNext"), Qt::LeftButton);
        QVERIFY(!label->isVisible());

        form = Open(Rows("SELECT ObjectId FROM TFinTrans").first().toInt());
        QCOMPARE(Child<QLabel>(form, "lblGrossNote")->isVisible(), note);
    }

    void aTypedDateIsSavedOrRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leftByTab");
        QTest::addColumn<QDate>("stored");
        QTest::newRow("digits alone, Enter") << "15032025" << false << QDate(2025, 3, 15);
        QTest::newRow("slashes, Enter") << "16/3/2025" << false << QDate(2025, 3, 16);
        QTest::newRow("no such day, Enter") << "31/02/2025" << false << QDate();
        QTest::newRow("no such day, left by Tab, OK") << "31/02/2025" << true << QDate();
    }

    // By keys as a new user enters it: Tab to the date, Ctrl+A, the date
    // typed over the whole of the last one. A date that cannot be read is
    // never saved as the date the box held before: OK says why, stores
    // nothing and leaves the focus in the box.
    void aTypedDateIsSavedOrRefused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, leftByTab);
        QFETCH(QDate, stored);
        Settings::FinTransEditLastDate.Set(ToDateTime(QDate(2026, 12, 16)));
        TfmFinTransEdit *form = Open();
        auto *date = Child<TDateEdit>(form, "edtDate");
        Enter(form, "Groceries", "Weekly shop", "85.50");
        const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        };
        const auto focusedInDate = [date] {
            return date == QApplication::focusWidget() || date->isAncestorOf(QApplication::focusWidget());
        };
        press(Qt::Key_Tab);
        QVERIFY(focusedInDate());
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(date->findChild<QLineEdit *>()->text(), typed);
        if (stored.isNull())
            Responder->Expect(TMsgKind::Information, "Date: '" + typed + "' is not a date");
        if (leftByTab) {
            press(Qt::Key_Tab);
            QCOMPARE(date->findChild<QLineEdit *>()->text(), typed);
            QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        } else {
            press(Qt::Key_Return);
        }
        if (stored.isNull()) {
            QVERIFY(OpenWindow<TfmFinTransEdit>());
            QVERIFY(!GetObjectContainer()->TableExists("TFinTrans"));
            QVERIFY(focusedInDate());
            QCOMPARE(date->findChild<QLineEdit *>()->text(), typed);
            return;
        }
        QTRY_VERIFY(!OpenWindow<TfmFinTransEdit>());
        QCOMPARE(Rows("SELECT DateTime FROM TFinTrans"), QStringList(QString::number(ToDateTime(stored))));
    }

    // A save says what it stored in the status bar of the main window.
    void aSaveShowsInTheStatusBar()
    {
        QMainWindow *frame = OpenInFrame();
        TfmFinTransEdit *form = Open();
        Enter(form, "Rent Received", "Rent", "1920");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QCOMPARE(frame->statusBar()->currentMessage(), QString("Saved: Rent 1,920.00"));
    }
};

QTEST_MAIN(TestFinTransEdit)
#include "tst_FinTransEdit.moc"
#include <QLineEdit>
