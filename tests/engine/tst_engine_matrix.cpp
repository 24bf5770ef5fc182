#include <QtTest>
#include <Eigen/Dense>

#include "engine/DataMatrix.h"

// The frame system on small hand-built structures whose answers are known
// from beam theory.
class EngineMatrixTest : public QObject {
    Q_OBJECT
private slots:
    void elementMatrixInGlobalAxes_data();
    void elementMatrixInGlobalAxes();
    void smallTermsLeaveNoCoefficient();
    void removeLowerKeepsUpperTriangle();
    void zeroLoadsSolveAtOnce();
    void cantilever_data();
    void cantilever();
    void springStates_data();
    void springStates();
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
    local << a, 0, 0, -a, 0, 0,
        0, b, c, 0, -b, c,
        0, c, d, 0, -c, f,
        -a, 0, 0, a, 0, 0,
        0, -b, -c, 0, b, -c,
        0, c, f, 0, -c, d;
    Eigen::Matrix3d R;
    R << e.c, e.s, 0, -e.s, e.c, 0, 0, 0, 1;
    Eigen::Matrix<double, 6, 6> T = Eigen::Matrix<double, 6, 6>::Zero();
    T.block<3, 3>(0, 0) = R;
    T.block<3, 3>(3, 3) = R;
    return T.transpose() * local * T;
}

double coefficient(const StiffnessMap &map, StiffnessKey key, bool *present = nullptr)
{
    const auto it = map.find(key);
    if (present)
        *present = it != map.end();
    return it == map.end() ? 0 : it->second;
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
    system.assembleBeams(m.elements);
    system.removeLower();
    system.setSupports(m.constraints);
    system.saveOrigins(m.nodes);
    system.setSprings(m.nodes);
    system.makeMatrix(3 * int(m.nodes.size()));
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
    StiffnessMap map;
    DataMatrix::beamStiffness(e, map);
    const Eigen::Matrix<double, 6, 6> expected = referenceMatrix(e);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 6; ++column) {
            const int r = row < 3 ? e.i : e.j;
            const int q = column < 3 ? e.i : e.j;
            bool present = false;
            const double value = coefficient(map, stiffnessKey(r, q, row % 3 + 1, column % 3 + 1), &present);
            QVERIFY2(std::abs(value - expected(row, column)) <= 1e-6 * std::abs(expected(row, column)) + 1e-5,
                     qPrintable(QString("row %1 column %2: %3 against %4").arg(row).arg(column).arg(value).arg(expected(row, column))));
            // A zero coefficient of the element matrix creates no key.
            if (std::abs(expected(row, column)) < 1e-5)
                QVERIFY(!present);
        }
    }
}

void EngineMatrixTest::smallTermsLeaveNoCoefficient()
{
    // A soil element between the piles only pushes along x; switched off it
    // contributes nothing at all.
    BeamInfo soil = element(0, 1, 10000, 0.5, 0, 3.0, 1, 0);
    StiffnessMap map;
    DataMatrix::beamStiffness(soil, map);
    QCOMPARE(int(map.size()), 4);
    QCOMPARE(coefficient(map, stiffnessKey(0, 0, 1, 1)), 10000 * 0.5 / 3.0);
    QCOMPARE(coefficient(map, stiffnessKey(0, 1, 1, 1)), -10000 * 0.5 / 3.0);
    soil.E = 0;
    map.clear();
    DataMatrix::beamStiffness(soil, map);
    QVERIFY(map.empty());
}

void EngineMatrixTest::removeLowerKeepsUpperTriangle()
{
    DataMatrix system;
    system.assembleBeams({element(0, 1, 3.0e7, 1.13, 0.203, 0.5, 0.6, 0.8),
                          element(1, 2, 3.0e7, 1.13, 0.203, 0.5, 0, 1)});
    const StiffnessMap full = system.stiffnessMap;
    system.removeLower();
    for (const auto &entry : full) {
        const bool upper = keyColumn(entry.first) >= keyRow(entry.first);
        QCOMPARE(system.stiffnessMap.count(entry.first) == 1, upper);
    }
    system.makeMatrix(9);
    const Eigen::MatrixXd upper = Eigen::MatrixXd(system.matrix);
    QCOMPARE(upper.triangularView<Eigen::StrictlyLower>().toDenseMatrix().norm(), 0.0);
    QCOMPARE(upper(3, 3), full.at(stiffnessKey(1, 1, 1, 1)));
}

void EngineMatrixTest::zeroLoadsSolveAtOnce()
{
    Cantilever m = makeCantilever(4, 2.0, 0, 1, 1.0e5);
    DataMatrix system;
    int code = -1;
    solveOnce(system, m, &code);
    QCOMPARE(code, 0);
    QCOMPARE(system.iterations(), 0);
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
    DataMatrix system;
    int code = -1;
    solveOnce(system, m, &code);
    QCOMPARE(code, 0);

    const double deflection = distributed ? w * std::pow(L, 4) / (8 * EI) : P * std::pow(L, 3) / (3 * EI);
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
    QTest::newRow("undecided, left wins") << 500.0 << 800.0 << int(Undecided) << int(LeftSpring) << 500.0;
    QTest::newRow("undecided, right only") << 0.0 << 800.0 << int(Undecided) << int(RightSpring) << 800.0;
    QTest::newRow("undecided, tiny springs") << 1e-5 << 1e-5 << int(Undecided) << int(NoSpring) << 0.0;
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
    DataMatrix system;
    system.assembleBeams(m.elements);
    system.removeLower();
    system.setSupports(m.constraints);
    system.saveOrigins(m.nodes);
    system.setSprings(m.nodes);
    const double origin = 12 * 1.0e5 / 8.0;
    QCOMPARE(m.nodes[1].Origin, origin);
    QCOMPARE(m.nodes[1].RorL, after);
    QCOMPARE(system.stiffnessMap.at(stiffnessKey(1, 1, 1, 1)), origin + spring);
    // The fixed root keeps its penalty, the spring is lost beside it.
    QCOMPARE(m.nodes[0].Origin, 1e22);
    QCOMPARE(system.stiffnessMap.at(stiffnessKey(0, 0, 1, 1)), 1e22);
}

QTEST_GUILESS_MAIN(EngineMatrixTest)
#include "tst_engine_matrix.moc"
