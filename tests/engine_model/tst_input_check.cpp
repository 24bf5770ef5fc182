#include <QSignalSpy>
#include <QtTest>

#include "engine/Engine.h"
#include "engine/InputCheck.h"
#include "Fixtures.h"

class InputCheckTest : public QObject {
    Q_OBJECT
private slots:
    void checkData_data();
    void checkData();
    void checkDataChangesNothing();
    void valueThatIsNoNumber_data();
    void valueThatIsNoNumber();
    void valueOutOfRange_data();
    void valueOutOfRange();
    void positionOffMember_data();
    void positionOffMember();
    void modelTooLarge_data();
    void modelTooLarge();
    void longLinkBeamIsRefused_data();
    void longLinkBeamIsRefused();
    void verticalMechanism_data();
    void verticalMechanism();
    void horizontalMechanism_data();
    void horizontalMechanism();
};

// One row per rule or boundary of the input check. Depths count downwards from the ground at 0, so
// a slide depth of 8 lies at elevation -8 and a depth of -5 at +5; a pile's bottom is its top
// elevation minus its length. Where a row breaks several rules at once, the expected code also
// fixes the order of the tests.
void InputCheckTest::checkData_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("frontTop");
    QTest::addColumn<double>("frontLength");
    QTest::addColumn<double>("backTop");
    QTest::addColumn<double>("backLength");
    QTest::addColumn<int>("shape");
    QTest::addColumn<double>("slide");
    QTest::addColumn<double>("cut");
    QTest::addColumn<double>("row");
    QTest::addColumn<QVector<double>>("layers");
    QTest::addColumn<int>("code");

    // 12 + 6 m reach elevation -18, which is 2 m below the toe of a 16 m pile with its top at the
    // ground.
    const QVector<double> soil{12, 6};
    // The enumerators are copied to int because a row must supply exactly the type its column
    // declares. For the same reason the lengths are written as 16.0 and not 16.
    const int S = SingleRow, D = DoubleRow, C = Circle, R = RectangleSection;
    // form, front top, length, back top, length, shape, slide, cut, row, layers, code
    QTest::newRow("default single row")
        << S << 0.0 << 16.0 << 0.0 << 16.0 << C << 8.0 << 4.0 << 4.0 << soil << 0;
    QTest::newRow("default double row")
        << D << 0.0 << 16.0 << 0.0 << 16.0 << C << 8.0 << 4.0 << 4.0 << soil << 0;
    QTest::newRow("no soil layer")
        << S << 0.0 << 16.0 << 0.0 << 16.0 << C << 8.0 << 4.0 << 4.0 << QVector<double>{} << 1;
    // 12 + 3.9 = 15.9 m of soil against a toe at 16 m.
    QTest::newRow("layers end 0.1 m above the bottom")
        << S << 0.0 << 16.0 << 0.0 << 16.0 << C << 8.0 << 4.0 << 4.0 << QVector<double>{12, 3.9}
        << 1;
    QTest::newRow("layers end at the bottom")
        << S << 0.0 << 16.0 << 0.0 << 16.0 << C << 8.0 << 4.0 << 4.0 << QVector<double>{12, 4} << 0;
    // 12 + 3.999995 ends 0.000005 m short of the toe and still passes, so the soil test allows for
    // rounding in summed thicknesses.
    QTest::newRow("layers end within tolerance above the bottom")
        << S << 0.0 << 16.0 << 0.0 << 16.0 << C << 8.0 << 4.0 << 4.0
        << QVector<double>{12, 3.999995} << 0;
    // The front toe at -16 is inside the 18 m of soil and the back toe at -20 is not, so in a
    // double row the deeper pile counts.
    QTest::newRow("back pile deeper than the layers")
        << D << 0.0 << 16.0 << 0.0 << 20.0 << C << 8.0 << 4.0 << 4.0 << soil << 1;
    QTest::newRow("bottom on the slide surface")
        << S << 0.0 << 8.0 << 0.0 << 16.0 << C << 8.0 << 4.0 << 4.0 << soil << 0;
    QTest::newRow("bottom within tolerance above the slide surface")
        << S << 0.0 << 7.999995 << 0.0 << 16.0 << C << 8.0 << 4.0 << 4.0 << soil << 0;
    // 7.99 m against a slide surface at 8 m: a centimetre is beyond the tolerance that lets
    // 7.999995 through in the row before.
    QTest::newRow("bottom above the slide surface")
        << S << 0.0 << 7.99 << 0.0 << 16.0 << C << 8.0 << 4.0 << 4.0 << soil << 2;
    // The bottom is at 20 - 16 = +4, above both the slide surface and the ground. Code 2 rather
    // than 7 means that the slide test comes first.
    QTest::newRow("bottom above slide surface and ground")
        << S << 20.0 << 16.0 << 0.0 << 16.0 << C << 8.0 << 4.0 << 4.0 << soil << 2;
    // The toe at -8 is below the slide surface at -6 but above the excavation at -10, so only the
    // excavation test can object.
    QTest::newRow("bottom above the excavation")
        << S << 0.0 << 8.0 << 0.0 << 16.0 << C << 6.0 << 10.0 << 4.0 << soil << 3;
    // The bottom is at 3 - 2 = +1. Slide surface and excavation are put at +5, above it, so that
    // their tests pass and the ground test is reached. The excavation is also above the pile top
    // at +3, so code 7 has to come before code 8.
    QTest::newRow("bottom above the ground")
        << S << 3.0 << 2.0 << 0.0 << 16.0 << C << -5.0 << -5.0 << 4.0 << soil << 7;
    // Slide and excavation at the ground: depths above it are not what the dialogs take.
    QTest::newRow("bottom on the ground")
        << S << 2.0 << 2.0 << 0.0 << 16.0 << C << 0.0 << 0.0 << 4.0 << soil << 0;
    // The bottom at +0.0001 fails, which keeps the tolerance of the ground test below a tenth of a
    // millimetre.
    QTest::newRow("bottom 0.1 mm above the ground")
        << S << 2.0001 << 2.0 << 0.0 << 16.0 << C << -5.0 << -1.0 << 4.0 << soil << 7;
    // The front pile spans 0 to -16 and the back pile -17 to -18, which leaves a metre between
    // them. The back toe just reaches the end of the soil, so code 1 stays out of the way.
    QTest::newRow("front bottom above back top")
        << D << 0.0 << 16.0 << -17.0 << 1.0 << C << 8.0 << 4.0 << 4.0 << soil << 4;
    // The back pile spans +20 to +17, wholly above the front pile. Its bottom is also above the
    // slide surface, the excavation and the ground, so the overlap test must run before those
    // tests of the back pile.
    QTest::newRow("back bottom above front top and ground")
        << D << 0.0 << 16.0 << 20.0 << 3.0 << C << 8.0 << 4.0 << 4.0 << soil << 4;
    QTest::newRow("back bottom above the slide surface")
        << D << 0.0 << 16.0 << 0.0 << 7.99 << C << 8.0 << 4.0 << 4.0 << soil << 2;
    // The front toe at -12 clears the excavation at -10 and the back toe at -8 does not: one pile
    // is enough to fail.
    QTest::newRow("back bottom above the excavation")
        << D << 0.0 << 12.0 << 0.0 << 8.0 << C << 6.0 << 10.0 << 4.0 << soil << 3;
    QTest::newRow("back bottom above the ground")
        << D << 2.0 << 16.0 << 3.0 << 2.0 << C << -5.0 << -5.0 << 4.0 << soil << 7;
    // Slide and excavation are raised to 1 m here and in the length rows below, or a pile this
    // short would fail codes 2 or 3 before its length is looked at.
    QTest::newRow("pile of exactly 2 m")
        << S << 0.0 << 2.0 << 0.0 << 16.0 << C << 1.0 << 1.0 << 4.0 << soil << 0;
    QTest::newRow("pile of 1.99 m")
        << S << 0.0 << 1.99 << 0.0 << 16.0 << C << 1.0 << 1.0 << 4.0 << soil << 5;
    // 0.000001 m short is less than the gap accepted in the elevation tests, yet it is refused:
    // the length is typed by the user and not summed up, so it is compared exactly.
    QTest::newRow("pile length has no tolerance")
        << S << 0.0 << 1.999999 << 0.0 << 16.0 << C << 1.0 << 1.0 << 4.0 << soil << 5;
    QTest::newRow("back pile of 1.99 m")
        << D << 0.0 << 16.0 << 0.0 << 1.99 << C << 1.0 << 1.0 << 4.0 << soil << 5;
    // What counts is the clear gap between the piles: 1.29 - 1.2 = 0.09 m fails, while 1.3 - 1.2 =
    // 0.1 m in the next row passes.
    QTest::newRow("circles of 1.2 m 1.29 m apart")
        << D << 0.0 << 16.0 << 0.0 << 16.0 << C << 8.0 << 4.0 << 1.29 << soil << 6;
    QTest::newRow("circles of 1.2 m 1.3 m apart")
        << D << 0.0 << 16.0 << 0.0 << 16.0 << C << 8.0 << 4.0 << 1.3 << soil << 0;
    // 1.59 m would be ample for the circles above. With rectangles the limit moves to 1.6 m, so
    // the shape decides which size is taken off the distance.
    QTest::newRow("rectangles measured by their depth")
        << D << 0.0 << 16.0 << 0.0 << 16.0 << R << 8.0 << 4.0 << 1.59 << soil << 6;
    QTest::newRow("rectangles 1.6 m apart")
        << D << 0.0 << 16.0 << 0.0 << 16.0 << R << 8.0 << 4.0 << 1.6 << soil << 0;
    // In a double row these values would break the overlap, length and distance rules together:
    // the back pile spans +20 to +19, is 1 m long and stands 0 m away.
    QTest::newRow("single row ignores the back pile")
        << S << 0.0 << 16.0 << 20.0 << 1.0 << C << 8.0 << 4.0 << 0.0 << soil << 0;
    // The top at -5 lies below the excavation at -4. The toe is then at -21, so the layers are
    // made 22 m deep to keep code 1 from answering first.
    QTest::newRow("excavation above the pile top") << S << -5.0 << 16.0 << 0.0 << 16.0 << C << 8.0
                                                   << 4.0 << 4.0 << QVector<double>{12, 10} << 8;
    QTest::newRow("excavation at the pile top") << S << -4.0 << 16.0 << 0.0 << 16.0 << C << 8.0
                                                << 4.0 << 4.0 << QVector<double>{12, 10} << 0;
    // The back top at -5 is below the excavation at -4, which for the front pile gives code 8 but
    // here is accepted.
    QTest::newRow("back top is not tested against the excavation")
        << D << 0.0 << 16.0 << -5.0 << 11.0 << C << 8.0 << 4.0 << 4.0 << soil << 0;
}

