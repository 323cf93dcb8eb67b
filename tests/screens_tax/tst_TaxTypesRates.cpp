// The tax type and tax rate windows: adding a tax type and a rate through
// their lists with every check in order, the percent typed as 30 and kept as
// 0.3, a rate saved without touching its year and tax type, the rate list's
// year filter, deleting a rate, and a database without any of these tables.
#include "ScreensTaxFixture.h"

#include "foundation/Settings.h"
#include "screens/frmTaxRateEdit.h"
#include "screens/frmTaxRateList.h"
#include "screens/frmTaxTypeEdit.h"
#include "screens/frmTaxTypeList.h"
#include "shell/PickList.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Saves through the object container and returns the id the object holds afterwards, which the
// tests use to find its row or to link other objects to it.
template <class T> int Save(T &object)
{
    GetObjectContainer()->Save(&object);
    return object.ObjectId();
}

// Account types default to active; the inactive ones let tests check that pick lists leave them
// out, as "Retired" is left out of the tax type window's list.
int SaveAccountType(const QString &name, bool active = true)
{
    TGLAccountType type;
    type.SetName(name);
    type.SetActive(active);
    return Save(type);
}

// Replaces the box's text as typing does.
void Type(QWidget *box, const QString &text)
{
    // Focus first, then Ctrl+A selects everything the box holds, so the typed keys replace the old
    // text instead of adding to it.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

} // namespace

// Each test builds its own rows through these helpers, and the ids kept in the fields let tests
// compare the foreign keys that a save stored.
class TestTaxTypesRates : public TScreensTaxFixture
{
    Q_OBJECT

    int m_year2005 = 0;
    // Filled only by SaveRates; the fields stay 0 in tests that never call it.
    int m_year2006 = 0;
    int m_incomeTax = 0;
    int m_levy = 0;

    // A year runs from 1 July to 30 June of the next year; for example, startYear 2005 gives 1
    // July 2005 to 30 June 2006, which the pick lists show as "2005 - 2006".
    int SaveYear(int startYear, bool active = true)
    {
        TFinancialYear year;
        year.SetDateStart(EncodeDate(startYear, 7, 1));
        year.SetDateEnd(EncodeDate(startYear + 1, 6, 30));
        year.SetActive(active);
        return Save(year);
    }

    int SaveTaxType(const QString &name, bool active = true)
    {
        TTaxType type;
        type.SetName(name);
        type.SetActive(active);
        return Save(type);
    }

    // The year and tax type are made with the rate as their parent and loaded by id before the
    // save, so the rate row stores their ids. The percent is a fraction: 0.15 is listed as 15.0%.
    int SaveRate(int yearId, int taxTypeId, double from, double percent)
    {
        TTaxRate rate;
        rate.SetFinancialYear(new TFinancialYear(&rate));
        rate.FinancialYear()->SetObjectId(yearId);
        GetObjectContainer()->Load(rate.FinancialYear());
        rate.SetTaxType(new TTaxType(&rate));
        rate.TaxType()->SetObjectId(taxTypeId);
        GetObjectContainer()->Load(rate.TaxType());
        rate.SetFromValue(from);
        rate.SetTaxPercent(percent);
        return Save(rate);
    }

