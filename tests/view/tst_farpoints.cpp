#include <QtTest>
#include <limits>

#include "DrawingFixture.h"

using namespace fixture;

// Points of a hand-made file far away or at infinity: the drawing ends, and
// what lies in the view is still drawn.
class TestFarPoints : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void distributedLoadFarEnd_data();
    void distributedLoadFarEnd();
    void soilBetweenFarNode_data();
    void soilBetweenFarNode();
};

void TestFarPoints::initTestCase()
{
    useDrawingFont();
}

void TestFarPoints::distributedLoadFarEnd_data()
{
    QTest::addColumn<double>("y2");
    QTest::newRow("a million kilometres up") << 1e9;
    QTest::newRow("infinitely far") << std::numeric_limits<double>::infinity();
}

// The resistance in front of the pile reaching far above the ground keeps
// the arrow at its near end.
void TestFarPoints::distributedLoadFarEnd()
{
    QFETCH(double, y2);
    Analysis dc = drawingProject();
    dc.project.anchors.clear();
    dc.project.baseData.ActiveForce.DistLoad_q1 = dc.project.baseData.ActiveForce.DistLoad_q2 = 0;
    AddForce &passive = dc.project.baseData.PassiveForce;
    passive.DistLoad_q1 = passive.DistLoad_q2 = 50;
    passive.Position_y2g = y2;
    const QSize size(800, 600);
    ViewTransform view;
    view.status = StatusInput;
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);
    const QPointF nearEnd(passive.Position_x1g, passive.Position_y1g);
    const QRect around = worldRect(view, nearEnd - QPointF(3, 0.3), nearEnd + QPointF(3, 0.3));
    QVERIFY(count(image, around, isRed) > 0);
}

void TestFarPoints::soilBetweenFarNode_data()
{
    QTest::addColumn<double>("x");
    QTest::newRow("a million kilometres behind") << 1e9;
    QTest::newRow("ten thousand kilometres behind") << 1e7;
}

// The soil between the piles reaching a back node far away is drawn as a
// straight spring from the front node.
void TestFarPoints::soilBetweenFarNode()
{
    QFETCH(double, x);
    Analysis dc = drawingProject(DoubleRow);
    dc.project.anchors.clear();
    dc.project.baseData.ActiveForce.DistLoad_q1 = dc.project.baseData.ActiveForce.DistLoad_q2 = 0;
    addPileModel(dc, 0, 0, 10);
    addPileModel(dc, 4, 0, 10, BackPile);
    dc.model.nodeDatas[16].Xg = x;
    BeamInfo between;
    between.i = 5;
    between.j = 16;
    between.ob = SoilBetween;
    between.bEs = EsOn;
    dc.model.beamDatas.push_back(between);
    const QSize size(800, 600);
    ViewTransform view;
    view.status = StatusAnalysed;
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);
    const QRect along = worldRect(view, QPointF(0.5, -5), QPointF(3.5, -5), 3);
    QVERIFY(count(image, along, isAccent) > 0);
}

QTEST_MAIN(TestFarPoints)
#include "tst_farpoints.moc"