void InputCheckTest::checkData()
{
    QFETCH(int, form);
    QFETCH(double, frontTop);
    QFETCH(double, frontLength);
    QFETCH(double, backTop);
    QFETCH(double, backLength);
    QFETCH(int, shape);
    QFETCH(double, slide);
    QFETCH(double, cut);
    QFETCH(double, row);
    QFETCH(QVector<double>, layers);
    QFETCH(int, code);

    Analysis dc;
    makeProject(dc, form);
    dc.project.pileData.Top_elevation = frontTop;
    dc.project.pileData.Size_length = frontLength;
    dc.project.pileBackData.Top_elevation = backTop;
    dc.project.pileBackData.Size_length = backLength;
    dc.project.pileData.Shape_shp = dc.project.pileBackData.Shape_shp = static_cast<short>(shape);
    dc.project.baseData.SlideDepth_h = slide;
    dc.project.baseData.CutDepth_h = cut;
    dc.project.baseData.Position_row = row;
    dc.project = derive(dc.project);
    setLayers(dc, layers);
    if (form == SingleRow) {
        // A single row keeps whatever its back pile record holds.
        dc.project.pileBackData.Top_yg = backTop;
        dc.project.pileBackData.Bottom_yg = backTop - backLength;
    }

    QCOMPARE(::checkData(dc).code(), code);
}

