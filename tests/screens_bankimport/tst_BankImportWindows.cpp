// The import window and the rule list as a user drives them: a statement's
// lines with the unreadable ones and their reasons, the mapping kept for the
// next file of the same layout, lines assigned and remembered as a rule,
// accounts and properties chosen in the grid's own cells, the user's choices
// kept when a rule is remembered, the import with its question and the open
// transaction list following it, undo, and the rule list's checks.
#include "screens_transactions/TransactionTestSupport.h"

#include "bankimport/BankImportStore.h"
#include "screens/ImportLinesModel.h"
#include "screens/frmBankImport.h"
#include "screens/frmBankImportRuleList.h"
#include "screens/frmFinTransList.h"
#include "shell/RowModel.h"

#include "support/DatabaseFixtures.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeView>

namespace {

// Builds a fixture path from the QUENBY_BANKIMPORT_FIXTURES macro. QStringLiteral joins it with
// "/" at compile time, so the macro must expand to a string literal; a fixture name of "a.csv"
// gives "<that directory>/a.csv".
QString Fixture(const QString &name)
{
    return QStringLiteral(QUENBY_BANKIMPORT_FIXTURES "/") + name;
}

// The window once its first paint has filled the account list.
TfmBankImport *OpenImport()
{
    // The window is looked up by class name, and the cast yields null if some other form comes
    // back. The combo lookup on the next line would then fail before any wait.
    auto *form = qobject_cast<TfmBankImport *>(ShowFormByName(QStringLiteral("TfmBankImport")));
    auto *accounts = Child<QComboBox>(form, QStringLiteral("cboAccount"));
    // The account list fills after the first paint, not in the constructor, so a test that picked
    // an account straight away would find an empty combo. qWaitFor processes events until the list
    // has entries or its default timeout ends. qFatal then stops the whole run instead of failing
    // one test.
    if (!QTest::qWaitFor([accounts] { return accounts->count() > 0; }))
        qFatal("the import window never filled its accounts");
    return form;
}

// Reads the display text the lines model gives for one cell, just as the grid shows it. An index
// outside the model yields an empty string.
QString Cell(TfmBankImport *form, int row, int column)
{
    return form->LinesModel()->index(row, column).data().toString();
}

void SelectRows(TfmBankImport *form, const QList<int> &rows)
{
    auto *view = Child<QTableView>(form, QStringLiteral("tvwLines"));
    // Clearing first makes the selection exactly the listed rows. Without it, rows chosen by an
    // earlier call would stay selected and be assigned too.
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(form->LinesModel()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// Each test arms Responder with the messages and answers it expects before the click that raises
// them. The fixture's cleanup then checks that all of them were shown.
class TestBankImportWindows : public TTransactionWindowTest
{
    Q_OBJECT
private slots:
    void previewListsEveryLine();
    void mappingIsRememberedPerLayout();
    void fileThatIsNoStatement();
    void ofxNeedsNoMapping();
    void assignRememberImportAndUndo();
    // Each row from the _data slot runs the test below once, in a freshly opened window.
    void gridCellsAssignTheLine_data();
    void gridCellsAssignTheLine();
    void gridCellEditors();
    void rememberedRuleKeepsTheUsersChoices();
    void ruleListChecksAndSaves();
};

void TestBankImportWindows::previewListsEveryLine()
{
    TfmBankImport *form = OpenImport();
    // OpenFile loads the statement directly, skipping the browse dialog that btnBrowse would show.
    form->OpenFile(Fixture(QStringLiteral("semicolon_decimal_comma.csv")));
    TImportLinesModel *model = form->LinesModel();
    QCOMPARE(model->rowCount(), 6);
    QCOMPARE(Cell(form, 0, TImportLinesModel::DescriptionColumn), QStringLiteral("REWE Markt; Filiale 12"));
    QCOMPARE(Cell(form, 0, TImportLinesModel::AmountColumn), QStringLiteral("(45.90)"));
    QCOMPARE(Cell(form, 0, TImportLinesModel::DateColumn), QStringLiteral("3/02/2024"));
    QCOMPARE(Cell(form, 0, TImportLinesModel::StatusColumn), QStringLiteral("No account"));
    QCOMPARE(Cell(form, 3, TImportLinesModel::StatusColumn),
             QStringLiteral("Line 6 left out: \"abc\" is not an amount"));
    QCOMPARE(Cell(form, 5, TImportLinesModel::StatusColumn), QStringLiteral("Line 8 left out: Only 2 of 3 columns"));
    // Nothing can be ticked without an account, and nothing is stored.
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsUserCheckable));
    QVERIFY(!Child<QPushButton>(form, QStringLiteral("btnImport"))->isEnabled());
    // Of the six rows, three are unreadable. The other three have no account, so none counts as to
    // import.
    QCOMPARE(Child<QLabel>(form, QStringLiteral("lblSummary"))->text(),
             QStringLiteral("6 lines: 0 to import, 0 duplicates, 3 unreadable"));
    QCOMPARE(RowCount(QStringLiteral("TFinTrans")), 0);
    // Only the accounts the transaction window offers.
    const QStringList accounts = Entries(Child<QComboBox>(form, QStringLiteral("cboAccount")));
    QVERIFY(accounts.contains(QStringLiteral("Groceries")));
    QVERIFY(!accounts.contains(QStringLiteral("Car")));
}

void TestBankImportWindows::mappingIsRememberedPerLayout()
{
    TfmBankImport *form = OpenImport();
    form->OpenFile(Fixture(QStringLiteral("semicolon_decimal_comma.csv")));
    // The user says the amounts use a decimal point: the lines follow.
    auto *decimalComma = Child<QCheckBox>(form, QStringLiteral("chkDecimalComma"));
    // The file's decimal comma was guessed and ticked; this click unticks it. "2.350,00" then no
    // longer reads as an amount.
    decimalComma->click();
    QCOMPARE(Cell(form, 1, TImportLinesModel::StatusColumn),
             QStringLiteral("Line 3 left out: \"2.350,00\" is not an amount"));
    // Closing lets the next OpenImport show a window that must take the decimal mark from the
    // remembered mapping rather than from this form.
    form->close();

    form = OpenImport();
    form->OpenFile(Fixture(QStringLiteral("semicolon_decimal_comma.csv")));
    // The box stays unticked although the file uses decimal commas. The mapping kept for this
    // layout wins over a fresh guess.
    QVERIFY(!Child<QCheckBox>(form, QStringLiteral("chkDecimalComma"))->isChecked());
    // Another layout starts from its own guess.
    form->OpenFile(Fixture(QStringLiteral("debit_credit.csv")));
    // debit_credit.csv has a layout of its own, so its debit and credit columns are guessed anew.
    // The remembered mapping does not carry over. Its debit of 82.15 shows in parentheses.
    QVERIFY(Child<QRadioButton>(form, QStringLiteral("radDebitCredit"))->isChecked());
    QCOMPARE(Cell(form, 0, TImportLinesModel::AmountColumn), QStringLiteral("(82.15)"));
}

void TestBankImportWindows::fileThatIsNoStatement()
{
    TfmBankImport *form = OpenImport();
    form->OpenFile(Fixture(QStringLiteral("debit_credit.csv")));
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("quenby-binary.qif"));
    // The length is passed explicitly so the embedded NUL bytes stay in the array; a plain C
    // string would stop at the first one.
    WriteTextFile(path, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    // The responder answers the browse dialog with this path, so the Browse click below loads the
    // file as a user's choice would.
    Responder->ExpectFileName(path);
    Responder->Expect(TMsgKind::Warning, QStringLiteral("The file holds binary data, not a bank statement."));
    Child<QPushButton>(form, QStringLiteral("btnBrowse"))->click();
    // The preview keeps the statement it showed.
    QCOMPARE(form->LinesModel()->rowCount(), 4);
    QFile::remove(path);
}

void TestBankImportWindows::ofxNeedsNoMapping()
{
    TfmBankImport *form = OpenImport();
    form->OpenFile(Fixture(QStringLiteral("broken_values.ofx")));
    QCOMPARE(Child<QLabel>(form, QStringLiteral("lblFormat"))->text(), QStringLiteral("OFX statement"));
    // An OFX file carries its own fields, so the mapping group is disabled rather than guessed.
    QVERIFY(!Child<QWidget>(form, QStringLiteral("gbxMapping"))->isEnabled());
    QCOMPARE(form->LinesModel()->rowCount(), 15);
    QCOMPARE(Cell(form, 1, TImportLinesModel::StatusColumn), QStringLiteral("Line 17 left out: The date is missing"));
    QCOMPARE(Child<QLabel>(form, QStringLiteral("lblSummary"))->text(),
             QStringLiteral("15 lines: 0 to import, 0 duplicates, 13 unreadable"));

    // A statement without transactions is refused in words; the grid keeps
    // what it showed.
    Responder->Expect(TMsgKind::Warning, QStringLiteral("The file holds no transactions."));
    // The warning is armed before OpenFile because the refusal is shown during the call.
    form->OpenFile(Fixture(QStringLiteral("no_transactions.ofx")));
    QCOMPARE(form->LinesModel()->rowCount(), 15);
    // A QIF file needs only its date order and decimal mark, which its
    // amounts tell; a mark the amounts do not fit leaves them out.
    form->OpenFile(Fixture(QStringLiteral("bank.qif")));
    QVERIFY(Child<QWidget>(form, QStringLiteral("gbxMapping"))->isEnabled());
    QVERIFY(Child<QWidget>(form, QStringLiteral("cboDateOrder"))->isEnabled());
    // A QIF file has no columns to split, so only the delimiter is disabled. The date order and
    // the decimal mark stay editable.
    QVERIFY(!Child<QWidget>(form, QStringLiteral("cboDelimiter"))->isEnabled());
    auto *decimalComma = Child<QCheckBox>(form, QStringLiteral("chkDecimalComma"));
    QVERIFY(decimalComma->isEnabled() && !decimalComma->isChecked());
    decimalComma->click();
    QCOMPARE(Cell(form, 0, TImportLinesModel::StatusColumn),
             QStringLiteral("Line 5 left out: \"-120.50\" is not an amount"));
    // The next file's amounts decide afresh.
    form->OpenFile(Fixture(QStringLiteral("bank.qif")));
    // Unlike a CSV layout, a QIF file's decimal mark is not remembered. Reopening re-reads it from
    // the amounts, and -120.50 reads again as (120.50).
    QVERIFY(!decimalComma->isChecked());
    QCOMPARE(Cell(form, 0, TImportLinesModel::AmountColumn), QStringLiteral("(120.50)"));
}

void TestBankImportWindows::assignRememberImportAndUndo()
{
    // The transaction list is opened first with a January 2024 range. Its ListExpense row count
    // then shows whether the list follows the import and its undo.
    Settings::FinTransListDateFrom.Set(EncodeDate(2024, 1, 1));
    Settings::FinTransListDateTo.Set(EncodeDate(2024, 1, 31));
    auto *list = qobject_cast<TfmFinTransList *>(ShowFormByName(QStringLiteral("TfmFinTransList")));
    auto *expenses = Child<QTreeView>(list, QStringLiteral("ListExpense"));

    TfmBankImport *form = OpenImport();
    form->OpenFile(Fixture(QStringLiteral("debit_credit.csv")));
    SelectRows(form, {0});
    // Selecting a line copies its full description into the rule text, ready to be shortened.
    QCOMPARE(Child<QLineEdit>(form, QStringLiteral("edtRuleText"))->text(), QStringLiteral("WOOLWORTHS 1234 SYDNEY"));
    // Only the shorter text goes into the rule. It then also matches "REFUND WOOLWORTHS" on row 2,
    // so the match ignores case and position.
    TypeInto(Child<QLineEdit>(form, QStringLiteral("edtRuleText")), QStringLiteral("woolworths"));
    Child<QCheckBox>(form, QStringLiteral("chkRemember"))->setChecked(true);
    Pick(Child<QComboBox>(form, QStringLiteral("cboAccount")), QStringLiteral("Groceries"));
    // With Remember ticked, Assign stores one rule and applies it to the other unassigned lines.
    // Row 2 therefore shows status "Rule".
    Child<QPushButton>(form, QStringLiteral("btnAssign"))->click();
    // The new rule also posts the refund to groceries.
    QCOMPARE(Cell(form, 2, TImportLinesModel::AccountColumn), QStringLiteral("Groceries"));
    QCOMPARE(Cell(form, 2, TImportLinesModel::StatusColumn), QStringLiteral("Rule"));
    QCOMPARE(BankImport::LoadRules().size(), 1);

    SelectRows(form, {1});
    Pick(Child<QComboBox>(form, QStringLiteral("cboAccount")), QStringLiteral("Other Income"));
    Pick(Child<QComboBox>(form, QStringLiteral("cboProperty")), QStringLiteral("12 Smith St"));
    // No rule is stored here, because Remember was cleared after the first assign, so this choice
    // applies to the selected line only.
    Child<QPushButton>(form, QStringLiteral("btnAssign"))->click();
    QCOMPARE(Cell(form, 1, TImportLinesModel::PropertyColumn), QStringLiteral("12 Smith St"));

    // Both answers are armed before the click. Three of the four lines import; the line without an
    // amount is left out.
    Responder->Expect(TMsgKind::Confirmation, QStringLiteral("Import 3 transactions from debit_credit.csv?"),
                      QMessageBox::Yes);
    Responder->Expect(TMsgKind::Information, QStringLiteral("3 transactions were imported."));
    Child<QPushButton>(form, QStringLiteral("btnImport"))->click();
    // Rows are read in date order. Debits are stored positive and the credit refund negative, and
    // none is marked as budget.
    QCOMPARE(Rows(QStringLiteral("SELECT Description, Amount, IsBudget FROM TFinTrans ORDER BY DateTime")),
             (QStringList{"WOOLWORTHS 1234 SYDNEY|82.15|0", "SALARY ACME PTY LTD|3200|0", "REFUND WOOLWORTHS|-12.5|0"}));
    // The open transaction list refreshes on its own. The two expense rows are the Woolworths
    // purchase and the refund; the salary is income.
    QCOMPARE(expenses->model()->rowCount(), 2);
    // The same statement again: every line is a duplicate.
    QCOMPARE(Child<QLabel>(form, QStringLiteral("lblSummary"))->text(),
             QStringLiteral("4 lines: 0 to import, 3 duplicates, 1 unreadable"));
    // Assigning every line does not tick the duplicates again.
    SelectRows(form, {0, 1, 2, 3});
    // Assigning all four lines again does not re-tick the duplicates, so nothing becomes
    // importable twice.
    Child<QPushButton>(form, QStringLiteral("btnAssign"))->click();
    QCOMPARE(Child<QLabel>(form, QStringLiteral("lblSummary"))->text(),
             QStringLiteral("4 lines: 0 to import, 3 duplicates, 1 unreadable"));

    Responder->Expect(TMsgKind::Confirmation, QStringLiteral("Remove the 3 transactions imported from debit_credit.csv?"),
                      QMessageBox::Yes);
    Responder->Expect(TMsgKind::Information, QStringLiteral("3 transactions were removed."));
    // Undo asks first, then removes only the transactions of the last import. A second call finds
    // nothing left and says so.
    UndoLastBankImport();
    QCOMPARE(RowCount(QStringLiteral("TFinTrans")), 0);
    QCOMPARE(expenses->model()->rowCount(), 0);
    Responder->Expect(TMsgKind::Information, QStringLiteral("There is no import to undo."));
    UndoLastBankImport();
}

void TestBankImportWindows::gridCellsAssignTheLine_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("property");
    const int account = TImportLinesModel::AccountColumn;
    // Rows 0 to 2 of debit_credit.csv are readable; row 3 has no amount.
    const int property = TImportLinesModel::PropertyColumn;
    // The rows of debit_credit.csv: 0 to 2 readable, 3 without an amount;
    // an empty property is "[None]".
    QTest::newRow("account") << 0 << account << "Groceries" << true << "Groceries" << "";
    QTest::newRow("property without account") << 1 << property << "12 Smith St" << true << "" << "12 Smith St";
    QTest::newRow("unreadable line") << 3 << account << "Groceries" << false << "" << "";
    QTest::newRow("account with sub-accounts") << 0 << account << "Car" << false << "" << "";
    QTest::newRow("inactive property") << 0 << property << "Old Farm" << false << "" << "";
    // Id 0 means "[None]". Row 0 already has no property, so setting none again is no change and
    // is refused.
    QTest::newRow("unchanged") << 0 << property << "" << false << "" << "";
}

