#include "engine/DataMatrix.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/InputCheck.h"
#include "engine/Residual.h"

namespace {

// The penalty stiffness of a support.
constexpr double kSupportPenalty = 1e22;

// A pivot of the factorisation below this fraction of its equation's own
// diagonal means that the rest of the frame does not hold that freedom: the
// frame is a mechanism. (The projects the dialogs make, and a pile divided
// into 900 elements, keep every pivot above 1e-4 of its diagonal; a frame
// free to turn about a hinge leaves one at the rounding of doubles, between
// about −1e-12 and 1e-16.)
constexpr double kPivotRatio = 1e-10;

// Iterative refinement after the direct solve. The penalty supports and
// short stiff elements leave the plain factorised solve off by up to about
// 1e-6 relative on large models; each step against an accurate residual
// gains that much again. A second step follows only when the first still
// corrected more than kRefined of the solution (the larger models).
constexpr int kRefinementSteps = 2;
constexpr double kRefined = 1e-9;

// The seven stiffness terms of an element and where each stands in the
// element matrix, with its sign: (term, row end, column end, row freedom,
// column freedom, sign), end 0 being node i and end 1 node j.
enum Term { K11, K12, K13, K22, K23, K33, K36, TermCount };

struct TermPlace {
    int term;
    int rowEnd;
    int columnEnd;
    int p;
    int t;
    int sign;
};

constexpr TermPlace kPlaces[36] = {
    {K11, 0, 0, 1, 1, 1},  {K11, 0, 1, 1, 1, -1}, {K11, 1, 0, 1, 1, -1}, {K11, 1, 1, 1, 1, 1},
    {K12, 0, 0, 1, 2, 1},  {K12, 0, 0, 2, 1, 1},  {K12, 0, 1, 1, 2, -1}, {K12, 0, 1, 2, 1, -1},
    {K12, 1, 0, 1, 2, -1}, {K12, 1, 0, 2, 1, -1}, {K12, 1, 1, 1, 2, 1},  {K12, 1, 1, 2, 1, 1},
    {K13, 0, 0, 1, 3, 1},  {K13, 0, 0, 3, 1, 1},  {K13, 0, 1, 1, 3, 1},  {K13, 0, 1, 3, 1, -1},
    {K13, 1, 0, 1, 3, -1}, {K13, 1, 0, 3, 1, 1},  {K13, 1, 1, 1, 3, -1}, {K13, 1, 1, 3, 1, -1},
    {K22, 0, 0, 2, 2, 1},  {K22, 0, 1, 2, 2, -1}, {K22, 1, 0, 2, 2, -1}, {K22, 1, 1, 2, 2, 1},
    {K23, 0, 0, 2, 3, 1},  {K23, 0, 0, 3, 2, 1},  {K23, 0, 1, 2, 3, 1},  {K23, 0, 1, 3, 2, -1},
    {K23, 1, 0, 2, 3, -1}, {K23, 1, 0, 3, 2, 1},  {K23, 1, 1, 2, 3, -1}, {K23, 1, 1, 3, 2, -1},
    {K33, 0, 0, 3, 3, 1},  {K33, 1, 1, 3, 3, 1},  {K36, 0, 1, 3, 3, 1},  {K36, 1, 0, 3, 3, 1},
};

using Terms = std::array<double, TermCount>;

Terms stiffnessTerms(const BeamInfo &e)
{
    const double EA = e.E * e.A;
    const double EI = e.E * e.I;
    const double L = e.L;
    const double c = e.c;
    const double s = e.s;
    Terms k;
    k[K11] = 12 * EI * s * s / (L * L * L) + EA * c * c / L;
    k[K12] = (EA / L - 12 * EI / (L * L * L)) * c * s;
    k[K13] = -6 * EI * s / (L * L);
    k[K22] = 12 * EI * c * c / (L * L * L) + EA * s * s / L;
    k[K23] = 6 * EI * c / (L * L);
    k[K33] = 4 * EI / L;
    k[K36] = 2 * EI / L;
    return k;
}

// Whether a term of the element can be other than zero whatever modulus the
// trials give it: the direction, the section and the length decide.
bool termCanAct(const BeamInfo &e, int term)
{
    const bool bending = e.I != 0;
    switch (term) {
    case K11: return (bending && e.s != 0) || (e.A != 0 && e.c != 0);
    case K12: return e.c != 0 && e.s != 0;
    case K13: return bending && e.s != 0;
    case K22: return (bending && e.c != 0) || (e.A != 0 && e.s != 0);
    case K23: return bending && e.c != 0;
    default: return bending;
    }
}

bool validElement(const BeamInfo &e, int nodeCount)
{
    return e.i >= 0 && e.i < nodeCount && e.j >= 0 && e.j < nodeCount;
}

// A support key n·10 + d of a node inside the model, as its equation, or −1.
int supportEquation(int key, int nodeCount)
{
    const int node = key / 10;
    const int freedom = key % 10;
    if (node < 0 || node >= nodeCount || freedom < 1 || freedom > 3)
        return -1;
    return 3 * node + freedom - 1;
}

// Calls add(place, value) for every term of the element above the tolerance,
// term by term in the order of the table; a smaller term is left out.
template <typename Add>
void forEachTerm(const BeamInfo &e, Add add)
{
    const Terms k = stiffnessTerms(e);
    for (int place = 0; place < 36; ++place) {
        const TermPlace &at = kPlaces[place];
        const double value = k[std::size_t(at.term)];
        if (std::abs(value) <= kTolerance)
            continue;
        add(place, at.sign * value);
    }
}

} // namespace

