// How the undo history reads and keeps row states: a step that inserts,
// changes and deletes rows of its own (gaps in the rows read together at the
// commit), a history written in the earlier state format, which must still
// undo, redo and refuse, steps on either side of an upgrade that adds a
// column, and damaged states refused without a warning.
#include "BankImportFixture.h"

#include "foundation/Errors.h"
#include "persistence/Journal.h"
#include "persistence/RowState.h"
#include "StoreFixture.h"

#include <QDataStream>
#include <QIODevice>
#include <QRandomGenerator>
#include <QRegularExpression>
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

// The same past the store, as another program would: no step.
void ChangeAmountOutside(int objectId, double amount)
{
    GetObjectContainer()->Database()->Execute(QStringLiteral("UPDATE TFinTrans SET Amount = ? WHERE ObjectId = ?"),
                                              {amount, objectId});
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

QStringList ImportLines()
{
    return TypedRows(QStringLiteral("SELECT rowid, * FROM BankImportLine ORDER BY rowid"));
}

// Bytes in the earlier format's stream, of a row of one column.
QByteArray EarlierFormat(const std::function<void(QDataStream &)> &values)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << QStringList{QStringLiteral("ObjectId")};
    values(out);
    return bytes;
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
    void undoAcrossAnAddedColumn();
    void damagedStatesAreRefusedQuietly_data();
    void damagedStatesAreRefusedQuietly();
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

    ChangeAmountOutside(stored, 8);
    QUENBY_VERIFY_THROWS(Journal()->Undo(), EQuenbyError, QStringLiteral("\"Mixed\" cannot be undone"),
                         QStringLiteral("row %1 of TFinTrans was changed since").arg(stored));
    ChangeAmountOutside(stored, 7);
    Journal()->Undo();
    QCOMPARE(Transactions(), before);
    Journal()->Redo();
    QCOMPARE(Transactions(), after);
}

// A row is written back only into a table whose first columns are those it
// was read from: one rebuilt with other columns is refused.
void TestJournalStates::otherColumnsAreRefused()
{
    const int stored = SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("Rent"), EncodeDate(2024, 1, 1), 1920);
    Journal()->Clear();
    MixedStep(stored);
    Journal()->Undo();
    const QStringList undone = Transactions();
    GetObjectContainer()->Database()->Execute(QStringLiteral("ALTER TABLE TFinTrans RENAME COLUMN Description TO Text"));
    QUENBY_VERIFY_THROWS(Journal()->Redo(), EQuenbyError, QStringLiteral("other columns"),
                         QStringLiteral("Nothing was changed"));
    QCOMPARE(Transactions().size(), undone.size());
    QCOMPARE(Journal()->RedoName(), QStringLiteral("Mixed"));
}

// The statement import's lines as files from before the bank account was
// kept: a line stored then, a step then that adds one, the upgrade that
// adds the column (NOT NULL, default ''), and a step after it that deletes
// the old line. Both steps undo and redo, the old line coming back with the
// column's default.
void TestJournalStates::undoAcrossAnAddedColumn()
{
    TSqliteDatabase *database = GetObjectContainer()->Database();
    database->Execute(QStringLiteral("CREATE TABLE BankImportLine (BatchId INTEGER NOT NULL, FinTransId INTEGER NOT NULL, "
                                     "FitId TEXT NOT NULL DEFAULT '');"
                                     "INSERT INTO BankImportLine VALUES (1, 10, 'old')"));
    Journal()->Clear();
    {
        const TJournalStep step(QStringLiteral("Before"));
        GetObjectContainer()->ExecSQL(QStringLiteral("INSERT INTO BankImportLine VALUES (2, 20, 'new')"));
    }
    BankImport::CreateTables();
    const QStringList upgraded = ImportLines();
    QCOMPARE(upgraded.size(), 2);
    QVERIFY(upgraded[0].endsWith(QLatin1String("|QString:old|QString:")));
    {
        const TJournalStep step(QStringLiteral("After"));
        GetObjectContainer()->ExecSQL(QStringLiteral("DELETE FROM BankImportLine WHERE BatchId = 1"));
    }
    const QStringList deleted = ImportLines();

    Journal()->Undo();
    QCOMPARE(ImportLines(), upgraded);
    Journal()->Undo();
    QCOMPARE(ImportLines(), upgraded.mid(0, 1));
    Journal()->Redo();
    QCOMPARE(ImportLines(), upgraded);
    Journal()->Redo();
    QCOMPARE(ImportLines(), deleted);
}

void TestJournalStates::damagedStatesAreRefusedQuietly_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QByteArray>("state");
    QByteArray random(64, 0);
    QRandomGenerator generator(7);
    for (qsizetype i = 1; i < random.size(); ++i)
        random[i] = char(generator.bounded(256));
    const QList<QPair<const char *, QByteArray>> states = {
        {"random bytes", random},
        {"unknown value type", EarlierFormat([](QDataStream &out) { out << quint32(1) << quint32(12345) << qint8(0); })},
        {"unknown named type",
         EarlierFormat([](QDataStream &out) { out << quint32(1) << quint32(QMetaType::User) << qint8(0) << QByteArray("Nope"); })},
        {"value count past the end", EarlierFormat([](QDataStream &out) { out << quint32(0xFFFFFFF0); })},
        {"format byte and no more", QByteArray("\x01\x02", 2)},
    };
    for (const char *column : {"StateBefore", "StateAfter"})
        for (const auto &[name, state] : states)
            QTest::addRow("%s, %s", column, name) << QString::fromLatin1(column) << state;
}

// Undo reads StateAfter to compare and StateBefore to write back.
void TestJournalStates::damagedStatesAreRefusedQuietly()
{
    QFETCH(QString, column);
    QFETCH(QByteArray, state);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    const int stored = SaveTransaction(QStringLiteral("Groceries"), QStringLiteral("Rent"), EncodeDate(2024, 1, 1), 1920);
    Journal()->Clear();
    {
        const TJournalStep step(QStringLiteral("Change"));
        ChangeAmount(stored, 7);
    }
    GetObjectContainer()->Database()->Execute(QStringLiteral("UPDATE JournalRow SET %1 = ?").arg(column), {state});
    const QStringList now = Transactions();
    QUENBY_VERIFY_THROWS(Journal()->Undo(), EQuenbyError, QStringLiteral("The undo history of this database is damaged."),
                         QStringLiteral("Nothing was changed"));
    QCOMPARE(Transactions(), now);
    QCOMPARE(Journal()->UndoName(), QStringLiteral("Change"));
}

QTEST_GUILESS_MAIN(TestJournalStates)
#include "tst_JournalStates.moc"
