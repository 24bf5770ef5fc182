// Time of one analysis (`runAnalysis`: model, trials with one numeric
// factorisation and solve each, results) on the default projects and the
// heaviest the dialogs admit, each beside its bound; the same on the default
// single row with its layers split ever finer (about 130 to 1000 nodes),
// whose cost should grow about linearly with the nodes; and the former
// conjugate-gradient solve of the same final systems for comparison. Ends
// with the accuracy of every final system's solve against a solve in
// extended precision, with and without the refinement steps.

#include <Eigen/IterativeLinearSolvers>
#include <Eigen/SparseCholesky>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "../tests/engine/EngineProjects.h"
#include "LeanReference.h"
#include "engine/DataMatrix.h"
#include "engine/InputCheck.h"
#include "engine/Engine.h"
#include "engine/Trials.h"

namespace {

struct Case {
    const char *name;
    double boundMs; // 0: no bound
    Analysis (*make)();
};

const Case kCases[] = {
    {"default single row", 0.3, [] { return defaultProject(SingleRow); }},
    {"default double row (Es)", 0.5, [] { return defaultProject(DoubleRow); }},
    {"heaviest double row", 1.5, heaviestProject},
    {"stiff double row, 3 m deep, 19.9 m apart", 0, [] { return stiffProject(19.9); }},
};

// Layer thicknesses that divide the 16 m pile into about 66, 130, 250, 500
// and 1000 nodes.
const double kThicknesses[] = {0.25, 0.125, 0.065, 0.0322, 0.0161};

using AnalysisRun = AnalysisOutcome (*)(Analysis &);

// The engine's analysis with the program's options, writing no line.
AnalysisOutcome engineAnalysis(Analysis &dc)
{
    return analyseProject(dc);
}

void timeAnalysis(benchmark::State &state, const Analysis &base, AnalysisRun analysis = runAnalysis)
{
    TrialLog log;
    bool ok = false;
    for (auto _ : state) {
        Analysis dc = base;
        const AnalysisOutcome outcome = analysis(dc);
        ok = outcome.ok();
        log = outcome.trials;
        benchmark::DoNotOptimize(ok);
    }
    if (!ok)
        state.SkipWithError("analysis failed");
    state.counters["trials"] = log.trials();
    state.counters["factorizations"] = log.factorizations;
}

void BM_Calculate(benchmark::State &state)
{
    const Case &c = kCases[state.range(0)];
    timeAnalysis(state, c.make());
    state.SetLabel(c.name);
    if (c.boundMs > 0)
        state.counters["bound_ms"] = c.boundMs;
}

// The same projects through the lean reference loop.
void BM_Reference(benchmark::State &state)
{
    const Case &c = kCases[state.range(0)];
    timeAnalysis(state, c.make(), lean::analyse);
    state.SetLabel(c.name);
}

void BM_ReferenceFinelyLayered(benchmark::State &state)
{
    timeAnalysis(state, finelyLayeredProject(kThicknesses[state.range(0)]), lean::analyse);
}

void BM_FinelyLayered(benchmark::State &state)
{
    const Analysis base = finelyLayeredProject(kThicknesses[state.range(0)]);
    timeAnalysis(state, base);
    Analysis dc = base;
    calculate(dc);
    state.counters["nodes"] = double(dc.model.nodeDatas.size());
    // Seconds of one analysis per node.
    state.counters["per_node"] = benchmark::Counter(double(dc.model.nodeDatas.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate
                                                        | benchmark::Counter::kInvert);
}

// The conjugate gradient with the diagonal preconditioner that the engine
// used before, on the final system of each case.
void BM_FormerConjugateGradient(benchmark::State &state)
{
    const Case &c = kCases[state.range(0)];
    Analysis dc = c.make();
    calculate(dc);
    DataMatrix system(int(dc.model.nodeDatas.size()));
    lastTrialSystem(dc, system);
    const DataMatrix::Matrix upper = system.equationMatrix();
    Eigen::VectorXd x;
    int iterations = 0;
    for (auto _ : state) {
        Eigen::ConjugateGradient<DataMatrix::Matrix, Eigen::Upper,
                                 Eigen::DiagonalPreconditioner<double>>
            cg;
        cg.setTolerance(1e-10);
        cg.setMaxIterations(2000);
        cg.compute(upper);
        x = cg.solve(system.rhs);
        iterations = int(cg.iterations());
        benchmark::DoNotOptimize(x.data());
    }
    state.SetLabel(c.name);
    state.counters["iterations"] = iterations;
}

// One numeric factorisation and solve with its refinement, as every trial
// runs it.
void timeTrialSolve(benchmark::State &state, Analysis dc)
{
    calculate(dc);
    DataMatrix system(int(dc.model.nodeDatas.size()));
    lastTrialSystem(dc, system);
    for (auto _ : state) {
        benchmark::DoNotOptimize(system.solve());
        benchmark::DoNotOptimize(system.solution.data());
    }
    state.counters["equations"] = system.equations();
    state.counters["factor_nnz"] = double(system.factorNonZeros());
    state.counters["per_node"] = benchmark::Counter(double(dc.model.nodeDatas.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate
                                                        | benchmark::Counter::kInvert);
}

void BM_TrialSolve(benchmark::State &state)
{
    const Case &c = kCases[state.range(0)];
    timeTrialSolve(state, c.make());
    state.SetLabel(c.name);
}

// The same on the finely layered models: the solve alone, without the model
// generation, whose layer lookup grows with nodes times layers here.
void BM_FinelyLayeredTrialSolve(benchmark::State &state)
{
    timeTrialSolve(state, finelyLayeredProject(kThicknesses[state.range(0)]));
}

BENCHMARK(BM_Calculate)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinelyLayered)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceFinelyLayered)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrialSolve)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinelyLayeredTrialSolve)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormerConjugateGradient)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The least time of one analysis over `rounds` rounds of `runs` each, the
// engine's and the reference's rounds taking turns so that both see the
// same load of the machine.
struct Pair {
    double engine = 1e300;
    double reference = 1e300;
};