void InputCheckTest::checkDataChangesNothing()
{
    Analysis dc;
    makeProject(dc, DoubleRow);
    dc.project.baseData.Position_row = 1.0;
    const QStringList lines = dc.lines();
    QCOMPARE(::checkData(dc).code(), int(CodeRowsTooClose));
    QCOMPARE(dc.lines(), lines);
    QVERIFY(dc.model.nodeDatas.empty());
}

namespace {

// Values of the project that the check reads, as a file may hold them: the
// derived elevations come from the file as stored, without an update.
enum CheckedValue {
    LastLayerBottom,
    FrontBottom,
    FrontTop,
    FrontLength,
    SlideSurface,
    Excavation,
    BackBottom,
    BackTop,
    BackLength,
    RowDistance,
    FrontDiameter
};

void setValue(Analysis &dc, int which, double v)
{
    switch (which) {
    case LastLayerBottom: dc.project.soilDatas.back().Position_bottomY = v; break;
    case FrontBottom: dc.project.pileData.Bottom_yg = v; break;
    case FrontTop: dc.project.pileData.Top_yg = v; break;
    case FrontLength: dc.project.pileData.Size_length = v; break;
    case SlideSurface: dc.project.baseData.SlideDepth_yg = v; break;
    case Excavation: dc.project.baseData.CutDepth_yg = v; break;
    case BackBottom: dc.project.pileBackData.Bottom_yg = v; break;
    case BackTop: dc.project.pileBackData.Top_yg = v; break;
    case BackLength: dc.project.pileBackData.Size_length = v; break;
    case RowDistance: dc.project.baseData.Position_row = v; break;
    case FrontDiameter: dc.project.pileData.Size_diameter = v; break;
    }
}

} // namespace

// A comparison with NaN is false, so a test that asks whether a value is bad would let it pass.
// These rows hold only if the tests ask whether the value is good and fail otherwise.
void InputCheckTest::valueThatIsNoNumber_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("code");

    // Each value fails the first test that reads it.
    const int S = SingleRow, D = DoubleRow;
    QTest::newRow("last layer bottom") << S << int(LastLayerBottom) << 1;
    QTest::newRow("front bottom") << S << int(FrontBottom) << 1;
    QTest::newRow("slide surface") << S << int(SlideSurface) << 2;
    QTest::newRow("excavation") << S << int(Excavation) << 3;
    // Code 5 and not the range code 10: the length test reads this field before the ranges are
    // tested.
    QTest::newRow("front length") << S << int(FrontLength) << 5;
    // In a single row the top is first read by the excavation test. In a double row the overlap
    // test reads it earlier, hence code 4 in the next row.
    QTest::newRow("front top") << S << int(FrontTop) << 8;
    QTest::newRow("front top of a double row") << D << int(FrontTop) << 4;
    QTest::newRow("back bottom") << D << int(BackBottom) << 1;
    QTest::newRow("back top") << D << int(BackTop) << 4;
    QTest::newRow("back length") << D << int(BackLength) << 5;
    // Distance and diameter go into the same gap, so a NaN in either makes the gap NaN and gives
    // the same code.
    QTest::newRow("row distance") << D << int(RowDistance) << 6;
    QTest::newRow("pile diameter") << D << int(FrontDiameter) << 6;
    QTest::newRow("back pile of a single row is not read") << S << int(BackTop) << 0;
}

