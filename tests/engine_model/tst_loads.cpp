#include <QtTest>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Loads.h"
#include "Fixtures.h"

namespace {

const double kPrestressH = 300 * std::cos(25 * M_PI / 180); // 271.89 kN

// Compares exactly with zero, without a tolerance, so even a tiny stray end force marks the
// element as loaded and makes distributedForces check which member it belongs to.
bool loaded(const BeamInfo &b)
{
    return b.Ni != 0 || b.Nj != 0 || b.Qi != 0 || b.Qj != 0 || b.Mi != 0 || b.Mj != 0;
}

double sumFX(const AnalysedProject &dc)
{
    double sum = 0;
    for (const Node &n : dc.model.nodeDatas)
        sum += n.FX;
    return sum;
}

} // namespace

// QtTest runs the private slots as test functions, and a slot ending in _data fills the table for
// the slot of the same name without the suffix. The names must stay paired, or QFETCH finds no
// columns. Each case builds its own objects, so no state passes from one row to the next.
class LoadsTest : public QObject {
    Q_OBJECT
private slots:
    void fixedEndForces_data();
    void fixedEndForces();
    void thrustAndResistance_data();
    void thrustAndResistance();
    void thrustAtAPileTopAboveGround_data();
    void thrustAtAPileTopAboveGround();
    void distributedForces_data();
    void distributedForces();
    void nodeForces_data();
    void nodeForces();
    void anchors_data();
    void anchors();
    void twoAnchorsOnOneNode_data();
    void twoAnchorsOnOneNode();
    void anchorStiffnessIsNotSoil();
    void anchorWithoutStiffness_data();
    void anchorWithoutStiffness();
};

