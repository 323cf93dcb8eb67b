// The import on a household database: rules and the last account used,
// duplicates, what is stored for each line, and undo.
#include "BankImportFixture.h"

#include "bankimport/StatementValues.h"

#include <QTest>

// init makes a fresh household database before each test, so the rules, transactions and import
// batches of one test are never seen by another.
class TestBankImportStore : public QObject
{
    Q_OBJECT
private slots:
    void init() { MakeHousehold(); }
    void rulesThenLastUsedAccount();
    void newRuleFillsOnlyUnassignedLines();
    void onlyOfferedAccounts();
    void rulesKeepTheirTextExactly();
    void ruleOrderWinsOverPlaceInText();
    void duplicatesOfStoredTransactions();
    void repeatedFitIdAndSecondImport();
    void fitIdsCountWithinOneAccountDayAndAmount();
    void importsOfOlderFilesStillMatch();
    void fitIdMatchUsesUpItsTransaction_data();
    void fitIdMatchUsesUpItsTransaction();
    void storesTheAmountsAUserWouldType();
    void undoRemovesExactlyTheLastImport();
};

void TestBankImportStore::rulesThenLastUsedAccount()
{
    SaveTransaction(QStringLiteral("Other Income"), QStringLiteral("salary acme pty ltd"), EncodeDate(2023, 12, 15), 3000);
    TImportRule shop{0, QStringLiteral("woolworths"), AccountId(QStringLiteral("Groceries")), 0};
    TImportRule refund{0, QStringLiteral("Refund Woolworths"), AccountId(QStringLiteral("Eating Out")),
                       PropertyId(QStringLiteral("12 Smith St"))};
    BankImport::SaveRule(shop);
    BankImport::SaveRule(refund);

    const TImportLines lines = Matched(QStringLiteral("debit_credit.csv"));
    QCOMPARE(lines[0].AccountId, AccountId(QStringLiteral("Groceries")));
    QCOMPARE(lines[0].Suggestion, TSuggestion::Rule);
    // The longer rule text wins, with its property.
    QCOMPARE(lines[2].AccountId, AccountId(QStringLiteral("Eating Out")));
    QCOMPARE(lines[2].RealEstateId, PropertyId(QStringLiteral("12 Smith St")));
    // No rule: the account last used for the description, letter case aside.
    QCOMPARE(lines[1].AccountId, AccountId(QStringLiteral("Other Income")));
    QCOMPARE(lines[1].Suggestion, TSuggestion::LastUsed);
    // Each line that got an account from a rule or from a last-used suggestion is ticked for
    // storing.
    QVERIFY(lines[0].Ticked && lines[1].Ticked && lines[2].Ticked);
    // The unreadable line is never ticked.
    QVERIFY(!lines[3].Ticked);
}

void TestBankImportStore::newRuleFillsOnlyUnassignedLines()
{
    SaveTransaction(QStringLiteral("Eating Out"), QStringLiteral("REFUND WOOLWORTHS"), EncodeDate(2023, 12, 1), 5);
    TImportLines lines = Matched(QStringLiteral("debit_credit.csv"));
    QCOMPARE(lines[2].Suggestion, TSuggestion::LastUsed);
    // The user posts the salary by hand and unticks it and the refund.
    lines[1].AccountId = AccountId(QStringLiteral("Other Income"));
    lines[1].Suggestion = TSuggestion::User;
    lines[1].Ticked = false;
    lines[2].Ticked = false;

    TImportRule shop{0, QStringLiteral("woolworths"), AccountId(QStringLiteral("Groceries")), 0};
    TImportRule salary{0, QStringLiteral("salary"), AccountId(QStringLiteral("Fuel")), 0};
    BankImport::SaveRule(shop);
    BankImport::SaveRule(salary);
    // FillUnassigned runs after the user's edits and changes only lines whose AccountId is still
    // 0. So neither the hand-posted salary nor the last-used refund is touched, although "salary"
    // and "woolworths" both fit them.
    TImportMatcher().FillUnassigned(lines);

    QCOMPARE(lines[0].AccountId, AccountId(QStringLiteral("Groceries")));
    QCOMPARE(lines[0].Suggestion, TSuggestion::Rule);
    // A line newly filled by a rule is ticked, just as Match ticks it.
    QVERIFY(lines[0].Ticked);
    QCOMPARE(lines[1].AccountId, AccountId(QStringLiteral("Other Income")));
    QVERIFY(!lines[1].Ticked);
    // A line that already had an account keeps it, and stays unticked.
    QCOMPARE(lines[2].AccountId, AccountId(QStringLiteral("Eating Out")));
    QVERIFY(!lines[2].Ticked);
    // The unreadable line gets no account from any rule.
    QCOMPARE(lines[3].AccountId, 0);
}

