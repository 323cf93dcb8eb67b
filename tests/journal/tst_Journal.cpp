// The undo history on a household database: each kind of change undone and
// redone, with every table compared row by row to its state before; refusal
// when a row was changed outside the history; the steps kept; reopening and
// restoring.
#include "BankImportFixture.h"

#include "database/DatabaseBackup.h"
#include "foundation/Errors.h"
#include "persistence/Journal.h"
#include "StoreFixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Looked up on each call rather than kept, so tests that close and reopen the database reach
// whatever history the container holds at that moment.
TJournal *Journal()
{
    return GetObjectContainer()->Journal();
}

// Every row of every table but the history's own, by table, in rowid order.
QMap<QString, QStringList> Snapshot()
{
    QMap<QString, QStringList> tables;
    for (const QString &table : GetObjectContainer()->Database()->TableNames()) {
        // Tables whose names begin with "Journal" are skipped because each step writes rows of its
        // own there; counted in, they would make every before/after comparison differ.
        if (!table.startsWith(QLatin1String("Journal")))
            tables[table] = TypedRows(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(table));
    }
    return tables;
}

int StepCount()
{
    // Counts the steps the history holds, undone ones included, since it reads the step table
    // directly.
    return QueryValue(QStringLiteral("SELECT count(*) AS n FROM JournalStep"), QStringLiteral("n")).toInt();
}

TFinTrans *LoadedTransaction(int objectId, QObject *owner)
{
    // Parented to the caller's owner so that it is freed with it; the id is set before Load so
    // that Load knows which row to read.
    auto *transaction = new TFinTrans(owner);
    transaction->SetObjectId(objectId);
    GetObjectContainer()->Load(transaction);
    return transaction;
}

// Twelve monthly transactions in one database transaction, as the periodic
// window stores them.
void PeriodicRun()
{
    // Declared before the guard, so the guard is destroyed first and the database transaction ends
    // inside the step that records it.
    const TJournalStep step(QStringLiteral("Periodic Run (12 transactions)"));
    TTransactionGuard run(GetObjectContainer());
    TFinTrans transaction;
    // Parented to the transaction, which frees it when the function returns.
    auto *account = new TGLAccount(&transaction);
    account->SetObjectId(AccountId(QStringLiteral("Groceries")));
    GetObjectContainer()->Load(account);
    transaction.SetGLAccount(account);
    transaction.SetDescription(QStringLiteral("Rent"));
    for (int month = 1; month <= 12; ++month) {
        // Reset on each pass so that each month is saved as a row of its own, twelve in all,
        // rather than the first row being rewritten eleven times.
        transaction.SetObjectId(0);
        transaction.SetDateTime(EncodeDate(2024, month, 1));
        transaction.SetAmount(1920);
        GetObjectContainer()->Save(&transaction);
    }
    // Commits the twelve inserts together, so that the history records them as the one step named
    // above.
    run.Commit();
}

QString ImportFileOf(const QString &body)
{
    return WriteImportFile(GetDBManager()->DataDirectory(), QStringLiteral("people.xml"), body);
}

// Name labels failures, StepName is the undo name the step must leave, Change runs inside the
// history, and Prepare runs before the history is cleared, so its rows belong to the state that
// undo must return to.
struct TStepCase
{
    const char *Name;
    QString StepName;
    std::function<void()> Change;
    std::function<void()> Prepare = [] {}; // before the step, outside the history
};

// Gives the cases that change or delete by statement a "Rent" row to keep and a second row to
// remove.
void TwoTransactions()
{
    SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("Rent"), EncodeDate(2024, 1, 1), 1920);
    SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("Gone"), EncodeDate(2024, 1, 2), 5);
}

// Finds the row by its description, so it relies on Prepare having stored exactly one "Rent".
int RentId()
{
    return QueryValue(QStringLiteral("SELECT ObjectId FROM TFinTrans WHERE Description = 'Rent'"), QStringLiteral("ObjectId")).toInt();
}

} // namespace

