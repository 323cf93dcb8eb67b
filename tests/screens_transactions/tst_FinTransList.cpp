// The transaction list: the empty state, the first-use range, income above
// and expenses below with asset rows left out, the property column and
// amounts in parentheses, the two orders, delete with and without the
// question, one selection in the window, totals under their columns and the
// refresh when a transaction is saved; the find bar (text without regard to
// case or accents, account with sub-accounts, property, amounts, kind, the
// count, Ctrl+F and Escape, saved filters), Duplicate and Delete of several
// rows and the CSV export of the rows shown.
#include "TransactionTestSupport.h"

#include "persistence/TextSearch.h"
#include "reportdata/TransactionFilter.h"

#include "screens/frmFinTransEdit.h"
#include "screens/frmFinTransList.h"
#include "shell/DateEdit.h"
#include "shell/RowModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeView>

namespace {

// Flattens each row of the named list into one string of its column texts joined by '|', read
// through TRowModel::Text. The static_cast assumes the view's model is a TRowModel. An empty list
// gives an empty QStringList. A blank column leaves an empty field, so "Rent
// Received|Rent|01/03/25|12 Smith St|2,400.00|" has an empty last field: no budget amount.
QStringList ListRows(QWidget *form, const char *list)
{
    auto *view = Child<QTreeView>(form, list);
    auto *rows = static_cast<TRowModel *>(view->model());
    QStringList result;
    for (int row = 0; row < rows->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < rows->columnCount(); ++column)
            texts << rows->Text(row, column);
        result << texts.join('|');
    }
    return result;
}

QStringList Totals(QWidget *form)
{
    // The order is fixed as income actual, income budget, expense actual, expense budget, and
    // every expectation below is written in that order. Each label's text carries a trailing
    // space, as in "0.00 ".
    QStringList totals;
    for (const char *name : {"pnlIncomeActual", "pnlIncomeBudget", "pnlExpenseActual", "pnlExpenseBudget"})
        totals << Child<QLabel>(form, name)->text();
    return totals;
}