void TestBankImportStore::onlyOfferedAccounts()
{
    // "Car" has sub-accounts and "Groceries" is made inactive: the
    // transaction window offers neither, so neither is suggested.
    TImportRule car{0, QStringLiteral("WOOLWORTHS"), AccountId(QStringLiteral("Car")), 0};
    BankImport::SaveRule(car);
    SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("SALARY ACME PTY LTD"), EncodeDate(2023, 1, 1), 1);
    GetObjectContainer()->ExecSQL(QStringLiteral("UPDATE TGLAccount SET Active = 0 WHERE FullName = 'Groceries'"));

    const TImportLines lines = Matched(QStringLiteral("debit_credit.csv"));
    QCOMPARE(lines[0].AccountId, 0);
    QCOMPARE(lines[1].AccountId, 0);
    QVERIFY(!lines[0].Ticked && !lines[1].Ticked);
    // Checked to be non-empty so that the loop below cannot pass on an empty list.
    QVERIFY(!BankImport::OfferedAccounts().isEmpty());
    for (const TOfferedAccount &account : BankImport::OfferedAccounts())
        QVERIFY(account.FullName != QLatin1String("Car") && account.FullName != QLatin1String("Groceries"));
}

void TestBankImportStore::rulesKeepTheirTextExactly()
{
    // Quotes, a semicolon and a percent sign must come back unchanged from the rule table.
    TImportRule rule{0, QStringLiteral("O'Brien; DROP TABLE \"x\" 100%"), AccountId(QStringLiteral("Groceries")), 0};
    BankImport::SaveRule(rule);
    QVERIFY(rule.RuleId > 0);
    rule.AccountId = AccountId(QStringLiteral("Fuel"));
    // Saving again with the RuleId set by the first save updates that rule: the table still holds
    // one rule, now for Fuel.
    BankImport::SaveRule(rule);
    QVector<TImportRule> rules = BankImport::LoadRules();
    QCOMPARE(rules.size(), 1);
    QCOMPARE(rules[0].Text, rule.Text);
    QCOMPARE(rules[0].AccountId, AccountId(QStringLiteral("Fuel")));
    // Text made only of blanks is refused with EQuenbyError and not stored.
    TImportRule empty{0, QStringLiteral("   "), rule.AccountId, 0};
    QVERIFY_THROWS_EXCEPTION(EQuenbyError, BankImport::SaveRule(empty));
    BankImport::DeleteRule(rule.RuleId);
    QVERIFY(BankImport::LoadRules().isEmpty());
}