void InputCheckTest::valueThatIsNoNumber()
{
    QFETCH(int, form);
    QFETCH(int, which);
    QFETCH(int, code);

    Analysis dc;
    makeProject(dc, form);
    QCOMPARE(::checkData(dc).code(), 0);
    setValue(dc, which, qQNaN());
    QCOMPARE(::checkData(dc).code(), code);
    // Neither is an infinitely long pile whose bottom the layers cannot reach
    // let through.
    if (which == FrontBottom) {
        setValue(dc, which, -qInf());
        QCOMPARE(::checkData(dc).code(), int(CodeSoilTooShallow));
    }
    // Nor an infinite length beside a stale finite bottom, as a file can hold.
    if (which == FrontLength || which == BackLength) {
        setValue(dc, which, qInf());
        QCOMPARE(::checkData(dc).code(), int(CodePileTooShort));
    }
}

namespace {

// Fields of the project as a file may hold them, changed after the updates.
enum FileField {
    SlideDepth,
    FrontPileLength,
    FrontTopElevation,
    FrontPileDiameter,
    PileSpacing,
    RowSpacing,
    BackSectionWidth,
    LinkBeamWidth,
    LayerThickness,
    ForceQ1,
    AnchorPreforce,
    HiddenBackPileLength,
    FrontGrade,
    LinkBeamGrade,
    Gamma0,
    GammaF,
    BarDiameter,
    StirrupGrade,
    StirrupLegs,
    CoverToBar,
    HeadLimit,
    LayerKH,
    LayerRule,
    LayerGivenSigmaH,
    AnchorKb,
    AnchorGrade,
    CrackLimit,
    AnchorFrbk,
    AnchorGrout
};

void setField(Analysis &dc, int field, double v)
{
    switch (field) {
    case SlideDepth: dc.project.baseData.SlideDepth_h = v; break;
    case FrontPileLength: dc.project.pileData.Size_length = v; break;
    case FrontTopElevation: dc.project.pileData.Top_elevation = v; break;
    case FrontPileDiameter: dc.project.pileData.Size_diameter = v; break;
    case PileSpacing: dc.project.baseData.Position_space = v; break;
    case RowSpacing: dc.project.baseData.Position_row = v; break;
    case BackSectionWidth:
        dc.project.pileBackData.Shape_shp = RectangleSection;
        dc.project.pileBackData.Size_width = v;
        break;
    case LinkBeamWidth: dc.project.linkBeamData.Size_width = v; break;
    case LayerThickness: dc.project.soilDatas.front().Position_thickness = v; break;
    case ForceQ1: dc.project.addForces.front().DistLoad_q1 = v; break;
    case AnchorPreforce: dc.project.anchors.front().Proprety_preforce = v; break;
    case HiddenBackPileLength: dc.project.pileBackData.Size_length = v; break;
    case FrontGrade: dc.project.pileData.Proprety_grade = short(v); break;
    case LinkBeamGrade: dc.project.linkBeamData.Proprety_grade = short(v); break;
    case Gamma0: dc.project.designData.Factor_gamma0 = v; break;
    case GammaF: dc.project.designData.Factor_gammaF = v; break;
    case BarDiameter: dc.project.designData.Bar_diameter = v; break;
    case StirrupGrade: dc.project.designData.Stirrup_grade = short(v); break;
    case StirrupLegs: dc.project.designData.Stirrup_legs = int(v); break;
    case CoverToBar: dc.project.designData.Cover_as = v; break;
    case HeadLimit: dc.project.designData.Limit_head = v; break;
    case LayerKH:
        dc.project.designData.layers.resize(2);
        dc.project.designData.layers[1].Rock_KH = v;
        break;
    case LayerRule:
        dc.project.designData.layers.resize(1);
        dc.project.designData.layers[0].Rule_type = short(v);
        break;
    case LayerGivenSigmaH:
        dc.project.designData.layers.resize(1);
        dc.project.designData.layers[0].Given_value = v;
        break;
    case AnchorKb: dc.project.designData.Anchor_Kb = v; break;
    case AnchorGrade: dc.project.designData.Anchor_grade = short(v); break;
    case CrackLimit: dc.project.designData.Crack_limit = v; break;
    case AnchorFrbk: dc.project.anchors.front().Design_frbk = v; break;
    case AnchorGrout: dc.project.anchors.front().Design_grout = short(v); break;
    }
}

} // namespace

