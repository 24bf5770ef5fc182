#include <QtTest>
#include <Eigen/Dense>

#include "engine/DataMatrix.h"
#include "engine/InputCheck.h"

// The frame system on small hand-built structures whose answers are known
// from beam theory.
class EngineMatrixTest : public QObject {
    Q_OBJECT
private slots:
    void elementMatrixInGlobalAxes_data();
    void elementMatrixInGlobalAxes();
    void smallTermsLeaveNoCoefficient();
    void upperTriangleInEquationOrder();
    void zeroLoadsSolveAtOnce();
    void cantilever_data();
    void cantilever();
    void springStates_data();
    void springStates();
    void unsolvableFrames_data();
    void unsolvableFrames();
};

namespace {

BeamInfo element(int i, int j, double E, double A, double I, double L, double c, double s)
{
    BeamInfo e;
    e.i = i;
    e.j = j;
    e.E = E;
    e.A = A;
    e.I = I;
    e.L = L;
    e.c = c;
    e.s = s;
    return e;
}

// The textbook frame element in its own axes turned into global axes.
Eigen::Matrix<double, 6, 6> referenceMatrix(const BeamInfo &e)
{
    const double a = e.E * e.A / e.L;
    const double b = 12 * e.E * e.I / std::pow(e.L, 3);
    const double c = 6 * e.E * e.I / std::pow(e.L, 2);
    const double d = 4 * e.E * e.I / e.L;
    const double f = 2 * e.E * e.I / e.L;
    Eigen::Matrix<double, 6, 6> local;
    local << a, 0, 0, -a, 0, 0, 0, b, c, 0, -b, c, 0, c, d, 0, -c, f, -a, 0, 0, a, 0, 0, 0, -b, -c,
        0, b, -c, 0, c, f, 0, -c, d;
    Eigen::Matrix3d R;
    R << e.c, e.s, 0, -e.s, e.c, 0, 0, 0, 1;
    Eigen::Matrix<double, 6, 6> T = Eigen::Matrix<double, 6, 6>::Zero();
    T.block<3, 3>(0, 0) = R;
    T.block<3, 3>(3, 3) = R;
    return T.transpose() * local * T;
}

// Lays out and assembles the system of the given elements once.
void assemble(DataMatrix &system, const std::vector<BeamInfo> &elements)
{
    system.makePattern(elements, {});
    system.assembleBeams(elements);
}

// Coefficients of the whole symmetric matrix that are not zero.
int nonZeros(const DataMatrix &system)
{
    int count = 0;
    for (int row = 0; row < system.equations(); ++row)
        for (int column = 0; column < system.equations(); ++column)
            count += system.coefficient(row, column) != 0;
    return count;
}

// A straight cantilever of n elements from node 0 (fixed) along (c, s).
struct Cantilever {
    std::vector<Node> nodes;
    std::vector<BeamInfo> elements;
    Constraints constraints;
};

Cantilever makeCantilever(int n, double length, double c, double s, double EI)
{
    Cantilever m;
    const double h = length / n;
    for (int k = 0; k <= n; ++k) {
        Node node;
        node.id = short(k);
        node.Xg = k * h * c;
        node.Yg = k * h * s;
        m.nodes.push_back(node);
    }
    for (int k = 0; k < n; ++k)
        m.elements.push_back(element(k, k + 1, 3.0e7, 1.0, EI / 3.0e7, h, c, s));
    m.constraints = {{1, 1}, {2, 1}, {3, 1}};
    return m;
}

void solveOnce(DataMatrix &system, Cantilever &m, int *code)
{
    system.setBeamLoads(m.elements);
    system.setNodeLoads(m.nodes);
    system.makeLoadVector();
    system.makePattern(m.elements, m.constraints);
    system.assembleBeams(m.elements);
    system.setSupports(m.constraints);
    system.saveOrigins(m.nodes);
    system.setSprings(m.nodes);
    *code = system.solve();
}

} // namespace

void EngineMatrixTest::elementMatrixInGlobalAxes_data()
{
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("s");
    QTest::newRow("vertical pile") << 0.0 << 1.0;
    QTest::newRow("link beam") << 1.0 << 0.0;
    QTest::newRow("inclined") << 0.6 << 0.8;
    QTest::newRow("inclined downwards") << 0.8 << -0.6;
}