void TestBankImportStore::ruleOrderWinsOverPlaceInText()
{
    const int fuel = AccountId(QStringLiteral("Fuel"));
    const int groceries = AccountId(QStringLiteral("Groceries"));
    const int eatingOut = AccountId(QStringLiteral("Eating Out"));
    // Saved in this order: "shell" first, then "Coles Express", then "Émile".
    for (TImportRule rule : {TImportRule{0, QStringLiteral("shell"), groceries, 0},
                             TImportRule{0, QStringLiteral("Coles Express"), fuel, 0},
                             TImportRule{0, QStringLiteral("Émile"), eatingOut, 0}})
        BankImport::SaveRule(rule);
    const TImportMatcher matcher;
    // In "SHELL COLES  EXPRESS 1234", "shell" comes first in the text and was saved first, yet the
    // Fuel rule "Coles Express" is chosen; its single blank still matches the double one. "CAFÉ
    // ÉMILE" fits "Émile" across the case of accented letters. "COLES" is only part of a rule's
    // text and gets no rule, and neither does the empty description.
    const struct
    {
        const char *Description;
        int AccountId; // 0: no rule
    } cases[] = {{"SHELL COLES  EXPRESS 1234", fuel}, {"Shell 99", groceries}, {"CAFÉ ÉMILE", eatingOut},
                 {"COLES", 0},                        {"", 0}};
    for (const auto &c : cases) {
        // RuleFor gets the raw description, while Match below gets the simplified one; both must
        // give the same account.
        const TImportRule *rule = matcher.RuleFor(QString::fromUtf8(c.Description));
        QCOMPARE(rule ? rule->AccountId : 0, c.AccountId);
    }
    // The same descriptions as a statement's lines, one after another.
    TImportLines lines;
    for (const auto &c : cases) {
        TImportLine &line = lines.emplace_back();
        line.Line.Description = SimplifiedText(QString::fromUtf8(c.Description));
        line.Line.Date = EncodeDate(2024, 1, 1);
        line.Line.Amount = -5;
    }
    // Each line is matched on its own: the first line's Fuel match does not carry over to "Shell
    // 99", and lines with no rule keep AccountId 0.
    matcher.Match(lines);
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(lines[i].AccountId, cases[i].AccountId);
}

void TestBankImportStore::duplicatesOfStoredTransactions()
{
    // The stored expense holds the amount as typed (positive); a budget
    // amount is no duplicate of an actual one.
    SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("WOOLWORTHS 1234 SYDNEY"), EncodeDate(2024, 1, 15), 82.15);
    SaveTransaction(QStringLiteral("Other Income"), QStringLiteral("SALARY ACME PTY LTD"), EncodeDate(2024, 1, 16), 3200,
                    true);
    TImportLines lines = ImportLinesOf(QStringLiteral("debit_credit.csv"));
    // The same line twice in the statement: one stored transaction matches one.
    lines.insert(1, lines[0]);
    TImportMatcher().Match(lines);
    // The first of the two equal debits takes the single stored transaction and is unticked, so it
    // is not stored again.
    QVERIFY(lines[0].Duplicate);
    QVERIFY(!lines[0].Ticked);
    QVERIFY(!lines[1].Duplicate);
    QVERIFY(lines[1].Ticked);
    QVERIFY(!lines[2].Duplicate);

    // The sign counts: a refund of the same amount on the same day is none.
    lines = ImportLinesOf(QStringLiteral("debit_credit.csv")).mid(0, 1);
    lines.prepend(lines[0]);
    lines[0].Line.Amount = -lines[0].Line.Amount;
    TImportMatcher().Match(lines);
    QVERIFY(!lines[0].Duplicate);
    QVERIFY(lines[1].Duplicate);
}