    // Years 2005 - 2006 and 2006 - 2007; tax types Income Tax and Medicare
    // Levy; four rates saved out of order.
    void SaveRates()
    {
        // Medicare Levy is saved before Income Tax, and the rates are saved out of list order, so
        // the lists' ordering is checked against sorting rather than insertion order.
        m_year2005 = SaveYear(2005);
        m_year2006 = SaveYear(2006);
        m_levy = SaveTaxType("Medicare Levy");
        m_incomeTax = SaveTaxType("Income Tax");
        SaveRate(m_year2006, m_incomeTax, 6000, 0.15);
        SaveRate(m_year2005, m_levy, 0, 0.015);
        // 21600 is the only rate with this threshold, so deleteRate can count it alone.
        SaveRate(m_year2005, m_incomeTax, 21600, 0.315);
        SaveRate(m_year2005, m_incomeTax, 6000, 0.15);
    }

private slots:
    // The checks in order, then a tax type with the first account type of
    // the list; its name is stored exactly as typed and the list hears of it.
    void addTaxTypeFromTheList()
    {
        SaveAccountType("Income");
        SaveAccountType("Expense");
        // Inactive, so the pick list at the next check must hold only Income and Expense.
        SaveAccountType("Retired", false);
        auto *list = Open<TfmTaxTypeList>("TfmTaxTypeList");
        Child<QAction>(list, "actAdd")->trigger();
        QPointer<TfmTaxTypeEdit> form = NewestForm<TfmTaxTypeEdit>();
        auto *accountTypes = Child<TPickList>(*form, "cboAccountType");
        QCOMPARE(Entries(accountTypes), QStringList({"Income", "Expense"}));
        // No account type is chosen at first, so the last step reaches the account type check.
        QCOMPARE(accountTypes->currentIndex(), -1);

        // Leading and trailing spaces, quotes, a percent sign, a semicolon and a non-ASCII letter;
        // the query below expects the name stored with none of these trimmed or altered.
        const QString name = QString::fromUtf8(" O'Brien \"50%\"; Zürich ");
        // Each step fails a different check, so the window stays open and each message appears in
        // turn: empty and all-space names count as blank, and that check comes before the NUL
        // check, which comes before the account type check.
        const QList<std::pair<QString, QString>> steps = {
            {"", "Tax name can not be blank."},
            {"   ", "Tax name can not be blank."},
            {QString("Levy") + QChar(0), "Tax name can not contain a NUL character."},
            {name, "Please select an Account Type."}};
        for (const auto &[typed, message] : steps) {
            Child<QLineEdit>(*form, "edtName")->setText(typed);
            // The expectation is set before the click because the message appears during the
            // click.
            ExpectInformation(message);
            QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        }
        Pick(accountTypes, "Income");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        // The QPointer becomes null once the form is deleted, which happens only after a save that
        // passed every check.
        QTRY_VERIFY(!form);
        QCOMPARE(Scalar("SELECT Name FROM TTaxType"), name);
        QCOMPARE(Scalar("SELECT AccountType_Class_ID FROM TTaxType"), Scalar("SELECT ObjectId FROM TGLAccountType WHERE Name = 'Income'"));
        // The second column is empty for an active tax type, as against "Inactive" in editTaxType.
        QCOMPARE(ListedRows(list), QList<QStringList>({{name, ""}}));
    }

    // A stored tax type lists its own account type although it is inactive;
    // made inactive, it leaves the Active list and shows in All.
    void editTaxType()
    {
        SaveAccountType("Income");
        // An inactive account type, which the edit window must still show because the stored tax
        // type uses it.
        const int retired = SaveAccountType("Retired", false);
        TGLAccountType accountType;
        accountType.SetObjectId(retired);
        GetObjectContainer()->Load(&accountType);
        TTaxType taxType;
        taxType.SetName("Land Tax");
        taxType.SetAccountType(&accountType);
        const int id = Save(taxType);

        auto *list = Open<TfmTaxTypeList>("TfmTaxTypeList");
        QCOMPARE(ListedRows(list).size(), 1);
        // Uses the centre of row 0's cell; a click to select it, then a double click to open that
        // row's edit window.
        const QPoint row = Child<QTreeView>(list, "ListView")->visualRect(Child<TRowModel>(list, "Rows")->index(0, 0)).center();
        QTest::mouseClick(Child<QTreeView>(list, "ListView")->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(Child<QTreeView>(list, "ListView")->viewport(), Qt::LeftButton, {}, row);
        QPointer<TfmTaxTypeEdit> form = NewestForm<TfmTaxTypeEdit>();
        QCOMPARE(form->EditObjectId(), id);
        QCOMPARE(Child<QLineEdit>(*form, "edtName")->text(), QString("Land Tax"));
        QCOMPARE(Child<TPickList>(*form, "cboAccountType")->currentText(), QString("Retired"));
        Child<QCheckBox>(*form, "chkIsActive")->click();
        // Only the check box was changed, and that alone marks the form as modified.
        QVERIFY(form->Modified());
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!form);
        // The list shows active tax types by default, so the now inactive one leaves it until All
        // is chosen.
        QVERIFY(ListedRows(list).isEmpty());
        Child<QRadioButton>(list, "radAll")->click();
        QCOMPARE(ListedRows(list), QList<QStringList>({{"Land Tax", "Inactive"}}));
        QCOMPARE(Scalar("SELECT AccountType_Class_ID FROM TTaxType").toInt(), retired);
    }