// c and s are the direction cosines of the element and L its length. The load runs from q1 at p1
// to q2 at p2, and a and b are the element's ends on the same axis: elevations for a pile, x
// positions for the link beam. The forces are those that hold the ends against the load, so they
// point against it.
void LoadsTest::fixedEndForces_data()
{
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("L");
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("q1");
    QTest::addColumn<double>("q2");
    QTest::addColumn<double>("p1");
    QTest::addColumn<double>("p2");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<QVector<double>>("forces"); // Ni, Qi, Mi, Nj, Qj, Mj

    // Uniform case: w = 210 and L = 0.25 give wL/2 = 26.25 and wL²/12 = 1.09375. Varying case: w
    // is 50 at the lower end i and 45 at j with L = 0.5, so Qi = (7·50 + 3·45)·0.5/20 = 12.125, Qj
    // = (3·50 + 7·45)·0.5/20 = 11.625 and Mi = (50/20 + 45/30)·0.25 = 1.
    const int H = Horizontal, V = Vertical;
    // The default thrust on one pile: -210 kN/m from 0 to -8. Local y of an
    // upward element points to -x, so it is a positive transverse load there.
    QTest::newRow("thrust on a pile element")
        << 0.0 << 1.0 << 0.25 << H << -210.0 << -210.0 << 0.0 << -8.0 << -1.25 << -1.0
        << QVector<double>{0, -26.25, -1.09375, 0, -26.25, 1.09375};
    QTest::newRow("element ending at the load's end")
        << 0.0 << 1.0 << 0.25 << H << -210.0 << -210.0 << 0.0 << -8.0 << -8.0 << -7.75
        << QVector<double>{0, -26.25, -1.09375, 0, -26.25, 1.09375};
    QTest::newRow("element whose midpoint is below the load")
        << 0.0 << 1.0 << 0.25 << H << -210.0 << -210.0 << 0.0 << -8.0 << -8.25 << -8.0
        << QVector<double>{0, 0, 0, 0, 0, 0};
    // The midpoint (-8.25 - 7.75)/2 is exactly -8, and the load's range excludes its own ends. An
    // element is loaded over its full length or not at all, so half of this one lying inside the
    // load does not count.
    QTest::newRow("element whose midpoint is on the load's end")
        << 0.0 << 1.0 << 0.5 << H << -210.0 << -210.0 << 0.0 << -8.0 << -8.25 << -7.75
        << QVector<double>{0, 0, 0, 0, 0, 0};
    // The midpoint is 0.025, just above the load's upper end at 0, although 0.1 m of the element
    // lies within the load.
    QTest::newRow("element whose midpoint is above the load")
        << 0.0 << 1.0 << 0.25 << H << -210.0 << -210.0 << 0.0 << -8.0 << -0.1 << 0.15
        << QVector<double>{0, 0, 0, 0, 0, 0};
    // Triangle from 0 at the top to -100 at -10: -50 at -5, -45 at -4.5.
    QTest::newRow("linearly varying load on a pile")
        << 0.0 << 1.0 << 0.5 << H << 0.0 << -100.0 << 0.0 << -10.0 << -5.0 << -4.5
        << QVector<double>{0, -12.125, -1.0, 0, -11.625, (45.0 / 20 + 50.0 / 30) * 0.25};
    // 40 kN/m over 0.5 m is 20 kN, shared as 10 at each end. The load acts downwards, so the
    // holding forces are positive along the upward element.
    QTest::newRow("vertical load on a pile is axial")
        << 0.0 << 1.0 << 0.5 << V << -40.0 << -40.0 << 0.0 << -8.0 << -3.0 << -2.5
        << QVector<double>{10, 0, 0, 10, 0, 0};
    // Uniform w = -30 downwards on the link beam: Qi = Qj = -wL/2, Mi = -wL²/12.
    QTest::newRow("vertical load on the link beam")
        << 1.0 << 0.0 << 1.0 << V << -30.0 << -30.0 << 0.0 << 4.0 << 1.0 << 2.0
        << QVector<double>{0, 15, 2.5, 0, 15, -2.5};
    QTest::newRow("horizontal load along the link beam is axial")
        << 1.0 << 0.0 << 1.0 << H << 20.0 << 20.0 << 0.0 << 4.0 << 1.0 << 2.0
        << QVector<double>{-10, 0, 0, -10, 0, 0};
    QTest::newRow("link-beam element beyond the load")
        << 1.0 << 0.0 << 1.0 << V << -30.0 << -30.0 << 0.0 << 4.0 << 4.0 << 5.0
        << QVector<double>{0, 0, 0, 0, 0, 0};
    // A direction code that is neither Horizontal nor Vertical must leave the element unloaded
    // rather than fall into one of the two cases.
    QTest::newRow("unknown direction code")
        << 0.0 << 1.0 << 0.25 << 66 << -210.0 << -210.0 << 0.0 << -8.0 << -1.25 << -1.0
        << QVector<double>{0, 0, 0, 0, 0, 0};
    // With both ends at -1.1 the load covers nothing, and interpolating between them would divide
    // by a length of zero. The expected forces are plain zeros, which a NaN would fail.
    QTest::newRow("load of no length")
        << 0.0 << 1.0 << 0.25 << H << -210.0 << -210.0 << -1.1 << -1.1 << -1.25 << -1.0
        << QVector<double>{0, 0, 0, 0, 0, 0};
}

// The slot has the same name as the engine function and hides it inside the class, so the calls
// need the leading :: to reach the global one.
void LoadsTest::fixedEndForces()
{
    QFETCH(double, c);
    QFETCH(double, s);
    QFETCH(double, L);
    QFETCH(int, direction);
    QFETCH(double, q1);
    QFETCH(double, q2);
    QFETCH(double, p1);
    QFETCH(double, p2);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(QVector<double>, forces);

    BeamInfo beam;
    beam.c = c;
    beam.s = s;
    beam.L = L;
    AddForce load;
    load.Proprety_type = Distributed;
    load.Proprety_dirction = static_cast<short>(direction);
    load.DistLoad_q1g = q1;
    load.DistLoad_q2g = q2;
    // The table uses only exact cosines of 0 and 1, so comparing with == is enough here. It
    // decides whether p1 and p2 go into the load's y positions, for a pile, or its x positions,
    // for the link beam.
    const bool pile = s == 1.0;
    (pile ? load.Position_y1g : load.Position_x1g) = p1;
    (pile ? load.Position_y2g : load.Position_x2g) = p2;

    ::fixedEndForces(beam, load, a, b);
    const double actual[6] = {beam.Ni, beam.Qi, beam.Mi, beam.Nj, beam.Qj, beam.Mj};
    for (int k = 0; k < 6; ++k)
        QVERIFY2(qAbs(actual[k] - forces[k]) < 1e-9,
                 qPrintable(QStringLiteral("force %1: %2").arg(k).arg(actual[k])));

    // A second load adds to the first.
    ::fixedEndForces(beam, load, a, b);
    QVERIFY(qAbs(beam.Qi - 2 * forces[1]) < 1e-9);
}