void TestBankImportStore::repeatedFitIdAndSecondImport()
{
    TImportRule energy{0, QStringLiteral("origin"), AccountId(QStringLiteral("Gas")), 0};
    TImportRule rent{0, QStringLiteral("rent"), AccountId(QStringLiteral("Rent Received")),
                     PropertyId(QStringLiteral("12 Smith St"))};
    BankImport::SaveRule(energy);
    BankImport::SaveRule(rent);
    // The third line repeats the first line's FITID, so it counts as a duplicate within the same
    // file; StoreLines stores the other two.
    TImportLines lines = Matched(QStringLiteral("repeated_fitid.ofx"));
    QCOMPARE((QList<bool>{lines[0].Duplicate, lines[1].Duplicate, lines[2].Duplicate}), (QList<bool>{false, false, true}));
    QCOMPARE(BankImport::StoreLines(lines, QStringLiteral("repeated_fitid.ofx"), nullptr), 2);

    // The same file again adds nothing.
    lines = Matched(QStringLiteral("repeated_fitid.ofx"));
    // A second Match finds every line already stored, so none is ticked and StoreLines adds no
    // transaction.
    QVERIFY(std::all_of(lines.begin(), lines.end(), [](const TImportLine &line) { return line.Duplicate && !line.Ticked; }));
    QCOMPARE(BankImport::StoreLines(lines, QStringLiteral("repeated_fitid.ofx"), nullptr), 0);
    QCOMPARE(RowCount(QStringLiteral("TFinTrans")), 2);
}

void TestBankImportStore::fitIdsCountWithinOneAccountDayAndAmount()
{
    TImportLines lines = ImportLinesOf(QStringLiteral("repeated_fitid.ofx"));
    for (TImportLine &line : lines) {
        line.AccountId = AccountId(QStringLiteral("Gas"));
        line.Ticked = true;
    }
    // Drops the third line, whose FITID is the first line's. The stored lines keep the statement's
    // bank account, which the query below reads back.
    lines.removeLast();
    QCOMPARE(BankImport::StoreLines(lines, QStringLiteral("repeated_fitid.ofx"), nullptr), 2);
    QCOMPARE(QueryValue(QStringLiteral("SELECT BankAccount FROM BankImportLine"), QStringLiteral("BankAccount")).toString(),
             QStringLiteral("062000/12345678"));

    // The next download numbers its lines afresh: the bank's first FITID
    // is now another payment; the second FITID comes again from a card
    // with the same day and amount; only the same account's line with the
    // same day and amount is the stored one (whatever its description).
    lines = Matched(QStringLiteral("renumbered_fitid.ofx"));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].Line.FitId, QStringLiteral("202402030001"));
    QCOMPARE(lines[2].Line.Account, QStringLiteral("4111222233334444"));
    QCOMPARE((QList<bool>{lines[0].Duplicate, lines[1].Duplicate, lines[2].Duplicate}), (QList<bool>{false, true, false}));
}

void TestBankImportStore::importsOfOlderFilesStillMatch()
{
    // The import's tables as files made before FITIDs were kept per account
    // hold them: an imported FITID matches any account's line of the same
    // day and amount.
    GetObjectContainer()->ExecSQL(QStringLiteral(
        "CREATE TABLE BankImportBatch (BatchId INTEGER PRIMARY KEY, FileName TEXT, ImportedAt DOUBLE, LineCount INTEGER)"));
    GetObjectContainer()->ExecSQL(QStringLiteral(
        "CREATE TABLE BankImportLine (BatchId INTEGER NOT NULL, FinTransId INTEGER NOT NULL, FitId TEXT NOT NULL DEFAULT '')"));
    // The stored Gas transaction has the date and amount of the file's first line. The row
    // inserted below ties it to that line's FITID without any bank account.
    const int stored = SaveTransaction(QStringLiteral("Gas"), QStringLiteral("ORIGIN"), EncodeDate(2024, 2, 3), 64.20);
    GetObjectContainer()->ExecSQL(
        QStringLiteral("INSERT INTO BankImportLine (BatchId, FinTransId, FitId) VALUES (1, %1, '202402030001')").arg(stored));
    TImportLines lines = Matched(QStringLiteral("repeated_fitid.ofx"));
    QVERIFY(lines[0].Duplicate);
    QVERIFY(!lines[1].Duplicate);

    // Storing adds the account's column, and the old rows keep matching.
    for (TImportLine &line : lines)
        line.AccountId = AccountId(QStringLiteral("Rent Received"));
    lines[1].Ticked = true;
    QCOMPARE(BankImport::StoreLines(lines, QStringLiteral("repeated_fitid.ofx"), nullptr), 1);
    lines = Matched(QStringLiteral("repeated_fitid.ofx"));
    QVERIFY(lines[0].Duplicate && lines[1].Duplicate && lines[2].Duplicate);
}

