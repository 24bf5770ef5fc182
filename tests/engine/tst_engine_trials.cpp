#include <QtTest>

#include "engine/Engine.h"
#include "engine/Trials.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"

// The trial iteration on small hand-built frames whose spring states are
// known in advance.
class EngineTrialsTest : public QObject {
    Q_OBJECT
private slots:
    void springSidesSettle_data();
    void springSidesSettle();
    void trialLimit_data();
    void trialLimit();
    void soilElementSwitchedOffComesBackOn();
};

namespace {

Node node(int id, double x, double Kl, double Kr)
{
    Node n;
    n.id = short(id);
    n.Xg = x;
    n.Kl = Kl;
    n.Kr = Kr;
    return n;
}

BeamInfo bar(int i, int j, double EA, short kind = FrontPile)
{
    BeamInfo e;
    e.i = i;
    e.j = j;
    e.ob = kind;
    e.E = EA;
    e.A = 1;
    e.I = 0;
    e.L = 1;
    e.c = 1;
    e.s = 0;
    return e;
}

// Only the x translations of the nodes are free.
void holdAllButX(Analysis &dc)
{
    dc.model.constraints.clear();
    for (const Node &n : dc.model.nodeDatas) {
        dc.model.constraints[n.id * 10 + 2] = 1;
        dc.model.constraints[n.id * 10 + 3] = 1;
    }
}

QStringList trialLines(int count)
{
    QStringList lines;
    for (int n = 1; n <= count; ++n)
        lines << QStringLiteral(">>第%1次试算").arg(n);
    return lines;
}

// A row of nodes joined by bars, each held by a stiff left spring and no
// right spring (the last node has one), pushed to the right at the first node.
// Only the node next to the part that has already given way moves by more
// than the switching tolerance, so exactly one node goes over to its right
// side in each trial: n nodes settle in n + 1 trials.
Analysis pushedChain(int nodes)
{
    Analysis dc;
    for (int k = 0; k < nodes; ++k)
        dc.model.nodeDatas.push_back(node(k, k, 2000, 0));
    for (int k = 0; k + 1 < nodes; ++k)
        dc.model.beamDatas.push_back(bar(k, k + 1, 1000));
    dc.model.nodeDatas.back().Kr = 2000;
    dc.model.nodeDatas.front().FX = 0.055;
    holdAllButX(dc);
    return dc;
}

} // namespace

void EngineTrialsTest::springSidesSettle_data()
{
    QTest::addColumn<double>("force");
    QTest::addColumn<int>("trials");
    QTest::addColumn<int>("side");
    // The first assembly takes the left spring, so a push to the left is
    // right at once and a push to the right needs a second trial.
    QTest::newRow("pushed left") << -100.0 << 1 << int(LeftSpring);
    QTest::newRow("pushed right") << 100.0 << 2 << int(RightSpring);
    QTest::newRow("not moved beyond the tolerance") << 1e-3 << 1 << int(LeftSpring);
}

void EngineTrialsTest::springSidesSettle()
{
    QFETCH(double, force);
    QFETCH(int, trials);
    QFETCH(int, side);
    Analysis dc;
    dc.model.nodeDatas = {node(0, 0, 1000, 1000), node(1, 1, 1000, 1000), node(2, 2, 0, 0)};
    dc.model.beamDatas = {bar(0, 1, 5000), bar(1, 2, 5000)};
    dc.model.nodeDatas[2].FX = force;
    holdAllButX(dc);
    TrialLog log;
    QVERIFY(runTrials(dc, false, log));
    QCOMPARE(outputLines(trialMessages(log)), trialLines(trials) << QStringLiteral(">>计算结束"));
    QCOMPARE(dc.model.nodeDatas[0].RorL, side);
    QCOMPARE(dc.model.nodeDatas[1].RorL, side);
    // The node without springs never gets one.
    QCOMPARE(dc.model.nodeDatas[2].RorL, int(NoSpring));
    // Node 0 takes 1/2.2 of the force, node 1 the rest (x1 = 1.2 x0).
    QVERIFY(std::abs(dc.model.nodeDatas[2].Dx - (1.2 * force / 2200 + force / 5000)) < 1e-9);
    QCOMPARE(dc.model.nodeDatas[2].Dx, dc.model.resultDatas[1].Xj);
}

