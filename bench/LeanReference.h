#pragma once

// A lean implementation of the trial loop, the yardstick of the engine
// benchmark: the same analysis steps as the engine (input check, model,
// loads, result recovery), with the trials done the plainest fast way there
// is for a frame of beam chains:
//
//   - the nodes numbered by reverse Cuthill–McKee over the elements' node
//     graph, three equations a node in that order;
//   - the stiffness of every element that does not change between trials
//     (piles, link beam) assembled once into a skyline (the upper envelope,
//     column by column);
//   - every trial copies it, adds the soil elements that act, the supports
//     and the springs as the engine does, and factorises the copy in place
//     (LDLᵀ, column by column within the envelope);
//   - the solve is refined by the engine's rule: up to two steps against a
//     residual in twice double precision, the second only while the first
//     corrected more than 1e-9 of the solution.
//
// Only the engine's accurate residual, state update and end-force recovery
// are shared with it; ordering, assembly and factorisation are this file's.

#include <Eigen/Sparse>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/DataMatrix.h"
#include "engine/Engine.h"
#include "engine/InputCheck.h"
#include "engine/Residual.h"
#include "engine/Trials.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"

namespace lean {

constexpr double kPenalty = 1e22;
constexpr double kPivotRatio = 1e-10;
constexpr int kSteps = 2;
constexpr double kRefined = 1e-9;

// Node numbers in reverse Cuthill–McKee order: breadth first from a node of
// least degree, neighbours by rising degree, every component in turn, the
// whole reversed. order[k] is the node numbered k.
inline std::vector<int> reverseCuthillMcKee(int nodes, const std::vector<BeamInfo> &elements)
{
    // The node graph as neighbour lists in one array (a repeated pair only
    // repeats a neighbour, which the search skips as seen).
    std::vector<int> begin(static_cast<std::size_t>(nodes) + 1, 0);
    const auto inside = [nodes](const BeamInfo &e) {
        return e.i >= 0 && e.j >= 0 && e.i < nodes && e.j < nodes && e.i != e.j;
    };
    for (const BeamInfo &e : elements) {
        if (inside(e)) {
            ++begin[std::size_t(e.i) + 1];
            ++begin[std::size_t(e.j) + 1];
        }
    }
    for (int k = 0; k < nodes; ++k)
        begin[std::size_t(k) + 1] += begin[std::size_t(k)];
    std::vector<int> next(std::size_t(begin[std::size_t(nodes)]));
    std::vector<int> fill(begin.begin(), begin.end() - 1);
    for (const BeamInfo &e : elements) {
        if (inside(e)) {
            next[std::size_t(fill[std::size_t(e.i)]++)] = e.j;
            next[std::size_t(fill[std::size_t(e.j)]++)] = e.i;
        }
    }
    const auto degree = [&](int n) { return begin[std::size_t(n) + 1] - begin[std::size_t(n)]; };
    std::vector<int> order;
    order.reserve(std::size_t(nodes));
    std::vector<char> seen(std::size_t(nodes), 0);
    int scan = 0;
    while (int(order.size()) < nodes) {
        // A node of least degree among those not reached yet.
        int start = -1;
        for (int n = scan; n < nodes; ++n) {
            if (!seen[std::size_t(n)] && (start < 0 || degree(n) < degree(start)))
                start = n;
        }
        while (scan < nodes && seen[std::size_t(scan)])
            ++scan;
        seen[std::size_t(start)] = 1;
        std::size_t head = order.size();
        order.push_back(start);
        while (head < order.size()) {
            const int at = order[head++];
            const std::size_t level = order.size();
            for (int k = begin[std::size_t(at)]; k < begin[std::size_t(at) + 1]; ++k) {
                const int m = next[std::size_t(k)];
                if (!seen[std::size_t(m)]) {
                    seen[std::size_t(m)] = 1;
                    order.push_back(m);
                }
            }
            std::stable_sort(order.begin() + std::ptrdiff_t(level), order.end(),
                             [&](int a, int b) { return degree(a) < degree(b); });
        }
    }
    std::reverse(order.begin(), order.end());
    return order;
}

// The seven distinct coefficients of a plane frame element in global axes.
struct Element {
    double k11, k12, k13, k22, k23, k33, k36;
};

inline Element elementStiffness(const BeamInfo &e)
{
    const double EA = e.E * e.A;
    const double EI = e.E * e.I;
    const double L = e.L;
    const double c = e.c;
    const double s = e.s;
    return {12 * EI * s * s / (L * L * L) + EA * c * c / L,
            (EA / L - 12 * EI / (L * L * L)) * c * s,
            -6 * EI * s / (L * L),
            12 * EI * c * c / (L * L * L) + EA * s * s / L,
            6 * EI * c / (L * L),
            4 * EI / L,
            2 * EI / L};
}

class Trials {
public:
    explicit Trials(Analysis &model) : dc(model), nodes(int(model.model.nodeDatas.size()))
    {
        const std::vector<int> order = reverseCuthillMcKee(nodes, dc.model.beamDatas);
        place.resize(std::size_t(nodes));
        for (int k = 0; k < nodes; ++k)
            place[std::size_t(order[std::size_t(k)])] = k;
        n = 3 * nodes;

        // The envelope: column j reaches up to the first equation of the
        // lowest-numbered node coupled to its node.
        std::vector<int> top(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k)
            top[std::size_t(k)] = 3 * (k / 3);
        for (const BeamInfo &e : dc.model.beamDatas) {
            if (!valid(e))
                continue;
            const int a = place[std::size_t(e.i)];
            const int b = place[std::size_t(e.j)];
            const int low = std::min(a, b);
            const int high = std::max(a, b);
            for (int d = 0; d < 3; ++d)
                top[std::size_t(3 * high + d)] = std::min(top[std::size_t(3 * high + d)], 3 * low);
        }
        std::vector<int> outer(std::size_t(n) + 1, 0);
        for (int j = 0; j < n; ++j)
            outer[std::size_t(j) + 1] = outer[std::size_t(j)] + j - top[std::size_t(j)] + 1;
        matrix.resize(n, n);
        matrix.resizeNonZeros(outer[std::size_t(n)]);
        std::copy(outer.begin(), outer.end(), matrix.outerIndexPtr());
        int *inner = matrix.innerIndexPtr();
        for (int j = 0; j < n; ++j) {
            for (int i = top[std::size_t(j)]; i <= j; ++i)
                *inner++ = i;
        }
        first = std::move(top);
        start.assign(matrix.outerIndexPtr(), matrix.outerIndexPtr() + n + 1);

        // The loads, in equation order.
        rhs = Eigen::VectorXd::Zero(n);
        for (const BeamInfo &e : dc.model.beamDatas) {
            if (!valid(e))
                continue;
            const int a = 3 * place[std::size_t(e.i)];
            const int b = 3 * place[std::size_t(e.j)];
            rhs[a] -= e.Ni * e.c - e.Qi * e.s;
            rhs[a + 1] -= e.Ni * e.s + e.Qi * e.c;
            rhs[a + 2] -= e.Mi;
            rhs[b] -= e.Nj * e.c - e.Qj * e.s;
            rhs[b + 1] -= e.Nj * e.s + e.Qj * e.c;
            rhs[b + 2] -= e.Mj;
        }
        for (const Node &node : dc.model.nodeDatas) {
            if (node.id < 0 || node.id >= nodes)
                continue;
            const int a = 3 * place[std::size_t(node.id)];
            rhs[a] += node.FX;
            rhs[a + 1] += node.FY;
            rhs[a + 2] += node.FM;
        }

        // The constant part: every element but the soil between the rows.
        constant.assign(std::size_t(matrix.nonZeros()), 0.0);
        constantX.assign(std::size_t(nodes), 0);
        yReached.assign(std::size_t(nodes), 0);
        for (const BeamInfo &e : dc.model.beamDatas) {
            if (e.ob != SoilBetween)
                add(constant.data(), constantX, e);
            // Whether the element can hold its ends vertically at all.
            if (valid(e) && ((e.I != 0 && e.c != 0) || (e.A != 0 && e.s != 0))) {
                yReached[std::size_t(e.i)] = 1;
                yReached[std::size_t(e.j)] = 1;
            }
        }
        bool heldVertically = false;
        for (const auto &entry : dc.model.constraints)
            heldVertically = heldVertically || (supportEquation(entry.first) % 3 == 1);
        for (int node = 0; node < nodes && !heldVertically && held < 0; ++node) {
            if (yReached[std::size_t(node)])
                held = 3 * place[std::size_t(node)] + 1;
        }
    }