void TestBankImportStore::fitIdMatchUsesUpItsTransaction_data()
{
    QTest::addColumn<QStringList>("fitIds"); // of the statement's coffees, in order
    QTest::addColumn<QList<bool>>("duplicates");
    // A1 is the FITID the test stores first, B2 is one never seen, and "" is a line without a
    // FITID.
    QTest::newRow("stored FITID first") << QStringList{"A1", "B2"} << QList<bool>{true, false};
    QTest::newRow("stored FITID second") << QStringList{"B2", "A1"} << QList<bool>{false, true};
    QTest::newRow("no FITID second") << QStringList{"A1", ""} << QList<bool>{true, false};
}

void TestBankImportStore::fitIdMatchUsesUpItsTransaction()
{
    // One coffee was imported with its FITID; the next download has it
    // again, and a second coffee of the same day, amount and description.
    QFETCH(QStringList, fitIds);
    QFETCH(QList<bool>, duplicates);
    const auto coffee = [](const QString &fitId) {
        TImportLine line;
        line.Line.Date = EncodeDate(2024, 4, 2);
        line.Line.Description = QStringLiteral("CAFE ROMA");
        line.Line.Amount = -4.5;
        line.Line.FitId = fitId;
        line.Line.Account = QStringLiteral("062000/12345678");
        line.AccountId = AccountId(QStringLiteral("Eating Out"));
        line.Ticked = true;
        return line;
    };
    // The first download is one coffee, ticked and posted to Eating Out, stored with FITID A1
    // under the statement's bank account.
    QCOMPARE(BankImport::StoreLines({coffee(QStringLiteral("A1"))}, QStringLiteral("first.ofx"), nullptr), 1);

    TImportLines lines;
    for (const QString &fitId : fitIds)
        lines.append(coffee(fitId));
    // In "stored FITID second", the B2 coffee comes first yet stays new, because the stored
    // transaction goes to the line with the matching FITID wherever it stands. Once that
    // transaction is taken, a look-alike line without a FITID is no duplicate.
    TImportMatcher().Match(lines);
    QCOMPARE((QList<bool>{lines[0].Duplicate, lines[1].Duplicate}), duplicates);
    // Each duplicate is unticked, and each new coffee stays ticked.
    QCOMPARE((QList<bool>{lines[0].Ticked, lines[1].Ticked}), (QList<bool>{!duplicates[0], !duplicates[1]}));
}

