#include <QtTest>

#include "cases/CaseAnalysis.h"
#include "engine/Engine.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "tests/support/LoadCases.h"

// Load cases analysed as variants of their project: each case's results are
// those of a project of one case with that thrust, to the last digit; a
// project without cases is analysed as it is; the envelope spans the cases;
// a case that cannot be analysed says why.

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<SlopeBlock> slopeBlocks()
{
    return {{696, 30, 11, 5, 14, 0}, {950, 10, 13.6, 5, 11, 20}, {600, 5, 9, 5, 12, 0}};
}

Analysis baseProject(int form)
{
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = form;
    dc.project.slopeSection = SlopeSection();
    dc.project.slopeSection->blocks = slopeBlocks();
    dc.project = derive(dc.project);
    return dc;
}

// The thrust at the pile row of blocks by hand: Fi = F(i−1)·ψi + K·T − R
// with T = W·sinβ + αw·W·cosβ, R = c·l + (W·cosβ − αw·W·sinβ − U)·tanφ.
double thrustByHand(const std::vector<SlopeBlock> &blocks, double K, double alphaW)
{
    const auto rad = [](double d) { return d * kPi / 180; };
    double above = 0;
    double F = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const SlopeBlock &b = blocks[i];
        double psi = 1;
        if (i > 0) {
            const double turn = rad(blocks[i - 1].beta - b.beta);
            psi = std::cos(turn) - std::sin(turn) * std::tan(rad(b.phi));
        }
        const double T = b.W * std::sin(rad(b.beta)) + alphaW * b.W * std::cos(rad(b.beta));
        const double N = b.W * std::cos(rad(b.beta)) - alphaW * b.W * std::sin(rad(b.beta)) - b.U;
        F = above * psi + K * T - (b.c * b.length + N * std::tan(rad(b.phi)));
        above = std::max(F, 0.0);
    }
    return std::max(F, 0.0);
}

// The same project with one thrust, resistance and shape entered as today.
Analysis oneCaseProject(const Analysis &base, double thrust, const LoadCase &c)
{
    Analysis dc = base;
    dc.project.baseData.ActiveForce.PntLoad_F = -thrust;
    dc.project.baseData.PassiveForce.PntLoad_F = c.resistance;
    for (AddForce *f : {&dc.project.baseData.ActiveForce, &dc.project.baseData.PassiveForce}) {
        f->DistSize_shape = c.shape;
        f->DistSize_ratio = c.ratio;
    }
    dc.project = derive(dc.project);
    return dc;
}

constexpr double ResultInfo::*kFields[] = {
    &ResultInfo::Xi,  &ResultInfo::Yi,  &ResultInfo::Ai,  &ResultInfo::Xj,
    &ResultInfo::Yj,  &ResultInfo::Aj,  &ResultInfo::Ni,  &ResultInfo::Qi,
    &ResultInfo::Mi,  &ResultInfo::Nj,  &ResultInfo::Qj,  &ResultInfo::Mj,
    &ResultInfo::SPi, &ResultInfo::SPj, &ResultInfo::BPi, &ResultInfo::BPj};

// Every result of two models, exactly; the first difference, or empty.
QString firstDifference(const AnalysisModel &a, const AnalysisModel &b)
{
    if (a.resultDatas.size() != b.resultDatas.size() || a.nodeDatas.size() != b.nodeDatas.size())
        return QStringLiteral("sizes differ");
    for (std::size_t k = 0; k < a.resultDatas.size(); ++k) {
        for (std::size_t f = 0; f < std::size(kFields); ++f) {
            const double x = a.resultDatas[k].*kFields[f];
            const double y = b.resultDatas[k].*kFields[f];
            if (x != y)
                return QStringLiteral("element %1 field %2: %3 vs %4")
                    .arg(k)
                    .arg(f)
                    .arg(x, 0, 'g', 17)
                    .arg(y, 0, 'g', 17);
        }
    }
    for (std::size_t n = 0; n < a.nodeDatas.size(); ++n) {
        if (a.nodeDatas[n].Dx != b.nodeDatas[n].Dx || a.nodeDatas[n].RorL != b.nodeDatas[n].RorL)
            return QStringLiteral("node %1").arg(n);
    }
    const MaxAndMin &p = a.maxAndMin;
    const MaxAndMin &q = b.maxAndMin;
    for (auto [x, y] :
         {std::pair{p.Max1, q.Max1}, {p.Min1, q.Min1}, {p.Max2, q.Max2}, {p.Min2, q.Min2}}) {
        if (x.D != y.D || x.M != y.M || x.Q != y.Q || x.R != y.R)
            return QStringLiteral("extremes differ");
    }
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(LoadCase)

class CasesAnalysisTest : public QObject {
    Q_OBJECT
private slots:
    void eachCaseIsItsOneCaseProject_data();
    void eachCaseIsItsOneCaseProject();
    void projectWithoutCasesIsAnalysedAsItIs();
    void envelopeSpansTheCases();
    void refusedCases_data();
    void refusedCases();
};

void CasesAnalysisTest::eachCaseIsItsOneCaseProject_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<LoadCase>("loadCase");
    QTest::addColumn<double>("thrust");

    const std::vector<SlopeBlock> base = slopeBlocks();
    std::vector<SlopeBlock> wet = base;
    for (SlopeBlock &b : wet) {
        b.U += 60;
        b.c *= 0.8;
    }

    for (int form : {int(SingleRow), int(DoubleRow)}) {
        const char *row = form == SingleRow ? "single row" : "double row";
        LoadCase storm = given(QStringLiteral("暴雨"), 620, 1.2);
        storm.kind = TransientCase;
        storm.resistance = 40;
        storm.shape = Trapezoid;
        storm.ratio = 0.5;
        QTest::addRow("%s, given thrust, trapezoid, resistance", row) << form << storm << 620.0;
        QTest::addRow("%s, slope thrust", row)
            << form << fromSlope(QStringLiteral("天然"), 1.25, 0) << thrustByHand(base, 1.25, 0);
        QTest::addRow("%s, slope thrust with αw", row)
            << form << fromSlope(QStringLiteral("地震"), 1.15, 0.05)
            << thrustByHand(base, 1.15, 0.05);
        LoadCase saturated = fromSlope(QStringLiteral("饱水"), 1.2, 0);
        saturated.blocks = wet;
        QTest::addRow("%s, own block table with U", row)
            << form << saturated << thrustByHand(wet, 1.2, 0);
        LoadCase both = saturated;
        both.alphaW = 0.1;
        both.shape = Triangle;
        QTest::addRow("%s, own block table with U and αw, triangle", row)
            << form << both << thrustByHand(wet, 1.2, 0.1);
    }
}

