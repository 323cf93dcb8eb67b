// How the undo history reads and keeps row states: a step that inserts,
// changes and deletes rows of its own (gaps in the rows read together at the
// commit), and a history written in the earlier state format, which must
// still undo, redo and refuse.
#include "BankImportFixture.h"

#include "foundation/Errors.h"
#include "persistence/Journal.h"
#include "persistence/RowState.h"
#include "StoreFixture.h"

#include <QDataStream>
#include <QIODevice>
#include <QTest>

namespace {

TJournal *Journal()
{
    return GetObjectContainer()->Journal();
}

// The transactions' rows in rowid order, each value with its type.
QStringList Transactions()
{
    return TypedRows(QStringLiteral("SELECT rowid, * FROM TFinTrans ORDER BY rowid"));
}

void ChangeAmount(int objectId, double amount)
{
    GetObjectContainer()->ExecSQL(QStringLiteral("UPDATE TFinTrans SET Amount = ? WHERE ObjectId = ?"), {amount, objectId});
}

// Five new transactions, the second changed and the fourth deleted again,
// and a stored one changed: one step.
void MixedStep(int stored)
{
    const TJournalStep step(QStringLiteral("Mixed"));
    TTransactionGuard guard(GetObjectContainer());
    QList<int> added;
    for (int i = 1; i <= 5; ++i)
        added << SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("Added %1").arg(i), EncodeDate(2024, 2, i), i);
    ChangeAmount(added[1], 22.5);
    GetObjectContainer()->ExecSQL(QStringLiteral("DELETE FROM TFinTrans WHERE ObjectId = ?"), {added[3]});
    ChangeAmount(stored, 7);
    guard.Commit();
}

// Rewrites every state of the history as the earlier format wrote it.
void WriteStatesInEarlierFormat()
{
    TSqliteDatabase *database = GetObjectContainer()->Database();
    const auto rows = database->Prepare(QStringLiteral("SELECT RowNo, StateBefore, StateAfter, TableName FROM JournalRow"));
    QList<QVariantList> updates;
    while (rows->Step())
        for (int column : {1, 2}) {
            const QByteArray state = rows->Value(column).toByteArray();
            if (state.isEmpty())
                continue;
            const auto table =
                database->Prepare(QStringLiteral("SELECT * FROM \"%1\"").arg(rows->Value(3).toString()));
            QStringList names;
            QVariantList values;
            DecodeRowState(state, RowStateColumns(*table, 0), names, values);
            QByteArray earlier;
            QDataStream out(&earlier, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_6_0);
            out << names << values;
            QVERIFY(IsLegacyRowState(earlier));
            updates << QVariantList{column, earlier, rows->Value(0)};
        }
    for (const QVariantList &update : updates)
        database->Execute(update[0].toInt() == 1 ? QStringLiteral("UPDATE JournalRow SET StateBefore = ? WHERE RowNo = ?")
                                                 : QStringLiteral("UPDATE JournalRow SET StateAfter = ? WHERE RowNo = ?"),
                          {update[1], update[2]});
}

} // namespace

class TestJournalStates : public QObject
{
    Q_OBJECT
private slots:
    void init() { MakeHousehold(); }
    void stepOfInsertsChangesAndDeletes();
    void earlierFormatStillUndoesAndRefuses();
    void otherColumnsAreRefused();
};

void TestJournalStates::stepOfInsertsChangesAndDeletes()
{
    const int stored = SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("Rent"), EncodeDate(2024, 1, 1), 1920);
    Journal()->Clear();
    const QStringList before = Transactions();
    MixedStep(stored);
    const QStringList after = Transactions();
    QCOMPARE(after.size(), before.size() + 4);
    // The row inserted and deleted in the step is no part of it.
    QCOMPARE(QueryValue(QStringLiteral("SELECT count(*) AS n FROM JournalRow WHERE TableName = 'TFinTrans'"), QStringLiteral("n")).toInt(), 5);

    Journal()->Undo();
    QCOMPARE(Transactions(), before);
    Journal()->Redo();
    QCOMPARE(Transactions(), after);
}

void TestJournalStates::earlierFormatStillUndoesAndRefuses()
{
    const int stored = SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("Rent"), EncodeDate(2024, 1, 1), 1920);
    Journal()->Clear();
    const QStringList before = Transactions();
    MixedStep(stored);
    const QStringList after = Transactions();
    WriteStatesInEarlierFormat();

    ChangeAmount(stored, 8);
    QUENBY_VERIFY_THROWS(Journal()->Undo(), EQuenbyError, QStringLiteral("\"Mixed\" cannot be undone"),
                         QStringLiteral("row %1 of TFinTrans was changed since").arg(stored));
    ChangeAmount(stored, 7);
    Journal()->Undo();
    QCOMPARE(Transactions(), before);
    Journal()->Redo();
    QCOMPARE(Transactions(), after);
}

// A row is written back only into a table of the columns it was read from.
void TestJournalStates::otherColumnsAreRefused()
{
    const int stored = SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("Rent"), EncodeDate(2024, 1, 1), 1920);
    Journal()->Clear();
    MixedStep(stored);
    Journal()->Undo();
    const QStringList undone = Transactions();
    GetObjectContainer()->Database()->Execute(QStringLiteral("ALTER TABLE TFinTrans ADD COLUMN Extra TEXT"));
    QUENBY_VERIFY_THROWS(Journal()->Redo(), EQuenbyError, QStringLiteral("Nothing was changed"));
    QCOMPARE(Transactions().size(), undone.size());
    QCOMPARE(Journal()->RedoName(), QStringLiteral("Mixed"));
}

QTEST_GUILESS_MAIN(TestJournalStates)
#include "tst_JournalStates.moc"