void InputCheckTest::valueOutOfRange_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("line");

    const int S = SingleRow, D = DoubleRow;
    const double nan = qQNaN();
    QTest::newRow("pile of 1e300 m") << S << int(FrontPileLength) << 1e300
                                     << ">>错误：抗滑桩桩身长度(m)为1e+300，超出允许范围0.1~100";
    QTest::newRow("pile of 100 m") << S << int(FrontPileLength) << 100.0 << "";
    QTest::newRow("slide depth that is no number")
        << S << int(SlideDepth) << nan << ">>错误：滑面深度(m)不是有限的数值";
    QTest::newRow("slide depth of 101 m")
        << S << int(SlideDepth) << 101.0 << ">>错误：滑面深度(m)为101，超出允许范围0~100";
    QTest::newRow("pile top 150 m above the ground")
        << D << int(FrontTopElevation) << 150.0
        << ">>错误：前桩桩顶距离地面(m)为150，超出允许范围-100~100";
    QTest::newRow("pile diameter of 0")
        << S << int(FrontPileDiameter) << 0.0 << ">>错误：抗滑桩桩身直径(m)为0，应大于0且不大于10";
    QTest::newRow("pile diameter of 10 m") << S << int(FrontPileDiameter) << 10.0 << "";
    QTest::newRow("pile spacing of 0")
        << S << int(PileSpacing) << 0.0 << ">>错误：桩中心间距(m)为0，应大于0且不大于20";
    QTest::newRow("pile spacing of 20 m") << S << int(PileSpacing) << 20.0 << "";
    QTest::newRow("rows 25 m apart")
        << D << int(RowSpacing) << 25.0 << ">>错误：前后排桩中心距(m)为25，超出允许范围0~20";
    QTest::newRow("back section 11 m wide")
        << D << int(BackSectionWidth) << 11.0 << ">>错误：后桩桩截面宽度(m)为11，应大于0且不大于10";
    QTest::newRow("link beam without width")
        << D << int(LinkBeamWidth) << 0.0 << ">>错误：连梁宽度(m)为0，应大于0且不大于10";
    QTest::newRow("layer of 500 m may go beyond") << S << int(LayerThickness) << 500.0 << "";
    QTest::newRow("layer thickness that is no number")
        << S << int(LayerThickness) << nan << ">>错误：岩土层1(岩土层1)厚度(m)不是有限的数值";
    QTest::newRow("infinite q1") << S << int(ForceQ1) << qInf()
                                 << ">>错误：额外作用力1(均布力)均布力q1(kN/m)不是有限的数值";
    QTest::newRow("prestress that is no number")
        << S << int(AnchorPreforce) << nan << ">>错误：锚索(杆)1预加力F(kN)不是有限的数值";
    QTest::newRow("back pile of a single row is not read")
        << S << int(HiddenBackPileLength) << 1e300 << "";
    // The modulus comes from the grade alone: a grade outside its table is
    // refused by name.
    QTest::newRow("C50 pile") << S << int(FrontGrade) << 50.0 << "";
    QTest::newRow("C55 pile")
        << S << int(FrontGrade) << 55.0
        << ">>错误：抗滑桩混凝土强度等级为C55，弹性模量表中没有此等级(C20~C50)";
    QTest::newRow("C60 link beam")
        << D << int(LinkBeamGrade) << 60.0
        << ">>错误：连梁混凝土强度等级为C60，弹性模量表中没有此等级(C20~C50)";

    // The design parameters, held to the design dialog's ranges and choices
    // whatever a design.xml holds.
    QTest::newRow("importance factor of 1e8")
        << S << int(Gamma0) << 1e8 << ">>错误：设计参数重要性系数γ0为100000000，超出允许范围1~2";
    QTest::newRow("importance factor of 1e308")
        << D << int(Gamma0) << 1e308 << ">>错误：设计参数重要性系数γ0为1e+308，超出允许范围1~2";
    QTest::newRow("importance factor of 2") << S << int(Gamma0) << 2.0 << "";
    QTest::newRow("load factor that is no number")
        << S << int(GammaF) << nan << ">>错误：设计参数荷载分项系数γF不是有限的数值";
    QTest::newRow("load factor of many digits")
        << S << int(GammaF) << 474431.2552
        << ">>错误：设计参数荷载分项系数γF为474431.2552，超出允许范围1~2";
    QTest::newRow("bar of 1e-5 mm")
        << S << int(BarDiameter) << 1e-5
        << ">>错误：设计参数纵筋直径(mm)为1e-05，应为14、16、18、20、22、25、28、32、36、40之一";
    QTest::newRow("bar of 40 mm") << S << int(BarDiameter) << 40.0 << "";
    QTest::newRow("stirrup grade unknown")
        << S << int(StirrupGrade) << 450.0
        << ">>错误：设计参数箍筋牌号为450，应为300、335、400、500之一";
    QTest::newRow("one leg") << S << int(StirrupLegs) << 1.0
                             << ">>错误：设计参数矩形截面箍筋肢数为1，超出允许范围2~8";
    QTest::newRow("no cover")
        << S << int(CoverToBar) << 0.0
        << ">>错误：设计参数纵筋合力点至截面边缘as(mm)为0，应大于0且不大于999.9";
    QTest::newRow("negative head limit")
        << S << int(HeadLimit) << -1.0
        << ">>错误：设计参数桩顶位移限值(mm)为-1，超出允许范围0~999.9";
    QTest::newRow("KH above 1 in a layer's rule")
        << S << int(LayerKH) << 1.5 << ">>错误：设计参数岩土层2(岩土层2)KH为1.5，应大于0且不大于1";
    QTest::newRow("unknown [σH] rule")
        << S << int(LayerRule) << 99.0
        << ">>错误：设计参数岩土层1(岩土层1)[σH]取值为99，应为151、152、153之一";
    QTest::newRow("given [σH] of 1e6")
        << S << int(LayerGivenSigmaH) << 1e6
        << ">>错误：设计参数岩土层1(岩土层1)[σH](kPa)为1000000，应大于0且不大于99999.9";
    // The anchors' design parameters and each anchor's design values.
    QTest::newRow("Kb of 3.5") << S << int(AnchorKb) << 3.5
                               << ">>错误：设计参数锚杆筋体抗拉安全系数Kb为3.5，超出允许范围1~3";
    QTest::newRow("slope grade 4") << S << int(AnchorGrade) << 4.0
                                   << ">>错误：设计参数边坡工程安全等级(锚杆)为4，应为1、2、3之一";
    QTest::newRow("crack limit of 0")
        << S << int(CrackLimit) << 0.0
        << ">>错误：设计参数裂缝宽度限值wlim(mm)为0，应大于0且不大于1";
    QTest::newRow("frbk of 5 kPa") << S << int(AnchorFrbk) << 5.0
                                   << ">>错误：锚索(杆)1粘结强度frbk(kPa)为5，超出允许范围10~2000";
    QTest::newRow("grout M40") << S << int(AnchorGrout) << 40.0
                               << ">>错误：锚索(杆)1注浆体强度等级M为40，应为25、30、35之一";
}