void CasesAnalysisTest::eachCaseIsItsOneCaseProject()
{
    QFETCH(int, form);
    QFETCH(LoadCase, loadCase);
    QFETCH(double, thrust);

    // The case among others, in the middle.
    Analysis project = baseProject(form);
    project.project.loadCases = {given(QStringLiteral("前"), 300), loadCase,
                                 fromSlope(QStringLiteral("后"), 1.4, 0.025)};
    const CasesAnalysis all = analyseCases(project.project);
    QVERIFY(!all.implicit);
    QCOMPARE(int(all.cases.size()), 3);
    QVERIFY2(all.ok(), qPrintable(all.cases[1].thrust.message()));
    const CaseResult &result = all.cases[1];
    QVERIFY(result.loadCase == loadCase);
    QVERIFY2(qAbs(result.thrust->thrust - thrust) < 1e-9 * thrust,
             qPrintable(QString::number(result.thrust->thrust, 'g', 17)));
    QCOMPARE(result.thrust->slope.has_value(), loadCase.source == SlopeSectionThrust);

    Analysis one = oneCaseProject(project, result.thrust->thrust, loadCase);
    one.project.loadCases.clear();
    const AnalysisOutcome outcome = analyseProject(one);
    QVERIFY(outcome.ok());
    QCOMPARE(result.outcome.trials.trials(), outcome.trials.trials());
    const QString difference = firstDifference(result.model, one.model);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(result.lines, outcomeLines(one, outcome));
}

void CasesAnalysisTest::projectWithoutCasesIsAnalysedAsItIs()
{
    for (int form : {int(SingleRow), int(DoubleRow)}) {
        // Thrust and resistance of different shapes, as a hand-made file
        // may hold them: the project is analysed as it is all the same.
        Analysis project = baseProject(form);
        project.project.baseData.PassiveForce.PntLoad_F = 25;
        project.project.baseData.PassiveForce.DistSize_shape = Triangle;
        project.project.designData.Factor_gammaF = 1.3;
        project.project = derive(project.project);
        const CasesAnalysis all = analyseCases(project.project);
        QVERIFY(all.implicit);
        QCOMPARE(int(all.cases.size()), 1);
        QVERIFY(all.ok());
        const LoadCase &only = all.cases[0].loadCase;
        QCOMPARE(only.thrust, 480.0);
        QCOMPARE(only.resistance, 25.0);
        QCOMPARE(only.gammaF, 1.3);

        Analysis today = project;
        QVERIFY(calculate(today));
        const QString difference = firstDifference(all.cases[0].model, today.model);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QStringList lines = today.lines().mid(project.lines().size());
        QCOMPARE(all.cases[0].lines, lines);
        // The envelope of one case is that case.
        QCOMPARE(all.envelope.maxAndMin.Max1.M, today.model.maxAndMin.Max1.M);
        QCOMPARE(all.envelope.maxAndMin.Min1.Q, today.model.maxAndMin.Min1.Q);
    }
}