DataMatrix::DataMatrix(int nodes)
    : rhs(Eigen::VectorXd::Zero(3 * std::max(0, nodes))), nodeCount(std::max(0, nodes))
{ }

void DataMatrix::setBeamLoads(const std::vector<BeamInfo> &elements)
{
    // The fixed-end forces in global axes, gathered with the sign of the
    // element side; `makeLoadVector` turns them round into nodal loads.
    rhs.setZero();
    for (const BeamInfo &e : elements) {
        if (!validElement(e, nodeCount))
            continue;
        rhs[3 * e.i] += e.Ni * e.c - e.Qi * e.s;
        rhs[3 * e.i + 1] += e.Ni * e.s + e.Qi * e.c;
        rhs[3 * e.i + 2] += e.Mi;
        rhs[3 * e.j] += e.Nj * e.c - e.Qj * e.s;
        rhs[3 * e.j + 1] += e.Nj * e.s + e.Qj * e.c;
        rhs[3 * e.j + 2] += e.Mj;
    }
}

void DataMatrix::setNodeLoads(const std::vector<Node> &nodes)
{
    for (const Node &n : nodes) {
        if (n.id < 0 || n.id >= nodeCount)
            continue;
        rhs[3 * n.id] -= n.FX;
        rhs[3 * n.id + 1] -= n.FY;
        rhs[3 * n.id + 2] -= n.FM;
    }
}

void DataMatrix::makeLoadVector()
{
    rhs = -rhs;
}