class TestJournal : public QObject
{
    Q_OBJECT
private slots:
    void init() { MakeHousehold(); }
    void everyKindOfStepUndoesAndRedoes();
    void refusesWhenARowChangedOutside();
    void keepsTheNewestSteps();
    void newStepDropsTheUndoneOnes();
    void failedChangeLeavesNoStep();
    void survivesReopeningAndRestoreEmptiesIt();
};

void TestJournal::everyKindOfStepUndoesAndRedoes()
{
    const TStepCase cases[] = {
        {"save new with a new reference", QStringLiteral("Save Transaction 'Rent' 1,920.00"),
         [] {
             // The transaction and the property it refers to are both new, so one step must undo
             // inserts in two tables.
             const TJournalStep step(QStringLiteral("Save Transaction 'Rent' 1,920.00"));
             TFinTrans transaction;
             auto *property = new TRealEstate(&transaction);
             property->SetDescription(QStringLiteral("12 Beach Road"));
             transaction.SetRealEstate(property);
             transaction.SetDescription(QStringLiteral("Rent"));
             transaction.SetAmount(1920);
             GetObjectContainer()->Save(&transaction);
         }},
        {"save changed, one statement", QStringLiteral("Save Transaction 'Rent' 2,000.50"),
         [] {
             QObject owner;
             TFinTrans *transaction = LoadedTransaction(RentId(), &owner);
             // Opened after the load, so only the save of the changed amount falls inside the
             // step.
             const TJournalStep step(QStringLiteral("Save Transaction 'Rent' 2,000.50"));
             transaction->SetAmount(2000.5);
             GetObjectContainer()->Save(transaction);
         },
         TwoTransactions},
        {"delete", QStringLiteral("Delete Property '12 Smith St'"),
         [] {
             const TJournalStep step(QStringLiteral("Delete Property '12 Smith St'"));
             TRealEstate property;
             // The property comes from the household that init() builds; only its id is set before
             // Delete.
             property.SetObjectId(PropertyId(QStringLiteral("12 Smith St")));
             GetObjectContainer()->Delete(&property);
         }},
        {"delete by statement", QStringLiteral("Delete Transactions"),
         [] {
             const TJournalStep step(QStringLiteral("Delete Transactions"));
             // Rows go by plain SQL rather than through objects, so the history must catch deletes
             // made by a statement.
             GetObjectContainer()->ExecSQL(QStringLiteral("DELETE FROM TFinTrans WHERE ObjectId <> ?"), {RentId()});
         },
         TwoTransactions},
        {"periodic run", QStringLiteral("Periodic Run (12 transactions)"), PeriodicRun},
        {"object import", QStringLiteral("Import 'people.xml'"),
         [] {
             QString message;
             GetDBManager()->ImportFile(
                 ImportFileOf(ImportItem(QStringLiteral("TPerson"), {{QStringLiteral("FirstName"), QStringLiteral("Jane")},
                                                                    {QStringLiteral("LastName"), QStringLiteral("Doe")}}) +
                              ImportItem(QStringLiteral("TRealEstate"),
                                         {{QStringLiteral("Description"), QStringLiteral("12 Beach Road")}})),
                 message);
         }},
        {"tax-rate import", QStringLiteral("Tax Rate Import 'AustralianResidentTaxRates_2022-2025.xml'"),
         [] {
             QString message;
             QVERIFY2(GetDBManager()->ImportFile(QStringLiteral(QUENBY_TAX_RATES), message, TEngineFailure::UndoFile,
                                                 TBackupReason::TaxRateImport),
                      qPrintable(message));
         }},
        {"statement import", QStringLiteral("Statement Import (3 transactions)"),
         [] {
             // Each line is ticked and given the Groceries account, so all three lines of the file
             // are stored and StoreLines reports 3.
             TImportLines lines = ImportLinesOf(QStringLiteral("debit_credit.csv"));
             for (TImportLine &line : lines) {
                 line.AccountId = AccountId(QStringLiteral("Groceries"));
                 line.Ticked = true;
             }
             QCOMPARE(BankImport::StoreLines(lines, QStringLiteral("debit_credit.csv"), nullptr), 3);
         }},
    };
    for (const TStepCase &step : cases) {
        // One test function runs every case, so the household is rebuilt for each of them.
        init();
        step.Prepare();
        // Cleared after Prepare, so the case's change is the only step there is to undo.
        Journal()->Clear();
        const QMap<QString, QStringList> before = Snapshot();
        step.Change();
        const QMap<QString, QStringList> after = Snapshot();
        // A change that altered nothing would make the undo check pass without testing anything.
        QVERIFY2(after != before, step.Name);
        QVERIFY2(Journal()->UndoName() == step.StepName, qPrintable(Journal()->UndoName()));

        // Compared table by table, because tables the step created are not in before and are
        // checked separately below.
        Journal()->Undo();
        // Tables a step made stay, empty.
        for (auto table = before.begin(); table != before.end(); ++table)
            QVERIFY2(Snapshot().value(table.key()) == table.value(), step.Name);
        for (const QString &table : Snapshot().keys())
            QVERIFY2(before.contains(table) || Snapshot().value(table).isEmpty(), step.Name);
        // After one undo nothing is left to undo, and the same step is offered for redo.
        QVERIFY2(Journal()->UndoName().isEmpty() && Journal()->RedoName() == step.StepName, step.Name);

        Journal()->Redo();
        // The redo must rebuild the very rows, rowids included, that the change left.
        QVERIFY2(Snapshot() == after, step.Name);
        QVERIFY2(Journal()->UndoName() == step.StepName && Journal()->RedoName().isEmpty(), step.Name);
    }
}