void LoadsTest::thrustAndResistance_data()
{
    QTest::addColumn<double>("resistance");
    QTest::addColumn<double>("resistanceQi");

    // Resistance F per metre over the 4 m from the excavation to the slide
    // surface, times 3.5 m spacing, pushing in +x: Qi = -(10·(-q))·0.25/20.
    QTest::newRow("thrust only") << 0.0 << 0.0;
    // The 100 kN per metre of width is a total over the height, not a pressure: 100·3.5 = 350 kN
    // on one pile, spread over 4 m, is 87.5 kN/m. Half of that over a 0.25 m element gives
    // 87.5·0.125 = 10.9375 at each end.
    QTest::newRow("thrust and resistance") << 100.0 << 10.9375;
}

void LoadsTest::thrustAndResistance()
{
    QFETCH(double, resistance);
    QFETCH(double, resistanceQi);

    Analysis dc;
    makeProject(dc);
    dc.project.baseData.PassiveForce.PntLoad_F = resistance;
    dc.project = derive(dc.project);
    dc.model.dl = 0.25;
    QVERIFY(buildLoadedModel(dc));

    double total = 0;
    for (const BeamInfo &b : dc.model.beamDatas) {
        const double yi = dc.model.nodeDatas[b.i].Yg;
        const double yj = dc.model.nodeDatas[b.j].Yg;
        const double m = (yi + yj) / 2;
        double Qi = 0;
        if (m > -8 && m < 0)
            Qi += -26.25;
        if (m > -8 && m < -4)
            Qi += resistanceQi;
        QVERIFY2(qAbs(b.Qi - Qi) < 1e-9,
                 qPrintable(QStringLiteral("element at %1: %2").arg(yi).arg(b.Qi)));
        QVERIFY(qAbs(b.Qj - Qi) < 1e-9);
        QCOMPARE(b.Ni, 0.0);
        total += b.Qi + b.Qj;
    }
    // The whole thrust (210 kN/m over 8 m) less the resistance over 4 m.
    QVERIFY(qAbs(total - (-1680 + resistance * 3.5)) < 1e-6);
}

void LoadsTest::thrustAtAPileTopAboveGround_data()
{
    QTest::addColumn<double>("topElevation");
    QTest::addColumn<double>("Qi");

    // The ground (y = 0) is no node level: the element across it, from
    // -0.15 to 0.1 or from -0.05 to 0.2, is loaded by where its midpoint is.
    QTest::newRow("midpoint below the ground") << 0.1 << -26.25;
    QTest::newRow("midpoint above the ground") << 0.2 << 0.0;
}

void LoadsTest::thrustAtAPileTopAboveGround()
{
    QFETCH(double, topElevation);
    QFETCH(double, Qi);

    Analysis dc;
    makeProject(dc);
    dc.project.pileData.Top_elevation = topElevation;
    dc.project = derive(dc.project);
    dc.model.dl = 0.25;
    QVERIFY(buildLoadedModel(dc));

    const BeamInfo &top = dc.model.beamDatas.back();
    QCOMPARE(dc.model.nodeDatas[top.j].Yg, topElevation);
    QVERIFY(qAbs(top.L - 0.25) < 1e-9);
    QVERIFY(dc.model.nodeDatas[top.i].Yg < 0);
    QVERIFY2(qAbs(top.Qi - Qi) < 1e-9, qPrintable(QString::number(top.Qi)));
}

