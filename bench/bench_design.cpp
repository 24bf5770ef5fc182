// Time the design adds to an analysis: designing the analysed default
// projects and composing the design lines (what follows every successful
// analysis), and the analysis of the default double row alone for scale.
// The design of the default double row must stay under 0.2 ms; the numbers
// alone (what the search for the cheapest pile asks of every candidate) of
// the default single row under 0.015 ms.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "design/Design.h"
#include "design/DesignText.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/Derive.h"

namespace {

Analysis defaultProject(int form, short shape)
{
    Analysis dc;
    dc.project = ::defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = form;
    dc.project.pileData.Shape_shp = shape;
    dc.project.pileBackData.Shape_shp = shape;
    derivePiles(dc.project);
    deriveBaseForces(dc.project);
    deriveSoils(dc.project);
    deriveAddForces(dc.project);
    deriveAnchors(dc.project);
    return dc;
}

void designOf(benchmark::State &state, int form, short shape)
{
    Analysis dc = defaultProject(form, shape);
    if (!calculate(dc)) {
        state.SkipWithError("the analysis failed");
        return;
    }
    for (auto _ : state) {
        const DesignResult design = designProject(dc.project, dc.model);
        const QStringList lines = outputLines(designEntries(design));
        benchmark::DoNotOptimize(lines.size());
    }
}

void BM_DesignDefaultDoubleRow(benchmark::State &state)
{
    designOf(state, DoubleRow, Circle);
    state.counters["bound_ms"] = 0.2;
}

void BM_DesignNumbersDefaultSingleRow(benchmark::State &state)
{
    Analysis dc = defaultProject(SingleRow, Circle);
    if (!calculate(dc)) {
        state.SkipWithError("the analysis failed");
        return;
    }
    bool ok = false;
    for (auto _ : state) {
        const DesignResult design = designProject(dc.project, dc.model, DesignDetail::Numbers);
        ok = design.ok;
        benchmark::DoNotOptimize(ok);
    }
    state.counters["bound_ms"] = 0.015;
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
    const Analysis input = defaultProject(DoubleRow, Circle);
    for (auto _ : state) {
        Analysis dc = input;
        benchmark::DoNotOptimize(calculate(dc));
    }
}

} // namespace

BENCHMARK(BM_DesignDefaultDoubleRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesignDefaultSingleRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesignNumbersDefaultSingleRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesignRectangularDoubleRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalysisDefaultDoubleRow)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