// The periodic run's first transaction is undone last: a half-applied undo
// would leave the others deleted.
void TestJournal::refusesWhenARowChangedOutside()
{
    PeriodicRun();
    // The lowest id is the first of the twelve rows inserted, the one the existing comment says is
    // undone last.
    const int first = QueryValue(QStringLiteral("SELECT min(ObjectId) AS id FROM TFinTrans WHERE Description = 'Rent'"),
                                 QStringLiteral("id")).toInt();
    // Written past the store, as another program would.
    TSqliteDatabase *outside = GetObjectContainer()->Database();
    // Goes straight to the database, so no step is recorded and the history's saved state for that
    // row no longer matches.
    outside->Execute(QStringLiteral("UPDATE TFinTrans SET Amount = 1 WHERE ObjectId = ?"), {first});
    const QMap<QString, QStringList> changed = Snapshot();
    QUENBY_VERIFY_THROWS(Journal()->Undo(), EQuenbyError, QStringLiteral("\"Periodic Run (12 transactions)\" cannot be undone"),
                         QStringLiteral("row %1 of TFinTrans was changed since").arg(first), QStringLiteral("Nothing was changed"));
    // The whole refused undo must leave every table exactly as it was before, so none of the other
    // eleven rows is deleted.
    QCOMPARE(Snapshot(), changed);
    QCOMPARE(Journal()->UndoName(), QStringLiteral("Periodic Run (12 transactions)"));

    // Put back as it was, the row may be undone again; a row deleted
    // outside before a redo is refused the same way.
    outside->Execute(QStringLiteral("UPDATE TFinTrans SET Amount = 1920.0 WHERE ObjectId = ?"), {first});
    // With the amount put back to 1920.0, the row matches its recorded state again, so the undo
    // goes through.
    Journal()->Undo();
    // A row reinserted under the first id stands where the redo would insert its own.
    outside->Execute(QStringLiteral("INSERT INTO TFinTrans (ObjectId, Description) VALUES (?, 'x')"), {first});
    QUENBY_VERIFY_THROWS(Journal()->Redo(), EQuenbyError, QStringLiteral("cannot be redone"));
    // The refused redo inserted none of the twelve rows.
    QCOMPARE(RowCount(QStringLiteral("TFinTrans"), QStringLiteral("Description = 'Rent'")), 0);
}