void TestBankImportStore::storesTheAmountsAUserWouldType()
{
    TImportLines lines = ImportLinesOf(QStringLiteral("debit_credit.csv"));
    const int groceries = AccountId(QStringLiteral("Groceries"));
    const int property = PropertyId(QStringLiteral("12 Smith St"));
    lines[0].AccountId = groceries;
    lines[1].AccountId = AccountId(QStringLiteral("Other Income"));
    lines[2].AccountId = groceries; // a refund
    lines[2].RealEstateId = property;
    lines[3].AccountId = groceries; // unreadable
    for (TImportLine &line : lines)
        line.Ticked = true;
    lines[1].Ticked = false;
    QCOMPARE(BankImport::StoreLines(lines, QStringLiteral("debit_credit.csv"), nullptr), 2);

    QCOMPARE(RowCount(QStringLiteral("TFinTrans")), 2);
    // The -82.15 debit posted to Groceries is stored as 82.15, and the 12.5 credit posted there is
    // stored as -12.5, on the statement's date and as an actual amount.
    QCOMPARE(QueryValue(QStringLiteral("SELECT Amount FROM TFinTrans WHERE Description = 'WOOLWORTHS 1234 SYDNEY'"),
                        QStringLiteral("Amount")).toDouble(), 82.15);
    const QString refund = QStringLiteral("SELECT * FROM TFinTrans WHERE Description = 'REFUND WOOLWORTHS'");
    QCOMPARE(QueryValue(refund, QStringLiteral("Amount")).toDouble(), -12.5);
    QCOMPARE(QueryValue(refund, QStringLiteral("DateTime")).toDouble(), EncodeDate(2024, 1, 17));
    QCOMPARE(QueryValue(refund, QStringLiteral("IsBudget")).toInt(), 0);
    QCOMPARE(QueryValue(refund, QStringLiteral("GLAccount_Class_ID")).toInt(), groceries);
    QCOMPARE(QueryValue(refund, QStringLiteral("RealEstate_Class_ID")).toInt(), property);
    // TransactionAmount turns a statement amount into the stored one by the account's kind: +100
    // for income stays 100, and -100 for an asset becomes 100.
    QCOMPARE(BankImport::TransactionAmount(100, acIncome), 100.0);
    QCOMPARE(BankImport::TransactionAmount(-100, acAsset), 100.0);
}

void TestBankImportStore::undoRemovesExactlyTheLastImport()
{
    // With no import yet, undo has nothing to remove and returns 0.
    QCOMPARE(BankImport::UndoLastImport(), 0);
    TImportLines first = ImportLinesOf(QStringLiteral("debit_credit.csv"));
    for (TImportLine &line : first) {
        line.AccountId = AccountId(QStringLiteral("Groceries"));
        line.Ticked = true;
    }
    // All four lines are ticked, but the unreadable one is not stored, so this batch adds three
    // Groceries transactions.
    BankImport::StoreLines(first, QStringLiteral("debit_credit.csv"), nullptr);
    const int typed = SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("Typed"), EncodeDate(2024, 2, 1), 5);
    TImportLines second = ImportLinesOf(QStringLiteral("repeated_fitid.ofx"));
    for (TImportLine &line : second) {
        line.AccountId = AccountId(QStringLiteral("Gas"));
        line.Ticked = true;
    }
    // StoreLines makes no duplicate check of its own: without Match, all three lines of the file
    // are stored, including the repeated FITID.
    QCOMPARE(BankImport::StoreLines(second, QStringLiteral("repeated_fitid.ofx"), nullptr), 3);
    QCOMPARE(BankImport::LastBatch(), qMakePair(QStringLiteral("repeated_fitid.ofx"), 3));

    QCOMPARE(BankImport::UndoLastImport(), 3);
    // What is left is the three rows of the first import and the typed transaction.
    QCOMPARE(RowCount(QStringLiteral("TFinTrans")), 4);
    QCOMPARE(RowCount(QStringLiteral("TFinTrans"), QStringLiteral("ObjectId = %1").arg(typed)), 1);
    // Undone FITIDs are no duplicates any more.
    QVERIFY(!Matched(QStringLiteral("repeated_fitid.ofx"))[0].Duplicate);
    // The transaction typed in between is a step of its own: undone first.
    try {
        BankImport::UndoLastImport();
        QFAIL("an import undone under a later step");
    } catch (const EQuenbyError &error) {
        QCOMPARE(error.message(), BankImport::LaterChangesFirst);
    }
    // Undoing the typed transaction through the journal makes the first import the last step, so
    // it can now be undone, leaving no transaction at all.
    GetObjectContainer()->Journal()->Undo();
    QCOMPARE(BankImport::UndoLastImport(), 3);
    QCOMPARE(RowCount(QStringLiteral("TFinTrans")), 0);
    QCOMPARE(BankImport::UndoLastImport(), 0);
}

QTEST_GUILESS_MAIN(TestBankImportStore)
#include "tst_BankImportStore.moc"