    int run(bool coupled, TrialLog &log)
    {
        int flags = 0;
        for (int trial = 1;;) {
            const int code = solve();
            log.codes.push_back(code);
            log.corrections.push_back(correction);
            log.factorizations = factorizations;
            if (code != CodeOk)
                return code;
            if (!solution.allFinite())
                return CodeSolverFailed;
            ++log.solved;
            ++trial;
            if (trial > kMaxTrials) {
                recover();
                return CodeTrialsFailed;
            }
            store(coupled);
            flags = updateStates(dc);
            if (coupled ? flags == 0 : !(flags & SpringSideChanged)) {
                recover();
                log.settled = true;
                return CodeOk;
            }
        }
    }

private:
    bool valid(const BeamInfo &e) const
    {
        return e.i >= 0 && e.i < nodes && e.j >= 0 && e.j < nodes;
    }

    int supportEquation(int key) const
    {
        const int node = key / 10;
        const int d = key % 10;
        if (node < 0 || node >= nodes || d < 1 || d > 3)
            return -1;
        return 3 * place[std::size_t(node)] + d - 1;
    }

    double &at(double *values, int row, int column) const
    {
        if (row > column)
            std::swap(row, column);
        return values[start[std::size_t(column)] + row - first[std::size_t(column)]];
    }

