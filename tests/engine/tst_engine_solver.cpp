#include <QtTest>
#include <Eigen/Dense>
#include <cmath>

#include "engine/Engine.h"
#include "EngineProjects.h"
#include "engine/DataMatrix.h"
#include "engine/InputCheck.h"
#include "engine/Trials.h"

// The sparse direct solve of whole analyses against a dense solve of the
// same matrices in extended precision, the frame free to move vertically,
// and the mechanisms that only the factorisation can find.
class EngineSolverTest : public QObject {
    Q_OBJECT
private slots:
    void agreesWithDenseExtendedSolve_data();
    void agreesWithDenseExtendedSolve();
    void finerLayersConverge();
    void freeVerticalPosition_data();
    void freeVerticalPosition();
    void mechanismsRefused_data();
    void mechanismsRefused();
};

namespace {

using Dense = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;
using DenseVector = Eigen::Matrix<long double, Eigen::Dynamic, 1>;

Dense denseMatrix(const DataMatrix &system)
{
    const int n = system.equations();
    const DataMatrix::Matrix upper = system.equationMatrix();
    Dense A = Dense::Zero(n, n);
    for (int column = 0; column < n; ++column) {
        for (DataMatrix::Matrix::InnerIterator it(upper, column); it; ++it) {
            A(it.row(), column) = it.value();
            A(column, it.row()) = it.value();
        }
    }
    return A;
}

// Dense LU with row pivoting in extended precision, refined once. (Full
// pivoting would take the pivots far below the penalty supports' 1e22 for
// zero.)
DenseVector denseSolve(const Dense &A, const DenseVector &b)
{
    const Eigen::PartialPivLU<Dense> lu(A);
    DenseVector x = lu.solve(b);
    x += lu.solve(DenseVector(b - A * x));
    return x;
}

double relativeError(const Eigen::VectorXd &x, const DenseVector &reference, int first = 0,
                     int step = 1)
{
    long double error = 0;
    long double size = 0;
    for (int k = first; k < x.size(); k += step) {
        error += std::pow(x[k] - reference[k], 2);
        size += reference[k] * reference[k];
    }
    return double(std::sqrt(error / size));
}

Analysis project(int which)
{
    switch (which) {
    case 0: return defaultProject(SingleRow);
    case 1: return defaultProject(DoubleRow, EsInteraction);
    case 2: return defaultProject(DoubleRow, KIndependent);
    case 3: return stiffProject(19.9);
    case 4: return heaviestProject();
    default: return finelyLayeredProject(0.07);
    }
}

QStringList analyse(Analysis &dc, bool *ok)
{
    const int first = dc.lines().size();
    *ok = calculate(dc);
    return dc.lines().mid(first);
}

} // namespace

void EngineSolverTest::agreesWithDenseExtendedSolve_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("leastEquations");
    QTest::newRow("default single row") << 0 << 150;
    QTest::newRow("default double row, Es") << 1 << 150;
    QTest::newRow("default double row, K") << 2 << 150;
    QTest::newRow("stiff double row 19.9 m apart") << 3 << 300;
    QTest::newRow("heaviest double row") << 4 << 400;
    QTest::newRow("finely layered single row") << 5 << 600;
}

void EngineSolverTest::agreesWithDenseExtendedSolve()
{
    QFETCH(int, which);
    QFETCH(int, leastEquations);
    Analysis dc = project(which);
    bool ok = false;
    analyse(dc, &ok);
    QVERIFY(ok);
    DataMatrix system(int(dc.model.nodeDatas.size()));
    lastTrialSystem(dc, system);
    QCOMPARE(system.solve(), int(CodeOk));
    QVERIFY(system.equations() >= leastEquations);
    // The analysis stored this very solution.
    for (const ResultInfo &r : dc.model.resultDatas) {
        QCOMPARE(r.Xi, system.solution[3 * r.i]);
        QCOMPARE(r.Aj, system.solution[3 * r.j + 2]);
    }

    const Dense A = denseMatrix(system);
    const DenseVector reference = denseSolve(A, system.rhs.cast<long double>());
    const double whole = relativeError(system.solution, reference);
    const double sideways = relativeError(system.solution, reference, 0, 3);
    QVERIFY2(whole < 1e-10 && sideways < 1e-10,
             qPrintable(QString("%1, in x %2").arg(whole).arg(sideways)));
}