void EngineMatrixTest::elementMatrixInGlobalAxes()
{
    QFETCH(double, c);
    QFETCH(double, s);
    const BeamInfo e = element(3, 4, 3.0e7, 1.13, 0.203, 0.25, c, s);
    DataMatrix system(5);
    assemble(system, {e});
    const Eigen::Matrix<double, 6, 6> expected = referenceMatrix(e);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 6; ++column) {
            const int r = 3 * (row < 3 ? e.i : e.j) + row % 3;
            const int q = 3 * (column < 3 ? e.i : e.j) + column % 3;
            const double value = system.coefficient(r, q);
            QVERIFY2(std::abs(value - expected(row, column))
                         <= 1e-6 * std::abs(expected(row, column)) + 1e-5,
                     qPrintable(QString("row %1 column %2: %3 against %4")
                                    .arg(row)
                                    .arg(column)
                                    .arg(value)
                                    .arg(expected(row, column))));
            // A zero coefficient of the element matrix adds nothing.
            if (std::abs(expected(row, column)) < 1e-5)
                QCOMPARE(value, 0.0);
        }
    }
    // Nothing outside the element's two nodes.
    QCOMPARE(system.coefficient(0, 0), 0.0);
    QCOMPARE(system.coefficient(2, 9), 0.0);
}

void EngineMatrixTest::smallTermsLeaveNoCoefficient()
{
    // A soil element between the piles only pushes along x; switched off it
    // contributes nothing at all.
    BeamInfo soil = element(0, 1, 10000, 0.5, 0, 3.0, 1, 0);
    DataMatrix system(2);
    assemble(system, {soil});
    QCOMPARE(nonZeros(system), 4);
    QCOMPARE(system.coefficient(0, 0), 10000 * 0.5 / 3.0);
    QCOMPARE(system.coefficient(0, 3), -10000 * 0.5 / 3.0);
    QCOMPARE(system.coefficient(3, 0), -10000 * 0.5 / 3.0);
    soil.E = 0;
    system.assembleBeams({soil});
    QCOMPARE(nonZeros(system), 0);
}

void EngineMatrixTest::upperTriangleInEquationOrder()
{
    // Freedom d of node n is equation 3n + d − 1; the matrix holds the upper
    // triangle only, and the two elements' terms add up at their shared node.
    const BeamInfo inclined = element(0, 1, 3.0e7, 1.13, 0.203, 0.5, 0.6, 0.8);
    const BeamInfo vertical = element(1, 2, 3.0e7, 1.13, 0.203, 0.5, 0, 1);
    DataMatrix system(3);
    assemble(system, {inclined, vertical});
    const Eigen::MatrixXd upper = Eigen::MatrixXd(system.equationMatrix());
    QCOMPARE(upper.triangularView<Eigen::StrictlyLower>().toDenseMatrix().norm(), 0.0);
    QCOMPARE(upper(3, 3), referenceMatrix(inclined)(3, 3) + referenceMatrix(vertical)(0, 0));
    QCOMPARE(upper(2, 5), referenceMatrix(inclined)(2, 5));
    QCOMPARE(upper(4, 8), referenceMatrix(vertical)(1, 5));
    QCOMPARE(upper(0, 6), 0.0);
}

void EngineMatrixTest::zeroLoadsSolveAtOnce()
{
    Cantilever m = makeCantilever(4, 2.0, 0, 1, 1.0e5);
    DataMatrix system(int(m.nodes.size()));
    int code = -1;
    solveOnce(system, m, &code);
    QCOMPARE(code, 0);
    QCOMPARE(system.solution.norm(), 0.0);
}

void EngineMatrixTest::cantilever_data()
{
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("s");
    QTest::addColumn<bool>("distributed");
    QTest::newRow("vertical pile, head force") << 0.0 << 1.0 << false;
    QTest::newRow("horizontal beam, tip force") << 1.0 << 0.0 << false;
    QTest::newRow("vertical pile, uniform load") << 0.0 << 1.0 << true;
    QTest::newRow("horizontal beam, uniform load") << 1.0 << 0.0 << true;
}