// A load of -10 times the 3.5 m spacing is -35 kN/m on one pile. Signs follow the local axes: on a
// pile a load towards -x is positive in local y, so the holding shears are negative, while on the
// link beam a downward load gives positive shears.
void LoadsTest::distributedForces_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("object");
    QTest::addColumn<double>("sumN");
    QTest::addColumn<double>("sumQ");
    QTest::addColumn<int>("member");

    // q = -10 kN/m per metre of slope, -35 on one pile, over 1 m of a pile or
    // 2 m of the link beam; the thrust is switched off. Sums of both ends.
    const int S = SingleRow, D = DoubleRow, H = Horizontal, V = Vertical;
    QTest::newRow("vertical load on a pile is axial")
        << S << V << int(FrontPile) << 35.0 << 0.0 << int(FrontPile);
    QTest::newRow("horizontal load on a pile")
        << S << H << int(FrontPile) << 0.0 << -35.0 << int(FrontPile);
    QTest::newRow("horizontal load on the back pile")
        << D << H << int(BackPile) << 0.0 << -35.0 << int(BackPile);
    QTest::newRow("vertical load on the link beam")
        << D << V << int(LinkBeam) << 0.0 << 70.0 << int(LinkBeam);
    QTest::newRow("horizontal load along the link beam")
        << D << H << int(LinkBeam) << 70.0 << 0.0 << int(LinkBeam);
    // The back pile record of a single row stands where the front pile does
    // (backPileOnFrontPile).
    QTest::newRow("back pile of a single row is ignored")
        << S << H << int(BackPile) << 0.0 << 0.0 << 0;
    QTest::newRow("link beam of a single row is ignored")
        << S << V << int(LinkBeam) << 0.0 << 0.0 << 0;
}

void LoadsTest::distributedForces()
{
    QFETCH(int, form);
    QFETCH(int, direction);
    QFETCH(int, object);
    QFETCH(double, sumN);
    QFETCH(double, sumQ);
    QFETCH(int, member);

    Analysis dc;
    makeProject(dc, form, 0.5);
    dc.project.baseData.ActiveForce.PntLoad_F = 0;
    const double length = object == LinkBeam ? 2.0 : 1.0;
    const double distance = object == LinkBeam ? 1.0 : 2.0;
    dc.project.addForces.push_back(makeForce(Distributed, static_cast<short>(direction),
                                             static_cast<short>(object), distance, -10, length));
    dc.project = derive(dc.project);
    backPileOnFrontPile(dc);
    dc.model.dl = 0.5;
    QVERIFY(buildLoadedModel(dc));

    double N = 0, Q = 0;
    for (const BeamInfo &b : dc.model.beamDatas) {
        if (!loaded(b))
            continue;
        QCOMPARE(int(b.ob), member);
        N += b.Ni + b.Nj;
        Q += b.Qi + b.Qj;
    }
    QVERIFY2(qAbs(N - sumN) < 1e-9, qPrintable(QString::number(N)));
    QVERIFY2(qAbs(Q - sumQ) < 1e-9, qPrintable(QString::number(Q)));
}

// The distance is measured along the member: down from the top of a pile, or from the left end of
// the link beam. So 2 on the back pile is the node (4, -2), and 1 on the link beam is (1, 0).
void LoadsTest::nodeForces_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("object");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QVector<double>>("loads"); // FX, FY, FM at (x, y)

    // 10 per metre of slope width, 35 on one pile.
    const int S = SingleRow, D = DoubleRow, H = Horizontal, V = Vertical;
    QTest::newRow("horizontal point force") << S << int(Point) << H << int(FrontPile) << 2.0 << 0.0
                                            << -2.0 << QVector<double>{35, 0, 0};
    QTest::newRow("vertical point force") << S << int(Point) << V << int(FrontPile) << 2.0 << 0.0
                                          << -2.0 << QVector<double>{0, 35, 0};
    QTest::newRow("moment") << S << int(Moment) << H << int(FrontPile) << 2.0 << 0.0 << -2.0
                            << QVector<double>{0, 0, 35};
    QTest::newRow("distributed force is no node force")
        << S << int(Distributed) << H << int(FrontPile) << 2.0 << 0.0 << -2.0
        << QVector<double>{0, 0, 0};
    QTest::newRow("link beam of a single row is ignored")
        << S << int(Point) << H << int(LinkBeam) << 0.0 << 0.0 << 0.0 << QVector<double>{0, 0, 0};
    QTest::newRow("back pile of a single row is ignored")
        << S << int(Point) << H << int(BackPile) << 2.0 << 0.0 << -2.0 << QVector<double>{0, 0, 0};
    QTest::newRow("point force on the link beam")
        << D << int(Point) << H << int(LinkBeam) << 1.0 << 1.0 << 0.0 << QVector<double>{35, 0, 0};
    QTest::newRow("point force on the back pile")
        << D << int(Point) << V << int(BackPile) << 2.0 << 4.0 << -2.0 << QVector<double>{0, 35, 0};
}