void TestBankImportWindows::gridCellsAssignTheLine()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, choice);
    QFETCH(bool, accepted);
    QFETCH(QString, account);
    QFETCH(QString, property);
    // The choice becomes the id the cell's editor would pass. The account column takes an account
    // id, an empty property choice gives 0, and any other choice takes a property id.
    const int id = column == TImportLinesModel::AccountColumn ? AccountId(choice)
                   : choice.isEmpty()                           ? 0
                                                                : PropertyId(choice);
    TfmBankImport *form = OpenImport();
    form->OpenFile(Fixture(QStringLiteral("debit_credit.csv")));
    TImportLinesModel *model = form->LinesModel();

    // setData reports whether the model took the choice. Refused rows leave both cells empty.
    QCOMPARE(model->setData(model->index(row, column), id, Qt::EditRole), accepted);
    QCOMPARE(Cell(form, row, TImportLinesModel::AccountColumn), account);
    QCOMPARE(Cell(form, row, TImportLinesModel::PropertyColumn), property);
    // As "Assign to Selected Lines": the user's choice, ticked when it has an account.
    const TImportLine &line = model->Lines()[row];
    // An accepted cell edit marks the line as the user's choice, as Assign does. A line is ticked
    // only once it has an account.
    QCOMPARE(line.Suggestion == TSuggestion::User, accepted);
    QCOMPARE(line.Ticked, !account.isEmpty());
}

