// What a backup of the sample household costs: the engine's online backup of
// the open database into its backup folder, through a temporary file that
// is flushed to disk and renamed. The goals are 100,000 transactions (about
// 21 MB) in under half a second and 1,000,000 in under five seconds; a
// restore is the same copy the other way, with one more backup first. The
// counter "progress_shown" tells whether the progress window appeared: it
// should exactly for copies longer than a second. Packing the database for
// File > Email Database (the archive of its folder) aims at under ten
// seconds for 1,000,000 transactions; "ratio" is the archive's size against
// the database's. A backup checks its copy (PRAGMA quick_check) before
// keeping it; BM_QuickCheck is that check alone, on the database itself, as
// the day's first open runs it when no copy could be made.
#include "BenchHousehold.h"

#include "database/DBManager.h"
#include "database/DatabaseArchive.h"
#include "database/DatabaseBackup.h"
#include "database/ProgressReporter.h"
#include "foundation/Configuration.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

class TProgressCounter : public TProgressReporter
{
public:
    void Begin(const QString &, const QString &) override { ++Shown; }
    void SetPercent(int) override {}
    void End() override {}
    int Shown = 0;
};

// One household at a time, made anew when the size changes.
TBenchHousehold &Household(int transactions)
{
    static std::unique_ptr<TBenchHousehold> household;
    static int size = 0;
    if (size != transactions) {
        FreeDBManager();
        FreeObjectContainer();
        FreeConfig();
        household = std::make_unique<TBenchHousehold>(transactions);
        size = transactions;
    }
    return *household;
}

void BM_Backup(benchmark::State &state)
{
    Household(int(state.range(0)));
    const QString database = GetObjectContainer()->DatabasePath();
    TProgressCounter progress;
    for (auto _ : state) {
        const QString backup = TakeBackup(database, TBackupReason::Reindex, &progress);
        state.PauseTiming();
        state.counters["MB"] = double(QFileInfo(backup).size()) / 1e6;
        QFile::remove(backup);
        state.ResumeTiming();
    }
    state.counters["progress_shown"] = double(progress.Shown) / double(state.iterations());
}

void BM_QuickCheck(benchmark::State &state)
{
    Household(int(state.range(0)));
    const QString database = GetObjectContainer()->DatabasePath();
    for (auto _ : state)
        if (!DatabaseDamage(database).isEmpty())
            state.SkipWithError("the household is damaged");
}

void BM_Restore(benchmark::State &state)
{
    Household(int(state.range(0)));
    const QString database = GetObjectContainer()->DatabasePath();
    const QString backup = TakeBackup(database, TBackupReason::Reindex, nullptr);
    for (auto _ : state)
        GetDBManager()->RestoreBackup(backup);
}

void BM_PackForMail(benchmark::State &state)
{
    Household(int(state.range(0)));
    const QString database = GetObjectContainer()->DatabasePath();
    GetDBManager()->CloseDatabase();
    TProgressCounter progress;
    for (auto _ : state) {
        const TDatabaseArchive archive(QFileInfo(database).path(), QStringLiteral("Bench"), &progress);
        state.PauseTiming();
        state.counters["MB"] = double(QFileInfo(archive.FilePath()).size()) / 1e6;
        state.counters["ratio"] = double(QFileInfo(archive.FilePath()).size()) / double(QFileInfo(database).size());
        state.ResumeTiming();
    }
    state.counters["progress_shown"] = double(progress.Shown) / double(state.iterations());
    QString message;
    GetDBManager()->OpenCurrentDatabase(message);
}

} // namespace

BENCHMARK(BM_Backup)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickCheck)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackForMail)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