void EngineSolverTest::finerLayersConverge()
{
    // Splitting the default single row's layers into ever thinner ones of
    // the same soil divides the pile more finely and leaves the soil as it
    // was: the head displacement converges on the default model's.
    Analysis coarse = defaultProject(SingleRow);
    bool ok = false;
    analyse(coarse, &ok);
    QVERIFY(ok);
    const double head = coarse.model.nodeDatas.back().Dx;
    for (double thickness : {0.07, 0.036, 0.018}) {
        Analysis fine = finelyLayeredProject(thickness);
        analyse(fine, &ok);
        QVERIFY(ok);
        QVERIFY(fine.model.nodeDatas.size() >= size_t(15 / thickness));
        const double ratio = fine.model.nodeDatas.back().Dx / head;
        QVERIFY2(std::abs(ratio - 1) < 0.01,
                 qPrintable(QString("%1 nodes: %2").arg(fine.model.nodeDatas.size()).arg(ratio)));
    }
}

void EngineSolverTest::freeVerticalPosition_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("single row") << int(SingleRow);
    QTest::newRow("double row") << int(DoubleRow);
}

void EngineSolverTest::freeVerticalPosition()
{
    // Free pile bottoms and no vertical load: nothing fixes the frame's
    // vertical position. The solve holds one vertical freedom and shifts
    // the frame back so that the vertical displacements, weighted by their
    // diagonals, average zero, which is the one solution of the bordered
    // system [A D·n; (D·n)ᵀ 0] with n the vertical translation.
    QFETCH(int, form);
    Analysis dc = defaultProject(form);
    dc.project.pileData.Proprety_support = Free;
    dc.project.pileBackData.Proprety_support = Free;
    dc.project = derive(dc.project);
    bool ok = false;
    analyse(dc, &ok);
    QVERIFY(ok);
    QVERIFY(dc.model.constraints.empty());
    DataMatrix system(int(dc.model.nodeDatas.size()));
    lastTrialSystem(dc, system);
    QCOMPARE(system.solve(), int(CodeOk));
    QVERIFY(system.heldVertical() >= 0);

    const int n = system.equations();
    Dense bordered = Dense::Zero(n + 1, n + 1);
    bordered.topLeftCorner(n, n) = denseMatrix(system);
    for (int k = 1; k < n; k += 3) {
        bordered(k, n) = system.coefficient(k, k);
        bordered(n, k) = system.coefficient(k, k);
    }
    DenseVector b = DenseVector::Zero(n + 1);
    b.head(n) = system.rhs.cast<long double>();
    const DenseVector reference = denseSolve(bordered, b);
    QVERIFY(std::abs(reference[n]) < 1e-9);
    const DenseVector x = reference.head(n);
    QVERIFY2(relativeError(system.solution, x) < 1e-10,
             qPrintable(QString::number(relativeError(system.solution, x))));
    // The vertical displacements alone (all zero in a single row), against
    // the size of the whole solution.
    for (int k = 1; k < n; k += 3)
        QVERIFY(std::abs(system.solution[k] - x[k]) < 1e-10 * x.norm());
}

void EngineSolverTest::mechanismsRefused_data()
{
    QTest::addColumn<int>("support");
    QTest::addColumn<double>("anchorDistance");
    // The slide surface at the pile bottom leaves no soil spring: only the
    // anchor holds the pile sideways. On the hinged bottom node it holds
    // nothing the hinge does not, and the pile turns about its bottom; at
    // the head of a free pile it holds one point, and the pile turns about
    // it. Both pass the checks of the model (a spring exists).
    QTest::newRow("anchor on the hinged bottom") << int(Hinged) << 16.0;
    QTest::newRow("anchor at the head of a free pile") << int(Free) << 0.0;
}

void EngineSolverTest::mechanismsRefused()
{
    QFETCH(int, support);
    QFETCH(double, anchorDistance);
    Analysis dc = defaultProject(SingleRow);
    dc.project.baseData.SlideDepth_h = 16;
    dc.project.pileData.Proprety_support = short(support);
    dc.project.anchors.front().Position_distance = anchorDistance;
    dc.project = derive(dc.project);
    bool ok = true;
    const QStringList lines = analyse(dc, &ok);
    QVERIFY(!ok);
    QCOMPARE(lines,
             (QStringList{">>数据合理性检查正确", ">>错误：结构的转动或平移无约束，结构可动"}));
    QVERIFY(dc.model.resultDatas.empty());
}

QTEST_GUILESS_MAIN(EngineSolverTest)
#include "tst_engine_solver.moc"