void TestJournal::keepsTheNewestSteps()
{
    // Five steps more than the history keeps. With KeptSteps = N, steps 1 to N+5 are saved and
    // steps 1 to 5 drop out.
    for (int i = 1; i <= TJournal::KeptSteps + 5; ++i) {
        const TJournalStep step(QStringLiteral("Save %1").arg(i));
        // Each step saves one row, with amount i.
        SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("Step %1").arg(i), EncodeDate(2024, 1, 1), i);
    }
    QCOMPARE(StepCount(), TJournal::KeptSteps);
    for (int i = 0; i < TJournal::KeptSteps; ++i)
        Journal()->Undo();
    QVERIFY(Journal()->UndoName().isEmpty());
    // Undoing N times empties the history, so one more undo is refused.
    QUENBY_VERIFY_THROWS(Journal()->Undo(), EQuenbyError, QStringLiteral("There is nothing to undo."));
    // The five rows of the dropped steps can no longer be undone, so they stay.
    QCOMPARE(RowCount(QStringLiteral("TFinTrans"), QStringLiteral("Description LIKE 'Step %'")), 5);
    // Step 6 is the oldest step kept, so after every kept step is undone it is the next to redo.
    QCOMPARE(Journal()->RedoName(), QStringLiteral("Save 6"));
}

void TestJournal::newStepDropsTheUndoneOnes()
{
    PeriodicRun();
    // Leaves the periodic run waiting to be redone.
    Journal()->Undo();
    {
        const TJournalStep outer(QStringLiteral("Outer"));
        // Nested inside the outer step, so only the outer step is recorded and it takes the outer
        // name.
        const TJournalStep inner(QStringLiteral("Inner"));
        SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("New"), EncodeDate(2024, 1, 1), 1);
    }
    QCOMPARE(Journal()->UndoName(), QStringLiteral("Outer"));
    // Recording a new step discards the undone periodic run.
    QVERIFY(Journal()->RedoName().isEmpty());
}

void TestJournal::failedChangeLeavesNoStep()
{
    Journal()->Clear();
    try {
        const TJournalStep step(QStringLiteral("Failing"));
        TTransactionGuard guard(GetObjectContainer());
        // Saved inside the step and guard, then abandoned by the throw.
        SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("Lost"), EncodeDate(2024, 1, 1), 1);
        // The unwind destroys the uncommitted guard and then the step, and the step must keep
        // nothing.
        throw EQuenbyError(QStringLiteral("failure"));
    } catch (const EQuenbyError &) {
    }
    QVERIFY(Journal()->UndoName().isEmpty());
    // A step that changes nothing is no step.
    {
        const TJournalStep step(QStringLiteral("Nothing"));
        TTransactionGuard guard(GetObjectContainer());
        // Committed with no row changed.
        guard.Commit();
    }
    QVERIFY(Journal()->UndoName().isEmpty());
}

void TestJournal::survivesReopeningAndRestoreEmptiesIt()
{
    // Taken before the run, so the backup holds no step of it.
    const QString backup = TakeBackup(GetObjectContainer()->DatabasePath(), TBackupReason::DailyOpen, nullptr);
    PeriodicRun();
    const QString path = GetObjectContainer()->DatabasePath();
    GetObjectContainer()->Close();
    // Reopened at the same path, the history is read back from the database itself.
    GetObjectContainer()->Open(path);
    QCOMPARE(Journal()->UndoName(), QStringLiteral("Periodic Run (12 transactions)"));
    Journal()->Undo();
    QCOMPARE(RowCount(QStringLiteral("TFinTrans"), QStringLiteral("Description = 'Rent'")), 0);
    // Redone, so the history has something in it before the restore.
    Journal()->Redo();

    // The backup holds the template import's step; a restore forgets it.
    GetDBManager()->RestoreBackup(backup);
    // After the restore there is nothing to undo or redo, though the backup had a history of its
    // own.
    QVERIFY(Journal()->UndoName().isEmpty());
    QVERIFY(Journal()->RedoName().isEmpty());
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_Journal.moc"
