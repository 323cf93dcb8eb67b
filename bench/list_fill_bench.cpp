// How fast a list window fills with 10,000 transactions: the query through
// the object container and the rows into the list's row model, against the
// same query alone and against filling a QTreeWidget with one item per row
// (the widget-item list the windows used before the row model).
#include "persistence/SqlObjectContainer.h"
#include "shell/RowModel.h"
#include "shell/frmBaseListView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int RowCount = 10000;
// Ties on DateTime are ordered by Description, so repeated runs give the same order. ObjectId is
// fetched as the row's identity but is not shown as text.
const QString ListSql = QStringLiteral(
    "SELECT DateTime, Account, Description, Amount, ObjectId FROM Trans ORDER BY DateTime, Description");

// Makes the four shown columns of the current row; field 4 (ObjectId) is left out.
QStringList RowTexts(const TDataSet &rows)
{
    return {rows.Fields(0).AsString(), rows.Fields(1).AsString(), rows.Fields(2).AsString(),
            rows.Fields(3).AsString()};
}

const QStringList Columns{QStringLiteral("Date"), QStringLiteral("Account"), QStringLiteral("Description"),
                          QStringLiteral("Amount")};

// A database of RowCount transaction rows, opened in the one container.
struct TFixture
{
    QTemporaryDir Folder;
    TFixture()
    {
        GetObjectContainer()->Open(Folder.filePath(QStringLiteral("Data.add")));
        // The recursive CTE counts i from 1 to RowCount. For i = 1 this gives DateTime 38354,
        // 'Account 1', 'Transaction 1' and Amount 1.25; i % 365 spreads the rows over 365 distinct
        // DateTime values.
        GetObjectContainer()->ExecSQL(
            QStringLiteral("CREATE TABLE Trans AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) SELECT i AS ObjectId, 38353 + i % 365 AS DateTime, 'Account ' || (i % 40) "
                           "AS Account, 'Transaction ' || i AS Description, i * 1.25 AS Amount FROM n")
                .arg(RowCount));
    }
};

void BM_QueryOnly(benchmark::State &state)
{
    for (auto _ : state) {
        // Only the query; reading RecordCount keeps its result in use.
        std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(ListSql, nullptr));
        benchmark::DoNotOptimize(rows->RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

// The list window with its row model in reach.
struct TListWindow : TfmBaseListView
{
    using TfmBaseListView::Rows;
};

void BM_FillListWindow(benchmark::State &state)
{
    TListWindow window;
    // Set once before timing, like the tree widget's header, so only the filling is measured.
    window.Rows->SetColumns(Columns);
    window.Rows->SetRightAligned(3);
    for (auto _ : state) {
        // Runs the query and replaces the model's rows on every pass.
        window.FillRows(ListSql, RowTexts);
        benchmark::DoNotOptimize(window.Rows->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

void BM_FillTreeWidgetItems(benchmark::State &state)
{
    QTreeWidget list;
    list.setHeaderLabels(Columns);
    for (auto _ : state) {
        std::unique_ptr<TDataSet> rows(GetObjectContainer()->OpenQuery(ListSql, nullptr));
        // Clearing removes the previous pass's items, so every pass builds all 10,000 again.
        list.clear();
        QList<QTreeWidgetItem *> items;
        items.reserve(rows->RecordCount());
        // The field is looked up once and read again after each Next, which moves it to the
        // current row.
        const TField &identity = rows->FieldByName(QStringLiteral("ObjectId"));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            auto *item = new QTreeWidgetItem(RowTexts(*rows));
            item->setData(0, Qt::UserRole, identity.AsInteger());
            item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        // All items are added in one call rather than one at a time.
        list.addTopLevelItems(items);
        benchmark::DoNotOptimize(list.topLevelItemCount());
    }
    state.SetItemsProcessed(state.iterations() * RowCount);
}

} // namespace

BENCHMARK(BM_QueryOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillListWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillTreeWidgetItems)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // An offscreen platform is used only when none is given, so a platform chosen by the caller is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Made after the application object and before the benchmarks, and kept until main returns.
    TFixture fixture;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeObjectContainer();
    return 0;
}
