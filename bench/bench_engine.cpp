// Time of one analysis (`calculate`) on four projects, with the trials and
// the conjugate-gradient iterations per trial as counters, and the time of
// one direct sparse solve (SimplicialLDLT) of the same final system as the
// lower bound. Ends with a sweep over stiff rectangular piles counting the
// trials in which the solver stopped at its iteration limit.

#include <Eigen/IterativeLinearSolvers>
#include <Eigen/SparseCholesky>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

#include "engine/DataMatrix.h"
#include "engine/Trials.h"
#include "model/DataCenter.h"
#include "Projects.h"

namespace {

// Deep rectangular sections at dl 0.25, where the solver nears its limit:
// a double row of two 12.4 m piles 3 m deep and 1.5 m wide, 4 m apart.
DataCenter stiff()
{
    DataCenter dc = doubleRow();
    dc.pileData.Size_length = 12.4;
    dc.pileData.Shape_shp = RectangleSection;
    dc.pileData.Size_height = 3;
    dc.pileData.Size_width = 1.5;
    dc.pileBackData = dc.pileData;
    dc.updateDerivedValues();
    return dc;
}

// Single-row rectangular pile for the sweep, at dl 0.25.
DataCenter rectangularPile(int form, double height, double length)
{
    DataCenter dc;
    dc.setDefaultProject();
    dc.baseData.PileForm = form;
    dc.pileData.Shape_shp = RectangleSection;
    dc.pileData.Size_width = 1.5;
    dc.pileData.Size_height = height;
    dc.pileData.Size_length = length;
    dc.pileBackData = dc.pileData;
    dc.baseData.SlideDepth_h = length / 2;
    dc.baseData.CutDepth_h = length / 4;
    dc.soilDatas.back().Position_thickness = length;
    dc.updateDerivedValues();
    return dc;
}

DataCenter project(int which)
{
    switch (which) {
    case 0: return singleRow();
    case 1: return doubleRow();
    case 2: return heaviest();
    default: return stiff();
    }
}

const char *kNames[] = {"default single row", "default double row (Es)", "heaviest double row",
                        "stiff double row, 3 m deep"};

// The system of the last trial of a finished analysis.
void finalSystem(DataCenter &dc, DataMatrix &system)
{
    system.setBeamLoads(dc.beamDatas);
    system.setNodeLoads(dc.nodeDatas);
    system.makeLoadVector();
    system.assembleBeams(dc.beamDatas);
    system.removeLower();
    system.setSupports(dc.constraints);
    system.saveOrigins(dc.nodeDatas);
    system.setSprings(dc.nodeDatas);
    system.makeMatrix(3 * int(dc.nodeDatas.size()));
}

void BM_Calculate(benchmark::State &state)
{
    const DataCenter base = project(int(state.range(0)));
    TrialLog log;
    bool ok = false;
    for (auto _ : state) {
        DataCenter dc = base;
        log = TrialLog();
        ok = analyseProject(dc, &log);
        benchmark::DoNotOptimize(ok);
    }
    if (!ok)
        state.SkipWithError("analysis failed");
    long iterations = 0;
    int limit = 0;
    for (int k = 0; k < log.trials(); ++k) {
        iterations += log.iterations[k];
        limit += log.codes[k] == 12;
    }
    state.SetLabel(kNames[state.range(0)]);
    state.counters["trials"] = log.trials();
    state.counters["cg_it_per_trial"] = log.trials() ? double(iterations) / log.trials() : 0;
    state.counters["trials_at_cg_limit"] = limit;
}

void BM_FinalSolve(benchmark::State &state, bool direct)
{
    DataCenter dc = project(int(state.range(0)));
    analyseProject(dc, nullptr);
    DataMatrix system;
    finalSystem(dc, system);
    Eigen::VectorXd x;
    for (auto _ : state) {
        if (direct) {
            Eigen::SimplicialLDLT<DataMatrix::Matrix, Eigen::Upper> solver(system.matrix);
            x = solver.solve(system.rhs);
        } else {
            system.solve();
            x = system.solution;
        }
        benchmark::DoNotOptimize(x.data());
    }
    Eigen::SimplicialLDLT<DataMatrix::Matrix, Eigen::Upper> reference(system.matrix);
    const Eigen::VectorXd exact = reference.solve(system.rhs);
    system.solve();
    state.SetLabel(kNames[state.range(0)]);
    state.counters["equations"] = double(system.rhs.size());
    state.counters["cg_vs_direct"] = (system.solution - exact).norm() / exact.norm();
    // The x displacements alone, which decide the spring states and pressures.
    double dx = 0;
    double xx = 0;
    for (Eigen::Index k = 0; k < exact.size(); k += 3) {
        dx += std::pow(system.solution[k] - exact[k], 2);
        xx += exact[k] * exact[k];
    }
    state.counters["cg_vs_direct_x"] = std::sqrt(dx / xx);
}

void BM_DirectSolve(benchmark::State &state) { BM_FinalSolve(state, true); }
void BM_ConjugateGradientSolve(benchmark::State &state) { BM_FinalSolve(state, false); }

BENCHMARK(BM_Calculate)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConjugateGradientSolve)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectSolve)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Trials stopped at the iteration limit over rectangular piles 1.5 m wide of
// several depths, lengths and row distances (all at dl 0.25).
void sweepIterationLimit()
{
    std::printf("Trials at the conjugate-gradient limit (code 12), rectangular piles 1.5 m wide, dl 0.25:\n");
    std::printf("%6s %6s %7s %7s %7s %9s %8s %10s\n", "rows", "depth", "length", "spacing", "trials", "at limit",
                "max it", "max resid");
    struct Case {
        int form;
        double length;
        double spacing;
    };
    for (const Case &c : {Case{SingleRow, 12, 0}, Case{SingleRow, 24, 0}, Case{DoubleRow, 6, 4},
                          Case{DoubleRow, 12.4, 4}, Case{DoubleRow, 12.4, 10}, Case{DoubleRow, 12.4, 19.9}}) {
        for (double height : {1.0, 2.0, 3.0}) {
            DataCenter dc = rectangularPile(c.form, height, c.length);
            if (c.form == DoubleRow) {
                dc.baseData.Position_row = c.spacing;
                dc.updateDerivedValues();
            }
            TrialLog log;
            const bool ok = analyseProject(dc, &log);
            int limit = 0;
            int most = 0;
            double residual = 0;
            for (int k = 0; k < log.trials(); ++k) {
                limit += log.codes[k] == 12;
                most = std::max(most, log.iterations[k]);
                residual = std::max(residual, log.residuals[k]);
            }
            std::printf("%6d %6.1f %7.1f %7.1f %7d %9d %8d %10.2e%s\n", c.form, height, c.length, c.spacing,
                        log.trials(), limit, most, residual, ok ? "" : "  (analysis failed)");
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    sweepIterationLimit();
    benchmark::Shutdown();
    return 0;
}