void LoadsTest::nodeForces()
{
    QFETCH(int, form);
    QFETCH(int, type);
    QFETCH(int, direction);
    QFETCH(int, object);
    QFETCH(double, distance);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QVector<double>, loads);

    Analysis dc;
    makeProject(dc, form, 0.5);
    dc.project.addForces.push_back(makeForce(static_cast<short>(type),
                                             static_cast<short>(direction),
                                             static_cast<short>(object), distance, 10));
    dc.project = derive(dc.project);
    backPileOnFrontPile(dc);
    dc.model.dl = 0.5;
    QVERIFY(createModel(dc));
    addNodeForces(dc);

    const Node *node = nodeAt(dc, x, y);
    QVERIFY(node);
    QVERIFY(qAbs(node->FX - loads[0]) < 1e-9);
    QVERIFY(qAbs(node->FY - loads[1]) < 1e-9);
    QVERIFY(qAbs(node->FM - loads[2]) < 1e-9);
    // No other node takes anything.
    double total = 0;
    for (const Node &n : dc.model.nodeDatas)
        total += qAbs(n.FX) + qAbs(n.FY) + qAbs(n.FM);
    QVERIFY(qAbs(total - (qAbs(loads[0]) + qAbs(loads[1]) + qAbs(loads[2]))) < 1e-9);
}

void LoadsTest::anchors_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("object");
    QTest::addColumn<double>("preforce");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("acts");

    // An anchor at the top of its member (distance 0), 25° below horizontal,
    // k = 6250. A single row's back pile record stands on the front pile
    // (backPileOnFrontPile) and its link beam's left end at the pile top.
    const int S = SingleRow, D = DoubleRow;
    QTest::newRow("front pile") << S << int(FrontPile) << 300.0 << 0.0 << true;
    QTest::newRow("front pile without prestress") << S << int(FrontPile) << 0.0 << 0.0 << true;
    QTest::newRow("back pile of a single row") << S << int(BackPile) << 300.0 << 0.0 << false;
    QTest::newRow("link beam of a single row") << S << int(LinkBeam) << 300.0 << 0.0 << false;
    QTest::newRow("front pile of a double row") << D << int(FrontPile) << 300.0 << 0.0 << true;
    QTest::newRow("back pile of a double row") << D << int(BackPile) << 300.0 << 4.0 << true;
    QTest::newRow("link beam of a double row") << D << int(LinkBeam) << 300.0 << 0.0 << true;
}

void LoadsTest::anchors()
{
    QFETCH(int, form);
    QFETCH(int, object);
    QFETCH(double, preforce);
    QFETCH(double, x);
    QFETCH(bool, acts);

    Analysis dc;
    makeProject(dc, form, 0.5);
    Anchor &anchor = dc.project.anchors.front();
    anchor.Proprety_object = static_cast<short>(object);
    anchor.Proprety_preforce = preforce;
    dc.project = derive(dc.project);
    backPileOnFrontPile(dc);
    dc.project.anchors.front().Proprety_k = 6250;
    dc.model.dl = 0.5;
    QCOMPARE(anchorActs(dc.project, dc.project.anchors.front()), acts);

    QVERIFY(createModel(dc));
    const Node *head = nodeAt(dc, x, 0);
    QVERIFY(head);
    const double soilKl = head->Kl;
    addNodeForces(dc);
    addAnchorSprings(dc);

    const double fx = acts ? preforce * std::cos(25 * M_PI / 180) : 0.0;
    QVERIFY2(qAbs(head->FX - fx) < 1e-9, qPrintable(QString::number(head->FX)));
    QVERIFY(qAbs(sumFX(dc) - fx) < 1e-9);
    QCOMPARE(head->Kl - soilKl, acts ? 6250.0 : 0.0);
    QCOMPARE(anchorStiffnessAt(dc, int(head->id)), acts ? 6250.0 : 0.0);
}