void TestBankImportWindows::gridCellEditors()
{
    TfmBankImport *form = OpenImport();
    form->OpenFile(Fixture(QStringLiteral("debit_credit.csv")));
    TImportLinesModel *model = form->LinesModel();
    auto *view = Child<QTableView>(form, QStringLiteral("tvwLines"));
    // F2 opens the delegate's editor on the current cell. indexWidget returns that editor, and the
    // cast gives null if no combo box was opened.
    const auto openEditor = [view](const QModelIndex &cell) {
        view->setCurrentIndex(cell);
        QTest::keyClick(view, Qt::Key_F2);
        return qobject_cast<QComboBox *>(view->indexWidget(cell));
    };

    const QModelIndex property = model->index(0, TImportLinesModel::PropertyColumn);
    QComboBox *editor = openEditor(property);
    QVERIFY(editor);
    // The cell editors offer the same entries as the form's own combos, "[None]" first.
    QCOMPARE(Entries(editor), Entries(Child<QComboBox>(form, QStringLiteral("cboProperty"))));
    QCOMPARE(editor->itemText(0), QStringLiteral("[None]"));
    // A part of the name and Enter choose, as everywhere.
    TypeAndEnter(editor, QStringLiteral("smith"));
    QTRY_VERIFY(!view->indexWidget(property));
    QCOMPARE(Cell(form, 0, TImportLinesModel::PropertyColumn), QStringLiteral("12 Smith St"));

    const QModelIndex account = model->index(0, TImportLinesModel::AccountColumn);
    editor = openEditor(account);
    QVERIFY(editor);
    QCOMPARE(Entries(editor), Entries(Child<QComboBox>(form, QStringLiteral("cboAccount"))));
    Pick(editor, QStringLiteral("Groceries"));
    QTRY_VERIFY(!view->indexWidget(account));
    QCOMPARE(Cell(form, 0, TImportLinesModel::AccountColumn), QStringLiteral("Groceries"));
    QCOMPARE(Child<QLabel>(form, QStringLiteral("lblSummary"))->text(),
             QStringLiteral("4 lines: 1 to import, 0 duplicates, 1 unreadable"));

    // Opened and confirmed without a new choice, the editor leaves the
    // user's untick alone.
    QVERIFY(model->setData(model->index(0, TImportLinesModel::ImportColumn), Qt::Unchecked, Qt::CheckStateRole));
    editor = openEditor(account);
    QVERIFY(editor);
    QCOMPARE(editor->currentText(), QStringLiteral("Groceries"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!view->indexWidget(account));
    // The account is unchanged, so the line's tick is not reset.
    QVERIFY(!model->Lines()[0].Ticked);
}

void TestBankImportWindows::rememberedRuleKeepsTheUsersChoices()
{
    TfmBankImport *form = OpenImport();
    form->OpenFile(Fixture(QStringLiteral("debit_credit.csv")));
    TImportLinesModel *model = form->LinesModel();
    // The salary posted and unticked, the refund given only a property.
    QVERIFY(model->setData(model->index(1, TImportLinesModel::AccountColumn), AccountId(QStringLiteral("Other Income"))));
    QVERIFY(model->setData(model->index(1, TImportLinesModel::ImportColumn), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(model->setData(model->index(2, TImportLinesModel::PropertyColumn), PropertyId(QStringLiteral("12 Smith St"))));

    SelectRows(form, {0});
    TypeInto(Child<QLineEdit>(form, QStringLiteral("edtRuleText")), QStringLiteral("woolworths"));
    Child<QCheckBox>(form, QStringLiteral("chkRemember"))->setChecked(true);
    Pick(Child<QComboBox>(form, QStringLiteral("cboAccount")), QStringLiteral("Groceries"));
    Child<QPushButton>(form, QStringLiteral("btnAssign"))->click();
    QCOMPARE(BankImport::LoadRules().size(), 1);

    QCOMPARE(Cell(form, 0, TImportLinesModel::AccountColumn), QStringLiteral("Groceries"));
    // Only row 0 takes the rule and is ticked. Row 1 keeps its account and its untick.
    QVERIFY(model->Lines()[0].Ticked);
    QCOMPARE(Cell(form, 1, TImportLinesModel::AccountColumn), QStringLiteral("Other Income"));
    QVERIFY(!model->Lines()[1].Ticked);
    // The rule's text is in the refund's description, but the user touched it.
    QCOMPARE(Cell(form, 2, TImportLinesModel::AccountColumn), QString());
    QCOMPARE(Cell(form, 2, TImportLinesModel::PropertyColumn), QStringLiteral("12 Smith St"));
    QCOMPARE(Child<QLabel>(form, QStringLiteral("lblSummary"))->text(),
             QStringLiteral("4 lines: 1 to import, 0 duplicates, 1 unreadable"));
}

void TestBankImportWindows::ruleListChecksAndSaves()
{
    auto *form = qobject_cast<TfmBankImportRuleList *>(ShowFormByName(QStringLiteral("TfmBankImportRuleList")));
    // No rules are stored yet, so the list starts empty.
    QCOMPARE(Child<TRowModel>(form, "Rows")->rowCount(), 0);
    Responder->Expect(TMsgKind::Information, QStringLiteral("Please enter the text the descriptions contain."));
    Child<QPushButton>(form, QStringLiteral("btnSave"))->click();
    // Text of spaces only is refused with the same message as empty text.
    TypeInto(Child<QLineEdit>(form, QStringLiteral("edtText")), QStringLiteral("  "));
    Responder->Expect(TMsgKind::Information, QStringLiteral("Please enter the text the descriptions contain."));
    Child<QPushButton>(form, QStringLiteral("btnSave"))->click();
    // Quotes, a semicolon, a percent sign and non-ASCII letters must survive the save unchanged,
    // as the row text check below shows.
    Child<QLineEdit>(form, QStringLiteral("edtText"))->setText(QStringLiteral("Café 'Ö'; 50%"));
    Responder->Expect(TMsgKind::Information, QStringLiteral("Please select an account for this item."));
    Child<QPushButton>(form, QStringLiteral("btnSave"))->click();
    Pick(Child<QComboBox>(form, QStringLiteral("cboAccount")), QStringLiteral("Eating Out"));
    Child<QPushButton>(form, QStringLiteral("btnSave"))->click();
    QCOMPARE(Child<TRowModel>(form, "Rows")->rowCount(), 1);
    QCOMPARE(Child<TRowModel>(form, "Rows")->Text(0, 0), QStringLiteral("Café 'Ö'; 50%"));
    QCOMPARE(Child<TRowModel>(form, "Rows")->Text(0, 1), QStringLiteral("Eating Out"));

    // Saving again changes the rule in the fields, it adds none.
    Pick(Child<QComboBox>(form, QStringLiteral("cboAccount")), QStringLiteral("Groceries"));
    Child<QPushButton>(form, QStringLiteral("btnSave"))->click();
    QCOMPARE(Child<TRowModel>(form, "Rows")->rowCount(), 1);
    QCOMPARE(Child<TRowModel>(form, "Rows")->Text(0, 1), QStringLiteral("Groceries"));

    // Delete acts on the list's current row, so one is set before the click.
    Child<QTreeView>(form, "ListView")->setCurrentIndex(Child<TRowModel>(form, "Rows")->index(0, 0));
    Responder->Expect(TMsgKind::Confirmation, QStringLiteral("Delete this rule?"), QMessageBox::Yes);
    Child<QPushButton>(form, "btnDelete")->click();
    QCOMPARE(Child<TRowModel>(form, "Rows")->rowCount(), 0);
    // LoadRules reads the stored rules, so an empty result confirms that the delete reached
    // storage and not only the list.
    QVERIFY(BankImport::LoadRules().isEmpty());
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestBankImportWindows)
#include "tst_BankImportWindows.moc"
#include <QComboBox>
#include <QLineEdit>
