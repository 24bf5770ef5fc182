#include <QSignalSpy>
#include <QtTest>
#include <cmath>

#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/Derive.h"
#include "model/ViewState.h"

// The default new project and the derived values the updates compute from
// the project records.
class TestModelRecords : public QObject {
    Q_OBJECT

private slots:
    void freshModel();
    void defaultProject();
    void defaultProjectTwice();
    void pileSections_data();
    void pileSections();
    void concreteGrades_data();
    void concreteGrades();
    void singleRowLeavesBackPile();
    void doubleRowBaseForces();
    void baseForcesFromPileTop_data();
    void baseForcesFromPileTop();
    void slideAndExcavation_data();
    void slideAndExcavation();
    void distribution_data();
    void distribution();
    void forcesOnMembers_data();
    void forcesOnMembers();
    void anchorProperties_data();
    void anchorProperties();
    void anchorHeads_data();
    void anchorHeads();
    void layers();
};

namespace {

// Expected areas and inertias are compared to 1e-12, so π needs full double precision here.
constexpr double kPi = 3.14159265358979323846;

// The project with an analysis model beside it, as a new document holds them.
struct Records {
    Project project;
    AnalysisModel model;
};

Records defaultModel()
{
    Records dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    return dc;
}

// A double-row default project: back pile at the row distance, link beam over
// both tops.
Records doubleRow()
{
    Records dc = defaultModel();
    dc.project.baseData.PileForm = DoubleRow;
    dc.project = derive(dc.project);
    return dc;
}

// The tolerance is relative for expected values above 1 and absolute below, because the scale
// never drops under 1. With 2e-3, an expected 8600 allows ±17.2, while an expected 0.5 allows
// ±0.002. A NaN compares false and therefore fails.
bool near(double actual, double expected, double relative = 1e-9)
{
    return std::fabs(actual - expected) <= relative * std::max(1.0, std::fabs(expected));
}

} // namespace

