#include <QtTest>

#include "engine/Engine.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/Derive.h"
#include "slope/ApplyThrust.h"
#include "slope/TransferCoefficient.h"

// The design thrust put on the project as the thrust behind the piles, then
// the project analysed with it.
class SlopeApplyTest : public QObject {
    Q_OBJECT
private slots:
    void appliedThrustLoadsEachPileWithThrustTimesSpacing_data();
    void appliedThrustLoadsEachPileWithThrustTimesSpacing();
    void refusedCalculationChangesNothing();
};

namespace {

SlopeSection twoBlocks()
{
    SlopeSection s;
    s.blocks = {{696, 30, 11, 5, 14, 0}, {950, 10, 13.6, 5, 11, 0}};
    return s;
}

} // namespace

void SlopeApplyTest::appliedThrustLoadsEachPileWithThrustTimesSpacing_data()
{
    // The enum values are cast to short because the column type and the type given to QFETCH must
    // match exactly.
    QTest::addColumn<short>("shape");
    QTest::addColumn<double>("ratio");
    QTest::newRow("rectangle") << short(RectangleDist) << 1.0;
    QTest::newRow("triangle") << short(Triangle) << 1.0;
    QTest::newRow("trapezoid 0.5") << short(Trapezoid) << 0.5;
}

void SlopeApplyTest::appliedThrustLoadsEachPileWithThrustTimesSpacing()
{
    QFETCH(short, shape);
    QFETCH(double, ratio);
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.Position_space = 2.5;
    dc.project.baseData.ActiveForce.DistSize_shape = shape;
    dc.project.baseData.ActiveForce.DistSize_ratio = ratio;
    derivePiles(dc.project);
    deriveBaseForces(dc.project);
    dc.project.slopeSection = twoBlocks();

    const Expected<SlopeThrust> thrust = calculateThrust(*dc.project.slopeSection);
    QVERIFY(thrust.ok() && thrust->designThrust > 100);
    QVERIFY(applyDesignThrust(dc.project, thrust));
    const AddForce &active = dc.project.baseData.ActiveForce;
    QCOMPARE(active.PntLoad_F, -thrust->designThrust);
    QCOMPARE(active.DistSize_shape, shape);
    QCOMPARE(active.DistSize_ratio, ratio);
    // The distributed thrust over the 8 m above the slide surface adds up
    // to the design thrust, and per pile to it times the spacing.
    QVERIFY(qAbs((active.DistLoad_q1 + active.DistLoad_q2) / 2 * 8 + thrust->designThrust) < 1e-9);
    QVERIFY(qAbs((active.DistLoad_q1g + active.DistLoad_q2g) / 2 * 8 + 2.5 * thrust->designThrust)
            < 1e-9);

    QVERIFY(calculate(dc));
    double total = 0;
    for (const BeamInfo &b : dc.model.beamDatas)
        total += b.Qi + b.Qj;
    QVERIFY2(qAbs(total + 2.5 * thrust->designThrust) < 1e-6 * thrust->designThrust,
             qPrintable(QString::number(total)));
    QVERIFY(dc.model.maxAndMin.Max1.M > 0);
}

void SlopeApplyTest::refusedCalculationChangesNothing()
{
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    SlopeSection s = twoBlocks();
    s.blocks[1].phi = 95;
    const Expected<SlopeThrust> thrust = calculateThrust(s);
    QVERIFY(!thrust.ok());
    QVERIFY(!applyDesignThrust(dc.project, thrust));
    QCOMPARE(dc.project.baseData.ActiveForce.PntLoad_F, -480.0);
}

QTEST_APPLESS_MAIN(SlopeApplyTest)
#include "tst_slope_apply.moc"
