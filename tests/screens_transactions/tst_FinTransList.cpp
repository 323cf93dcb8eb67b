// The transaction list: the empty state, the first-use range, income above
// and expenses below with asset rows left out, the property column and
// amounts in parentheses, the two orders, delete with and without the
// question, one selection in the window, totals under their columns and the
// refresh when a transaction is saved.
#include "TransactionTestSupport.h"

#include "screens/frmFinTransEdit.h"
#include "screens/frmFinTransList.h"
#include "shell/DateEdit.h"
#include "shell/RowModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

namespace {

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
    QStringList totals;
    for (const char *name : {"pnlIncomeActual", "pnlIncomeBudget", "pnlExpenseActual", "pnlExpenseBudget"})
        totals << Child<QLabel>(form, name)->text();
    return totals;
}

void SelectRow(QWidget *form, const char *list, int row)
{
    auto *view = Child<QTreeView>(form, list);
    const QModelIndex index = view->model()->index(row, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

} // namespace

class TestFinTransList : public TTransactionWindowTest
{
    Q_OBJECT

private:
    // The list for March 2025.
    TfmFinTransList *OpenMarch()
    {
        Settings::FinTransListDateFrom.Set(ToDateTime(QDate(2025, 3, 1)));
        Settings::FinTransListDateTo.Set(ToDateTime(QDate(2025, 3, 31)));
        auto *form = qobject_cast<TfmFinTransList *>(ShowFormByName("TfmFinTransList"));
        return form;
    }

    // March 2025 around the edges, an asset row and rows outside the range.
    static void SaveMarch()
    {
        SaveTransaction("Groceries", "Weekly shop", QDate(2025, 3, 5), 1234.5);
        SaveTransaction("Rent Received", "Rent", QDate(2025, 3, 1), 2400, false, "12 Smith St");
        SaveTransaction("Groceries", "Refund", QDate(2025, 3, 31), -12.5);
        SaveTransaction("Interest Received", "Interest", QDate(2025, 3, 10), 15, true);
        SaveTransaction("Property Council Rates", "Rates", QDate(2025, 3, 3), 400, true, "Old Farm");
        SaveTransaction("Everyday Account", "Transfer", QDate(2025, 3, 4), 5000);
        SaveTransaction("Groceries", "Too early", QDate(2025, 2, 28), 1);
        SaveTransaction("Groceries", "Too late", QDate(2025, 4, 1), 1);
    }

private slots:
    // Before the first transaction: the current month, empty lists and
    // zero totals.
    void firstUseShowsTheCurrentMonthAndAnEmptyState()
    {
        auto *form = qobject_cast<TfmFinTransList *>(ShowFormByName("TfmFinTransList"));
        QCOMPARE(form->windowTitle(), QString(" Budget Summary"));
        const QDate today = QDate::currentDate();
        const QDate first(today.year(), today.month(), 1);
        QCOMPARE(Child<TDateEdit>(form, "deFrom")->date(), first);
        QCOMPARE(Child<TDateEdit>(form, "deTo")->date(), first.addMonths(1).addDays(-1));
        QCOMPARE(Settings::FinTransListDateFrom.Get(), ToDateTime(first));
        QVERIFY(Settings::FinTransListListByDate.Get());
        QVERIFY(Child<QRadioButton>(form, "radListByDate")->isChecked());
        QCOMPARE(ListRows(form, "ListIncome"), QStringList());
        QCOMPARE(Totals(form), QStringList({"0.00 ", "0.00 ", "0.00 ", "0.00 "}));
    }

    void incomeAboveExpensesBelow()
    {
        SaveMarch();
        TfmFinTransList *form = OpenMarch();
        QCOMPARE(ListRows(form, "ListIncome"),
                 QStringList({"Rent Received|Rent|01/03/25|12 Smith St|2,400.00|",
                              "Interest Received|Interest|10/03/25|||15.00"}));
        QCOMPARE(ListRows(form, "ListExpense"),
                 QStringList({"Property Council Rates|Rates|03/03/25|Old Farm||400.00",
                              "Groceries|Weekly shop|05/03/25||1,234.50|",
                              "Groceries|Refund|31/03/25||(12.50)|"}));
        QCOMPARE(Totals(form), QStringList({"2,400.00 ", "15.00 ", "1,222.00 ", "400.00 "}));
        auto *header = Child<QTreeView>(form, "ListExpense")->header();
        QCOMPARE(header->model()->headerData(1, Qt::Horizontal).toString(), QString("Expense Item"));
    }

    void listByTypeOrdersByAccount()
    {
        SaveMarch();
        TfmFinTransList *form = OpenMarch();
        QTest::mouseClick(Child<QRadioButton>(form, "radListByType"), Qt::LeftButton);
        QCOMPARE(ListRows(form, "ListExpense").replaceInStrings(QRegularExpression("\\|.*"), ""),
                 QStringList({"Groceries", "Groceries", "Property Council Rates"}));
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
        QCOMPARE(ListRows(form, "ListExpense").size(), 3);
        emit from->editingFinished();
        QCOMPARE(ListRows(form, "ListExpense").size(), 1);
        QCOMPARE(Settings::FinTransListDateFrom.Get(), ToDateTime(QDate(2025, 3, 6)));
    }

    void deleteAsksUnlessTheOptionIsOff_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<int>("left");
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
        SelectRow(form, "ListExpense", 2);
        QTest::mouseClick(Child<QPushButton>(form, "btnDelete"), Qt::LeftButton);
        if (confirm)
            QCOMPARE(Responder->Messages.last().DefaultButton, QMessageBox::No);
        QCOMPARE(ListRows(form, "ListExpense").size(), left);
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
        SelectRow(form, "ListExpense", 1);
        QVERIFY(!Child<QTreeView>(form, "ListIncome")->selectionModel()->hasSelection());
        QTest::mouseClick(Child<QPushButton>(form, "btnEdit"), Qt::LeftButton);
        auto *edit = OpenWindow<TfmFinTransEdit>();
        QVERIFY(edit);
        QTRY_COMPARE(Child<QComboBox>(edit, "cboDescription")->currentText(), QString("Weekly shop"));
        TypeInto(Child<QWidget>(edit, "edtAmount"), "99.99");
        QTest::mouseClick(Child<QPushButton>(edit, "btnOk"), Qt::LeftButton);
        QCOMPARE(ListRows(form, "ListExpense").at(1), QString("Groceries|Weekly shop|05/03/25||99.99|"));
        QCOMPARE(Totals(form).at(2), QString("87.49 "));
    }

    // Each total sits under its column, also after a column is resized.
    void totalsStandUnderTheirColumns()
    {
        SaveMarch();
        TfmFinTransList *form = OpenMarch();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto *list = Child<QTreeView>(form, "ListIncome");
        list->header()->resizeSection(3, 140);
        for (const auto &[column, name] : {std::pair(4, "pnlIncomeActual"), std::pair(5, "pnlIncomeBudget")}) {
            auto *total = Child<QLabel>(form, name);
            const int left = list->viewport()->mapTo(form, QPoint(list->header()->sectionViewportPosition(column), 0)).x();
            QCOMPARE(total->mapTo(form, QPoint(0, 0)).x(), left);
            QCOMPARE(total->width(), list->header()->sectionSize(column));
        }
    }
};

QTEST_MAIN(TestFinTransList)
#include "tst_FinTransList.moc"
#include <QComboBox>
#include <QWidget>
