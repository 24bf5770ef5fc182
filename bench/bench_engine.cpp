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
#include <cmath>
#include <cstdio>

#include "../tests/engine/EngineProjects.h"
#include "engine/DataMatrix.h"
#include "engine/InputCheck.h"
#include "engine/Engine.h"
#include "engine/Trials.h"

namespace {

struct Case {
    const char *name;
    double boundMs; // 0: no bound
    DataCenter (*make)();
};

const Case kCases[] = {
    {"default single row", 0.3, [] { return defaultProject(SingleRow); }},
    {"default double row (Es)", 0.5, [] { return defaultProject(DoubleRow); }},
    {"heaviest double row", 1.5, heaviestProject},
    {"stiff double row, 3 m deep, 19.9 m apart", 0, [] { return stiffProject(19.9); }},
};

// Layer thicknesses that divide the 16 m pile into about 130, 250, 500 and
// 1000 nodes.
const double kThicknesses[] = {0.125, 0.065, 0.0322, 0.0161};

void timeAnalysis(benchmark::State &state, const DataCenter &base)
{
    TrialLog log;
    bool ok = false;
    for (auto _ : state) {
        DataCenter dc = base;
        const AnalysisOutcome outcome = runAnalysis(dc);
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

void BM_FinelyLayered(benchmark::State &state)
{
    const DataCenter base = finelyLayeredProject(kThicknesses[state.range(0)]);
    timeAnalysis(state, base);
    DataCenter dc = base;
    calculate(dc);
    state.counters["nodes"] = double(dc.nodeDatas.size());
    // Seconds of one analysis per node.
    state.counters["per_node"] = benchmark::Counter(double(dc.nodeDatas.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate
                                                        | benchmark::Counter::kInvert);
}

// The conjugate gradient with the diagonal preconditioner that the engine
// used before, on the final system of each case.
void BM_FormerConjugateGradient(benchmark::State &state)
{
    const Case &c = kCases[state.range(0)];
    DataCenter dc = c.make();
    calculate(dc);
    DataMatrix system(int(dc.nodeDatas.size()));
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
void timeTrialSolve(benchmark::State &state, DataCenter dc)
{
    calculate(dc);
    DataMatrix system(int(dc.nodeDatas.size()));
    lastTrialSystem(dc, system);
    for (auto _ : state) {
        benchmark::DoNotOptimize(system.solve());
        benchmark::DoNotOptimize(system.solution.data());
    }
    state.counters["equations"] = system.equations();
    state.counters["factor_nnz"] = double(system.factorNonZeros());
    state.counters["per_node"] = benchmark::Counter(double(dc.nodeDatas.size()),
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
BENCHMARK(BM_FinelyLayered)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrialSolve)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinelyLayeredTrialSolve)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormerConjugateGradient)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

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

void reportAccuracy(const char *name, DataCenter dc)
{
    if (!calculate(dc)) {
        std::printf("%-44s analysis failed\n", name);
        return;
    }
    DataMatrix system(int(dc.nodeDatas.size()));
    lastTrialSystem(dc, system);
    if (system.heldVertical() >= 0) {
        std::printf("%-44s (free vertically, not compared)\n", name);
        return;
    }
    const ExtendedVector reference = extendedSolve(system);
    Eigen::SimplicialLDLT<DataMatrix::Matrix, Eigen::Upper> plain(system.equationMatrix());
    const Eigen::VectorXd once = plain.solve(system.rhs);
    system.solve();
    std::printf("%-44s %6zu %10.2e %10.2e\n", name, dc.nodeDatas.size(),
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

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    accuracy();
    benchmark::Shutdown();
    return 0;
}
