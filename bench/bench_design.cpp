// Time the design adds to an analysis: designing the analysed default
// projects and composing the design lines (what follows every successful
// analysis), and the analysis of the default double row alone for scale.
// The design of the default double row must stay under 0.2 ms.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "design/Design.h"
#include "design/DesignText.h"
#include "model/DataCenter.h"

namespace {

DataCenter defaultProject(int form, short shape)
{
    DataCenter dc;
    dc.setDefaultProject();
    dc.baseData.PileForm = form;
    dc.pileData.Shape_shp = shape;
    dc.pileBackData.Shape_shp = shape;
    dc.updatePiles();
    dc.updateBaseForces();
    dc.updateSoils();
    dc.updateAddForces();
    dc.updateAnchors();
    return dc;
}

void designOf(benchmark::State &state, int form, short shape)
{
    DataCenter dc = defaultProject(form, shape);
    if (!calculate(dc)) {
        state.SkipWithError("the analysis failed");
        return;
    }
    for (auto _ : state) {
        const DesignResult design = designProject(dc, dc);
        const QStringList lines = designLines(design);
        benchmark::DoNotOptimize(lines.size());
    }
}

void BM_DesignDefaultDoubleRow(benchmark::State &state)
{
    designOf(state, DoubleRow, Circle);
}

void BM_DesignDefaultSingleRow(benchmark::State &state)
{
    designOf(state, SingleRow, Circle);
}

void BM_DesignRectangularDoubleRow(benchmark::State &state)
{
    designOf(state, DoubleRow, RectangleSection);
}

void BM_AnalysisDefaultDoubleRow(benchmark::State &state)
{
    const DataCenter input = defaultProject(DoubleRow, Circle);
    for (auto _ : state) {
        DataCenter dc = input;
        benchmark::DoNotOptimize(calculate(dc));
    }
}

} // namespace

BENCHMARK(BM_DesignDefaultDoubleRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesignDefaultSingleRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesignRectangularDoubleRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalysisDefaultDoubleRow)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