    // A rate never entered is refused; 30 typed is kept as 0.3 and listed
    // as 30.0%, in the list that opened the window.
    void addRateFromTheList()
    {
        SaveRates();
        // An inactive year and tax type, which the pick lists must leave out.
        SaveYear(2004, false);
        SaveTaxType("Old Levy", false);
        auto *list = Open<TfmTaxRateList>("TfmTaxRateList");
        Child<QAction>(list, "actAdd")->trigger();
        QPointer<TfmTaxRateEdit> form = NewestForm<TfmTaxRateEdit>();
        auto *years = Child<TPickList>(*form, "cboYear");
        auto *taxTypes = Child<TPickList>(*form, "cboTaxType");
        QCOMPARE(Entries(years), QStringList({"2005 - 2006", "2006 - 2007"}));
        // Alphabetical, although Medicare Levy was saved first.
        QCOMPARE(Entries(taxTypes), QStringList({"Income Tax", "Medicare Levy"}));
        QCOMPARE(Child<QDoubleSpinBox>(*form, "edtTaxPercent")->value(), 0.0);

        // The checks come in order: year, then tax type, then percent. A from amount alone does
        // not pass the percent check.
        ExpectInformation("Please select a Financial Year.");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        Pick(years, "2006 - 2007");
        ExpectInformation("Please select a TaxType.");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        Pick(taxTypes, "Income Tax");
        Type(Child<QDoubleSpinBox>(*form, "edtFromAmount"), "45000");
        ExpectInformation("Please enter a Tax Percent that is greater than zero.");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);