void DataMatrix::makePattern(const std::vector<BeamInfo> &elements, const Constraints &constraints)
{
    // The equations in the order of the nodes, three a node: the model
    // generation numbers the nodes level by level down the piles (both rows
    // side by side, the link beam's in a row at its level), so every element
    // couples nodes a few numbers apart and the factor stays within a narrow
    // band. The upper triangle is laid out column by column straight from
    // the elements: every diagonal, and the places of the terms each element
    // can have, each element place told its slot.
    const int n = 3 * nodeCount;
    std::vector<char> yReached(std::size_t(nodeCount), 0);
    termSlots.clear();
    termSlots.reserve(20 * elements.size());
    firstSlot.assign(elements.size() + 1, 0);
    // The row and column of every term place, as termSlots holds them.
    std::vector<int> rowOf;
    std::vector<int> columnOf;
    rowOf.reserve(20 * elements.size());
    columnOf.reserve(20 * elements.size());
    for (std::size_t k = 0; k < elements.size(); ++k) {
        const BeamInfo &e = elements[k];
        firstSlot[k] = termSlots.size();
        if (!validElement(e, nodeCount))
            continue;
        bool acting[TermCount];
        for (int term = 0; term < TermCount; ++term)
            acting[term] = termCanAct(e, term);
        // The equation before the first of each end's node.
        const int before[2] = {3 * e.i - 1, 3 * e.j - 1};
        for (const TermPlace &at : kPlaces) {
            if (!acting[at.term])
                continue;
            const int row = before[at.rowEnd] + at.p;
            const int column = before[at.columnEnd] + at.t;
            if (row > column)
                continue;
            if (row == column && at.p == 2)
                yReached[std::size_t(row / 3)] = 1;
            const int xNode = row == column && at.p == 1 ? row / 3 : -1;
            rowOf.push_back(row);
            columnOf.push_back(column);
            termSlots.push_back({-1, at.term, double(at.sign), xNode});
        }
    }
    firstSlot[elements.size()] = termSlots.size();

    // The places column by column (a counting sort), rows rising within a
    // column (a few each: sorted by insertion); a place met again shares
    // its slot, and the diagonal, the last row of its column, is always
    // there.
    std::vector<int> outer(std::size_t(n) + 1, 0);
    for (int column : columnOf)
        ++outer[std::size_t(column) + 1];
    for (int c = 0; c < n; ++c)
        outer[std::size_t(c) + 1] += outer[std::size_t(c)];
    struct Place {
        int row;
        int term;
    };
    std::vector<Place> byColumn(columnOf.size());
    {
        std::vector<int> next(outer.begin(), outer.end() - 1);
        for (std::size_t t = 0; t < columnOf.size(); ++t)
            byColumn[std::size_t(next[std::size_t(columnOf[t])]++)] = {rowOf[t], int(t)};
    }
    std::vector<int> inner;
    inner.reserve(byColumn.size() + std::size_t(n));
    std::vector<int> columnStart(std::size_t(n) + 1, 0);
    diagonal.resize(std::size_t(n));
    for (int c = 0; c < n; ++c) {
        Place *begin = byColumn.data() + outer[std::size_t(c)];
        Place *end = byColumn.data() + outer[std::size_t(c) + 1];
        // A column of no place (a model without terms) has no second one:
        // begin + 1 would step off an empty array.
        for (Place *p = begin == end ? end : begin + 1; p < end; ++p) {
            const Place moving = *p;
            Place *q = p;
            for (; q > begin && (q - 1)->row > moving.row; --q)
                *q = *(q - 1);
            *q = moving;
        }
        columnStart[std::size_t(c)] = int(inner.size());
        Place *p = begin;
        for (; p != end && p->row < c; ++p) {
            if (inner.size() == std::size_t(columnStart[std::size_t(c)]) || inner.back() != p->row)
                inner.push_back(p->row);
            termSlots[std::size_t(p->term)].slot = int(inner.size()) - 1;
        }
        inner.push_back(c);
        diagonal[std::size_t(c)] = int(inner.size()) - 1;
        for (; p != end; ++p)
            termSlots[std::size_t(p->term)].slot = diagonal[std::size_t(c)];
    }
    columnStart[std::size_t(n)] = int(inner.size());
    matrix.resize(n, n);
    matrix.resizeNonZeros(Eigen::Index(inner.size()));
    std::copy(columnStart.begin(), columnStart.end(), matrix.outerIndexPtr());
    std::copy(inner.begin(), inner.end(), matrix.innerIndexPtr());
    std::fill(matrix.valuePtr(), matrix.valuePtr() + inner.size(), 0.0);

    // With no support holding any vertical freedom (free pile bottoms and
    // no vertical load), nothing fixes the frame's vertical position: one
    // vertical freedom is held for the factorisation and the solution is
    // shifted back afterwards.
    held = -1;
    bool heldVertically = false;
    for (const auto &entry : constraints) {
        const int k = supportEquation(entry.first, nodeCount);
        heldVertically = heldVertically || (k >= 0 && k % 3 == 1);
    }
    if (!heldVertically) {
        for (int node = 0; node < nodeCount && held < 0; ++node) {
            if (yReached[std::size_t(node)])
                held = 3 * node + 1;
        }
    }
    factor.analyzeInOrder(matrix);
}