void SelectRow(QWidget *form, const char *list, int row)
{
    // A plain click at the centre of the row's first cell replaces whatever selection the view
    // had, so the row must be laid out where visualRect reports it.
    auto *view = Child<QTreeView>(form, list);
    const QModelIndex index = view->model()->index(row, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Ctrl+click adds a row to the selection.
void AddRowToSelection(QWidget *form, const char *list, int row)
{
    auto *view = Child<QTreeView>(form, list);
    const QModelIndex index = view->model()->index(row, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->visualRect(index).center());
}

QString Descriptions(QWidget *form)
{
    // Field 1 of each flattened row is the description. Income rows come first, then expense rows,
    // each in the list's own order. When both lists are empty the result is the empty string,
    // which the find-bar rows that expect nothing compare against.
    QStringList result;
    for (const char *list : {"ListIncome", "ListExpense"})
        for (const QString &row : ListRows(form, list))
            result << row.section('|', 1, 1);
    return result.join(',');
}

QString CountShown(QWidget *form)
{
    return Child<QLabel>(form, "lblCount")->text();
}

} // namespace

// Expected counts such as "5 of 5 transactions" and "of 6 transactions" count only the rows a slot
// saves itself, so each slot relies on starting without transactions from earlier slots.
class TestFinTransList : public TTransactionWindowTest
{
    Q_OBJECT

private:
    // The list for March 2025.
    TfmFinTransList *OpenMarch()
    {
        // Storing both ends before the form opens makes it show 1 to 31 March instead of the
        // opening range that first use gets.
        Settings::FinTransListDateFrom.Set(ToDateTime(QDate(2025, 3, 1)));
        Settings::FinTransListDateTo.Set(ToDateTime(QDate(2025, 3, 31)));
        auto *form = qobject_cast<TfmFinTransList *>(ShowFormByName("TfmFinTransList"));
        return form;
    }

    // March 2025 around the edges, an asset row and rows outside the range.
    static void SaveMarch()
    {
        // Five of these rows fall in March and show: Rent and Interest as income, Rates, Weekly
        // shop and Refund as expenses. A true sixth argument puts the amount in the Budget column,
        // as with Interest and Rates.
        SaveTransaction("Groceries", "Weekly shop", QDate(2025, 3, 5), 1234.5);
        SaveTransaction("Rent Received", "Rent", QDate(2025, 3, 1), 2400, false, "12 Smith St");
        SaveTransaction("Groceries", "Refund", QDate(2025, 3, 31), -12.5);
        SaveTransaction("Interest Received", "Interest", QDate(2025, 3, 10), 15, true);
        SaveTransaction("Property Council Rates", "Rates", QDate(2025, 3, 3), 400, true, "Old Farm");
        // The Everyday Account transfer falls inside the range but is the asset row the list
        // leaves out. It appears in no list and in no total.
        SaveTransaction("Everyday Account", "Transfer", QDate(2025, 3, 4), 5000);
        // The 28 February and 1 April rows sit one day outside each end of the range, so the find
        // bar counts 5 of 5.
        SaveTransaction("Groceries", "Too early", QDate(2025, 2, 28), 1);
        SaveTransaction("Groceries", "Too late", QDate(2025, 4, 1), 1);
    }

private slots:
    // The range the list opens on while the user has chosen none. Stored
    // years are given by their first days; "-" is the options' default start.
    void openingRange_data()
    {
        // startDay goes into the options only when it is not "-". years are stored as whole
        // financial years beginning on each date. transactions are saved as 10.00 Groceries rows.
        // from is the expected first day, and the last day is always checked as one year less a
        // day later.
        QTest::addColumn<QString>("startDay");
        QTest::addColumn<QList<QDate>>("years");
        QTest::addColumn<QList<QDate>>("transactions");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("from");
        const QDate march(2025, 3, 15);
        // With nothing stored and the default start, 15 March 2025 falls in the year from 1 July
        // 2024 to 30 June 2025.
        QTest::newRow("nothing stored") << "-" << QList<QDate>{} << QList<QDate>{} << march << QDate(2024, 7, 1);
        // When today is the start day itself, the range begins on today: 1 July 2025.
        QTest::newRow("on the start day") << "-" << QList<QDate>{} << QList<QDate>{} << QDate(2025, 7, 1)
                                          << QDate(2025, 7, 1);
        QTest::newRow("start day of the options") << "01/01" << QList<QDate>{} << QList<QDate>{} << march
                                                  << QDate(2025, 1, 1);
        // 31/02 cannot be read as a day, so the default 1 July start is used, as with no option
        // set.
        QTest::newRow("unreadable start day") << "31/02" << QList<QDate>{} << QList<QDate>{} << march
                                              << QDate(2024, 7, 1);
        QTest::newRow("stored year") << "-" << QList<QDate>{QDate(2024, 4, 1)} << QList<QDate>{} << march
                                     << QDate(2024, 4, 1);
        // Today lies in the stored year from 1 July 2024, and that year holds the 30 June 2025
        // transaction, so it is the one used.
        QTest::newRow("current year used") << "-" << QList<QDate>{QDate(2023, 7, 1), QDate(2024, 7, 1)}
                                           << QList<QDate>{QDate(2023, 9, 1), QDate(2025, 6, 30)} << march
                                           << QDate(2024, 7, 1);
        // The year holding today, from 1 July 2024, has no transactions. The latest one, 30 June
        // 2024, lies in the stored year from 1 July 2023, so that year opens.
        QTest::newRow("current year empty") << "-" << QList<QDate>{QDate(2022, 7, 1), QDate(2023, 7, 1), QDate(2024, 7, 1)}
                                            << QList<QDate>{QDate(2022, 9, 1), QDate(2024, 6, 30)} << march
                                            << QDate(2023, 7, 1);
        // The current stored year is empty, and the latest transaction, 1 February 2022, lies in
        // no stored year. The range becomes the default-start year that holds it, from 1 July
        // 2021.
        QTest::newRow("latest outside the stored years") << "-" << QList<QDate>{QDate(2024, 7, 1)}
                                                         << QList<QDate>{QDate(2022, 2, 1)} << march
                                                         << QDate(2021, 7, 1);
    }

    void openingRange()
    {
        QFETCH(QString, startDay);
        QFETCH(QList<QDate>, years);
        QFETCH(QList<QDate>, transactions);
        QFETCH(QDate, today);
        QFETCH(QDate, from);
        if (startDay != "-")
            Settings::DefaultFinancialYearStartDate.Set(startDay);
        for (const QDate &start : years) {
            TFinancialYear year;
            year.SetDateStart(ToDateTime(start));
            // A stored year ends the day before its anniversary; 1 April 2024 runs to 31 March
            // 2025.
            year.SetDateEnd(ToDateTime(start.addYears(1).addDays(-1)));
            GetObjectContainer()->Save(&year);
        }
        for (const QDate &date : transactions)
            SaveTransaction("Groceries", "Shop", date, 10);
        // The result is a pair of date-times: the first and the last day of the opening range.
        const auto [first, last] = TransactionListOpeningRange(ToDateTime(today));
        QCOMPARE(ToQDate(first), from);
        QCOMPARE(ToQDate(last), from.addYears(1).addDays(-1));
    }

    // Before the user chose a range: the opening range, not remembered;
    // empty lists and zero totals.
    void firstUseShowsTheOpeningRangeAndAnEmptyState()
    {
        auto *form = qobject_cast<TfmFinTransList *>(ShowFormByName("TfmFinTransList"));
        QCOMPARE(form->windowTitle(), QString(" Budget Summary"));
        const auto [first, last] = TransactionListOpeningRange(Today());
        QCOMPARE(Child<TDateEdit>(form, "deFrom")->date(), ToQDate(first));
        QCOMPARE(Child<TDateEdit>(form, "deTo")->date(), ToQDate(last));
        // The form shows the opening range but does not write it into the stored range setting.
        QVERIFY(!Settings::FinTransListDateRange.Exists());
        // With no choice made, list-by-date is the default order, and the radio button shows it.
        QVERIFY(Settings::FinTransListListByDate.Get());
        QVERIFY(Child<QRadioButton>(form, "radListByDate")->isChecked());
        QCOMPARE(ListRows(form, "ListIncome"), QStringList());
        // Empty lists still fill the totals, each as "0.00 ".
        QCOMPARE(Totals(form), QStringList({"0.00 ", "0.00 ", "0.00 ", "0.00 "}));
    }

    void incomeAboveExpensesBelow()
    {
        SaveMarch();
        TfmFinTransList *form = OpenMarch();
        // Income is in date order, Rent on 1 March before Interest on 10 March. Interest is a
        // budget row, so its amount sits in the last column, and Rent shows its property in column
        // 3.
        QCOMPARE(ListRows(form, "ListIncome"),
                 QStringList({"Rent Received|Rent|01/03/25|12 Smith St|2,400.00|",
                              "Interest Received|Interest|10/03/25|||15.00"}));
        // Expenses run by date from 3, 5 to 31 March. The negative Refund shows as (12.50) in the
        // Actual column.
        QCOMPARE(ListRows(form, "ListExpense"),
                 QStringList({"Property Council Rates|Rates|03/03/25|Old Farm||400.00",
                              "Groceries|Weekly shop|05/03/25||1,234.50|",
                              "Groceries|Refund|31/03/25||(12.50)|"}));
        // Expense actual is 1,234.50 - 12.50 = 1,222.00. The 5,000 transfer adds to no total.
        QCOMPARE(Totals(form), QStringList({"2,400.00 ", "15.00 ", "1,222.00 ", "400.00 "}));
        auto *header = Child<QTreeView>(form, "ListExpense")->header();
        // Column 1 of the expense list is headed "Expense Item".
        QCOMPARE(header->model()->headerData(1, Qt::Horizontal).toString(), QString("Expense Item"));
    }

    void listByTypeOrdersByAccount()
    {
        SaveMarch();
        TfmFinTransList *form = OpenMarch();
        QTest::mouseClick(Child<QRadioButton>(form, "radListByType"), Qt::LeftButton);
        // The regular expression cuts each row at its first '|', leaving the account. By type,
        // Groceries comes before Property Council Rates, though by date Rates came first.
        QCOMPARE(ListRows(form, "ListExpense").replaceInStrings(QRegularExpression("\\|.*"), ""),
                 QStringList({"Groceries", "Groceries", "Property Council Rates"}));
        // Choosing by type flips both stored order settings.
        QVERIFY(!Settings::FinTransListListByDate.Get());
        QVERIFY(Settings::FinTransListListByType.Get());
    }

    // A new range takes effect when the date box is left, and is remembered.
    void theRangeAppliesOnLeavingTheDateBox()
    {
        SaveMarch();
        TfmFinTransList *form = OpenMarch();
        auto *from = Child<TDateEdit>(form, "deFrom");
        from->setDate(QDate(2025, 3, 6));
        // setDate alone does not refill; all three March expenses still show.
        QCOMPARE(ListRows(form, "ListExpense").size(), 3);
        emit from->editingFinished();
        // From 6 March only Refund on 31 March remains; Rates (3 March) and Weekly shop (5 March)
        // drop out.
        QCOMPARE(ListRows(form, "ListExpense").size(), 1);
        QCOMPARE(Settings::FinTransListDateFrom.Get(), ToDateTime(QDate(2025, 3, 6)));
        QCOMPARE(Settings::FinTransListDateTo.Get(), ToDateTime(QDate(2025, 3, 31)));
    }

    void deleteAsksUnlessTheOptionIsOff_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("left");
        // left is the number of expense rows after the click; three show before it.
        QTest::newRow("no question") << false << QMessageBox::NoButton << 2;
        QTest::newRow("Yes") << true << QMessageBox::Yes << 2;
        QTest::newRow("No") << true << QMessageBox::No << 3;
    }

    void deleteAsksUnlessTheOptionIsOff()
    {
        QFETCH(bool, confirm);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, left);
        SaveMarch();
        Settings::ConfirmOnDelete.Set(confirm);
        if (confirm)
            Responder->Expect(TMsgKind::Confirmation, "Are you sure you want to delete this item?", answer);
        TfmFinTransList *form = OpenMarch();
        form->show();
        // Row 2 of the date-ordered expenses is Refund on 31 March.
        SelectRow(form, "ListExpense", 2);
        QTest::mouseClick(Child<QPushButton>(form, "btnDelete"), Qt::LeftButton);
        if (confirm)
            QCOMPARE(Responder->Messages.last().DefaultButton, QMessageBox::No);
        QCOMPARE(ListRows(form, "ListExpense").size(), left);
        // Refund rows in the table are left - 2: 0 once deleted, 1 when the answer was No.
        QCOMPARE(Rows("SELECT COUNT(*) FROM TFinTrans WHERE Description = 'Refund'"),
                 QStringList({QString::number(left - 2)}));
    }

    // At most one row is selected in the window; Edit opens it and the list
    // refills when it is saved.
    void editActsOnTheOneSelectedRow()
    {
        SaveMarch();
        TfmFinTransList *form = OpenMarch();
        form->show();
        SelectRow(form, "ListIncome", 0);
        // Selecting an expense clears the income selection, so Edit has exactly one row to act on.
        SelectRow(form, "ListExpense", 1);
        QVERIFY(!Child<QTreeView>(form, "ListIncome")->selectionModel()->hasSelection());
        QTest::mouseClick(Child<QPushButton>(form, "btnEdit"), Qt::LeftButton);
        auto *edit = OpenWindow<TfmFinTransEdit>();
        QVERIFY(edit);
        // QTRY waits until the edit window shows the description of the row that was selected.
        QTRY_COMPARE(Child<QComboBox>(edit, "cboDescription")->currentText(), QString("Weekly shop"));
        TypeInto(Child<QWidget>(edit, "edtAmount"), "99.99");
        QTest::mouseClick(Child<QPushButton>(edit, "btnOk"), Qt::LeftButton);
        QCOMPARE(ListRows(form, "ListExpense").at(1), QString("Groceries|Weekly shop|05/03/25||99.99|"));
        // The expense actual total becomes 99.99 - 12.50 = 87.49.
        QCOMPARE(Totals(form).at(2), QString("87.49 "));
    }

    void foldedTextIgnoresCaseAndAccents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        // Folding lowers the case and drops accents; spaces stay.
        QTest::newRow("plain") << "Weekly Shop" << "weekly shop";
        QTest::newRow("accents") << "Café CRÈME Noël" << "cafe creme noel";
        // U+0301 is a combining acute accent, so the accent comes as a separate character and is
        // removed as well.
        QTest::newRow("decomposed") << QString("Cafe\u0301") << "cafe";
    }

    void foldedTextIgnoresCaseAndAccents()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(FoldedText(text), folded);
    }

    // Each part of the bar narrows both lists, the totals and the count.
    void theFindBarNarrowsTheLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        // With the bar empty all six rows show: income by date, then expenses by date, where Café
        // Crème on 6 March falls between Weekly shop and Refund.
        QTest::newRow("nothing") << "" << "" << "" << "" << "" << 0 << "Rent,Interest,Rates,Weekly shop,Café Crème,Refund";
        QTest::newRow("case") << "wEEKLY" << "" << "" << "" << "" << 0 << "Weekly shop";
        QTest::newRow("accents both ways") << "CAFE CREME" << "" << "" << "" << "" << 0 << "Café Crème";
        QTest::newRow("accent typed") << "rèfund" << "" << "" << "" << "" << 0 << "Refund";
        // No description holds a quote or a percent sign, so each finds nothing; neither breaks
        // the search nor matches every row.
        QTest::newRow("quote is text") << "'" << "" << "" << "" << "" << 0 << "";
        QTest::newRow("percent is text") << "%" << "" << "" << "" << "" << 0 << "";
        // Property Council Rates is made a child of Groceries below, so choosing Groceries also
        // brings in Rates.
        QTest::newRow("with sub-accounts") << "" << "Groceries" << "" << "" << "" << 0
                                           << "Rates,Weekly shop,Café Crème,Refund";
        QTest::newRow("sub-account alone") << "" << "Property Council Rates" << "" << "" << "" << 0 << "Rates";
        QTest::newRow("property") << "" << "" << "12 Smith St" << "" << "" << 0 << "Rent";
        // The range -20 to 15 keeps Interest 15 (the upper end counts), Café Crème 4.50 and Refund
        // -12.50, and drops the large positive amounts.
        QTest::newRow("signed amounts") << "" << "" << "" << "-20" << "15" << 0 << "Interest,Café Crème,Refund";
        // With no upper end, 400 and above stay: Rent 2,400, Rates 400 (the lower end counts) and
        // Weekly shop 1,234.50.
        QTest::newRow("from only") << "" << "" << "" << "400" << "" << 0 << "Rent,Rates,Weekly shop";
        // Kind 1 keeps actual rows and kind 2 budget rows; 0 keeps both.
        QTest::newRow("actual") << "" << "" << "" << "" << "" << 1 << "Rent,Weekly shop,Café Crème,Refund";
        QTest::newRow("budget") << "" << "" << "" << "" << "" << 2 << "Interest,Rates";
        // Text, account and kind combine: "e" in the Groceries rows that are actual, which drops
        // Rates as a budget row.
        QTest::newRow("together") << "e" << "Groceries" << "" << "" << "" << 1 << "Weekly shop,Café Crème,Refund";
    }

    void theFindBarNarrowsTheLists()
    {
        QFETCH(QString, text);
        QFETCH(QString, account);
        QFETCH(QString, property);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, kind);
        QFETCH(QString, shown);
        SaveMarch();
        SaveTransaction("Groceries", "Café Crème", QDate(2025, 3, 6), 4.5);
        const int groceries = AccountId("Groceries");
        // The update writes the parent directly in the table, making Property Council Rates a
        // sub-account of Groceries.
        GetObjectContainer()->ExecSQL(QString("UPDATE TGLAccount SET Parent_Class_ID = %1 WHERE FullName = "
                                              "'Property Council Rates'").arg(groceries));
        TfmFinTransList *form = OpenMarch();
        // Starting from the filter the form shows keeps its other fields as they are; only the
        // fields set below change.
        TTransactionFilter filter = form->FilterShown();
        filter.Text = text;
        filter.AccountId = account.isEmpty() ? 0 : AccountId(account);
        filter.PropertyId = property.isEmpty() ? 0 : PropertyId(property);
        if (!from.isEmpty())
            filter.AmountFrom = from.toDouble();
        if (!to.isEmpty())
            filter.AmountTo = to.toDouble();
        filter.Kind = TTransactionKind(kind);
        form->ShowFind(filter);
        // ShowFind puts the filter into the bar, and SameFind confirms that reading the bar back
        // gives the same find.
        QVERIFY(form->FilterShown().SameFind(filter));
        form->FillList();
        QCOMPARE(Descriptions(form), shown);
        // The count of names is one more than their commas, or 0 for the empty string.
        const int count = shown.isEmpty() ? 0 : shown.count(',') + 1;
        // The total of 6 is the five March rows shown plus Café Crème.
        QCOMPARE(CountShown(form), QString("%1 of 6 transactions").arg(count));
    }

    // Typing refills after a pause; Ctrl+F goes to the text box and Escape
    // clears the whole bar.
    void typingFindsAndEscapeClears()
    {
        SaveMarch();
        TfmFinTransList *form = OpenMarch();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto *find = Child<QLineEdit>(form, "edtFind");
        // Ctrl+F goes to the form, not to the text box.
        QTest::keyClick(form, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(find->hasFocus());
        QTest::keyClicks(find, "ren");
        // Right after typing, the count is still 5 of 5, because the refill waits for a pause;
        // QTRY below waits for it.
        QCOMPARE(CountShown(form), QString("5 of 5 transactions"));
        QTRY_COMPARE(Descriptions(form), QString("Rent"));
        // Only Rent remains, so only the income actual total is non-zero.
        QCOMPARE(Totals(form), QStringList({"2,400.00 ", "0.00 ", "0.00 ", "0.00 "}));
        QCOMPARE(CountShown(form), QString("1 of 5 transactions"));
        TypeInto(Child<QLineEdit>(form, "edtAmountFrom"), "100");
        // One Escape in the text box clears the whole bar, including the amount typed in another
        // box.
        QTest::keyClick(find, Qt::Key_Escape);
        QCOMPARE(find->text(), QString());
        QCOMPARE(Child<QLineEdit>(form, "edtAmountFrom")->text(), QString());
        QCOMPARE(CountShown(form), QString("5 of 5 transactions"));
    }

    // The bar's drop-down lists take a part of a name and Enter.
    void typedChoicesNarrowTheLists()
    {
        SaveMarch();
        TfmFinTransList *form = OpenMarch();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // "groc" is part of Groceries. Rates is no sub-account here, so only Weekly shop and
        // Refund show.
        TypeAndEnter(Child<QComboBox>(form, "cboAccount"), "groc");
        QTRY_COMPARE(Descriptions(form), QString("Weekly shop,Refund"));
        // The new account replaces Groceries rather than adding to it.
        TypeAndEnter(Child<QComboBox>(form, "cboAccount"), "rent rec");
        QTRY_COMPARE(Descriptions(form), QString("Rent"));
        // An entry that starts with the text comes before one that holds it.
        TypeAndEnter(Child<QComboBox>(form, "cboKind"), "bud");
        // Rent Received with the Budget kind leaves no rows.
        QTRY_COMPARE(CountShown(form), QString("0 of 5 transactions"));
    }

    // On a list Enter opens the selected transaction and Insert a new one.
    void enterAndInsertOnTheLists()
    {
        SaveMarch();
        TfmFinTransList *form = OpenMarch();
        auto *expenses = Child<QTreeView>(form, "ListExpense");
        SelectRow(form, "ListExpense", 0);
        // Row 0 of the date-ordered expenses is Rates. Its object id is what the edit window must
        // open on.
        const int selected = static_cast<TRowModel *>(expenses->model())->ObjectId(0);
        QTest::keyClick(expenses, Qt::Key_Return);
        QTRY_VERIFY(OpenWindow<TfmFinTransEdit>());
        QCOMPARE(OpenWindow<TfmFinTransEdit>()->EditObjectId(), selected);
        OpenWindow<TfmFinTransEdit>()->close();
        // Waiting for the window to close stops the next check from finding the old one.
        QTRY_VERIFY(!OpenWindow<TfmFinTransEdit>());
        QTest::keyClick(expenses, Qt::Key_Insert);
        QTRY_VERIFY(OpenWindow<TfmFinTransEdit>());
        // Insert opens the edit window with id 0, a new transaction.
        QCOMPARE(OpenWindow<TfmFinTransEdit>()->EditObjectId(), 0);
    }

    // A saved filter comes back by name, also in a new window; saving under
    // the same name replaces it.
    void savedFiltersAreChosenByName()
    {
        SaveMarch();
        TfmFinTransList *form = OpenMarch();
        TTransactionFilter filter;
        filter.Text = "shop";
        filter.PropertyId = PropertyId("Old Farm");
        filter.AmountFrom = -5.25;
        filter.Kind = TTransactionKind::Budget;
        SaveFilter("Farm", filter);
        // Saving a filter leaves the bar as it was, still finding everything.
        QVERIFY(form->FilterShown().FindsAll());
        filter.AccountId = AccountId("Groceries");
        SaveFilter("Shop", filter);
        filter.Text = "weekly";
        // A second save under "Shop" replaces the first instead of adding a third name.
        SaveFilter("Shop", filter);
        QCOMPARE(SavedFilterNames(), QStringList({"Farm", "Shop"}));
        QVERIFY(SavedFilter("Shop")->SameFind(filter));
        QVERIFY(!SavedFilter("None"));
        TfmFinTransList second;
        auto *saved = Child<QComboBox>(&second, "cboSavedFilter");
        // The new window's list holds one entry besides the two saved names, so index 2 is "Shop".
        QCOMPARE(saved->count(), 3);
        saved->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, so the signal is sent as a user choice would
        // send it.
        emit saved->activated(2);
        QVERIFY(second.FilterShown().SameFind(filter));
        QCOMPARE(Child<QLineEdit>(&second, "edtAmountFrom")->text(), QString("-5.25"));
    }

    // Duplicate copies every selected row with today's date; Delete asks
    // once for all of them.
    void duplicateAndDeleteActOnTheSelectedRows()
    {
        SaveMarch();
        // The range runs to today, so copies dated today stay in the list. The 1 April row is then
        // in range as well.
        Settings::FinTransListDateTo.Set(ToDateTime(QDate::currentDate()));
        Settings::FinTransListDateFrom.Set(ToDateTime(QDate(2025, 3, 1)));
        auto *form = qobject_cast<TfmFinTransList *>(ShowFormByName("TfmFinTransList"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Rows 1 and 2 are Weekly shop and Refund, with Rates at row 0.
        SelectRow(form, "ListExpense", 1);
        AddRowToSelection(form, "ListExpense", 2);
        QTest::mouseClick(Child<QPushButton>(form, "btnDuplicate"), Qt::LeftButton);
        const QString today = QDate::currentDate().toString("dd/MM/yy");
        const QStringList expenses = ListRows(form, "ListExpense");
        // The copies are found by today's date. Sorting makes their order fixed.
        QStringList copies = expenses.filter(today);
        copies.sort();
        QCOMPARE(copies, QStringList({"Groceries|Refund|" + today + "||(12.50)|",
                                      "Groceries|Weekly shop|" + today + "||1,234.50|"}));
        // Two originals and two copies.
        QCOMPARE(Rows("SELECT COUNT(*) FROM TFinTrans WHERE Description IN ('Weekly shop', 'Refund')"),
                 QStringList({"4"}));

        // For several rows the question counts them, and it is asked once for all of them.
        Responder->Expect(TMsgKind::Confirmation, "Are you sure you want to delete these 2 transactions?",
                          QMessageBox::Yes);
        SelectRow(form, "ListExpense", 1);
        AddRowToSelection(form, "ListExpense", 2);
        QTest::mouseClick(Child<QPushButton>(form, "btnDelete"), Qt::LeftButton);
        QCOMPARE(Responder->Messages.last().DefaultButton, QMessageBox::No);
        QCOMPARE(ListRows(form, "ListExpense").size(), expenses.size() - 2);
    }

    // The export holds the rows shown with plain numbers and quoted text
    // where a field needs it.
    void exportWritesTheRowsShownAsCsv()
    {
        SaveMarch();
        // The description holds a comma and quotes, and the amount has seven figures, so CSV
        // quoting and plain numbers are both tested.
        SaveTransaction("Groceries", "Milk, \"full\" cream", QDate(2025, 3, 7), 1234567.5);
        TfmFinTransList *form = OpenMarch();
        TTransactionFilter filter = form->FilterShown();
        filter.AccountId = AccountId("Groceries");
        form->ShowFind(filter);
        form->FillList();
        QTemporaryDir folder;
        // A non-ASCII file name checks that the export opens such a path.
        const QString fileName = folder.filePath("März.csv");
        form->ExportCsv(fileName);
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The header comes first, each line ends in CRLF, dates are ISO, and numbers have no
        // grouping. The negative amount keeps a minus sign instead of parentheses. A field with a
        // comma or a quote is wrapped in quotes, with its inner quotes doubled.
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QString("Account,Description,Date,Property,Actual,Budget\r\n"
                         "Groceries,Weekly shop,2025-03-05,,1234.50,\r\n"
                         "Groceries,\"Milk, \"\"full\"\" cream\",2025-03-07,,1234567.50,\r\n"
                         "Groceries,Refund,2025-03-31,,-12.50,\r\n"));
        // Writing into a folder that does not exist throws EFileError.
        QVERIFY_THROWS_EXCEPTION(EFileError, form->ExportCsv(folder.filePath("missing/x.csv")));
    }

    // Each total sits under its column, also after a column is resized.
    void totalsStandUnderTheirColumns()
    {
        SaveMarch();
        TfmFinTransList *form = OpenMarch();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto *list = Child<QTreeView>(form, "ListIncome");
        // Widening the property column moves the amount columns to the right, which the totals
        // must follow.
        list->header()->resizeSection(3, 140);
        for (const auto &[column, name] : {std::pair(4, "pnlIncomeActual"), std::pair(5, "pnlIncomeBudget")}) {
            auto *total = Child<QLabel>(form, name);
            // The left edge of the header section, mapped into form coordinates, is where the
            // total's label must begin.
            const int left = list->viewport()->mapTo(form, QPoint(list->header()->sectionViewportPosition(column), 0)).x();
            QCOMPARE(total->mapTo(form, QPoint(0, 0)).x(), left);
            QCOMPARE(total->width(), list->header()->sectionSize(column));
        }
    }

    // Nine-figure amounts and their totals show whole: each amount column
    // holds its widest text with the cell's margins, each total its text
    // with the label's frame and indent.
    void nineFigureAmountsShowWhole()
    {
        // Income actual becomes 200,000,000.00 from the two rents. Interest and Rates are budget
        // rows of 100,000,000 each, and Refund makes the expense actual (100,000,000.00).
        SaveTransaction("Rent Received", "Rent", QDate(2025, 3, 1), 100000000);
        SaveTransaction("Rent Received", "More rent", QDate(2025, 3, 2), 100000000);
        SaveTransaction("Interest Received", "Interest", QDate(2025, 3, 10), 100000000, true);
        SaveTransaction("Groceries", "Refund", QDate(2025, 3, 5), -100000000);
        SaveTransaction("Property Council Rates", "Rates", QDate(2025, 3, 3), 100000000, true);
        TfmFinTransList *form = OpenMarch();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(Totals(form), QStringList({"200,000,000.00 ", "100,000,000.00 ", "(100,000,000.00) ",
                                            "100,000,000.00 "}));
        for (const char *name : {"ListIncome", "ListExpense"}) {
            auto *list = Child<QTreeView>(form, name);
            // This allows the style's focus frame margin plus one pixel on each side of the cell's
            // text.
            const int cellMargins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            for (int column : {4, 5})
                for (int row = 0; row < list->model()->rowCount(); ++row) {
                    const QString text = list->model()->index(row, column).data().toString();
                    QVERIFY2(list->header()->sectionSize(column)
                                 >= list->fontMetrics().horizontalAdvance(text) + cellMargins,
                             qPrintable(text));
                }
        }
        for (const char *name : {"pnlIncomeActual", "pnlIncomeBudget", "pnlExpenseActual", "pnlExpenseBudget"}) {
            auto *total = Child<QLabel>(form, name);
            // sizeHint takes in the label's frame and indent, so a width at least that large shows
            // the text whole.
            QVERIFY2(total->width() >= total->sizeHint().width(), name);
        }
    }
};

QTEST_MAIN(TestFinTransList)
#include "tst_FinTransList.moc"
#include <QComboBox>
#include <QWidget>