// Reports both numbers to 12 digits, where a plain QVERIFY would show just the expression. The
// arguments appear more than once in the expansion, so pass expressions without side effects. A
// failure returns from the enclosing function, so use it directly in a test slot.
#define QNEAR(actual, expected, relative)                                                          \
    QVERIFY2(near(actual, expected, relative), qPrintable(QStringLiteral("%1 = %2, expected %3")   \
                                                              .arg(#actual)                        \
                                                              .arg(actual, 0, 'g', 12)             \
                                                              .arg(expected, 0, 'g', 12)))

void TestModelRecords::freshModel()
{
    Records dc;
    const ViewState view;
    QCOMPARE(view.status, 1);
    QVERIFY(dc.project.soilDatas.empty());
    QVERIFY(dc.project.addForces.empty());
    QVERIFY(dc.project.anchors.empty());
    QVERIFY(dc.model.nodeDatas.empty());
    QCOMPARE(dc.model.frontSupport, -1);
    QCOMPARE(SoilData().Name, QStringLiteral("岩土层1"));
}

void TestModelRecords::defaultProject()
{
    const Records dc = defaultModel();
    QCOMPARE(dc.project.soilDatas.size(), size_t(2));
    QVERIFY(dc.project.addForces.empty());
    QCOMPARE(dc.project.anchors.size(), size_t(1));

    const BaseData &base = dc.project.baseData;
    QCOMPARE(base.ProjectName, QStringLiteral("某工程抗滑桩项目"));
    QCOMPARE(base.PileForm, 1);
    QCOMPARE(dc.model.dl, 0.5);
    QCOMPARE(base.Setting_interact, short(EsInteraction));
    QCOMPARE(base.SlideDepth_yg, -8.0);
    QCOMPARE(base.CutDepth_yg, -4.0);

    const PileData &pile = dc.project.pileData;
    QCOMPARE(pile.id, short(0));
    QCOMPARE(pile.Top_xg, 0.0);
    QCOMPARE(pile.Top_yg, 0.0);
    QCOMPARE(pile.Bottom_xg, 0.0);
    QCOMPARE(pile.Bottom_yg, -16.0);
    QNEAR(pile.Size_area, kPi * 1.2 * 1.2 / 4, 1e-12);
    QNEAR(pile.Proprety_I, kPi * std::pow(1.2, 4) / 64, 1e-12);
    QNEAR(pile.Shape_b0, 1.98, 1e-12);
    QCOMPARE(pile.Proprety_E, 3.15e7);

    // The back pile is the front pile as it was before the updates.
    QCOMPARE(dc.project.pileBackData.id, short(1));
    QCOMPARE(dc.project.pileBackData.Size_length, 16.0);
    QCOMPARE(dc.project.pileBackData.Size_area, 1.13);
    QCOMPARE(dc.project.pileBackData.Bottom_yg, 0.0);
    QCOMPARE(dc.project.linkBeamData.id, short(3));

    const AddForce &active = base.ActiveForce;
    QCOMPARE(active.Proprety_object, short(FrontPile));
    QCOMPARE(active.Position_distance, 0.0);
    QCOMPARE(active.DistSize_length, 8.0);
    QCOMPARE(active.DistLoad_q1, -60.0);
    QCOMPARE(active.DistLoad_q2, -60.0);
    QCOMPARE(active.Position_y1g, 0.0);
    QCOMPARE(active.Position_x2g, 0.0);
    QCOMPARE(active.Position_y2g, -8.0);
    QCOMPARE(active.DistLoad_q1g, -210.0);
    QCOMPARE(active.DistLoad_q2g, -210.0);

    const AddForce &passive = base.PassiveForce;
    QCOMPARE(passive.id, short(1));
    QCOMPARE(passive.Position_distance, 4.0);
    QCOMPARE(passive.DistSize_length, 4.0);
    QCOMPARE(passive.DistLoad_q1, 0.0);
    QCOMPARE(passive.DistLoad_q2, 0.0);
    QCOMPARE(passive.Position_y1g, -4.0);
    QCOMPARE(passive.Position_y2g, -8.0);

    QCOMPARE(dc.project.soilDatas[0].id, short(0));
    QCOMPARE(dc.project.soilDatas[1].id, short(1));
    QCOMPARE(dc.project.soilDatas[0].Position_bottomY, -12.0);
    QCOMPARE(dc.project.soilDatas[1].Position_bottomY, -18.0);
    QCOMPARE(dc.project.soilDatas[1].Name, QStringLiteral("岩土层2"));
    QCOMPARE(dc.project.soilDatas[1].Resistance_m, 17500.0);
    QCOMPARE(dc.project.soilDatas[1].Coefficient_Es, 10000.0);

    const Anchor &anchor = dc.project.anchors[0];
    QNEAR(anchor.Bar_A, 840e-6, 1e-12);
    QNEAR(anchor.Cement_Ac, 1.767e-2, 2e-3);
    QNEAR(anchor.Cement_Ec, 3.78e7, 2e-3);
    QNEAR(anchor.Proprety_k, 8.60e3, 2e-3);
    QCOMPARE(anchor.Position_x1g, 0.0);
    QCOMPARE(anchor.Position_y1g, 0.0);
    QNEAR(anchor.Position_x2g, 13.59, 2e-3);
    QNEAR(anchor.Position_y2g, -6.34, 2e-3);
    QNEAR(anchor.Position_x3g, 20.85, 2e-3);
    QNEAR(anchor.Position_y3g, -9.72, 2e-3);
}

void TestModelRecords::defaultProjectTwice()
{
    // Resetting an edited model gives the same default project, not one with
    // the layers doubled.
    Records dc = defaultModel();
    dc.project.soilDatas.push_back(SoilData());
    dc.project.anchors.resize(3);
    dc.project.addForces.resize(2);
    dc.project.pileData.Size_diameter = 2;
    dc.project = ::defaultProject();
    dc.model = defaultAnalysisModel();
    QCOMPARE(dc.project.soilDatas.size(), size_t(2));
    QCOMPARE(dc.project.anchors.size(), size_t(1));
    QVERIFY(dc.project.addForces.empty());
    QCOMPARE(dc.project.pileData.Size_diameter, 1.2);
    QCOMPARE(dc.project.soilDatas[1].Position_bottomY, -18.0);
}

void TestModelRecords::pileSections_data()
{
    // The type named here must match both the streamed values and the QFETCH in the test, which is
    // why the enum values below are cast to short.
    QTest::addColumn<short>("shape");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("inertia");
    QTest::addColumn<double>("b0");

    // The rows lie on both sides of 1 m, where the formula for b0 changes. Circles use 0.9·(d + 1)
    // from 1 m up and 0.9·(1.5·d + 0.5) below, so d = 0.8 gives 0.9·1.7 = 1.53; both formulas give
    // 1.8 at 1 m. Rectangles use the width without the factor 0.9: 1.5 gives 2.5 and 0.5 gives
    // 1.25.
    QTest::newRow("circle over 1 m") << short(Circle) << 2.0 << 0.0 << 0.0 << kPi << kPi / 4 << 2.7;
    QTest::newRow("circle of 1 m")
        << short(Circle) << 1.0 << 0.0 << 0.0 << kPi / 4 << kPi / 64 << 1.8;
    QTest::newRow("circle under 1 m")
        << short(Circle) << 0.8 << 0.0 << 0.0 << kPi * 0.16 << kPi * 0.4096 / 64 << 0.9 * 1.7;
    QTest::newRow("rectangle wide")
        << short(RectangleSection) << 0.0 << 2.0 << 1.5 << 3.0 << 1.0 << 2.5;
    QTest::newRow("rectangle narrow")
        << short(RectangleSection) << 0.0 << 1.5 << 1.0 << 1.5 << 0.28125 << 2.0;
    // A shape code of 0 falls through to the rectangle formulas, so the diameter of 5 must have no
    // effect: 0.5·1³/12 is the inertia.
    QTest::newRow("unknown shape is rectangular")
        << short(0) << 5.0 << 1.0 << 0.5 << 0.5 << 0.5 / 12 << 1.25;
}

void TestModelRecords::pileSections()
{
    QFETCH(double, area);
    QFETCH(double, inertia);
    QFETCH(double, b0);
    QFETCH(short, shape);
    QFETCH(double, diameter);
    QFETCH(double, height);
    QFETCH(double, width);
    Records dc = defaultModel();
    PileData &pile = dc.project.pileData;
    pile.Shape_shp = shape;
    pile.Size_diameter = diameter;
    pile.Size_height = height;
    pile.Size_width = width;
    pile.Top_elevation = 1.5;
    dc.project.baseData.Position_space = 2.5;
    derivePile(pile, dc.project.baseData, 7);

    QNEAR(pile.Size_area, area, 1e-12);
    QNEAR(pile.Proprety_I, inertia, 1e-12);
    QNEAR(pile.Shape_b0, b0, 1e-12);
    QCOMPARE(pile.Top_xg, 7.0);
    QCOMPARE(pile.Bottom_xg, 7.0);
    QCOMPARE(pile.Top_yg, 1.5);
    QCOMPARE(pile.Bottom_yg, 1.5 - 16);
    QCOMPARE(pile.Shape_space, 2.5);
}

void TestModelRecords::concreteGrades_data()
{
    QTest::addColumn<short>("grade");
    QTest::addColumn<float>("reduce");
    QTest::addColumn<double>("pileE");
    QTest::addColumn<double>("beamE");

    QTest::newRow("C20") << short(20) << 1.0f << 2.55e7 << 2.55e7;
    QTest::newRow("C25 reduced") << short(25) << 0.8f << 2.80e7 * double(0.8f) << 2.80e7;
    QTest::newRow("C30") << short(30) << 1.0f << 3.00e7 << 3.00e7;
    QTest::newRow("C40 reduced") << short(40) << 0.5f << 3.25e7 * 0.5 << 3.25e7;
    QTest::newRow("C50 reduced") << short(50) << 0.8f << 3.45e7 * double(0.8f) << 3.45e7;
    // A grade outside the table has no modulus (the input check refuses it),
    // whatever the record held.
    QTest::newRow("C55 has none") << short(55) << 0.8f << 0.0 << 0.0;
}

void TestModelRecords::concreteGrades()
{
    QFETCH(double, pileE);
    QFETCH(double, beamE);
    QFETCH(short, grade);
    QFETCH(float, reduce);
    Records dc = doubleRow();
    dc.project.baseData.Setting_reduceE = reduce;
    for (PileData *pile : {&dc.project.pileData, &dc.project.pileBackData}) {
        pile->Proprety_grade = grade;
        pile->Proprety_E = 2.0e7;
    }
    dc.project.linkBeamData.Proprety_grade = grade;
    dc.project.linkBeamData.Proprety_E = 2.0e7;
    // Derived from the grade alone: updating again and again changes nothing.
    for (int edit = 0; edit < 4; ++edit)
        dc.project = derive(dc.project);

    QNEAR(dc.project.pileData.Proprety_E, pileE, 1e-12);
    QNEAR(dc.project.pileBackData.Proprety_E, pileE, 1e-12);
    QNEAR(dc.project.linkBeamData.Proprety_E, beamE, 1e-12);
}

void TestModelRecords::singleRowLeavesBackPile()
{
    Records dc = defaultModel();
    dc.project.pileBackData.Size_length = 20;
    dc.project.linkBeamData.Size_height = 1.0;
    const PileData backBefore = dc.project.pileBackData;
    const double beamAreaBefore = dc.project.linkBeamData.Size_area;
    derivePiles(dc.project);
    QCOMPARE(dc.project.pileBackData.Bottom_yg, backBefore.Bottom_yg);
    QCOMPARE(dc.project.pileBackData.Top_xg, backBefore.Top_xg);
    QCOMPARE(dc.project.linkBeamData.Size_area, beamAreaBefore);

    dc.project.baseData.PileForm = DoubleRow;
    dc.project.baseData.Position_row = 5;
    dc.project.pileBackData.Top_elevation = -1;
    derivePiles(dc.project);
    QCOMPARE(dc.project.pileBackData.Top_xg, 5.0);
    QCOMPARE(dc.project.pileBackData.Bottom_yg, -21.0);
    const LinkBeamData &beam = dc.project.linkBeamData;
    QCOMPARE(beam.Left_xg, 0.0);
    QCOMPARE(beam.Right_xg, 5.0);
    QCOMPARE(beam.Left_yg, -1.0);
    QCOMPARE(beam.Right_yg, -1.0);
    QCOMPARE(beam.Size_length, 5.0);
    QNEAR(beam.Size_area, 1.4, 1e-12);
    QNEAR(beam.Proprety_I, 1.4 / 12, 1e-12);
}

void TestModelRecords::doubleRowBaseForces()
{
    Records dc = defaultModel();
    dc.project.baseData.PileForm = DoubleRow;
    dc.project.pileBackData.Top_elevation = 2;
    dc.project = derive(dc.project);
    const AddForce &active = dc.project.baseData.ActiveForce;
    QCOMPARE(active.Proprety_object, short(BackPile));
    QCOMPARE(active.Position_distance, 2.0);
    QCOMPARE(active.Position_x1g, 4.0);
    QCOMPARE(active.Position_y1g, 0.0);
    QCOMPARE(active.Position_y2g, -8.0);
    // The resistance stays on the front pile.
    QCOMPARE(dc.project.baseData.PassiveForce.Position_x1g, 0.0);
    QCOMPARE(dc.project.baseData.PassiveForce.Proprety_object, short(FrontPile));
}

void TestModelRecords::baseForcesFromPileTop_data()
{
    QTest::addColumn<double>("elevation");
    QTest::newRow("top above the ground") << 1.5;
    QTest::newRow("top below the ground") << -2.0;
}

void TestModelRecords::baseForcesFromPileTop()
{
    // Whatever the height of the pile top, the thrust runs from the ground
    // surface to the slide surface (8 m) and the resistance from the
    // excavation surface (4 m) to the slide surface.
    QFETCH(double, elevation);
    Records dc = defaultModel();
    dc.project.pileData.Top_elevation = elevation;
    dc.project = derive(dc.project);
    const AddForce &active = dc.project.baseData.ActiveForce;
    const AddForce &passive = dc.project.baseData.PassiveForce;
    QCOMPARE(active.Position_distance, elevation);
    QCOMPARE(active.Position_y1g, 0.0);
    QCOMPARE(active.Position_y2g, -8.0);
    QCOMPARE(passive.Position_distance, elevation + 4);
    QCOMPARE(passive.Position_y1g, -4.0);
    QCOMPARE(passive.Position_y2g, -8.0);
    QCOMPARE(active.DistLoad_q1g, -210.0);
}

void TestModelRecords::slideAndExcavation_data()
{
    QTest::addColumn<double>("slide");
    QTest::addColumn<double>("cut");
    QTest::addColumn<double>("activeF");
    QTest::addColumn<double>("activeLength");
    QTest::addColumn<double>("passiveLength");
    QTest::addColumn<double>("passiveF");

    // Without a slide surface there is no stretch to load, so the thrust must become zero although
    // the default record holds -480. A depth of 5e-6 m counts as none.
    QTest::newRow("no slide surface") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("slide below tolerance") << 5e-6 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    // Between 7.95 and 8.0 lie just 0.05 m, too little for a resistance, so its length and its
    // force both become zero. The last row leaves 0.2 m and keeps the 30 kN.
    QTest::newRow("excavation within 0.1 m") << 8.0 << 7.95 << -480.0 << 8.0 << 0.0 << 0.0;
    QTest::newRow("excavation deeper") << 8.0 << 9.0 << -480.0 << 8.0 << 0.0 << 0.0;
    QTest::newRow("excavation 0.2 m above") << 8.0 << 7.8 << -480.0 << 8.0 << 0.2 << 30.0;
}

void TestModelRecords::slideAndExcavation()
{
    QFETCH(double, activeF);
    QFETCH(double, activeLength);
    QFETCH(double, passiveLength);
    QFETCH(double, passiveF);
    QFETCH(double, slide);
    QFETCH(double, cut);
    Records dc = defaultModel();
    dc.project.baseData.SlideDepth_h = slide;
    dc.project.baseData.CutDepth_h = cut;
    dc.project.baseData.PassiveForce.PntLoad_F = 30;
    deriveBaseForces(dc.project);
    const AddForce &active = dc.project.baseData.ActiveForce;
    const AddForce &passive = dc.project.baseData.PassiveForce;
    QCOMPARE(active.PntLoad_F, activeF);
    QCOMPARE(active.DistSize_length, activeLength);
    QNEAR(passive.DistSize_length, passiveLength, 1e-9);
    QCOMPARE(passive.PntLoad_F, passiveF);
    if (active.DistSize_length == 0)
        QVERIFY(active.DistLoad_q1 == 0 && active.DistLoad_q2 == 0);
    if (passive.DistSize_length == 0)
        QVERIFY(passive.DistLoad_q1 == 0 && passive.DistLoad_q2 == 0);
    QCOMPARE(dc.project.baseData.SlideDepth_yg, -slide);
}

void TestModelRecords::distribution_data()
{
    QTest::addColumn<short>("shape");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("q1");
    QTest::addColumn<double>("q2");

    // 120 kN over 4 m.
    QTest::newRow("triangle") << short(Triangle) << 1.0 << 0.0 << 60.0;
    // The ratio belongs to the trapezoid, so 0.3 must leave the rectangle at 120/4 = 30
    // throughout.
    QTest::newRow("rectangle") << short(RectangleDist) << 0.3 << 30.0 << 30.0;
    QTest::newRow("trapezoid ratio 0 is a triangle") << short(Trapezoid) << 0.0 << 0.0 << 60.0;
    QTest::newRow("trapezoid ratio 1 is a rectangle") << short(Trapezoid) << 1.0 << 30.0 << 30.0;
    // q1 is the ratio times q2, and their mean times 4 m must give 120 kN: q2 = 2·120/(4·1.5) = 40
    // and q1 = 20.
    QTest::newRow("trapezoid ratio 0.5") << short(Trapezoid) << 0.5 << 20.0 << 40.0;
    QTest::newRow("unknown shape leaves the intensities") << short(0) << 1.0 << -7.0 << -9.0;
}

void TestModelRecords::distribution()
{
    QFETCH(double, q1);
    QFETCH(double, q2);
    QFETCH(short, shape);
    QFETCH(double, ratio);
    Records dc;
    AddForce force;
    force.PntLoad_F = 120;
    force.DistSize_length = 4;
    force.DistSize_shape = shape;
    force.DistSize_ratio = ratio;
    force.DistLoad_q1 = -7;
    force.DistLoad_q2 = -9;
    distributeForce(force);
    QNEAR(force.DistLoad_q1, q1, 1e-12);
    QNEAR(force.DistLoad_q2, q2, 1e-12);
    QCOMPARE(force.PntLoad_F, 120.0);
}

void TestModelRecords::forcesOnMembers_data()
{
    QTest::addColumn<short>("type");
    QTest::addColumn<short>("object");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    QTest::addColumn<double>("q1g");

    // Double row: front pile 0..-16 at x 0, back pile 0..-16 at x 4, link
    // beam from x 0 to 4 at y 0; distributed loads of q1 = q2 = 10 kN/m.
    const short dist = Distributed;
    QTest::newRow("point on the front pile")
        << short(Point) << short(FrontPile) << 3.0 << 1.0 << 0.0 << -3.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("point below the front pile")
        << short(Point) << short(FrontPile) << 20.0 << 1.0 << 0.0 << -16.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("moment below the back pile")
        << short(Moment) << short(BackPile) << 17.0 << 1.0 << 4.0 << -16.0 << 0.0 << 0.0 << 0.0;
    // The load would run from 14 to 19 m, but the pile ends at 16 m, so it is cut there and keeps
    // its intensity of 10·3.5 = 35.
    QTest::newRow("load reaching past the bottom")
        << dist << short(FrontPile) << 14.0 << 5.0 << 0.0 << -14.0 << 0.0 << -16.0 << 35.0;
    QTest::newRow("load wholly below the bottom")
        << dist << short(FrontPile) << 18.0 << 2.0 << 0.0 << -16.0 << 0.0 << -16.0 << 0.0;
    QTest::newRow("load wholly below the back pile")
        << dist << short(BackPile) << 16.0 << 2.0 << 4.0 << -16.0 << 4.0 << -16.0 << 0.0;
    QTest::newRow("load on the back pile")
        << dist << short(BackPile) << 2.0 << 3.0 << 4.0 << -2.0 << 4.0 << -5.0 << 35.0;
    QTest::newRow("point beyond the beam end")
        << short(Point) << short(LinkBeam) << 6.0 << 1.0 << 4.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("load running past the beam end")
        << dist << short(LinkBeam) << 1.0 << 5.0 << 1.0 << 0.0 << 4.0 << 0.0 << 35.0;
    QTest::newRow("load beyond the beam end")
        << dist << short(LinkBeam) << 5.0 << 2.0 << 4.0 << 0.0 << 4.0 << 0.0 << 0.0;
    // An unknown member code gets no cut at the pile's end: the load stays at 18 to 20 m below the
    // top with its full intensity.
    QTest::newRow("unknown member keeps the front-pile points")
        << dist << short(99) << 18.0 << 2.0 << 0.0 << -18.0 << 0.0 << -20.0 << 35.0;
}

void TestModelRecords::forcesOnMembers()
{
    QFETCH(short, object);
    QFETCH(double, distance);
    QFETCH(double, length);
    QFETCH(double, x1);
    QFETCH(double, y1);
    QFETCH(double, x2);
    QFETCH(double, y2);
    QFETCH(double, q1g);
    QFETCH(short, type);
    Records dc = doubleRow();
    AddForce force;
    force.Proprety_type = type;
    force.Proprety_object = object;
    force.Position_distance = distance;
    force.DistSize_length = length;
    force.PntLoad_F = 20;
    force.MomLoad_M = 30;
    force.DistLoad_q1 = force.DistLoad_q2 = 10;
    dc.project.addForces = {force};
    deriveAddForces(dc.project);

    const AddForce &f = dc.project.addForces[0];
    QCOMPARE(f.Position_x1g, x1);
    QCOMPARE(f.Position_y1g, y1);
    if (type == Distributed) {
        QCOMPARE(f.Position_x2g, x2);
        QCOMPARE(f.Position_y2g, y2);
        QCOMPARE(f.DistLoad_q1g, q1g);
        QCOMPARE(f.DistLoad_q2g, q1g);
        // A load left without a stretch carries nothing, but keeps the
        // values the user typed.
        QCOMPARE(f.DistLoad_q1, 10.0);
        QCOMPARE(f.DistLoad_q2, 10.0);
        QCOMPARE(f.PntLoad_Fg, 0.0);
    } else if (type == Point) {
        QCOMPARE(f.PntLoad_Fg, 70.0);
        QCOMPARE(f.MomLoad_Mg, 0.0);
    } else {
        QCOMPARE(f.MomLoad_Mg, 105.0);
        QCOMPARE(f.PntLoad_Fg, 0.0);
    }
}

void TestModelRecords::anchorProperties_data()
{
    QTest::addColumn<short>("type");
    QTest::addColumn<short>("ground");
    QTest::addColumn<double>("strand");
    QTest::addColumn<double>("dc");
    QTest::addColumn<double>("lf");
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("ec");
    QTest::addColumn<double>("k");

    const double cos2 = std::pow(std::cos(25 * kPi / 180), 2);
    const double ac = kPi / 4 * 0.15 * 0.15;
    const double cableA = 6 * 140e-6;
    const double cableEc = ((ac - cableA) * 3e7 + 1.95e8 * cableA) / ac;
    const double rodA = 2 * kPi / 4 * 625 * 1e-6;
    const double rodEc = ((ac - rodA) * 3e7 + 2e8 * rodA) / ac;
    // Free length and bonded length act as two springs in series, with stiffnesses Es·A/lf and
    // 3·Ec·Ac/la; cos² brings the result to the horizontal. For the rod this gives about 10,240,
    // against 10,750 if the steel alone stretched, as the rock rows assume.
    const double soil = 3 * rodA * 2e8 * rodEc * ac * cos2 / (3 * 15 * rodEc * ac + 2e8 * rodA * 8);

    QTest::newRow("cable in rock") << short(Cable) << short(Rock) << 15.2 << 0.15 << 15.0 << cableA
                                   << cableEc << 1.95e8 * cableA * cos2 / 15;
    QTest::newRow("strand within tolerance")
        << short(Cable) << short(Rock) << 15.200001 << 0.15 << 15.0 << cableA << cableEc
        << 1.95e8 * cableA * cos2 / 15;
    QTest::newRow("rod in soil") << short(Rod) << short(Soil) << 0.0 << 0.15 << 15.0 << rodA
                                 << rodEc << soil;
    // No bar area is known for a 15.0 strand, so the area is 0, the grout body keeps the plain 3e7
    // and the stiffness is 0.
    QTest::newRow("unknown strand")
        << short(Cable) << short(Soil) << 15.0 << 0.15 << 15.0 << 0.0 << 3e7 << 0.0;
    // Without a grout body or a free length the anchor carries nothing.
    QTest::newRow("no grout body")
        << short(Cable) << short(Soil) << 15.2 << 0.0 << 15.0 << cableA << 3e7 << 0.0;
    QTest::newRow("no free length in rock")
        << short(Cable) << short(Rock) << 15.2 << 0.15 << 0.0 << cableA << cableEc << 0.0;
    QTest::newRow("no free length in soil")
        << short(Rod) << short(Soil) << 0.0 << 0.15 << 0.0 << rodA << rodEc << 0.0;
}

void TestModelRecords::anchorProperties()
{
    QFETCH(short, ground);
    QFETCH(double, strand);
    // In this function dc is the diameter of the grout body, not a model.
    QFETCH(double, dc);
    QFETCH(double, lf);
    QFETCH(double, area);
    QFETCH(double, ec);
    QFETCH(double, k);
    QFETCH(short, type);
    Anchor anchor;
    anchor.Type_anchor = type;
    anchor.Type_soil = ground;
    anchor.Cable_diam = strand;
    anchor.Cement_Dc = dc;
    anchor.Size_lf = lf;
    anchor.updateProperties();
    QNEAR(anchor.Bar_A, area, 1e-12);
    QCOMPARE(anchor.Bar_Es, type == Cable ? 1.95e8 : 2.0e8);
    QNEAR(anchor.Cement_Ec, ec, 1e-12);
    QNEAR(anchor.Proprety_k, k, 1e-12);
    // The zero-diameter and zero-length rows would divide by zero if the formulas ran unguarded,
    // so finite results are required explicitly.
    QVERIFY(std::isfinite(anchor.Cement_Ec) && std::isfinite(anchor.Proprety_k));
}

void TestModelRecords::anchorHeads_data()
{
    QTest::addColumn<short>("object");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");

    QTest::newRow("front pile") << short(FrontPile) << 3.0 << 0.0 << -3.0;
    QTest::newRow("below the front pile") << short(FrontPile) << 30.0 << 0.0 << -16.0;
    // Heads are held on their member just as loads are: 16.5 m down a 16 m pile becomes -16, and
    // 4.5 m along a 4 m beam becomes x = 4.
    QTest::newRow("below the back pile") << short(BackPile) << 16.5 << 4.0 << -16.0;
    QTest::newRow("link beam") << short(LinkBeam) << 1.5 << 1.5 << 0.0;
    QTest::newRow("beyond the beam end") << short(LinkBeam) << 4.5 << 4.0 << 0.0;
}

void TestModelRecords::anchorHeads()
{
    QFETCH(short, object);
    QFETCH(double, distance);
    QFETCH(double, x1);
    QFETCH(double, y1);
    Records dc = doubleRow();
    Anchor anchor;
    anchor.Proprety_object = object;
    anchor.Position_distance = distance;
    anchor.Size_angle = 30;
    anchor.Size_lf = 10;
    anchor.Size_la = 4;
    dc.project.anchors = {anchor, anchor};
    dc.project.anchors[1].Type_soil = Rock;
    deriveAnchors(dc.project);

    for (const Anchor &a : dc.project.anchors) {
        QCOMPARE(a.Position_x1g, x1);
        QCOMPARE(a.Position_y1g, y1);
        QNEAR(a.Position_x2g, a.Position_x1g + 10 * std::sqrt(3.0) / 2, 1e-12);
        QNEAR(a.Position_y2g, a.Position_y1g - 5, 1e-12);
        QNEAR(a.Position_x3g, a.Position_x2g + 4 * std::sqrt(3.0) / 2, 1e-12);
        QNEAR(a.Position_y3g, a.Position_y2g - 2, 1e-12);
    }
    // In rock the bonded length does not yield: the stiffer of the two.
    QVERIFY(dc.project.anchors[0].Proprety_k > 0);
    QVERIFY(dc.project.anchors[1].Proprety_k > dc.project.anchors[0].Proprety_k);
}

void TestModelRecords::layers()
{
    Records dc = defaultModel();
    dc.project.soilDatas.insert(dc.project.soilDatas.begin(), SoilData());
    dc.project.soilDatas[0].Position_thickness = 2.5;
    dc.project.soilDatas[2].id = 9;
    deriveSoils(dc.project);
    QCOMPARE(dc.project.soilDatas.size(), size_t(3));
    QCOMPARE(dc.project.soilDatas[0].id, short(0));
    QCOMPARE(dc.project.soilDatas[2].id, short(2));
    QCOMPARE(dc.project.soilDatas[0].Position_bottomY, -2.5);
    QCOMPARE(dc.project.soilDatas[1].Position_bottomY, -14.5);
    QCOMPARE(dc.project.soilDatas[2].Position_bottomY, -20.5);
}

// Runs with a core application and no display, which is enough because nothing here draws. The
// generated moc code is included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestModelRecords)
#include "tst_model_records.moc"