    double &diagonal(double *values, int k) const { return at(values, k, k); }

    // The element's terms into the envelope, each left out when not above
    // the tolerance, as the engine assembles them.
    void add(double *values, std::vector<char> &xHeld, const BeamInfo &e) const
    {
        if (!valid(e))
            return;
        Element k = elementStiffness(e);
        for (double *v : {&k.k11, &k.k12, &k.k13, &k.k22, &k.k23, &k.k33, &k.k36}) {
            if (!(std::abs(*v) > kTolerance))
                *v = 0;
        }
        // The element matrix in global axes, freedoms (x, y, rotation) of
        // node i and then of node j.
        const double K[6][6] = {
            {k.k11, k.k12, k.k13, -k.k11, -k.k12, k.k13},
            {k.k12, k.k22, k.k23, -k.k12, -k.k22, k.k23},
            {k.k13, k.k23, k.k33, -k.k13, -k.k23, k.k36},
            {-k.k11, -k.k12, -k.k13, k.k11, k.k12, -k.k13},
            {-k.k12, -k.k22, -k.k23, k.k12, k.k22, -k.k23},
            {k.k13, k.k23, k.k36, -k.k13, -k.k23, k.k33},
        };
        const int equation[6] = {3 * place[std::size_t(e.i)],     3 * place[std::size_t(e.i)] + 1,
                                 3 * place[std::size_t(e.i)] + 2, 3 * place[std::size_t(e.j)],
                                 3 * place[std::size_t(e.j)] + 1, 3 * place[std::size_t(e.j)] + 2};
        for (int r = 0; r < 6; ++r) {
            for (int c = 0; c < 6; ++c) {
                if (equation[r] <= equation[c] && K[r][c] != 0)
                    at(values, equation[r], equation[c]) += K[r][c];
            }
        }
        if (k.k11 != 0) {
            xHeld[std::size_t(e.i)] = 1;
            xHeld[std::size_t(e.j)] = 1;
        }
    }

