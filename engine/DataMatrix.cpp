#include "engine/DataMatrix.h"

#include <Eigen/IterativeLinearSolvers>
#include <cmath>

#include "engine/InputCheck.h"

namespace {

// Conjugate-gradient settings and the penalty stiffness of a support.
constexpr double kSolverTolerance = 1e-10;
constexpr int kSolverIterations = 2000;
constexpr double kSupportPenalty = 1e22;

int loadKey(int node, int freedom)
{
    return node * 10 + freedom;
}

// The seven stiffness terms of an element and where each stands in the
// element matrix, with its sign: (row end, column end, row freedom, column
// freedom, sign), end 0 being node i and end 1 node j. A term not above the
// tolerance is left out entirely.
struct TermPlace {
    int rowEnd;
    int columnEnd;
    int p;
    int t;
    int sign;
};

template <typename Add>
void forEachTerm(const BeamInfo &e, Add add)
{
    const double EA = e.E * e.A;
    const double EI = e.E * e.I;
    const double L = e.L;
    const double c = e.c;
    const double s = e.s;
    const double k11 = 12 * EI * s * s / (L * L * L) + EA * c * c / L;
    const double k12 = (EA / L - 12 * EI / (L * L * L)) * c * s;
    const double k13 = -6 * EI * s / (L * L);
    const double k22 = 12 * EI * c * c / (L * L * L) + EA * s * s / L;
    const double k23 = 6 * EI * c / (L * L);
    const double k33 = 4 * EI / L;
    const double k36 = 2 * EI / L;
    auto place = [&add](double value, std::initializer_list<TermPlace> places) {
        if (std::abs(value) <= kTolerance)
            return;
        for (const TermPlace &at : places)
            add(at.rowEnd, at.columnEnd, at.p, at.t, at.sign * value);
    };
    place(k11, {{0, 0, 1, 1, 1}, {0, 1, 1, 1, -1}, {1, 0, 1, 1, -1}, {1, 1, 1, 1, 1}});
    place(k12, {{0, 0, 1, 2, 1}, {0, 0, 2, 1, 1}, {0, 1, 1, 2, -1}, {0, 1, 2, 1, -1},
                {1, 0, 1, 2, -1}, {1, 0, 2, 1, -1}, {1, 1, 1, 2, 1}, {1, 1, 2, 1, 1}});
    place(k13, {{0, 0, 1, 3, 1}, {0, 0, 3, 1, 1}, {0, 1, 1, 3, 1}, {0, 1, 3, 1, -1},
                {1, 0, 1, 3, -1}, {1, 0, 3, 1, 1}, {1, 1, 1, 3, -1}, {1, 1, 3, 1, -1}});
    place(k22, {{0, 0, 2, 2, 1}, {0, 1, 2, 2, -1}, {1, 0, 2, 2, -1}, {1, 1, 2, 2, 1}});
    place(k23, {{0, 0, 2, 3, 1}, {0, 0, 3, 2, 1}, {0, 1, 2, 3, 1}, {0, 1, 3, 2, -1},
                {1, 0, 2, 3, -1}, {1, 0, 3, 2, 1}, {1, 1, 2, 3, -1}, {1, 1, 3, 2, -1}});
    place(k33, {{0, 0, 3, 3, 1}, {1, 1, 3, 3, 1}});
    place(k36, {{0, 1, 3, 3, 1}, {1, 0, 3, 3, 1}});
}

} // namespace

StiffnessKey stiffnessKey(int rowNode, int columnNode, int rowFreedom, int columnFreedom)
{
    return StiffnessKey(rowNode) * 100000 + StiffnessKey(columnNode) * 100 + rowFreedom * 10 + columnFreedom;
}

int keyRow(StiffnessKey key)
{
    return int(3 * (key / 100000) + (key % 100) / 10 - 1);
}

int keyColumn(StiffnessKey key)
{
    return int(3 * ((key % 100000) / 100) + key % 10 - 1);
}

void DataMatrix::setBeamLoads(const std::vector<BeamInfo> &elements)
{
    loadMap.clear();
    for (const BeamInfo &e : elements) {
        loadMap[loadKey(e.i, 1)] += e.Ni * e.c - e.Qi * e.s;
        loadMap[loadKey(e.i, 2)] += e.Ni * e.s + e.Qi * e.c;
        loadMap[loadKey(e.i, 3)] += e.Mi;
        loadMap[loadKey(e.j, 1)] += e.Nj * e.c - e.Qj * e.s;
        loadMap[loadKey(e.j, 2)] += e.Nj * e.s + e.Qj * e.c;
        loadMap[loadKey(e.j, 3)] += e.Mj;
    }
}

void DataMatrix::setNodeLoads(const std::vector<Node> &nodes)
{
    for (const Node &n : nodes) {
        loadMap[loadKey(n.id, 1)] -= n.FX;
        loadMap[loadKey(n.id, 2)] -= n.FY;
        loadMap[loadKey(n.id, 3)] -= n.FM;
    }
}

void DataMatrix::makeLoadVector()
{
    // Every node carries its three keys, so the key order is the equation
    // order; placing each value by its equation index keeps that true even
    // for a node no element touches.
    int size = 0;
    for (const auto &entry : loadMap)
        size = std::max(size, 3 * (entry.first / 10) + entry.first % 10);
    rhs = Eigen::VectorXd::Zero(size);
    for (const auto &entry : loadMap)
        rhs[3 * (entry.first / 10) + entry.first % 10 - 1] = -entry.second;
}

void DataMatrix::assembleBeams(const std::vector<BeamInfo> &elements)
{
    stiffnessMap.clear();
    for (const BeamInfo &e : elements)
        beamStiffness(e, stiffnessMap);
}

