// The periodic transaction window: the hand-over from the transaction
// window, the generated runs (amounts, calendar-month steps, weeks), the
// quantity and the per-period amount following each other, the checks with
// their focus, the lists keeping the user's choice when they refill, and a
// failed save that stores nothing, the note on gross wages and the run told
// in the status bar.
#include "TransactionTestSupport.h"

#include "foundation/Errors.h"
#include "screens/DescriptionCombo.h"
#include "screens/frmFinTransEdit.h"
#include "screens/frmFinTransMultiEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/DateEdit.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>

class TestFinTransMultiEdit : public TTransactionWindowTest
{
    Q_OBJECT

private:
    // Opens an empty edit window (id 0). The account list fills later, so it waits for items. If
    // none come, qFatal stops the whole run.
    template <class T> T *Open(const char *className)
    {
        auto *form = qobject_cast<T *>(OpenEditForm(className, 0));
        if (!QTest::qWaitFor([form] { return Child<TPickList>(form, "cboAccount")->count() > 0; }))
            qFatal("%s did not load", className);
        return form;
    }

    TfmFinTransMultiEdit *OpenMulti()
    {
        return Open<TfmFinTransMultiEdit>("TfmFinTransMultiEdit");
    }

    // Account, description, total, start date, period and quantity, as a
    // user enters them.
    static void Enter(TfmFinTransMultiEdit *form, const QString &account, double total, const QDate &start,
                      const char *period, int quantity)
    {
        // The description is always "Insurance". QString::number writes the total as typed, with
        // 1200 as "1200".
        Pick(Child<TPickList>(form, "cboAccount"), account);
        TypeInto(Child<TDescriptionCombo>(form, "cboDescription"), "Insurance");
        TypeInto(Child<TCurrencyEdit>(form, "edtAmount"), QString::number(total));
        Child<TDateEdit>(form, "edtDate")->setDate(start);
        QTest::mouseClick(Child<QRadioButton>(form, period), Qt::LeftButton);
        Child<QSpinBox>(form, "edtQty")->setValue(quantity);
    }

    static QStringList Dates()
    {
        QStringList dates;
        // Dates are stored as numbers that ToQDate turns back into days. The d/MM/yyyy format
        // gives "1/07/2025", with no leading zero on the day.
        for (const QString &row : Rows("SELECT DateTime FROM TFinTrans ORDER BY DateTime"))
            dates << ToQDate(row.toDouble()).toString("d/MM/yyyy");
        return dates;
    }