double secondsOf(AnalysisRun analysis, const Analysis &base, int runs)
{
    const auto begin = std::chrono::steady_clock::now();
    for (int k = 0; k < runs; ++k) {
        Analysis dc = base;
        benchmark::DoNotOptimize(analysis(dc).code);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / runs;
}

Pair timedPair(const Analysis &base)
{
    Pair best;
    const int runs = std::max(1, int(2e-3 / std::max(1e-6, secondsOf(engineAnalysis, base, 1))));
    for (int round = 0; round < 15; ++round) {
        best.engine = std::min(best.engine, secondsOf(engineAnalysis, base, runs));
        best.reference = std::min(best.reference, secondsOf(lean::analyse, base, runs));
    }
    return best;
}

// The largest difference between two analyses of one project, relative to
// the largest magnitude of each kind of result, and whether their lines,
// trials and spring states agree.
struct Agreement {
    double worst = 0;
    bool same = true;
};

Agreement agreement(const Analysis &base)
{
    Analysis a = base;
    Analysis b = base;
    const AnalysisOutcome oa = runAnalysis(a);
    const AnalysisOutcome ob = lean::analyse(b);
    const std::vector<LogEntry> entries = outcomeEntries(b, ob);
    b.log.insert(b.log.end(), entries.begin(), entries.end());
    Agreement result;
    result.same = oa.code == ob.code && oa.trials.trials() == ob.trials.trials()
                  && a.lines() == b.lines() && a.model.nodeDatas.size() == b.model.nodeDatas.size()
                  && a.model.resultDatas.size() == b.model.resultDatas.size();
    if (!result.same)
        return result;
    const auto compare = [&](const std::vector<double> &x, const std::vector<double> &y) {
        double scale = 0;
        double worst = 0;
        for (std::size_t k = 0; k < x.size(); ++k) {
            scale = std::max(scale, std::abs(x[k]));
            worst = std::max(worst, std::abs(x[k] - y[k]));
        }
        result.worst = std::max(result.worst, scale > 0 ? worst / scale : worst);
    };
    std::vector<double> dx[2], m[2], q[2], p[2];
    for (int k = 0; k < 2; ++k) {
        const AnalysedProject &dc = k == 0 ? a : b;
        for (const Node &n : dc.model.nodeDatas) {
            dx[k].push_back(n.Dx);
            result.same = result.same && a.model.nodeDatas[std::size_t(n.id)].RorL == n.RorL;
        }
        for (const ResultInfo &r : dc.model.resultDatas) {
            m[k].insert(m[k].end(), {r.Mi, r.Mj});
            q[k].insert(q[k].end(), {r.Qi, r.Qj, r.Ni, r.Nj});
            p[k].insert(p[k].end(), {r.SPi, r.SPj, r.BPi, r.BPj});
        }
    }
    compare(dx[0], dx[1]);
    compare(m[0], m[1]);
    compare(q[0], q[1]);
    compare(p[0], p[1]);
    return result;
}

void compareWithReference()
{
    std::printf(
        "\nEngine against the lean reference loop (least of 15 interleaved rounds,"
        " wall clock; bound 1.25x;\nthe 998-node model at most 2.5 ms; its time per node and"
        " trial at most 1.5x the 66-node model's):\n");
    std::printf("%-44s %6s %10s %10s %7s %6s %10s %s\n", "project", "nodes", "engine ms", "ref ms",
                "ratio", "bound", "largest Δ", "lines, trials, states");
    const auto row = [](const char *name, const Analysis &base, double *perNode) {
        Analysis counted = base;
        const AnalysisOutcome outcome = analyseProject(counted);
        const Pair t = timedPair(base);
        const Agreement same = agreement(base);
        const std::size_t nodes = counted.model.nodeDatas.size();
        std::printf("%-44s %6zu %10.4f %10.4f %7.2f %6.2f %10.1e %s\n", name, nodes, t.engine * 1e3,
                    t.reference * 1e3, t.engine / t.reference, 1.25, same.worst,
                    same.same ? "same" : "DIFFERENT");
        if (perNode)
            *perNode = t.engine / double(nodes) / std::max(1, outcome.trials.factorizations);
    };
    for (const Case &c : kCases)
        row(c.name, c.make(), nullptr);
    double first = 0;
    double last = 0;
    for (double t : kThicknesses) {
        double perNode = 0;
        row(qPrintable(QString("finely layered, layers %1 m").arg(t)), finelyLayeredProject(t),
            &perNode);
        if (first == 0)
            first = perNode;
        last = perNode;
    }
    std::printf("time per node and trial, largest against smallest model: %.2fx (bound 1.5x)\n",
                last / first);
}

using ExtendedMatrix = Eigen::SparseMatrix<long double, Eigen::ColMajor, int>;
using ExtendedVector = Eigen::Matrix<long double, Eigen::Dynamic, 1>;

// The final system solved far beyond double precision: sparse LDLᵀ of the
// long-double matrix, refined against residuals summed in quadruple
// precision until the corrections stop mattering, so that the result is
// limited neither by the factorisation's rounding nor by the residual's.
ExtendedVector extendedSolve(const DataMatrix &system)
{
    const DataMatrix::Matrix upper = system.equationMatrix();
    const ExtendedMatrix A = upper.cast<long double>();
    Eigen::SimplicialLDLT<ExtendedMatrix, Eigen::Upper> ldlt(A);
    ExtendedVector x = ldlt.solve(system.rhs.cast<long double>());
    const int n = int(x.size());
    for (int step = 0; step < 4; ++step) {
        std::vector<__float128> ax(std::size_t(n), 0);
        for (int column = 0; column < n; ++column) {
            for (DataMatrix::Matrix::InnerIterator it(upper, column); it; ++it) {
                const __float128 a = it.value();
                ax[std::size_t(it.row())] += a * __float128(x[column]);
                if (it.row() != column)
                    ax[std::size_t(column)] += a * __float128(x[it.row()]);
            }
        }
        ExtendedVector r(n);
        for (int k = 0; k < n; ++k)
            r[k] = (long double)(__float128(system.rhs[k]) - ax[std::size_t(k)]);
        x += ldlt.solve(r);
    }
    return x;
}

double relativeError(const Eigen::VectorXd &x, const ExtendedVector &reference)
{
    return double((x.cast<long double>() - reference).norm() / reference.norm());
}

void reportAccuracy(const char *name, Analysis dc)
{
    if (!calculate(dc)) {
        std::printf("%-44s analysis failed\n", name);
        return;
    }
    DataMatrix system(int(dc.model.nodeDatas.size()));
    lastTrialSystem(dc, system);
    if (system.heldVertical() >= 0) {
        std::printf("%-44s (free vertically, not compared)\n", name);
        return;
    }
    const ExtendedVector reference = extendedSolve(system);
    Eigen::SimplicialLDLT<DataMatrix::Matrix, Eigen::Upper> plain(system.equationMatrix());
    const Eigen::VectorXd once = plain.solve(system.rhs);
    system.solve();
    std::printf("%-44s %6zu %10.2e %10.2e\n", name, dc.model.nodeDatas.size(),
                relativeError(once, reference), relativeError(system.solution, reference));
}

void accuracy()
{
    std::printf(
        "\nSolve of the final system against extended precision (relative, whole vector):\n");
    std::printf("%-44s %6s %10s %10s\n", "project", "nodes", "plain LDLT", "refined");
    for (const Case &c : kCases)
        reportAccuracy(c.name, c.make());
    for (double t : kThicknesses)
        reportAccuracy(qPrintable(QString("finely layered, layers %1 m").arg(t)),
                       finelyLayeredProject(t));
}

} // namespace

// `--analyses=CASE,N,engine|reference` runs N analyses of one project and
// nothing else, for counting instructions under callgrind: CASE is 0 to 3
// for the cases above, 4 to 8 for the finely layered models.
int countedAnalyses(const char *option)
{
    int which = 0;
    int runs = 0;
    char kind[16] = {};
    if (std::sscanf(option, "--analyses=%d,%d,%15s", &which, &runs, kind) != 3 || which < 0
        || which > 8)
        return 2;
    const Analysis base =
        which < 4 ? kCases[which].make() : finelyLayeredProject(kThicknesses[which - 4]);
    const AnalysisRun analysis = std::string(kind) == "reference" ? lean::analyse : engineAnalysis;
    int failed = 0;
    for (int k = 0; k < runs; ++k) {
        Analysis dc = base;
        failed += analysis(dc).ok() ? 0 : 1;
    }
    return failed ? 1 : 0;
}

int main(int argc, char **argv)
{
    if (argc == 2 && std::strncmp(argv[1], "--analyses=", 11) == 0)
        return countedAnalyses(argv[1]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    compareWithReference();
    accuracy();
    benchmark::Shutdown();
    return 0;
}
