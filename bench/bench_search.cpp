// The search for the cheapest pile: 1,000 candidates (200 lengths from 8 to
// 27.9 m by 0.1 m × 5 diameters from 1.6 to 2.4 m, one bar) of the default
// single row in at most 100 ms on one thread and at most 20 ms on every core
// of the machine; the default double row in at most twice that. Each
// iteration is one whole search (grid, every evaluation, ranking).

#include <benchmark/benchmark.h>
#include <thread>

#include "Projects.h"
#include "search/Search.h"

namespace {

SearchSettings thousandCandidates(const DataCenter &project)
{
    SearchSettings s = defaultSearchSettings(project);
    s.lengths = {8, 27.9, 0.1};
    s.circle = true;
    s.diameters = {1.6, 2.4, 0.2};
    s.spacings = {3.5, 3.5, 1};
    s.bars = {28};
    return s;
}

void searchOf(benchmark::State &state, const DataCenter &project, int threads, double bound)
{
    const SearchSettings settings = thousandCandidates(project);
    std::size_t evaluated = 0;
    std::size_t passing = 0;
    for (auto _ : state) {
        const SearchOutcome outcome = runSearch(project, settings, threads);
        evaluated = outcome.results.size();
        passing = outcome.passing;
        benchmark::DoNotOptimize(outcome.best);
    }
    if (evaluated != 1000)
        state.SkipWithError("the grid is not 1,000 candidates");
    state.counters["candidates"] = double(evaluated);
    state.counters["passing"] = double(passing);
    state.counters["threads"] = threads > 0 ? threads : double(std::thread::hardware_concurrency());
    state.counters["bound_ms"] = bound;
}

void BM_SearchSingleRowOneThread(benchmark::State &state)
{
    searchOf(state, singleRow(), 1, 100);
}

void BM_SearchSingleRowAllCores(benchmark::State &state)
{
    searchOf(state, singleRow(), 0, 20);
}

void BM_SearchDoubleRowOneThread(benchmark::State &state)
{
    searchOf(state, doubleRow(), 1, 200);
}

void BM_SearchDoubleRowAllCores(benchmark::State &state)
{
    searchOf(state, doubleRow(), 0, 40);
}

} // namespace

// Wall time: the threads' work is what the search costs the user.
BENCHMARK(BM_SearchSingleRowOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchSingleRowAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchDoubleRowOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchDoubleRowAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