// Each field is changed after the updates, as a file holds it beside stored
// elevations: the other tests of the check pass and this one has its say.
void InputCheckTest::valueOutOfRange()
{
    QFETCH(int, form);
    QFETCH(int, field);
    QFETCH(double, value);
    QFETCH(QString, line);

    Analysis dc;
    makeProject(dc, form);
    dc.project.addForces.push_back(makeForce(Distributed, Horizontal, FrontPile, 1.0, 10.0, 2.0));
    dc.project = derive(dc.project);
    QCOMPARE(::checkData(dc).code(), 0);
    setField(dc, field, value);
    const Expected<void> check = ::checkData(dc);
    QCOMPARE(check.code(), line.isEmpty() ? 0 : int(CodeValueOutOfRange));
    if (line.isEmpty())
        return;
    // A fault of one field names it where the line does.
    QCOMPARE(QStringLiteral(">>") + check.message(), line);
    if (!check.failure().field.isEmpty())
        QVERIFY2(line.contains(check.failure().field), qPrintable(check.failure().field));
    // The analysis stops on the line that names the field.
    QVERIFY(!calculate(dc));
    QCOMPARE(dc.lines().last(), line);
    QVERIFY(dc.model.nodeDatas.empty());
}

// A distributed load occupies its distance plus its width, and both ends must lie on the member:
// 14 + 2 = 16 just fits a 16 m pile, 15 + 2 = 17 does not. Points and moments have no width, so
// their distance alone is compared and their message leaves the width out. The ends of the member
// belong to it.
void InputCheckTest::positionOffMember_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("anchor");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("object");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("line");

    // Piles of 16 m; in a double row the link beam is 4 m long.
    const int S = SingleRow, D = DoubleRow;
    const int P = Point, Q = Distributed, M = Moment;
    const int F = FrontPile, B = BackPile, L = LinkBeam;
    QTest::newRow("load ending at the pile toe") << S << false << Q << F << 14.0 << 2.0 << "";
    QTest::newRow("load reaching past the toe")
        << S << false << Q << F << 15.0 << 2.0
        << ">>错误：额外作用力1(均布力)的位置L=15m、宽度W=2m超出抗滑桩(桩长16m)";
    QTest::newRow("load wholly below the toe")
        << D << false << Q << F << 18.0 << 2.0
        << ">>错误：额外作用力1(均布力)的位置L=18m、宽度W=2m超出前桩(桩长16m)";
    QTest::newRow("point force at the toe") << S << false << P << F << 16.0 << 0.0 << "";
    QTest::newRow("point force beyond the toe")
        << S << false << P << F << 16.5 << 0.0
        << ">>错误：额外作用力1(集中力)的位置L=16.5m超出抗滑桩(桩长16m)";
    QTest::newRow("moment above the top")
        << S << false << M << F << -1.0 << 0.0
        << ">>错误：额外作用力1(弯矩)的位置L=-1m超出抗滑桩(桩长16m)";
    QTest::newRow("load along the whole link beam") << D << false << Q << L << 1.0 << 3.0 << "";
    // 1 + 3.5 = 4.5 m on a 4 m beam. On the link beam the distance runs from its left end and not
    // from a top.
    QTest::newRow("load running past the beam end")
        << D << false << Q << L << 1.0 << 3.5
        << ">>错误：额外作用力1(均布力)的位置L=1m、宽度W=3.5m超出连梁(连梁长4m)";
    QTest::newRow("point force below the back pile")
        << D << false << P << B << 17.0 << 0.0
        << ">>错误：额外作用力1(集中力)的位置L=17m超出后桩(桩长16m)";
    // The same distance fails in a double row. Here the back pile does not take part, so neither
    // does the force on it.
    QTest::newRow("force on the back pile of a single row is left out")
        << S << false << P << B << 17.0 << 0.0 << "";
    QTest::newRow("anchor below the pile") << S << true << 0 << F << 16.5 << 0.0
                                           << ">>错误：锚索(杆)1的位置L=16.5m不在抗滑桩上(桩长16m)";
    QTest::newRow("anchor beyond the beam end")
        << D << true << 0 << L << 4.5 << 0.0 << ">>错误：锚索(杆)1的位置L=4.5m不在连梁上(连梁长4m)";
    QTest::newRow("anchor at the beam end") << D << true << 0 << L << 4.0 << 0.0 << "";
}

