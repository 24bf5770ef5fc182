// Time of the load cases: every case of a project analysed as a variant of
// it and the design by their envelope, as each analysis in the program and on
// the command line adds them. Three cases of the default double row (two
// given thrusts, one from a two-block slope section with αw) must stay under
// 3 ms, analyses and design together; the analysis alone of the project, for
// scale.

#include <benchmark/benchmark.h>

#include "cases/CaseAnalysis.h"
#include "engine/Engine.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"

namespace {

Analysis threeCases()
{
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = DoubleRow;
    dc.project.slopeSection = SlopeSection();
    dc.project.slopeSection->blocks = {{1500, 30, 11, 5, 14, 0}, {1950, 10, 13.6, 5, 11, 20}};
    LoadCase natural;
    natural.name = QStringLiteral("天然");
    LoadCase storm = natural;
    storm.name = QStringLiteral("暴雨");
    storm.thrust = 620;
    LoadCase quake;
    quake.name = QStringLiteral("地震");
    quake.source = SlopeSectionThrust;
    quake.factor = 1.15;
    quake.alphaW = 0.05;
    quake.gammaF = 1.0;
    dc.project.loadCases = {natural, storm, quake};
    dc.project = derive(dc.project);
    return dc;
}

void BM_ThreeCasesAndEnvelopeDesignDoubleRow(benchmark::State &state)
{
    const Analysis dc = threeCases();
    for (auto _ : state) {
        const CasesAnalysis analysis = analyseCases(dc.project);
        if (!analysis.ok()) {
            state.SkipWithError("a case failed");
            return;
        }
        const DesignResult design = designCases(analysis);
        benchmark::DoNotOptimize(design.ok);
    }
    state.counters["bound_ms"] = 3;
}

void BM_AnalysisOfTheProjectDoubleRow(benchmark::State &state)
{
    const Analysis base = threeCases();
    for (auto _ : state) {
        Analysis dc = base;
        benchmark::DoNotOptimize(analyseProject(dc).ok());
    }
}

} // namespace

BENCHMARK(BM_ThreeCasesAndEnvelopeDesignDoubleRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalysisOfTheProjectDoubleRow)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
