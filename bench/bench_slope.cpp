// Time of the whole thrust calculation of a slope section (design thrust
// block by block and the stability factor's search), as the 滑坡推力 dialog
// runs it after every edit: 50 blocks, as many as a table usually holds, and
// the largest table a file or an import may hold, for both rules for a
// negative thrust.

#include <benchmark/benchmark.h>
#include <cmath>

#include "slope/TransferCoefficient.h"

namespace {

// A long slide whose base flattens towards the toe and steepens again, with
// strong and weak stretches so that some thrusts turn negative.
SlopeSection longSlope(int blocks, short negative)
{
    SlopeSection s;
    s.negative = negative;
    for (int i = 0; i < blocks; ++i) {
        const double t = double(i) / blocks;
        s.blocks.push_back({800 + 400 * std::sin(7 * t), 35 - 30 * t + 8 * std::sin(23 * t), 10,
                            i % 7 == 3 ? 60.0 : 6.0, 16, 0});
    }
    return s;
}

void calculate(benchmark::State &state)
{
    const SlopeSection s = longSlope(int(state.range(0)), short(state.range(1)));
    for (auto _ : state) {
        const Expected<SlopeThrust> t = calculateThrust(s);
        benchmark::DoNotOptimize(t->designThrust);
    }
}

} // namespace

BENCHMARK(calculate)
    ->ArgsProduct({{50, kMaxSlopeBlocks}, {CutNegative, CarryNegative}})
    ->ArgNames({"blocks", "carry"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
