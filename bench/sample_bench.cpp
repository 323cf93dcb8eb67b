// How long the sample household takes to make: a new database with the
// chart, earners, properties, years, rates and budget, and N actual
// transactions saved through the object store. The goal is a million
// transactions in well under a minute.
#include "SampleHousehold.h"

#include "database/DBManager.h"
#include "domain/BusObj.h"
#include "foundation/Configuration.h"
#include "persistence/SqlObjectContainer.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_SampleHousehold(benchmark::State &state)
{
    const int transactions = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const QTemporaryDir home;
        qputenv("QUENBY_TALLOWBY_HOME", home.path().toUtf8());
        TSampleHouseholdOptions options;
        options.Transactions = transactions;
        state.ResumeTiming();
        CreateSampleHousehold(options);
        state.PauseTiming();
        FreeDBManager();
        FreeObjectContainer();
        FreeConfig();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * transactions);
}

} // namespace

BENCHMARK(BM_SampleHousehold)->Arg(10000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    RegisterBusinessClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