    // The focus a box takes in a window that is not active.
    static bool HasFocus(QWidget *form, QWidget *box)
    {
        // The window is not active, so hasFocus would be false; focusWidget gives the box it would
        // focus. A child of the box, such as a combo's line edit, also counts.
        return form->focusWidget() && (form->focusWidget() == box || box->isAncestorOf(form->focusWidget()));
    }

private slots:
    // Multi ... closes the transaction window without saving and opens this
    // one on the same entry; with sub-accounts only, the same account.
    void multiHandsTheEntryOver()
    {
        // With sub-accounts only, the account is picked by its dotted name, "Car.Registration".
        Settings::TransactionSubaccountsOnly.Set(true);
        auto *single = Open<TfmFinTransEdit>("TfmFinTransEdit");
        Pick(Child<TPickList>(single, "cboAccount"), "Car.Registration");
        TypeInto(Child<TDescriptionCombo>(single, "cboDescription"), "Rego");
        TypeInto(Child<TCurrencyEdit>(single, "edtAmount"), "780");
        Child<TDateEdit>(single, "edtDate")->setDate(QDate(2025, 8, 20));
        Pick(Child<TPickList>(single, "cboRealEstate"), "12 Smith St");
        QTest::mouseClick(Child<QRadioButton>(single, "radBudget"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(single, "btnMulti"), Qt::LeftButton);

        QTRY_VERIFY(!OpenWindow<TfmFinTransEdit>());
        auto *form = OpenWindow<TfmFinTransMultiEdit>();
        QVERIFY(form);
        QTRY_VERIFY(Child<TPickList>(form, "cboAccount")->count() > 0);
        QCOMPARE(form->windowTitle(), QString("Multi Transaction"));
        QCOMPARE(Child<TPickList>(form, "cboAccount")->currentText(), QString("Car.Registration"));
        QCOMPARE(Child<TDescriptionCombo>(form, "cboDescription")->currentText(), QString("Rego"));
        QCOMPARE(Child<TCurrencyEdit>(form, "edtAmount")->Value(), 780.0);
        QCOMPARE(Child<TDateEdit>(form, "edtDate")->date(), QDate(2025, 8, 20));
        QCOMPARE(Child<TPickList>(form, "cboRealEstate")->currentText(), QString("12 Smith St"));
        QVERIFY(Child<QRadioButton>(form, "radBudget")->isChecked());
        // No TFinTrans table means the hand-over saved nothing.
        QVERIFY(!GetObjectContainer()->TableExists("TFinTrans"));
    }

    void aRunOfTransactions_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("firstDates");
        QTest::addColumn<QString>("lastDate");
        // 1200 over 12 months is 100 each, on the 15th of each month.
        QTest::newRow("1200 over 12 months") << 1200.0 << QDate(2025, 1, 15) << "radMonth" << 12 << "100"
                                             << QStringList({"15/01/2025", "15/02/2025", "15/03/2025"})
                                             << "15/12/2025";
        // 1000 / 12 = 83.333…, stored as 83.33.
        QTest::newRow("1000 over 12 months") << 1000.0 << QDate(2025, 7, 1) << "radMonth" << 12 << "83.33"
                                             << QStringList({"1/07/2025", "1/08/2025", "1/09/2025"}) << "1/06/2026";
        // From 31 January each step starts from the previous date: 28 February, then 28 March
        // rather than 31 March.
        QTest::newRow("from 31 January") << 400.0 << QDate(2025, 1, 31) << "radMonth" << 4 << "100"
                                         << QStringList({"31/01/2025", "28/02/2025", "28/03/2025"})
                                         << "28/04/2025";
        // In a leap year February gives 29, and the following months stay on the 29th.
        QTest::newRow("from 31 January, leap year") << 300.0 << QDate(2024, 1, 31) << "radMonth" << 3 << "100"
                                                    << QStringList({"31/01/2024", "29/02/2024", "29/03/2024"})
                                                    << "29/03/2024";
        // The 52nd week is 51 steps of 7 days after the start, 357 days.
        QTest::newRow("52 weeks") << 5200.0 << QDate(2025, 7, 1) << "radWeek" << 52 << "100"
                                  << QStringList({"1/07/2025", "8/07/2025", "15/07/2025"})
                                  << QDate(2025, 7, 1).addDays(357).toString("d/MM/yyyy");
        // The 26th fortnight is 25 steps of 14 days after the start, 350 days.
        QTest::newRow("26 fortnights") << 2600.0 << QDate(2025, 7, 1) << "radFortnight" << 26 << "100"
                                       << QStringList({"1/07/2025", "15/07/2025", "29/07/2025"})
                                       << QDate(2025, 7, 1).addDays(350).toString("d/MM/yyyy");
    }

    void aRunOfTransactions()
    {
        QFETCH(double, total);
        QFETCH(QDate, start);
        QFETCH(QString, period);
        QFETCH(int, quantity);
        QFETCH(QString, amount);
        QFETCH(QStringList, firstDates);
        QFETCH(QString, lastDate);
        TfmFinTransMultiEdit *form = OpenMulti();
        Enter(form, "Car Insurance", total, start, qPrintable(period), quantity);
        Pick(Child<TPickList>(form, "cboRealEstate"), "[None]");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!OpenWindow<TfmFinTransMultiEdit>());