void InputCheckTest::positionOffMember()
{
    QFETCH(int, form);
    QFETCH(bool, anchor);
    QFETCH(int, type);
    QFETCH(int, object);
    QFETCH(double, distance);
    QFETCH(double, width);
    QFETCH(QString, line);

    Analysis dc;
    makeProject(dc, form, 0.5);
    if (anchor) {
        dc.project.anchors.front().Proprety_object = static_cast<short>(object);
        dc.project.anchors.front().Position_distance = distance;
    } else {
        dc.project.addForces.push_back(makeForce(static_cast<short>(type), Horizontal,
                                                 static_cast<short>(object), distance, 10.0,
                                                 width));
    }
    dc.project = derive(dc.project);
    QCOMPARE(::checkData(dc).code(), line.isEmpty() ? 0 : int(CodePositionOffMember));
    if (line.isEmpty())
        return;
    QVERIFY(!calculate(dc));
    QCOMPARE(dc.lines().last(), line);
    // What the user typed stays as typed.
    if (!anchor && type == Distributed)
        QCOMPARE(dc.project.addForces.front().DistLoad_q1, 10.0);
}

// Nodes count from 0, so 1000 nodes end at number 999, the last size accepted; one more is
// refused.
void InputCheckTest::modelTooLarge_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<bool>("tooLarge");
    QTest::newRow("highest node 998") << 999 << false;
    QTest::newRow("highest node 999") << 1000 << false;
    QTest::newRow("highest node 1000") << 1001 << true;
}

void InputCheckTest::modelTooLarge()
{
    QFETCH(int, nodes);
    QFETCH(bool, tooLarge);
    Analysis dc;
    dc.model.nodeDatas.resize(nodes);
    QCOMPARE(::modelTooLarge(dc), tooLarge);
}

// At one link node per metre, 900 m plus the nodes of two 16 m piles stays below 1000, while 1200
// m exceeds it with the beam alone. For a billion metres the test also demands that model
// generation comes to an end.
void InputCheckTest::longLinkBeamIsRefused_data()
{
    QTest::addColumn<double>("row");
    QTest::addColumn<bool>("tooLarge");
    // dl 0.5 puts a link node every metre.
    QTest::newRow("4 m") << 4.0 << false;
    QTest::newRow("900 m") << 900.0 << false;
    QTest::newRow("1200 m") << 1200.0 << true;
    QTest::newRow("a billion metres") << 1e9 << true;
}

void InputCheckTest::longLinkBeamIsRefused()
{
    QFETCH(double, row);
    QFETCH(bool, tooLarge);
    Analysis dc;
    makeProject(dc, DoubleRow, 0.5);
    dc.project.baseData.Position_row = row;
    dc.project = derive(dc.project);
    QVERIFY(buildLoadedModel(dc));
    QCOMPARE(::modelTooLarge(dc), tooLarge);
}

// A mechanism needs two things together: a vertical load on the frame and no pile bottom that
// holds it vertically. Hinged and fixed bottoms both hold, and in a double row one of them is
// enough for the whole frame because the link beam joins the piles.
void InputCheckTest::verticalMechanism_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("frontSupport");
    QTest::addColumn<int>("backSupport");
    QTest::addColumn<int>("forceType");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("object");
    QTest::addColumn<bool>("mechanism");

    const int S = SingleRow, D = DoubleRow;
    const int P = Point, Q = Distributed, none = 0;
    const int H = Horizontal, V = Vertical;
    QTest::newRow("hinged pile, vertical point force")
        << S << int(Hinged) << int(Free) << P << V << int(FrontPile) << false;
    QTest::newRow("fixed pile, vertical point force")
        << S << int(Fixed) << int(Free) << P << V << int(FrontPile) << false;
    QTest::newRow("free pile, vertical point force")
        << S << int(Free) << int(Hinged) << P << V << int(FrontPile) << true;
    QTest::newRow("free pile, vertical distributed force")
        << S << int(Free) << int(Hinged) << Q << V << int(FrontPile) << true;
    QTest::newRow("free pile, horizontal loads only")
        << S << int(Free) << int(Hinged) << P << H << int(FrontPile) << false;
    // With type 0 no force is added, which leaves the horizontal thrust. A free bottom alone is no
    // mechanism as long as nothing pushes along the pile.
    QTest::newRow("free pile, thrust only")
        << S << int(Free) << int(Hinged) << none << V << int(FrontPile) << false;
    // The back pile record of a single row stands on the front pile.
    QTest::newRow("free pile, vertical force on the hidden back pile")
        << S << int(Free) << int(Hinged) << P << V << int(BackPile) << false;
    QTest::newRow("both free, vertical force on the link beam")
        << D << int(Free) << int(Free) << P << V << int(LinkBeam) << true;
    QTest::newRow("both free, vertical load along the link beam")
        << D << int(Free) << int(Free) << Q << V << int(LinkBeam) << true;
    QTest::newRow("both free, vertical force on the back pile")
        << D << int(Free) << int(Free) << P << V << int(BackPile) << true;
    QTest::newRow("back pile hinged holds the frame")
        << D << int(Free) << int(Hinged) << P << V << int(LinkBeam) << false;
    QTest::newRow("front pile fixed holds the frame")
        << D << int(Fixed) << int(Free) << Q << V << int(LinkBeam) << false;
    QTest::newRow("both free, thrust only")
        << D << int(Free) << int(Free) << none << V << int(LinkBeam) << false;
}