void EngineTrialsTest::trialLimit_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("trials");
    QTest::newRow("settles in the 99th trial") << 98 << 0 << 99;
    QTest::newRow("would settle in the 100th trial") << 99 << int(21) << 100;
    QTest::newRow("never settles within the limit") << 150 << int(21) << 100;
}

void EngineTrialsTest::trialLimit()
{
    QFETCH(int, nodes);
    QFETCH(int, code);
    QFETCH(int, trials);
    Analysis dc = pushedChain(nodes);
    TrialLog log;
    const Expected<void> run = runTrials(dc, false, log);
    QCOMPARE(run.code(), code);
    if (!run)
        QCOMPARE(run.message(), QStringLiteral("错误：试算过程失败"));
    QCOMPARE(log.trials(), trials);
    QStringList expected = trialLines(trials);
    if (code == 0)
        expected << QStringLiteral(">>计算结束");
    QCOMPARE(outputLines(trialMessages(log)), expected);
    // The trials gave way one node at a time.
    const int given = int(std::count_if(dc.model.nodeDatas.begin(), dc.model.nodeDatas.end(),
                                        [](const Node &n) { return n.RorL == RightSpring; }));
    QCOMPARE(given, code == 0 ? nodes : trials - 1);
}

void EngineTrialsTest::soilElementSwitchedOffComesBackOn()
{
    // Front node 0 on a soft left spring; back node 1 on a stiff right spring
    // and, like a back pile with Es interaction, without a left one, but held
    // by a soft bar to a fixed node 2; a soil element between nodes 0 and 1;
    // both pushed to the left. Trial 1: the back node hardly moves, the
    // element is stretched and goes off, the back node leaves its right
    // spring. Trial 2: without the element the back node moves far to the
    // left and presses the element, which comes back on. Trial 3 confirms.
    // A slack bar to fixed node 3 stands for the front pile, on whose x
    // stiffness the springs of node 0 are put.
    Analysis dc;
    dc.project.baseData.PileForm = DoubleRow;
    dc.project.baseData.Setting_interact = EsInteraction;
    dc.model.nodeDatas = {node(0, 0, 1000, 1000), node(1, 4, 0, 1.0e6), node(2, 5, 0, 0),
                          node(3, -1, 0, 0)};
    dc.model.nodeDatas[0].FX = -10;
    dc.model.nodeDatas[1].FX = -20;
    BeamInfo soil = bar(0, 1, 500, SoilBetween);
    soil.Origin = 500;
    dc.model.beamDatas = {soil, bar(1, 2, 100, BackPile), bar(3, 0, 1e-3)};
    holdAllButX(dc);
    dc.model.constraints[21] = 1;
    dc.model.constraints[31] = 1;

    TrialLog log;
    QVERIFY(runTrials(dc, true, log));
    QCOMPARE(outputLines(trialMessages(log)), trialLines(3) << QStringLiteral(">>计算结束"));
    const BeamInfo &element = dc.model.beamDatas.front();
    QCOMPARE(element.bEs, int(EsOn));
    QCOMPARE(element.E, 500.0);
    QCOMPARE(dc.model.nodeDatas[1].RorL, int(LeftSpring));
    QCOMPARE(dc.model.nodeDatas[2].RorL, int(NoSpring));
    // Back in compression: pushed at its front end, pulled at its back end.
    const ResultInfo &r = dc.model.resultDatas.front();
    QVERIFY(r.Ni > 0);
    QVERIFY(r.Nj < 0);
    QVERIFY(element.Dl < 0);
    QCOMPARE(element.Dl, r.Xj - r.Xi);
    // Both nodes with the element on: 1500 x0 − 500 x1 = −10, −500 x0 + 600 x1 = −20.
    QVERIFY(std::abs(r.Xj - (-35.0 / 650)) < 1e-7);
}

QTEST_GUILESS_MAIN(EngineTrialsTest)
#include "tst_engine_trials.moc"