        const QStringList dates = Dates();
        QCOMPARE(dates.size(), quantity);
        QCOMPARE(dates.mid(0, 3), firstDates);
        QCOMPARE(dates.last(), lastDate);
        // DISTINCT gives a single row only when every generated row shares the amount,
        // description, actual kind, account and no property.
        QCOMPARE(Rows("SELECT DISTINCT Amount, Description, IsBudget, GLAccount_Class_ID, "
                      "COALESCE(RealEstate_Class_ID, 0) FROM TFinTrans"),
                 QStringList({QString("%1|Insurance|0|%2|0").arg(amount).arg(AccountId("Car Insurance"))}));
        // Choosing "[None]" makes no property, so the count stays at two.
        QCOMPARE(Rows("SELECT COUNT(*) FROM TRealEstate"), QStringList({"2"}));
        // The start date is stored as the last date used.
        QCOMPARE(Settings::FinTransEditLastDate.Get(), ToDateTime(start));
    }

    // Choosing a period sets its quantity and the per-period amount from the
    // total, which stays as typed; a per-period amount typed gives the total.
    void quantityAndPerPeriodAmountFollowEachOther()
    {
        TfmFinTransMultiEdit *form = OpenMulti();
        auto *total = Child<TCurrencyEdit>(form, "edtAmount");
        auto *perPeriod = Child<TCurrencyEdit>(form, "edtAmountPerPeriod");
        auto *quantity = Child<QSpinBox>(form, "edtQty");
        // The window opens with 12 periods. A total of 1000 gives 1000 / 12 = 83.33.
        QCOMPARE(quantity->value(), 12);
        TypeInto(total, "1000");
        QCOMPARE(perPeriod->Value(), 83.33);

        QTest::mouseClick(Child<QRadioButton>(form, "radFortnight"), Qt::LeftButton);
        QCOMPARE(quantity->value(), 26);
        // Fortnights set 26 periods, and 1000 / 26 = 38.46; the total stays 1000.
        QCOMPARE(perPeriod->Value(), 38.46);
        QCOMPARE(total->Value(), 1000.0);
        QCOMPARE(Child<QLabel>(form, "lblPeriod")->text(), QString("Fortnights"));
        QCOMPARE(Child<QLabel>(form, "lblAmount")->text(), QString("Per Fortnight"));
        // The choice and its quantity are stored as settings; fortnights store the period as 1.
        QCOMPARE(Settings::FinTransEditPeriod.Get(), 1);
        QCOMPARE(Settings::FinTransEditPeriodQty.Get(), 26.0);

        TypeInto(perPeriod, "60");
        // A per-period amount of 60 over 26 fortnights gives a total of 1,560.
        QCOMPARE(total->Value(), 1560.0);
        quantity->setValue(10);
        // Changing the quantity keeps the total, so 1560 / 10 = 156 per period.
        QCOMPARE(perPeriod->Value(), 156.0);
        QCOMPARE(Settings::FinTransEditPeriodQty.Get(), 10.0);

        QTest::mouseClick(Child<QRadioButton>(form, "radWeek"), Qt::LeftButton);
        // Choosing weeks resets the quantity to 52, replacing the 10 typed before.
        QCOMPARE(quantity->value(), 52);
        QCOMPARE(Child<QLabel>(form, "lblAmount")->text(), QString("Per Week"));
    }

    // Each check in turn (a date that cannot be read first), its message,
    // and the box it puts the focus in.
    void theChecksMoveTheFocus()
    {
        TfmFinTransMultiEdit *form = OpenMulti();
        // Clearing the stored description leaves the description box empty, so its check fires.
        Settings::FinTransMultiEditDescription.Set(QString());
        const struct
        {
            QString Message;
            QWidget *Box;
            std::function<void()> Mend;
        } steps[] = {
            {"Start Date: '99/99/2025' is not a date", Child<QWidget>(form, "edtDate"),
             [form] { TypeInto(Child<TDateEdit>(form, "edtDate"), "1/7/2025"); }},
            {"Description is missing.", Child<QWidget>(form, "cboDescription"),
             [form] { TypeInto(Child<TDescriptionCombo>(form, "cboDescription"), "Rates"); }},
            {"Please select an account for this item.", Child<QWidget>(form, "cboAccount"),
             [form] { Pick(Child<TPickList>(form, "cboAccount"), "Property Council Rates"); }},
            {"Please select the number of periods.", Child<QWidget>(form, "edtQty"),
             [form] { Child<QSpinBox>(form, "edtQty")->setValue(4); }},
            {"Please select enter an amount.", Child<QWidget>(form, "edtAmount"),
             [form] { TypeInto(Child<TCurrencyEdit>(form, "edtAmount"), "1800"); }},
        };
        // Every field is made to fail at once: zero periods, zero amount and a date that cannot be
        // read.
        Child<QSpinBox>(form, "edtQty")->setValue(0);
        TypeInto(Child<TCurrencyEdit>(form, "edtAmount"), "0");
        TypeInto(Child<TDateEdit>(form, "edtDate"), "99/99/2025");
        for (const auto &step : steps) {
            // Focus goes to OK before each click, so only the check can move it to the box.
            Child<QPushButton>(form, "btnOk")->setFocus();
            Responder->Expect(TMsgKind::Information, step.Message);
            QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
            QVERIFY2(HasFocus(form, step.Box), qPrintable(step.Message));
            // Mending just that field lets the next check in the list be the one reported.
            step.Mend();
        }
        QVERIFY(!GetObjectContainer()->TableExists("TFinTrans"));
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        // Four rows of 450 make 1800, the first on 1 July 2025.
        QCOMPARE(Rows("SELECT COUNT(*), SUM(Amount), MIN(DateTime) FROM TFinTrans"),
                 QStringList({"4|1800|" + QString::number(ToDateTime(QDate(2025, 7, 1)))}));
    }

    // A refill keeps the chosen account although its position moved, and an
    // account made through "[New Account]" becomes the choice; the
    // description typed stays.
    void theListsKeepTheUsersChoice()
    {
        // A stored description is set first; the typed one must win over it.
        Settings::FinTransMultiEditDescription.Set("Handed over");
        TfmFinTransMultiEdit *form = OpenMulti();
        auto *accounts = Child<TPickList>(form, "cboAccount");
        auto *description = Child<TDescriptionCombo>(form, "cboDescription");
        Pick(accounts, "Groceries");
        TypeInto(description, "Weekly shop");
        Pick(accounts, "Gas");
        // Changing the account leaves the typed description alone.
        QCOMPARE(description->currentText(), QString("Weekly shop"));

        TGLAccount other;
        other.SetName("Aardvark Fees");
        GetObjectContainer()->Save(&other);
        // The broadcast refills the account list. "Aardvark Fees" sorts first and shifts every
        // position, yet Gas stays chosen.
        GetGlobalEvents()->Broadcast(&other, GEVENT_ObjectUpdate);
        QCOMPARE(accounts->currentText(), QString("Gas"));

        Pick(accounts, "[New Account]");
        auto *account = OpenWindow<TStandInAccountEdit>();
        QVERIFY(account);
        QTest::keyClicks(account->edtName, "Boat");
        QTest::mouseClick(Child<QPushButton>(account, "btnOk"), Qt::LeftButton);
        // The account made through "[New Account]" becomes the choice once its window is saved.
        QCOMPARE(accounts->currentText(), QString("Boat"));

        Pick(Child<TPickList>(form, "cboRealEstate"), "[New Property]");
        auto *property = OpenWindow<TStandInPropertyEdit>();
        QVERIFY(property);
        QTest::keyClicks(property->edtDescription, "3 Beach Rd");
        QTest::mouseClick(Child<QPushButton>(property, "btnOk"), Qt::LeftButton);
        QCOMPARE(Child<TPickList>(form, "cboRealEstate")->currentText(), QString("3 Beach Rd"));

        TypeInto(Child<TCurrencyEdit>(form, "edtAmount"), "120");
        Child<QSpinBox>(form, "edtQty")->setValue(2);
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        // Every row shares the new account, the new property and the typed description.
        QCOMPARE(Rows("SELECT DISTINCT GLAccount_Class_ID, RealEstate_Class_ID, Description FROM TFinTrans"),
                 QStringList({QString("%1|%2|Weekly shop").arg(AccountId("Boat")).arg(PropertyId("3 Beach Rd"))}));
    }

    // A database error in the middle of a run stores none of it; the window
    // stays open and can try again.
    void aFailedRunStoresNothing()
    {
        SaveTransaction("Groceries", "Shop", QDate(2025, 1, 2), 50);
        // The trigger aborts any insert once six rows exist. With the one existing row, the run's
        // sixth insert fails.
        GetObjectContainer()->ExecSQL("CREATE TRIGGER Full BEFORE INSERT ON TFinTrans WHEN "
                                      "(SELECT COUNT(*) FROM TFinTrans) >= 6 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        TfmFinTransMultiEdit *form = OpenMulti();
        Enter(form, "Electricity", 1200, QDate(2025, 1, 10), "radMonth", 12);
        // SaveObject throws, and none of the five rows inserted before the failure remain; only
        // "Shop" does.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, form->SaveObject());
        QCOMPARE(Rows("SELECT Description FROM TFinTrans"), QStringList({"Shop"}));
        QVERIFY(OpenWindow<TfmFinTransMultiEdit>());
        // The start date is still remembered after the failure.
        QCOMPARE(Settings::FinTransEditLastDate.Get(), ToDateTime(QDate(2025, 1, 10)));

        GetObjectContainer()->ExecSQL("DROP TRIGGER Full");
        QVERIFY(form->SaveObject());
        // Without the trigger, the run stores all 12 beside the one existing row.
        QCOMPARE(Rows("SELECT COUNT(*) FROM TFinTrans"), QStringList({"13"}));
    }

    void aRunShowsInTheStatusBar_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("message");
        // Several periods show the count and each amount, 1200 / 12 = 100.00. A single period
        // shows the whole 1,200.00.
        QTest::newRow("12 months") << 12 << "Saved: 12 transactions, Insurance 100.00 each";
        QTest::newRow("one month") << 1 << "Saved: Insurance 1,200.00";
    }

    // How many transactions the run stored, in the main window's status
    // bar. The gross wages account brings the note the transaction window
    // shows.
    void aRunShowsInTheStatusBar()
    {
        QFETCH(int, quantity);
        QFETCH(QString, message);
        AddWagesAccounts(true);
        // The form opens inside a main window so that the save can report in its status bar.
        QMainWindow *frame = OpenInFrame();
        TfmFinTransMultiEdit *form = OpenMulti();
        Enter(form, "Wages John(Gross)", 1200, QDate(2025, 1, 15), "radMonth", quantity);
        // The gross wages account shows the note in this window as well.
        QVERIFY(Child<QLabel>(form, "lblGrossNote")->isVisible());
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QCOMPARE(frame->statusBar()->currentMessage(), message);
    }
};

QTEST_MAIN(TestFinTransMultiEdit)
#include "tst_FinTransMultiEdit.moc"
#include <QLineEdit>
#include <QWidget>