        // Typed as 30, stored as 0.3 and listed as "30.0%", with the threshold shown with a
        // thousands separator as "45,000".
        Type(Child<QDoubleSpinBox>(*form, "edtTaxPercent"), "30");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!form);
        // 45000 is the new row's own threshold, so this suffix picks out that row only.
        const QString saved = " FROM TTaxRate WHERE FromValue = 45000";
        QCOMPARE(Scalar("SELECT TaxPercent" + saved).toDouble(), 0.3);
        QCOMPARE(Scalar("SELECT FinancialYear_Class_ID" + saved).toInt(), m_year2006);
        QCOMPARE(Scalar("SELECT TaxType_Class_ID" + saved).toInt(), m_incomeTax);
        QVERIFY(ListedRows(list).contains({"2006 - 2007", "Income Tax", "45,000", "30.0%"}));
    }

    // A stored rate shows its percent as typed; saving another change keeps
    // its year and tax type, and 31.5 is kept as 0.315.
    void editRate()
    {
        SaveRates();
        // Stored as 0.3, so the percent box must show "30.0".
        const int id = SaveRate(m_year2006, m_levy, 0, 0.3);
        QPointer<TfmTaxRateEdit> form = Open<TfmTaxRateEdit>("TfmTaxRateEdit", id);
        QCOMPARE(Child<TPickList>(*form, "cboYear")->currentText(), QString("2006 - 2007"));
        QCOMPARE(Child<TPickList>(*form, "cboTaxType")->currentText(), QString("Medicare Levy"));
        QCOMPARE(Child<QDoubleSpinBox>(*form, "edtTaxPercent")->text(), QString("30.0"));
        // Loading a stored rate does not mark the form as modified.
        QVERIFY(!form->Modified());
        // Only the percent changes; the year and tax type must come back unchanged from the save.
        Type(Child<QDoubleSpinBox>(*form, "edtTaxPercent"), "31.5");
        QTest::mouseClick(Child<QPushButton>(form, "btnOk"), Qt::LeftButton);
        QTRY_VERIFY(!form);
        const QString saved = QString(" FROM TTaxRate WHERE ObjectId = %1").arg(id);
        QCOMPARE(Scalar("SELECT TaxPercent" + saved).toDouble(), 0.315);
        QCOMPARE(Scalar("SELECT FinancialYear_Class_ID" + saved).toInt(), m_year2006);
        QCOMPARE(Scalar("SELECT TaxType_Class_ID" + saved).toInt(), m_levy);
    }

    // Cancel closes at once, changes or not, and nothing is saved.
    void cancelRateNeverAsks()
    {
        SaveRates();
        QPointer<TfmTaxRateEdit> form = Open<TfmTaxRateEdit>("TfmTaxRateEdit");
        Pick(Child<TPickList>(*form, "cboYear"), "2005 - 2006");
        Type(Child<QDoubleSpinBox>(*form, "edtTaxPercent"), "12");
        QVERIFY(form->Modified());
        QTest::mouseClick(Child<QPushButton>(form, "btnCancel"), Qt::LeftButton);
        QTRY_VERIFY(!form);
        // The four rates from SaveRates; the cancelled entry added none.
        QCOMPARE(Scalar("SELECT COUNT(*) FROM TTaxRate"), QString("4"));
    }

    // Enter in a box presses OK; Escape presses Cancel, which never asks.
    void enterSavesEscapeCancels()
    {
        SaveRates();
        QPointer<TfmTaxRateEdit> form = Open<TfmTaxRateEdit>("TfmTaxRateEdit");
        Pick(Child<TPickList>(*form, "cboYear"), "2006 - 2007");
        Pick(Child<TPickList>(*form, "cboTaxType"), "Medicare Levy");
        auto *percent = Child<QDoubleSpinBox>(*form, "edtTaxPercent");
        Type(percent, "2");
        // Return in the box acts as OK; the year, tax type and percent all pass the checks, so a
        // fifth row is stored.
        QTest::keyClick(percent, Qt::Key_Return);
        QTRY_VERIFY(!form);
        QCOMPARE(Scalar("SELECT COUNT(*) FROM TTaxRate").toInt(), 5);

        form = Open<TfmTaxRateEdit>("TfmTaxRateEdit");
        percent = Child<QDoubleSpinBox>(*form, "edtTaxPercent");
        Type(percent, "3");
        // Escape closes the window without a question although it was modified, and nothing is
        // stored.
        QTest::keyClick(percent, Qt::Key_Escape);
        QTRY_VERIFY(!form);
        QCOMPARE(Scalar("SELECT COUNT(*) FROM TTaxRate").toInt(), 5);
    }

    // Rows are expected in order of year, tax type and threshold; for example, 2005's 6000 rate
    // comes before its 21600 rate although it was saved later.
    void rateListYearFilter_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("all years") << "All Years"
                                   << QList<QStringList>({{"2005 - 2006", "Income Tax", "6,000", "15.0%"},
                                                          {"2005 - 2006", "Income Tax", "21,600", "31.5%"},
                                                          {"2005 - 2006", "Medicare Levy", "0", "1.5%"},
                                                          {"2006 - 2007", "Income Tax", "6,000", "15.0%"}});
        QTest::newRow("one year") << "2006 - 2007"
                                  << QList<QStringList>({{"2006 - 2007", "Income Tax", "6,000", "15.0%"}});
    }

    // The filter offers "All Years" and the active years; choosing one
    // refills the list, ordered by year, tax type and threshold.
    void rateListYearFilter()
    {
        QFETCH(QString, year);
        QFETCH(QList<QStringList>, rows);
        SaveRates();
        SaveYear(2004, false);
        auto *list = Open<TfmTaxRateList>("TfmTaxRateList");
        auto *filter = Child<TPickList>(*list, "cboYear");
        QCOMPARE(Entries(filter), QStringList({"All Years", "2005 - 2006", "2006 - 2007"}));
        QCOMPARE(filter->currentText(), QString("All Years"));
        // The year filter takes the place of the Active/All choice on this list.
        QVERIFY(Child<QRadioButton>(list, "radActive")->isHidden() && Child<QRadioButton>(list, "radAll")->isHidden());
        Pick(filter, "2005 - 2006");
        // Picking 2005 first means that the choice under test is always a change, even for "All
        // Years", which is the default.
        Pick(filter, year);
        QCOMPARE(ListedRows(list), rows);
    }

    // The number of rates left after a Delete: Yes removes one, No keeps all four, and with
    // confirmation turned off the rate is deleted without a question.
    void deleteRate_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("confirmed") << true << QMessageBox::Yes << 3;
        QTest::newRow("declined") << true << QMessageBox::No << 4;
        QTest::newRow("no confirmation asked") << false << QMessageBox::NoButton << 3;
    }

    void deleteRate()
    {
        QFETCH(bool, confirm);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, left);
        SaveRates();
        // Set before the list opens.
        Settings::ConfirmOnDelete.Set(confirm);
        auto *list = Open<TfmTaxRateList>("TfmTaxRateList");
        QVERIFY(Child<QPushButton>(list, "btnDelete")->isVisible());
        // Delete stays disabled until a row is selected.
        QVERIFY(!Child<QPushButton>(list, "btnDelete")->isEnabled());
        // In list order, row 1 is 2005's 21600 rate, so the count below is 0 once it is deleted
        // and 1 when it is kept.
        SelectRow(list, 1);
        QVERIFY(Child<QPushButton>(list, "btnDelete")->isEnabled());
        if (confirm)
            Responder->Expect(TMsgKind::Confirmation, "Are you sure you want to delete this Tax Rate?", answer);
        QTest::mouseClick(Child<QPushButton>(list, "btnDelete"), Qt::LeftButton);
        // The confirmation offers exactly Yes and No.
        if (confirm)
            QCOMPARE(Responder->Messages.last().Buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(Scalar("SELECT COUNT(*) FROM TTaxRate").toInt(), left);
        QCOMPARE(Scalar("SELECT COUNT(*) FROM TTaxRate WHERE FromValue = 21600").toInt(), left - 3);
        QCOMPARE(ListedRows(list).size(), left);
    }

    void rateWindowOpensCentred()
    {
        QMdiArea host;
        host.resize(900, 700);
        host.show();
        // The edit window opens inside this 900 by 700 area; its parent widget is the frame whose
        // centre is measured.
        SetFormHost(&host);
        auto *form = Open<TfmTaxRateEdit>("TfmTaxRateEdit");
        const QPoint offset = form->parentWidget()->geometry().center() - host.viewport()->rect().center();
        // The host is reset before the check, because a failing QVERIFY2 returns at once and the
        // local area would otherwise stay registered after it is destroyed.
        SetFormHost(nullptr);
        // Allows up to 2 pixels in all for rounding when sizes are odd, and prints the offset on
        // failure.
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QString("%1, %2").arg(offset.x()).arg(offset.y())));
    }

    // A database with none of these tables yet: empty lists, an empty year
    // filter and empty pick lists, no engine error.
    void emptyDatabase()
    {
        auto *rates = Open<TfmTaxRateList>("TfmTaxRateList");
        // "All Years" is offered even when there are no years.
        QCOMPARE(Entries(Child<TPickList>(*rates, "cboYear")), QStringList{"All Years"});
        QVERIFY(ListedRows(rates).isEmpty());
        QVERIFY(ListedRows(Open<TfmTaxTypeList>("TfmTaxTypeList")).isEmpty());
        auto *rate = Open<TfmTaxRateEdit>("TfmTaxRateEdit");
        // The edit window's year list has no "All Years" entry, so it is empty.
        QCOMPARE(Child<TPickList>(*rate, "cboYear")->count(), 0);
        QCOMPARE(Child<TPickList>(*Open<TfmTaxTypeEdit>("TfmTaxTypeEdit"), "cboAccountType")->count(), 0);
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestTaxTypesRates)
#include "tst_TaxTypesRates.moc"
#include <QAction>
#include <QTreeView>