void InputCheckTest::verticalMechanism()
{
    QFETCH(int, form);
    QFETCH(int, frontSupport);
    QFETCH(int, backSupport);
    QFETCH(int, forceType);
    QFETCH(int, direction);
    QFETCH(int, object);
    QFETCH(bool, mechanism);

    Analysis dc;
    makeProject(dc, form, 0.5);
    dc.project.pileData.Proprety_support = static_cast<short>(frontSupport);
    dc.project.pileBackData.Proprety_support = static_cast<short>(backSupport);
    if (forceType != 0)
        dc.project.addForces.push_back(makeForce(static_cast<short>(forceType),
                                                 static_cast<short>(direction),
                                                 static_cast<short>(object), 1.0, -100.0, 2.0));
    dc.project = derive(dc.project);
    backPileOnFrontPile(dc);
    dc.model.dl = 0.5;
    QVERIFY(buildLoadedModel(dc));
    QCOMPARE(::verticalMechanism(dc), mechanism);
}

// Without soil springs the frame must be held against both sliding and turning. One clamped bottom
// does both. One hinge stops sliding only, so it needs a second hold at another height, such as
// the anchor, or a second hinged pile joined by the link beam.
void InputCheckTest::horizontalMechanism_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("frontSupport");
    QTest::addColumn<int>("backSupport");
    QTest::addColumn<bool>("soil");
    QTest::addColumn<bool>("anchor");
    QTest::addColumn<double>("thrust");
    QTest::addColumn<bool>("mechanism");

    const int S = SingleRow, D = DoubleRow;
    const int h = Hinged, f = Free, x = Fixed;
    QTest::newRow("soil holds a free pile") << S << f << h << true << false << -480.0 << false;
    QTest::newRow("no soil, free pile") << S << f << h << false << false << -480.0 << true;
    QTest::newRow("no soil, hinged pile turns about its hinge")
        << S << h << h << false << false << -480.0 << true;
    QTest::newRow("no soil, clamped pile is a cantilever")
        << S << x << h << false << false << -480.0 << false;
    QTest::newRow("no soil, the anchor holds the pile")
        << S << h << h << false << true << -480.0 << false;
    // The free pile could move just as in the rows above, but with zero thrust nothing drives it,
    // so it is not reported and the analysis must go through.
    QTest::newRow("no soil and no load") << S << f << h << false << false << 0.0 << false;
    QTest::newRow("no soil, two hinged bottoms make a portal")
        << D << h << h << false << false << -480.0 << false;
    QTest::newRow("no soil, one hinged and one free bottom")
        << D << h << f << false << false << -480.0 << true;
    QTest::newRow("no soil, one clamped bottom")
        << D << f << x << false << false << -480.0 << false;
}

void InputCheckTest::horizontalMechanism()
{
    QFETCH(int, form);
    QFETCH(int, frontSupport);
    QFETCH(int, backSupport);
    QFETCH(bool, soil);
    QFETCH(bool, anchor);
    QFETCH(double, thrust);
    QFETCH(bool, mechanism);

    Analysis dc;
    makeProject(dc, form, 0.5);
    dc.project.pileData.Proprety_support = static_cast<short>(frontSupport);
    dc.project.pileBackData.Proprety_support = static_cast<short>(backSupport);
    if (!soil) {
        for (SoilData &layer : dc.project.soilDatas)
            layer.Resistance_m = 0;
    }
    if (!anchor)
        dc.project.anchors.clear();
    dc.project.baseData.ActiveForce.PntLoad_F = thrust;
    dc.project = derive(dc.project);
    dc.model.dl = 0.5;
    QVERIFY(buildLoadedModel(dc));
    QCOMPARE(::horizontalMechanism(dc), mechanism);

    // The analysis refuses such a frame at once instead of reporting the
    // displacements of a singular system as a result.
    Analysis analysed;
    analysed = dc;
    const bool succeeded = calculate(analysed);
    QCOMPARE(succeeded, !mechanism);
    if (mechanism)
        QCOMPARE(analysed.lines().last(),
                 QStringLiteral(">>错误：桩身无土弹簧且桩底约束不足，结构水平可动"));
}

// Runs without a window system, since nothing here opens a window.
QTEST_GUILESS_MAIN(InputCheckTest)
#include "tst_input_check.moc"