void EngineMatrixTest::cantilever()
{
    QFETCH(double, c);
    QFETCH(double, s);
    QFETCH(bool, distributed);
    const double L = 4.0;
    const double EI = 2.0e5;
    const double P = 50;
    const double w = 10;
    const int n = 8;
    Cantilever m = makeCantilever(n, L, c, s, EI);
    // Transverse direction of the member (its local y) in global axes.
    const double ty[2] = {-s, c};
    if (distributed) {
        // Uniform load w along local y: the fixed-end forces of each element.
        for (BeamInfo &e : m.elements) {
            e.Qi = e.Qj = -w * e.L / 2;
            e.Mi = -w * e.L * e.L / 12;
            e.Mj = w * e.L * e.L / 12;
        }
    } else {
        m.nodes.back().FX = P * ty[0];
        m.nodes.back().FY = P * ty[1];
    }
    DataMatrix system(int(m.nodes.size()));
    int code = -1;
    solveOnce(system, m, &code);
    QCOMPARE(code, 0);

    const double deflection =
        distributed ? w * std::pow(L, 4) / (8 * EI) : P * std::pow(L, 3) / (3 * EI);
    const double rotation = distributed ? w * std::pow(L, 3) / (6 * EI) : P * L * L / (2 * EI);
    const double rootMoment = distributed ? w * L * L / 2 : P * L;
    const double rootShear = distributed ? w * L : P;
    const int tip = 3 * n;
    const double along = system.solution[tip] * ty[0] + system.solution[tip + 1] * ty[1];
    QVERIFY2(std::abs(along - deflection) < 1e-6 * deflection, qPrintable(QString::number(along)));
    QVERIFY(std::abs(system.solution[tip + 2] - rotation) < 1e-6 * rotation);

    std::vector<ResultInfo> results;
    system.calcEffects(m.elements, results);
    QCOMPARE(int(results.size()), n);
    const ResultInfo &root = results.front();
    // The support pushes back against the load and holds the member against
    // turning: forces of the node on the element end.
    QVERIFY(std::abs(root.Qi + rootShear) < 1e-6 * rootShear);
    QVERIFY(std::abs(root.Mi + rootMoment) < 1e-6 * rootMoment);
    QVERIFY(std::abs(root.Ni) < 1e-6);
    // The free end carries the tip force only.
    const double tipShear = distributed ? 0 : P;
    QVERIFY(std::abs(results.back().Qj - tipShear) < 1e-6 * rootShear);
    QVERIFY(std::abs(results.back().Mj) < 1e-6 * rootMoment);
    QCOMPARE(results.back().Xj, system.solution[tip]);
}

void EngineMatrixTest::springStates_data()
{
    QTest::addColumn<double>("Kl");
    QTest::addColumn<double>("Kr");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<double>("spring");
    QTest::newRow("undecided, left wins")
        << 500.0 << 800.0 << int(Undecided) << int(LeftSpring) << 500.0;
    QTest::newRow("undecided, right only")
        << 0.0 << 800.0 << int(Undecided) << int(RightSpring) << 800.0;
    QTest::newRow("undecided, tiny springs")
        << 1e-5 << 1e-5 << int(Undecided) << int(NoSpring) << 0.0;
    QTest::newRow("right") << 500.0 << 800.0 << int(RightSpring) << int(RightSpring) << 800.0;
    QTest::newRow("left") << 500.0 << 800.0 << int(LeftSpring) << int(LeftSpring) << 500.0;
    QTest::newRow("no spring stays") << 500.0 << 800.0 << int(NoSpring) << int(NoSpring) << 0.0;
}

void EngineMatrixTest::springStates()
{
    QFETCH(double, Kl);
    QFETCH(double, Kr);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(double, spring);
    Cantilever m = makeCantilever(1, 2.0, 0, 1, 1.0e5);
    m.nodes[1].Kl = Kl;
    m.nodes[1].Kr = Kr;
    m.nodes[1].RorL = before;
    m.nodes[0].Kl = Kl;
    DataMatrix system(2);
    system.makePattern(m.elements, m.constraints);
    system.assembleBeams(m.elements);
    system.setSupports(m.constraints);
    system.saveOrigins(m.nodes);
    system.setSprings(m.nodes);
    const double origin = 12 * 1.0e5 / 8.0;
    QCOMPARE(m.nodes[1].Origin, origin);
    QCOMPARE(m.nodes[1].RorL, after);
    QCOMPARE(system.coefficient(3, 3), origin + spring);
    // The fixed root keeps its penalty, the spring is lost beside it.
    QCOMPARE(m.nodes[0].Origin, 1e22);
    QCOMPARE(system.coefficient(0, 0), 1e22);
}

void EngineMatrixTest::unsolvableFrames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    // A node that no element reaches has no stiffness at all: the
    // factorisation meets a zero pivot. A cantilever held only against
    // moving, not turning, turns about its root: its last pivot vanishes to
    // rounding, which no factorisation reports.
    QTest::newRow("node without element") << 0 << int(CodeSolverFailed);
    QTest::newRow("hinged root, free tip") << 1 << int(CodeMechanism);
    QTest::newRow("clamped root") << 2 << int(CodeOk);
}

void EngineMatrixTest::unsolvableFrames()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    Cantilever m = makeCantilever(4, 2.0, 0, 1, 1.0e5);
    m.nodes.back().FX = 10;
    if (kind == 0) {
        Node lone;
        lone.id = short(m.nodes.size());
        m.nodes.push_back(lone);
    } else if (kind == 1) {
        m.constraints.erase(3);
    }
    DataMatrix system(int(m.nodes.size()));
    int result = -1;
    solveOnce(system, m, &result);
    QCOMPARE(result, code);
    QCOMPARE(system.solution.allFinite(), true);
    if (code != CodeOk)
        QCOMPARE(system.solution.norm(), 0.0);
}

QTEST_GUILESS_MAIN(EngineMatrixTest)
#include "tst_engine_matrix.moc"