void LoadsTest::twoAnchorsOnOneNode_data()
{
    QTest::addColumn<int>("firstObject");
    QTest::addColumn<double>("FX");
    QTest::addColumn<double>("k");

    // Both at the pile top of a single row; k 6250 and 9000.
    QTest::newRow("both act: both prestresses, both stiffnesses")
        << int(FrontPile) << 2 * kPrestressH << 6250.0 + 9000.0;
    QTest::newRow("first hidden on the link beam: the second alone")
        << int(LinkBeam) << kPrestressH << 9000.0;
}

void LoadsTest::twoAnchorsOnOneNode()
{
    QFETCH(int, firstObject);
    QFETCH(double, FX);
    QFETCH(double, k);

    Analysis dc;
    makeProject(dc);
    dc.project.anchors.resize(2);
    dc.project.anchors[0].Proprety_object = static_cast<short>(firstObject);
    dc.project.anchors[1].Proprety_object = FrontPile;
    for (Anchor &a : dc.project.anchors) {
        a.Proprety_preforce = 300;
        a.Position_distance = 0;
    }
    dc.project = derive(dc.project);
    dc.project.anchors[0].Proprety_k = 6250;
    dc.project.anchors[1].Proprety_k = 9000;
    dc.model.dl = 0.25;
    QVERIFY(buildLoadedModel(dc));

    const Node &top = dc.model.nodeDatas.back();
    QCOMPARE(top.Yg, 0.0);
    QVERIFY(qAbs(top.FX - FX) < 1e-9);
    QCOMPARE(top.Kl, k); // above the slide surface: no soil in front
    QCOMPARE(anchorStiffnessAt(dc, top), k);
}

void LoadsTest::anchorStiffnessIsNotSoil()
{
    // An anchor 10 m down, below the slide surface: the node's left spring is
    // the soil's (m 7500, 6 m below the excavation, 0.25 m, b0 1.98) plus k.
    Analysis dc;
    makeProject(dc);
    dc.project.anchors.front().Position_distance = 10;
    dc.project = derive(dc.project);
    dc.project.anchors.front().Proprety_k = 6250;
    dc.model.dl = 0.25;
    QVERIFY(buildLoadedModel(dc));

    const Node *node = nodeAt(dc, 0, -10);
    QVERIFY(node);
    const double soil = 7500 * 6 * 0.25 * 1.98;
    QVERIFY(qAbs(node->Kl - (soil + 6250)) < 1e-6);
    QVERIFY(qAbs(node->Kl - anchorStiffnessAt(dc, *node) - soil) < 1e-6);
    QCOMPARE(anchorStiffnessAt(dc, int(node->id) - 1), 0.0);
    QCOMPARE(anchorStiffnessAt(dc, -1), 0.0);
    QCOMPARE(anchorStiffnessAt(dc, int(dc.model.nodeDatas.size())), 0.0);
}

void LoadsTest::anchorWithoutStiffness_data()
{
    QTest::addColumn<double>("k");
    // What the anchor formulas give without a grout body or a free length.
    QTest::newRow("infinite") << qInf();
    QTest::newRow("not a number") << qQNaN();
}

void LoadsTest::anchorWithoutStiffness()
{
    QFETCH(double, k);
    Analysis dc;
    makeProject(dc);
    dc.project.anchors.front().Position_distance = 10;
    dc.project.anchors.front().Proprety_preforce = 300;
    dc.project = derive(dc.project);
    dc.project.anchors.front().Proprety_k = k;
    dc.model.dl = 0.25;
    QVERIFY(buildLoadedModel(dc));

    const Node *node = nodeAt(dc, 0, -10);
    QVERIFY(node);
    QVERIFY(qAbs(node->Kl - 7500 * 6 * 0.25 * 1.98) < 1e-6);
    QVERIFY(qAbs(node->FX - kPrestressH) < 1e-9);
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc output has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(LoadsTest)
#include "tst_loads.moc"