int DataMatrix::slot(int row, int column) const
{
    const int *begin = matrix.innerIndexPtr() + matrix.outerIndexPtr()[column];
    const int *end = matrix.innerIndexPtr() + matrix.outerIndexPtr()[column + 1];
    const int *at = std::lower_bound(begin, end, row);
    return at != end && *at == row ? int(at - matrix.innerIndexPtr()) : -1;
}

double DataMatrix::coefficient(int row, int column) const
{
    if (row < 0 || column < 0 || row >= matrix.cols() || column >= matrix.cols())
        return 0;
    if (row > column)
        std::swap(row, column);
    const int at = slot(row, column);
    return at < 0 ? 0 : matrix.valuePtr()[at];
}

DataMatrix::Matrix DataMatrix::equationMatrix() const
{
    return matrix;
}

void DataMatrix::assembleBeams(const std::vector<BeamInfo> &elements)
{
    double *values = matrix.valuePtr();
    std::fill(values, values + matrix.nonZeros(), 0.0);
    xPresent.assign(std::size_t(nodeCount), 0);
    const std::size_t count = std::min(elements.size(), firstSlot.size() - 1);
    for (std::size_t k = 0; k < count; ++k) {
        const Terms terms = stiffnessTerms(elements[k]);
        for (std::size_t at = firstSlot[k]; at < firstSlot[k + 1]; ++at) {
            const TermSlot &place = termSlots[at];
            const double value = terms[std::size_t(place.term)];
            // A term not above the tolerance is left out entirely.
            if (std::abs(value) <= kTolerance)
                continue;
            values[place.slot] += place.sign * value;
            if (place.xNode >= 0)
                xPresent[std::size_t(place.xNode)] = 1;
        }
    }
}

void DataMatrix::setSupports(const Constraints &constraints)
{
    double *values = matrix.valuePtr();
    for (const auto &entry : constraints) {
        const int k = supportEquation(entry.first, nodeCount);
        if (k < 0)
            continue;
        values[diagonal[std::size_t(k)]] = kSupportPenalty;
        if (k % 3 == 0)
            xPresent[std::size_t(k / 3)] = 1;
    }
}

void DataMatrix::saveOrigins(std::vector<Node> &nodes)
{
    for (Node &n : nodes) {
        if (n.id >= 0 && n.id < nodeCount && xPresent[std::size_t(n.id)])
            n.Origin = matrix.valuePtr()[diagonal[std::size_t(3 * n.id)]];
    }
}

void DataMatrix::setSprings(std::vector<Node> &nodes)
{
    for (Node &n : nodes) {
        if (n.id < 0 || n.id >= nodeCount || !xPresent[std::size_t(n.id)])
            continue;
        double &x = matrix.valuePtr()[diagonal[std::size_t(3 * n.id)]];
        switch (n.RorL) {
        case Undecided:
            // On the first assembly the left spring, which holds any anchor, wins.
            if (n.Kl > kTolerance) {
                x = n.Kl + n.Origin;
                n.RorL = LeftSpring;
            } else if (n.Kr > kTolerance) {
                x = n.Kr + n.Origin;
                n.RorL = RightSpring;
            } else {
                n.RorL = NoSpring;
            }
            break;
        case RightSpring: x = n.Kr + n.Origin; break;
        case LeftSpring: x = n.Kl + n.Origin; break;
        default: break;
        }
    }
}

void DataMatrix::shiftVertical(const Eigen::VectorXd &weights)
{
    // The vertical translation that the held freedom fixed is moved to where
    // a solve from rest by the diagonally scaled conjugate gradient leaves
    // it: the mean of the vertical displacements, weighted by their
    // diagonals, is zero.
    double weighted = 0;
    double total = 0;
    for (int node = 0; node < nodeCount; ++node) {
        weighted += weights[node] * solution[3 * node + 1];
        total += weights[node];
    }
    if (!(total > 0))
        return;
    const double mean = weighted / total;
    for (int node = 0; node < nodeCount; ++node)
        solution[3 * node + 1] -= mean;
}