void DataMatrix::beamStiffness(const BeamInfo &e, StiffnessMap &map)
{
    forEachTerm(e, [&](int rowEnd, int columnEnd, int p, int t, double value) {
        map[stiffnessKey(rowEnd == 0 ? e.i : e.j, columnEnd == 0 ? e.i : e.j, p, t)] += value;
    });
}

void DataMatrix::removeLower()
{
    for (auto it = stiffnessMap.begin(); it != stiffnessMap.end();) {
        if (keyColumn(it->first) < keyRow(it->first))
            it = stiffnessMap.erase(it);
        else
            ++it;
    }
}

void DataMatrix::setSupports(const Constraints &constraints)
{
    for (const auto &entry : constraints) {
        const int node = entry.first / 10;
        const int freedom = entry.first % 10;
        stiffnessMap[stiffnessKey(node, node, freedom, freedom)] = kSupportPenalty;
    }
}

void DataMatrix::saveOrigins(std::vector<Node> &nodes)
{
    for (Node &n : nodes) {
        const auto it = stiffnessMap.find(stiffnessKey(n.id, n.id, 1, 1));
        if (it != stiffnessMap.end())
            n.Origin = it->second;
    }
}

void DataMatrix::setSprings(std::vector<Node> &nodes)
{
    for (Node &n : nodes) {
        const auto it = stiffnessMap.find(stiffnessKey(n.id, n.id, 1, 1));
        if (it == stiffnessMap.end())
            continue;
        switch (n.RorL) {
        case Undecided:
            // On the first assembly the left spring, which holds any anchor, wins.
            if (n.Kl > kTolerance) {
                it->second = n.Kl + n.Origin;
                n.RorL = LeftSpring;
            } else if (n.Kr > kTolerance) {
                it->second = n.Kr + n.Origin;
                n.RorL = RightSpring;
            } else {
                n.RorL = NoSpring;
            }
            break;
        case RightSpring:
            it->second = n.Kr + n.Origin;
            break;
        case LeftSpring:
            it->second = n.Kl + n.Origin;
            break;
        default:
            break;
        }
    }
}

void DataMatrix::makeMatrix(int n)
{
    std::vector<Eigen::Triplet<double>> triplets;
    triplets.reserve(stiffnessMap.size());
    for (const auto &entry : stiffnessMap)
        triplets.emplace_back(keyRow(entry.first), keyColumn(entry.first), entry.second);
    matrix.resize(n, n);
    matrix.setFromTriplets(triplets.begin(), triplets.end());
    if (rhs.size() != n) {
        const Eigen::Index kept = std::min<Eigen::Index>(rhs.size(), n);
        Eigen::VectorXd sized = Eigen::VectorXd::Zero(n);
        sized.head(kept) = rhs.head(kept);
        rhs = sized;
    }
}

int DataMatrix::solve()
{
    Eigen::ConjugateGradient<Matrix, Eigen::Upper, Eigen::DiagonalPreconditioner<double>> solver;
    solver.setTolerance(kSolverTolerance);
    solver.setMaxIterations(kSolverIterations);
    solver.compute(matrix);
    solution = solver.solve(rhs);
    lastIterations = int(solver.iterations());
    lastResidual = solver.error();
    switch (solver.info()) {
    case Eigen::Success:
        return CodeOk;
    case Eigen::NoConvergence:
        return CodeSolverNotConverged;
    default:
        return CodeSolverFailed;
    }
}

bool DataMatrix::solutionFinite() const
{
    return solution.allFinite();
}

void DataMatrix::calcEffects(const std::vector<BeamInfo> &elements, std::vector<ResultInfo> &results) const
{
    results.clear();
    results.reserve(elements.size());
    for (const BeamInfo &e : elements) {
        // The element matrix in the order (i1, i2, i3, j1, j2, j3); an
        // element whose ends are one node adds both ends into one block.
        Eigen::Matrix<double, 6, 6> Ke = Eigen::Matrix<double, 6, 6>::Zero();
        forEachTerm(e, [&](int rowEnd, int columnEnd, int p, int t, double value) {
            const int rowEndAt = e.i == e.j ? 0 : rowEnd;
            const int columnEndAt = e.i == e.j ? 0 : columnEnd;
            Ke(3 * rowEndAt + p - 1, 3 * columnEndAt + t - 1) += value;
        });
        Eigen::Matrix3d block;
        block << e.c, e.s, 0, -e.s, e.c, 0, 0, 0, 1;
        Eigen::Matrix<double, 6, 6> T = Eigen::Matrix<double, 6, 6>::Zero();
        T.block<3, 3>(0, 0) = block;
        T.block<3, 3>(3, 3) = block;
        Eigen::Matrix<double, 6, 1> u;
        u << solution[3 * e.i], solution[3 * e.i + 1], solution[3 * e.i + 2],
            solution[3 * e.j], solution[3 * e.j + 1], solution[3 * e.j + 2];
        Eigen::Matrix<double, 6, 1> F;
        F << e.Ni, e.Qi, e.Mi, e.Nj, e.Qj, e.Mj;
        F += T * Ke * u;

        ResultInfo r;
        r.i = e.i;
        r.j = e.j;
        r.ob = e.ob;
        r.Xi = u[0];
        r.Yi = u[1];
        r.Ai = u[2];
        r.Xj = u[3];
        r.Yj = u[4];
        r.Aj = u[5];
        r.Ni = F[0];
        r.Qi = F[1];
        r.Mi = F[2];
        r.Nj = F[3];
        r.Qj = F[4];
        r.Mj = F[5];
        results.push_back(r);
    }
}