void CasesAnalysisTest::envelopeSpansTheCases()
{
    Analysis project = baseProject(DoubleRow);
    LoadCase pushed = given(QStringLiteral("大"), 900);
    pushed.resistance = 150;
    project.project.loadCases = {given(QStringLiteral("小"), 200), pushed,
                                 fromSlope(QStringLiteral("地震"), 1.15, 0.05)};
    const CasesAnalysis all = analyseCases(project.project);
    QVERIFY(all.ok());
    const Envelope &e = all.envelope;
    QCOMPARE(e.upper.size(), all.cases[0].model.resultDatas.size());

    // Per element end, the envelope is one of the cases' values and no case
    // lies outside it, in the sign of the diagrams: an end force at the
    // element's start (Mi, Ni) and the shear at its end (Qj) count negated.
    const auto diagramSign = [](double ResultInfo::*f) {
        return f == &ResultInfo::Mi || f == &ResultInfo::Ni || f == &ResultInfo::Qj ? -1.0 : 1.0;
    };
    int spread = 0;
    for (std::size_t k = 0; k < e.upper.size(); ++k) {
        for (double ResultInfo::*f : kFields) {
            const double sign = diagramSign(f);
            bool upperMet = false;
            bool lowerMet = false;
            for (const CaseResult &c : all.cases) {
                const double v = sign * c.model.resultDatas[k].*f;
                QVERIFY(v <= sign * e.upper[k].*f && v >= sign * e.lower[k].*f);
                upperMet = upperMet || v == sign * e.upper[k].*f;
                lowerMet = lowerMet || v == sign * e.lower[k].*f;
            }
            QVERIFY(upperMet && lowerMet);
            spread += sign * e.upper[k].*f > sign * e.lower[k].*f;
        }
    }
    QVERIFY(spread > 0);
    // The upper bound of the moment is continuous where every case's is:
    // the start of an element meets the end of the one before.
    for (std::size_t k = 1; k < e.upper.size(); ++k) {
        const ResultInfo &before = all.cases[0].model.resultDatas[k - 1];
        const ResultInfo &after = all.cases[0].model.resultDatas[k];
        if (before.j != after.i || before.ob != after.ob)
            continue;
        bool continuous = true;
        for (const CaseResult &c : all.cases) {
            const auto &r = c.model.resultDatas;
            continuous = continuous && std::abs(r[k - 1].Mj + r[k].Mi) < 1e-6;
        }
        if (continuous)
            QVERIFY(std::abs(e.upper[k - 1].Mj + e.upper[k].Mi) < 1e-6);
    }

    double maxM = -1e300;
    double minQ2 = 1e300;
    for (const CaseResult &c : all.cases) {
        maxM = std::max(maxM, c.model.maxAndMin.Max1.M);
        minQ2 = std::min(minQ2, c.model.maxAndMin.Min2.Q);
    }
    QCOMPARE(e.maxAndMin.Max1.M, maxM);
    QCOMPARE(e.maxAndMin.Min2.Q, minQ2);
}

void CasesAnalysisTest::refusedCases_data()
{
    QTest::addColumn<LoadCase>("loadCase");
    QTest::addColumn<bool>("withBlocks");
    QTest::addColumn<QString>("error");

    QTest::newRow("no load factor") << given(QStringLiteral("暴雨"), 620, 0) << true
                                    << "工况\"暴雨\"的荷载分项系数γF=0：须大于0";
    QTest::newRow("negative thrust")
        << given(QStringLiteral("天然"), -5) << true << "工况\"天然\"的桩后下滑力=-5：不能为负";
    QTest::newRow("seismic coefficient of 1")
        << fromSlope(QStringLiteral("地震"), 1.15, 1) << true
        << "工况\"地震\"的综合水平地震系数αw=1：须在0~1之间(不含1)";
    QTest::newRow("slope thrust without blocks")
        << fromSlope(QStringLiteral("地震"), 1.15, 0.05) << false
        << "工况\"地震\"的推力取自滑坡推力，但没有滑块表";
    LoadCase badBlock = fromSlope(QStringLiteral("饱水"), 1.2, 0);
    badBlock.blocks = std::vector<SlopeBlock>{{500, 30, 10, 5, 95, 0}};
    QTest::newRow("own block refused")
        << badBlock << false
        << "工况\"饱水\"的滑坡推力：第1行第5列(φ)：内摩擦角须在0°~90°之间(不含90°)";
    QTest::newRow("no name") << given(QStringLiteral(" "), 100) << true << "工况名称不能为空";
}

void CasesAnalysisTest::refusedCases()
{
    QFETCH(LoadCase, loadCase);
    QFETCH(bool, withBlocks);
    QFETCH(QString, error);
    Analysis project = baseProject(SingleRow);
    if (!withBlocks)
        project.project.slopeSection.reset();
    project.project.loadCases = {given(QStringLiteral("好"), 300), loadCase};
    const CasesAnalysis all = analyseCases(project.project);
    QVERIFY(!all.ok());
    QCOMPARE(all.firstFailed(), 1);
    QCOMPARE(all.cases[1].thrust.message(), error);
    QVERIFY(!all.cases[1].outcome.ran);
    // The good case is analysed all the same; no envelope without every case.
    QVERIFY(all.cases[0].ok());
    QVERIFY(all.envelope.upper.empty());
}

QTEST_GUILESS_MAIN(CasesAnalysisTest)
#include "tst_cases_analysis.moc"