int DataMatrix::solve()
{
    // Without any load the frame stays where it is, whatever holds it.
    correction = 0;
    if (rhs.isZero(0)) {
        solution = Eigen::VectorXd::Zero(rhs.size());
        return CodeOk;
    }
    double *values = matrix.valuePtr();
    Eigen::VectorXd weights;
    double heldValue = 0;
    if (held >= 0) {
        weights.resize(nodeCount);
        for (int node = 0; node < nodeCount; ++node)
            weights[node] = values[diagonal[std::size_t(3 * node + 1)]];
        heldValue = values[diagonal[std::size_t(held)]];
        values[diagonal[std::size_t(held)]] = kSupportPenalty;
    }

    factor.factorize(matrix);
    ++factorized;
    const int n = int(matrix.cols());
    int code = CodeOk;
    if (factor.info() != Eigen::Success) {
        // A zero pivot of a frame whose every equation has stiffness of its
        // own is a mechanism met exactly (the order of the equations decides
        // whether rounding leaves a tiny pivot or none); an equation without
        // any stiffness is a model the solver cannot take.
        code = CodeMechanism;
        for (int k = 0; k < n; ++k) {
            if (!(values[diagonal[std::size_t(k)]] != 0))
                code = CodeSolverFailed;
        }
    }
    if (code == CodeOk) {
        const Eigen::VectorXd &pivots = factor.vectorD();
        for (int k = 0; k < n && code == CodeOk; ++k) {
            if (!(pivots[k] > kPivotRatio * values[diagonal[std::size_t(k)]]))
                code = CodeMechanism;
        }
    }
    solution = Eigen::VectorXd::Zero(n);
    if (code == CodeOk) {
        solution = factor.solve(rhs);
        for (int step = 0; step < kRefinementSteps; ++step) {
            const Eigen::VectorXd delta = factor.solve(accurateResidual(matrix, solution, rhs));
            solution += delta;
            const double size = solution.lpNorm<Eigen::Infinity>();
            correction = size > 0 ? delta.lpNorm<Eigen::Infinity>() / size : 0;
            if (correction <= kRefined)
                break;
        }
    }

    if (held >= 0) {
        values[diagonal[std::size_t(held)]] = heldValue;
        if (code == CodeOk)
            shiftVertical(weights);
    }
    return code;
}

void DataMatrix::calcEffects(const std::vector<BeamInfo> &elements,
                             std::vector<ResultInfo> &results) const
{
    results.clear();
    results.reserve(elements.size());
    for (const BeamInfo &e : elements) {
        // The end displacements in the order (i1, i2, i3, j1, j2, j3).
        double u[6] = {0, 0, 0, 0, 0, 0};
        if (validElement(e, nodeCount) && solution.size() == 3 * nodeCount) {
            for (int d = 0; d < 3; ++d) {
                u[d] = solution[3 * e.i + d];
                u[3 + d] = solution[3 * e.j + d];
            }
        }
        // The element matrix times u in global axes; an element whose ends
        // are one node adds both ends into one block.
        double g[6] = {0, 0, 0, 0, 0, 0};
        forEachTerm(e, [&](int place, double value) {
            const TermPlace &at = kPlaces[place];
            const int rowEndAt = e.i == e.j ? 0 : at.rowEnd;
            const int columnEndAt = e.i == e.j ? 0 : at.columnEnd;
            g[3 * rowEndAt + at.p - 1] += value * u[3 * columnEndAt + at.t - 1];
        });
        // Turned into element axes and added to the fixed-end forces.
        double F[6] = {e.Ni, e.Qi, e.Mi, e.Nj, e.Qj, e.Mj};
        for (int end = 0; end < 2; ++end) {
            const double *at = g + 3 * end;
            F[3 * end] += e.c * at[0] + e.s * at[1];
            F[3 * end + 1] += -e.s * at[0] + e.c * at[1];
            F[3 * end + 2] += at[2];
        }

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