    void assemble()
    {
        double *values = matrix.valuePtr();
        std::memcpy(values, constant.data(), constant.size() * sizeof(double));
        xPresent = constantX;
        for (BeamInfo &e : dc.model.beamDatas) {
            if (e.ob != SoilBetween)
                continue;
            if (e.bEs == EsOff)
                e.E = 0;
            else if (e.bEs != EsInitial)
                e.E = e.Origin;
            add(values, xPresent, e);
        }
        for (const auto &entry : dc.model.constraints) {
            const int k = supportEquation(entry.first);
            if (k < 0)
                continue;
            diagonal(values, k) = kPenalty;
            if (k % 3 == 0)
                xPresent[std::size_t(entry.first / 10)] = 1;
        }
        for (Node &node : dc.model.nodeDatas) {
            if (node.id < 0 || node.id >= nodes || !xPresent[std::size_t(node.id)])
                continue;
            double &x = diagonal(values, 3 * place[std::size_t(node.id)]);
            node.Origin = x;
            switch (node.RorL) {
            case Undecided:
                if (node.Kl > kTolerance) {
                    x += node.Kl;
                    node.RorL = LeftSpring;
                } else if (node.Kr > kTolerance) {
                    x += node.Kr;
                    node.RorL = RightSpring;
                } else {
                    node.RorL = NoSpring;
                }
                break;
            case RightSpring: x = node.Kr + node.Origin; break;
            case LeftSpring: x = node.Kl + node.Origin; break;
            default: break;
            }
        }
    }

    // LDLᵀ of the envelope in place: column j holds Lᵀ above its diagonal
    // and D on it.
    bool factorise(std::vector<double> &f) const
    {
        double *v = f.data();
        for (int j = 0; j < n; ++j) {
            const int fj = first[std::size_t(j)];
            double *cj = v + start[std::size_t(j)] - fj; // cj[i] is (i, j)
            for (int i = fj + 1; i < j; ++i) {
                const int fi = first[std::size_t(i)];
                const double *ci = v + start[std::size_t(i)] - fi;
                double sum = 0;
                for (int k = std::max(fi, fj); k < i; ++k)
                    sum += ci[k] * cj[k];
                cj[i] -= sum;
            }
            double d = cj[j];
            for (int i = fj; i < j; ++i) {
                const double g = cj[i];
                const double l = g / v[start[std::size_t(i) + 1] - 1];
                d -= l * g;
                cj[i] = l;
            }
            if (d == 0 || !std::isfinite(d))
                return false;
            cj[j] = d;
        }
        return true;
    }

    Eigen::VectorXd substitute(const std::vector<double> &f, Eigen::VectorXd x) const
    {
        const double *v = f.data();
        for (int j = 0; j < n; ++j) {
            const double *cj = v + start[std::size_t(j)] - first[std::size_t(j)];
            double sum = 0;
            for (int i = first[std::size_t(j)]; i < j; ++i)
                sum += cj[i] * x[i];
            x[j] -= sum;
        }
        for (int j = 0; j < n; ++j)
            x[j] /= v[start[std::size_t(j) + 1] - 1];
        for (int j = n - 1; j >= 0; --j) {
            const double *cj = v + start[std::size_t(j)] - first[std::size_t(j)];
            const double xj = x[j];
            for (int i = first[std::size_t(j)]; i < j; ++i)
                x[i] -= cj[i] * xj;
        }
        return x;
    }

    int solve()
    {
        correction = 0;
        assemble();
        if (rhs.isZero(0)) {
            solution = Eigen::VectorXd::Zero(n);
            return CodeOk;
        }
        double *values = matrix.valuePtr();
        std::vector<double> weights;
        double heldValue = 0;
        if (held >= 0) {
            for (int node = 0; node < nodes; ++node)
                weights.push_back(diagonal(values, 3 * place[std::size_t(node)] + 1));
            heldValue = diagonal(values, held);
            diagonal(values, held) = kPenalty;
        }
        std::vector<double> f(values, values + matrix.nonZeros());
        ++factorizations;
        int code = factorise(f) ? CodeOk : CodeSolverFailed;
        for (int k = 0; k < n && code == CodeOk; ++k) {
            if (!(f[std::size_t(start[std::size_t(k) + 1] - 1)]
                  > kPivotRatio * diagonal(values, k)))
                code = CodeMechanism;
        }
        Eigen::VectorXd x = Eigen::VectorXd::Zero(n);
        if (code == CodeOk) {
            x = substitute(f, rhs);
            for (int step = 0; step < kSteps; ++step) {
                const Eigen::VectorXd delta = substitute(f, accurateResidual(matrix, x, rhs));
                x += delta;
                const double size = x.lpNorm<Eigen::Infinity>();
                correction = size > 0 ? delta.lpNorm<Eigen::Infinity>() / size : 0;
                if (correction <= kRefined)
                    break;
            }
        }
        solution = Eigen::VectorXd::Zero(n);
        for (int node = 0; node < nodes; ++node) {
            for (int d = 0; d < 3; ++d)
                solution[3 * node + d] = x[3 * place[std::size_t(node)] + d];
        }
        if (held >= 0) {
            diagonal(values, held) = heldValue;
            if (code == CodeOk) {
                double weighted = 0;
                double total = 0;
                for (int node = 0; node < nodes; ++node) {
                    weighted += weights[std::size_t(node)] * solution[3 * node + 1];
                    total += weights[std::size_t(node)];
                }
                if (total > 0) {
                    for (int node = 0; node < nodes; ++node)
                        solution[3 * node + 1] -= weighted / total;
                }
            }
        }
        return code;
    }

    void store(bool coupled)
    {
        for (BeamInfo &e : dc.model.beamDatas) {
            if (!valid(e))
                continue;
            const double xi = solution[3 * e.i];
            const double xj = solution[3 * e.j];
            dc.model.nodeDatas[std::size_t(e.i)].Dx = xi;
            dc.model.nodeDatas[std::size_t(e.j)].Dx = xj;
            if (coupled && e.ob == SoilBetween)
                e.Dl = xj - xi;
        }
    }

    void recover()
    {
        DataMatrix forces(nodes);
        forces.solution = solution;
        forces.calcEffects(dc.model.beamDatas, dc.model.resultDatas);
    }

    Analysis &dc;
    int nodes;
    int n = 0;
    std::vector<int> place;
    std::vector<int> first;
    std::vector<int> start;
    Eigen::SparseMatrix<double, Eigen::ColMajor, int> matrix;
    std::vector<double> constant;
    std::vector<char> constantX;
    std::vector<char> xPresent;
    std::vector<char> yReached;
    Eigen::VectorXd rhs;
    Eigen::VectorXd solution;
    int held = -1;
    int factorizations = 0;
    double correction = 0;
};

// One analysis as `analyseProject` runs it, with the lean trials.
inline AnalysisOutcome analyse(Analysis &dc)
{
    AnalysisOutcome outcome;
    outcome.ran = true;
    const auto steps = [&]() -> int {
        if (const auto check = checkData(dc); !check) {
            outcome.failure = check.failure();
            return check.code();
        }
        outcome.checked = true;
        dc.model.dl = elementLength(dc.project);
        if (!createModel(dc))
            return AnalysisOutcome::kModelNotMade;
        addNodeForces(dc);
        addAnchorSprings(dc);
        createSupports(dc);
        addDistributedForces(dc);
        if (modelTooLarge(dc) || verticalMechanism(dc) || horizontalMechanism(dc)
            || !modelFinite(dc))
            return CodeSolverFailed;
        if (const int code = Trials(dc).run(interactsThroughSoil(dc.project), outcome.trials))
            return code;
        calcSoilPressure(dc);
        calcBetweenPressure(dc);
        calcAnchorForces(dc);
        if (!resultsFinite(dc))
            return CodeSolverFailed;
        findExtremes(dc);
        outcome.extremes = dc.model.maxAndMin;
        return CodeOk;
    };
    outcome.code = steps();
    return outcome;
}

} // namespace lean
