#include <QtTest>
#include <cmath>

#include "engine/Engine.h"
#include "DrawingFixture.h"
#include "view/RenderImage.h"

using namespace fixture;

Q_DECLARE_METATYPE(std::function<void(Analysis &)>)
using Change = std::function<void(Analysis &)>;

// Facts of the drawings that a wrong drawing breaks, read off the pixels of
// images painted as a document paints itself.
class TestDrawing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void frame_data();
    void frame();
    void slideLine_data();
    void slideLine();
    void layerLevels_data();
    void layerLevels();
    void distributedLoadArrows_data();
    void distributedLoadArrows();
    void membersOfTheOtherRow_data();
    void membersOfTheOtherRow();
    void momentExtreme_data();
    void momentExtreme();
    void analysedMomentExtreme_data();
    void analysedMomentExtreme();
    void springs_data();
    void springs();
    void soilReaction_data();
    void soilReaction();
    void brokenModel_data();
    void brokenModel();
    void renderedView_data();
    void renderedView();
    void textPlacement_data();
    void textPlacement();
    void pointLoadArrow_data();
    void pointLoadArrow();
    void supports_data();
    void supports();
    void diagramJumps_data();
    void diagramJumps();
    void lowestDiagramBit();
    void linkBeamDiagramSide_data();
    void linkBeamDiagramSide();
    void reviewPictures();
};

void TestDrawing::initTestCase()
{
    useDrawingFont();
}

void TestDrawing::frame_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("input view") << int(StatusInput);
    QTest::newRow("analysed without a model") << int(StatusAnalysed | StatusMoment);
    QTest::newRow("no view bit") << 0;
}

// Left, bottom and right edges are framed in black; the top edge is not.
void TestDrawing::frame()
{
    QFETCH(int, status);
    Analysis dc = drawingProject();
    const QSize size(640, 480);
    const QImage image = renderNew(dc, status, size);
    const QRgb black = qRgb(0, 0, 0);
    for (int y : {1, 200, 478})
        QCOMPARE(image.pixel(1, y), black);
    for (int x : {1, 320, 639})
        QCOMPARE(image.pixel(x, 478), black);
    for (int y : {300, 478})
        QCOMPARE(image.pixel(639, y), black);
    QCOMPARE(image.pixel(320, 479), qRgb(255, 255, 255));
    QCOMPARE(count(image, QRect(2, 0, 636, 2), [](QRgb c) { return c != qRgb(255, 255, 255); }), 0);
}

void TestDrawing::slideLine_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("cutDepth");
    QTest::addColumn<bool>("inFront");

    QTest::newRow("single row, excavation above the slide surface") << 1 << 4.0 << true;
    QTest::newRow("double row, excavation above the slide surface") << 2 << 4.0 << true;
    QTest::newRow("single row, excavation below the slide surface") << 1 << 10.0 << false;
}

// The slide surface is a red dashed line on the row toScreen gives for its
// elevation; in front of the piles only when the excavation is above it.
void TestDrawing::slideLine()
{
    QFETCH(int, form);
    QFETCH(double, cutDepth);
    QFETCH(bool, inFront);
    Analysis dc = drawingProject(form);
    dc.project.baseData.CutDepth_h = cutDepth;
    deriveBaseForces(dc.project);
    // No thrust arrows on the slide surface's row.
    dc.project.baseData.ActiveForce.DistLoad_q1 = dc.project.baseData.ActiveForce.DistLoad_q2 = 0;
    const QSize size(1200, 900);
    ViewTransform view;
    view.status = StatusInput;
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);

    const double s = dc.project.baseData.SlideDepth_yg;
    const double c = dc.project.pileData.Size_diameter / 2;
    const double right = form == DoubleRow ? dc.project.baseData.Position_row + c : c;
    const int row = int(std::floor(view.toScreen(0, s).y()));
    // Behind the piles, and in front of them.
    const int x1 = int(view.toScreen(right + 0.5, s).x());
    const int x2 = int(view.toScreen(right + 5.8, s).x());
    int redColumns = 0;
    for (int x = x1; x <= x2; ++x)
        redColumns += count(image, QRect(x, row - 1, 1, 3), isRed) > 0 ? 1 : 0;
    const double dashed = double(redColumns) / (x2 - x1 + 1);
    // Square caps and smoothing leave a dash gap of about two of every twelve
    // columns clear, depending on where the line falls between pixel rows; a
    // solid line clears none.
    QVERIFY2(dashed > 0.4 && dashed < 0.95, qPrintable(QString::number(dashed)));
    QCOMPARE(count(image, QRect(x1, row - 8, x2 - x1, 4), isRed), 0);

    const QRect front(QPoint(int(view.toScreen(-c - 5, s).x()), row - 1),
                      QPoint(int(view.toScreen(-c - 1, s).x()), row + 1));
    QCOMPARE(count(image, front, isRed) > 0, inFront);
}

void TestDrawing::layerLevels_data()
{
    QTest::addColumn<double>("cutDepth");
    QTest::addColumn<double>("pileLength");
    QTest::addColumn<bool>("upperBehind");
    QTest::addColumn<bool>("upperInFront");
    QTest::addColumn<bool>("lowerBehind");

    // Layers 12 m and 6 m thick: boundaries at -12 m and -18 m.
    QTest::newRow("boundary below the excavation on both sides, lower layer past the pile")
        << 4.0 << 16.0 << true << true << false;
    QTest::newRow("boundary above the excavation only behind the piles")
        << 14.0 << 16.0 << true << false << false;
    QTest::newRow("pile reaching the lower boundary draws it")
        << 4.0 << 18.0 << true << true << true;
    QTest::newRow("lower boundary within 1 cm below the pile is drawn")
        << 4.0 << 17.995 << true << true << true;
    QTest::newRow("lower boundary 2 cm below the pile is not")
        << 4.0 << 17.98 << true << true << false;
}

// Layer boundaries are drawn behind the piles down to the first layer that
// reaches more than 1 cm below the front pile, and in front of the piles
// where they lie at or below the excavation.
void TestDrawing::layerLevels()
{
    QFETCH(double, cutDepth);
    QFETCH(double, pileLength);
    Analysis dc = drawingProject();
    dc.project.anchors.clear();
    dc.project.baseData.CutDepth_h = cutDepth;
    dc.project.pileData.Size_length = pileLength;
    derivePiles(dc.project);
    deriveBaseForces(dc.project);
    const QSize size(1200, 900);
    ViewTransform view;
    view.status = StatusInput;
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);
    const auto grey = [](QRgb c) {
        return qRed(c) < 215 && std::abs(qRed(c) - qGreen(c)) < 8
               && std::abs(qGreen(c) - qBlue(c)) < 8;
    };
    const double c = dc.project.pileData.Size_diameter / 2;
    const auto drawn = [&](double x1, double x2, double y) {
        return count(image, worldRect(view, QPointF(x1, y), QPointF(x2, y), 1), grey) > 0;
    };
    QTEST(drawn(c + 1, c + 5, -12), "upperBehind");
    QTEST(drawn(-c - 5, -c - 1, -12), "upperInFront");
    QTEST(drawn(c + 1, c + 5, -18), "lowerBehind");
}

void TestDrawing::distributedLoadArrows_data()
{
    QTest::addColumn<double>("q1");
    QTest::addColumn<double>("q2");
    QTest::addColumn<double>("e1");
    QTest::addColumn<double>("e2");

    QTest::newRow("from zero: 0.30 m and 3.00 m") << 0.0 << 10.0 << 0.30103 << 3.000434;
    QTest::newRow("second end in proportion, twice the first")
        << 10.0 << 20.0 << 3.000434 << 6.000868;
    QTest::newRow("negative load from the other side") << -10.0 << -10.0 << 3.000434 << 3.000434;
}

// A distributed force of 4 m on the front pile: the arrows grow with the
// logarithm of the load and point at the pile face from the side the load
// comes from. The arrows a metre from each end have their tails on the line
// joining the end tails.
void TestDrawing::distributedLoadArrows()
{
    QFETCH(double, q1);
    QFETCH(double, q2);
    QFETCH(double, e1);
    QFETCH(double, e2);
    Analysis dc = withFrontPileForce(Distributed, 2, 4);
    dc.project.addForces.front().DistLoad_q1 = q1;
    dc.project.addForces.front().DistLoad_q2 = q2;
    const QSize size(1200, 900);
    ViewTransform view;
    view.status = StatusInput;
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);

    const double c = dc.project.pileData.Size_diameter / 2;
    const double side = q1 + q2 > 0 ? -1 : 1;
    for (int n : {1, 3}) {
        const double y = -2.0 - n;
        const double tail = side * (c + e1 + (e2 - e1) * n / 4);
        const int row = int(view.toScreen(0, y).y());
        int farthest = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (!isDarkMagenta(image.pixel(x, row)) && !isDarkMagenta(image.pixel(x, row - 1)))
                continue;
            if (farthest < 0 || (side < 0 ? x < farthest : x > farthest))
                farthest = x;
        }
        QVERIFY2(std::abs(farthest - view.toScreen(tail, y).x()) <= 3,
                 qPrintable(QStringLiteral("arrow %1: tail at column %2, not %3")
                                .arg(n)
                                .arg(farthest)
                                .arg(view.toScreen(tail, y).x())));
    }
}

void TestDrawing::membersOfTheOtherRow_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("single row leaves them out") << 1 << false;
    QTest::newRow("double row draws them") << 2 << true;
}

// An anchor on the back pile and a force on the link beam, left over from a
// double row, are not drawn for a single row.
void TestDrawing::membersOfTheOtherRow()
{
    QFETCH(int, form);
    QFETCH(bool, drawn);
    Analysis dc = drawingProject(DoubleRow);
    dc.project.anchors.front().Proprety_object = BackPile;
    AddForce force;
    force.Proprety_type = Point;
    force.PntLoad_F = 50;
    force.Proprety_object = LinkBeam;
    force.Position_distance = 2;
    dc.project.addForces.push_back(force);
    deriveAddForces(dc.project);
    deriveAnchors(dc.project);
    dc.project.baseData.PileForm = form;
    const QSize size(900, 700);
    const QImage image = renderNew(dc, StatusInput, size);
    // A few blended pixels where the red slide line crosses the black pile
    // outline are no anchor; an anchor covers hundreds.
    QCOMPARE(count(image, image.rect(), isDarkRed) > 20, drawn);
    QCOMPARE(count(image, image.rect(), isDarkMagenta) > 0, drawn);
}

void TestDrawing::momentExtreme_data()
{
    QTest::addColumn<double>("extreme");
    QTest::addColumn<double>("side");
    QTest::newRow("positive moment to the right") << 250.0 << 1.0;
    QTest::newRow("negative moment to the left") << -80.0 << -1.0;
}

// The largest moment is drawn 3 m beside the pile axis, on the side of its
// sign, and nothing of the diagram reaches further.
void TestDrawing::momentExtreme()
{
    QFETCH(double, extreme);
    QFETCH(double, side);
    Analysis dc = drawingProject();
    dc.project.anchors.clear();
    addPileModel(dc, 0, 0, 10);
    const int peak = 6;
    for (size_t n = 0; n < dc.model.resultDatas.size(); ++n) {
        ResultInfo &r = dc.model.resultDatas[n];
        const auto moment = [&](int node) {
            return extreme * (1 - std::pow((node - peak) / 6.0, 2));
        };
        r.Mi = -moment(r.i);
        r.Mj = moment(r.j);
    }
    const QSize size(1000, 800);
    ViewTransform view;
    view.status = StatusAnalysed | StatusMoment;
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);

    const QPointF at = view.toScreen(3 * side, -peak);
    QVERIFY(count(image, QRect(int(at.x()) - 2, int(at.y()) - 2, 5, 5), isAccent) > 0);
    const QRect beyond = worldRect(view, QPointF(3.3 * side, 1), QPointF(8 * side, -11));
    QCOMPARE(count(image, beyond, isAccent), 0);
    const QRect otherSide = worldRect(view, QPointF(-0.3 * side, 1), QPointF(-8 * side, -11));
    QCOMPARE(count(image, otherSide, isAccent), 0);
}

void TestDrawing::analysedMomentExtreme_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("single row") << int(SingleRow);
    QTest::newRow("double row") << int(DoubleRow);
}

// In an analysed default project the largest end moment is drawn 3 m from
// its member (in a double row less than half the distance of the rows):
// beside a pile, above or below the link beam.
void TestDrawing::analysedMomentExtreme()
{
    QFETCH(int, form);
    Analysis dc = drawingProject(form);
    QVERIFY(calculate(dc));
    const ResultInfo *largest = nullptr;
    for (const ResultInfo &r : dc.model.resultDatas)
        if (r.ob != SoilBetween && (!largest || std::abs(r.Mj) > std::abs(largest->Mj)))
            largest = &r;
    QVERIFY(largest && std::abs(largest->Mj) > 1);
    const Node &j = dc.model.nodeDatas.at(size_t(largest->j));
    const double reach = diagramReach(dc, 3);
    QVERIFY(form == SingleRow || reach < dc.project.baseData.Position_row / 2);
    const double side = largest->Mj > 0 ? reach : -reach;
    const QPointF extreme =
        largest->ob == LinkBeam ? QPointF(j.Xg, j.Yg - side) : QPointF(j.Xg + side, j.Yg);
    const QSize size(1000, 800);
    ViewTransform view;
    view.status = StatusAnalysed | StatusMoment;
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);
    const QPoint at = view.toScreen(extreme).toPoint();
    QVERIFY(count(image, QRect(at.x() - 2, at.y() - 2, 5, 5), isAccent) > 0);
    // Nothing of the diagram lies further out than the extreme.
    const QRect beyond =
        largest->ob == LinkBeam
            ? worldRect(view, QPointF(-20, j.Yg - side * 1.1), QPointF(20, j.Yg - side * 3))
            : worldRect(view, QPointF(j.Xg + side * 1.1, 5), QPointF(j.Xg + side * 3, -40));
    QCOMPARE(count(image, beyond, isAccent), 0);
}

void TestDrawing::springs_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("drawn");

    const auto node = [](int state, double kl, double kr) {
        return Change([=](Analysis &dc) {
            Node &n = dc.model.nodeDatas[5];
            n.RorL = state;
            n.Kl = kl;
            n.Kr = kr;
        });
    };
    const auto between = [](int state) {
        return Change([=](Analysis &dc) {
            dc.project.baseData.PileForm = DoubleRow;
            addPileModel(dc, 4, 0, 10, BackPile);
            BeamInfo soil;
            soil.i = 5;
            soil.j = 16;
            soil.ob = SoilBetween;
            soil.I = 0;
            soil.bEs = state;
            dc.model.beamDatas.push_back(soil);
        });
    };
    QTest::newRow("right spring") << node(RightSpring, 0, 8000) << 0.4 << 1.8 << true;
    QTest::newRow("left spring") << node(LeftSpring, 8000, 0) << -1.8 << -0.4 << true;
    QTest::newRow("right spring without stiffness")
        << node(RightSpring, 8000, 0) << 0.4 << 1.8 << false;
    QTest::newRow("spring switched off") << node(NoSpring, 8000, 8000) << 0.4 << 1.8 << false;
    QTest::newRow("soil between the piles acting") << between(EsOn) << 0.8 << 3.2 << true;
    QTest::newRow("soil between the piles switched off") << between(EsOff) << 0.8 << 3.2 << false;
}

// Soil springs are drawn only where the analysis left them acting.
void TestDrawing::springs()
{
    QFETCH(Change, change);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, drawn);
    Analysis dc = drawingProject();
    dc.project.anchors.clear();
    dc.project.baseData.ActiveForce.DistLoad_q1 = dc.project.baseData.ActiveForce.DistLoad_q2 = 0;
    addPileModel(dc, 0, 0, 10);
    change(dc);
    const QSize size(1000, 800);
    ViewTransform view;
    view.status = StatusAnalysed;
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);
    const QRect along = worldRect(view, QPointF(from, -5), QPointF(to, -5), 3);
    QCOMPARE(count(image, along, isAccent) > 0, drawn);
}

void TestDrawing::soilReaction_data()
{
    QTest::addColumn<int>("interact");
    QTest::addColumn<bool>("betweenDrawn");
    QTest::newRow("Es interaction draws the soil between the piles") << int(EsInteraction) << true;
    QTest::newRow("independent K values do not") << int(KIndependent) << false;
}

// The soil reaction is drawn on the piles below the slide surface only, 2 m
// from the axis at its largest (here on the front pile's open side, away from
// the back pile), and between the piles only with Es interaction.
void TestDrawing::soilReaction()
{
    QFETCH(int, interact);
    QFETCH(bool, betweenDrawn);
    Analysis dc = drawingProject(DoubleRow);
    dc.project.anchors.clear();
    dc.project.baseData.Setting_interact = short(interact);
    dc.project.baseData.SlideDepth_yg = -4;
    addPileModel(dc, 0, 0, 10);
    for (ResultInfo &r : dc.model.resultDatas)
        r.SPi = r.SPj = 100;
    // Soil between the piles from node 7 of the front pile to the back pile.
    Node back;
    back.id = 11;
    back.Xg = 4;
    back.Yg = -7;
    dc.model.nodeDatas.push_back(back);
    ResultInfo soil;
    soil.i = 7;
    soil.j = 11;
    soil.ob = SoilBetween;
    soil.BPi = 50;
    soil.BPj = -50;
    dc.model.resultDatas.push_back(soil);
    const QSize size(1000, 800);
    ViewTransform view;
    view.status = StatusAnalysed | StatusReact;
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);

    const double reach = 2;
    QVERIFY(count(image, worldRect(view, QPointF(-reach, -5), QPointF(-reach, -9), 2), isAccent)
            > 0);
    QCOMPARE(count(image, worldRect(view, QPointF(-3, -0.5), QPointF(-0.5, -2.5)), isAccent), 0);
    QCOMPARE(count(image, worldRect(view, QPointF(-reach - 0.3, -4.5), QPointF(-5, -10)), isAccent),
             0);
    // The back end of the soil element, the back pile's only value, is offset
    // by the back pile's own scale the whole reach to its open right side.
    const double offset = 4 + reach;
    QCOMPARE(count(image, worldRect(view, QPointF(offset - 0.3, -7), QPointF(offset + 0.3, -7), 1),
                   isAccent)
                 > 0,
             betweenDrawn);
}

void TestDrawing::brokenModel_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<Change>("damage");
    QTest::addColumn<Change>("repair");

    const Change none([](Analysis &) {});
    const Change empty([](Analysis &dc) {
        dc.model.nodeDatas.clear();
        dc.model.beamDatas.clear();
        dc.model.resultDatas.clear();
    });
    const Change resultsPastNodes([](Analysis &dc) {
        ResultInfo r = dc.model.resultDatas.back();
        r.i = 10;
        r.j = 99;
        r.Mj = r.Xj = r.Qj = r.Nj = r.SPj = 1e-3;
        dc.model.resultDatas.push_back(r);
        r.i = -3;
        r.j = 2;
        dc.model.resultDatas.push_back(r);
    });
    const Change dropBrokenResults([](Analysis &dc) { dc.model.resultDatas.resize(10); });
    const Change elementsPastNodes([](Analysis &dc) {
        BeamInfo b;
        b.i = 4;
        b.j = 40;
        dc.model.beamDatas.push_back(b);
        b.ob = SoilBetween;
        b.i = -1;
        dc.model.beamDatas.push_back(b);
    });
    const Change dropBrokenElements([](Analysis &dc) { dc.model.beamDatas.resize(10); });
    const Change supportPastNodes([](Analysis &dc) {
        dc.model.frontSupport = 50;
        dc.model.backSupport = -7;
    });
    const Change noSupport([](Analysis &dc) {
        dc.model.frontSupport = -1;
        dc.model.backSupport = -1;
    });

    const int labelled = StatusAnalysed | StatusLabels;
    const std::pair<const char *, int> views[] = {{"model", labelled},
                                                  {"displacement", labelled | StatusDisplace},
                                                  {"moment", labelled | StatusMoment},
                                                  {"shear", labelled | StatusShear},
                                                  {"axial", labelled | StatusAxial},
                                                  {"reaction", labelled | StatusReact}};
    for (const auto &[name, status] : views) {
        QTest::addRow("%s, empty model", name) << status << empty << none;
        QTest::addRow("%s, results past the nodes", name)
            << status << resultsPastNodes << dropBrokenResults;
        QTest::addRow("%s, elements past the nodes", name)
            << status << elementsPastNodes << dropBrokenElements;
        QTest::addRow("%s, support past the nodes", name)
            << status << supportPastNodes << noSupport;
    }
}

// Whatever a file holds, records that point outside the node list are left
// out of the drawing and an empty model draws nothing of the model.
void TestDrawing::brokenModel()
{
    QFETCH(int, status);
    QFETCH(Change, damage);
    QFETCH(Change, repair);
    Analysis dc = drawingProject();
    addPileModel(dc, 0, 0, 10);
    for (size_t n = 0; n < dc.model.resultDatas.size(); ++n)
        dc.model.resultDatas[n].Mj = dc.model.resultDatas[n].Xj = dc.model.resultDatas[n].SPj =
            double(n);
    dc.model.frontSupport = 10;
    damage(dc);
    const QSize size(640, 480);
    ViewTransform view;
    view.status = status;
    fitNew(view, dc, size);
    const QImage damaged = render(dc, view, size);
    Analysis repaired = dc;
    repair(repaired);
    QCOMPARE(damaged, render(repaired, view, size));
    if (dc.model.nodeDatas.empty()) {
        QCOMPARE(count(damaged, damaged.rect(), isModelBlue), 0);
        QCOMPARE(count(damaged, damaged.rect(), isAccent), 0);
    }
}

void TestDrawing::renderedView_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<int>("status");

    QTest::newRow("input") << "input" << true << int(StatusInput);
    QTest::newRow("model") << "model" << false << int(StatusAnalysed);
    QTest::newRow("displace with labels")
        << "displace" << true << int(StatusAnalysed | StatusLabels | StatusDisplace);
    QTest::newRow("moment") << "moment" << false << int(StatusAnalysed | StatusMoment);
    QTest::newRow("shear") << "shear" << false << int(StatusAnalysed | StatusShear);
    QTest::newRow("axial") << "axial" << false << int(StatusAnalysed | StatusAxial);
    QTest::newRow("react with labels")
        << "react" << true << int(StatusAnalysed | StatusLabels | StatusReact);
    QTest::newRow("unknown name") << "bending" << false << -1;
}

// A view named on the command line is drawn as a newly shown document of the
// image's size draws it under the view's status word; no scale of a file's
// view state reaches it (it takes the project alone).
void TestDrawing::renderedView()
{
    QFETCH(QString, name);
    QFETCH(bool, labels);
    QFETCH(int, status);
    ViewKind kind = ViewKind::Input;
    QCOMPARE(parseViewKind(name, &kind), status >= 0);
    if (status < 0)
        return;
    Analysis dc = drawingProject(DoubleRow);
    addPileModel(dc, 0, 0, 16);
    for (ResultInfo &r : dc.model.resultDatas)
        r.Mj = r.Xj = r.Qj = r.Nj = r.SPi = r.SPj = 0.01 * r.j;
    const QSize size(300, 200);
    const QImage image = renderProject(dc, kind, labels, size);
    QCOMPARE(viewStatus(kind, labels), status);
    QCOMPARE(image.size(), size);
    QCOMPARE(image, renderNew(dc, status, size));
}

// The rectangle of everything not white in an image (empty when blank).
static QRect ink(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

enum class Primitive { LoadValue, DiagramValue };
Q_DECLARE_METATYPE(Primitive)

void TestDrawing::textPlacement_data()
{
    QTest::addColumn<Primitive>("primitive");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("below");
    QTest::addColumn<int>("side");     // -1 the text ends at the point, 1 it starts there, 0 none
    QTest::addColumn<bool>("hanging"); // the text lies below the point

    QTest::newRow("positive load value ends at the point")
        << Primitive::LoadValue << 12.5 << false << -1 << false;
    QTest::newRow("negative load value starts at the point")
        << Primitive::LoadValue << -12.5 << false << 1 << false;
    QTest::newRow("load value of zero is not written")
        << Primitive::LoadValue << 5e-6 << false << 0 << false;
    QTest::newRow("positive diagram value starts at the point")
        << Primitive::DiagramValue << 12.5 << false << 1 << false;
    QTest::newRow("negative diagram value ends at the point")
        << Primitive::DiagramValue << -12.5 << false << -1 << false;
    QTest::newRow("diagram value below the point")
        << Primitive::DiagramValue << -12.5 << true << -1 << true;
    QTest::newRow("diagram value of zero is not written")
        << Primitive::DiagramValue << -5e-6 << true << 0 << false;
}

// Value labels sit beside their point on the side their sign gives, on the
// baseline through the point or hanging below it.
void TestDrawing::textPlacement()
{
    QFETCH(Primitive, primitive);
    QFETCH(double, value);
    QFETCH(bool, below);
    QFETCH(int, side);
    QFETCH(bool, hanging);
    Analysis dc;
    ViewTransform view;
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int px = 120;
    const int py = 80;
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setFont(QFont(QStringLiteral("Microsoft YaHei UI")));
        QFont font = painter.font();
        font.setPixelSize(16);
        painter.setFont(font);
        ProjectPainter drawing(painter, dc, view);
        if (primitive == Primitive::LoadValue)
            drawing.drawLoadValue(px, py, value);
        else
            drawing.drawDiagramValue(px, py, value, below);
    }
    const QRect box = ink(image);
    if (side == 0) {
        QVERIFY(box.isNull());
        return;
    }
    QVERIFY(!box.isNull());
    const QString where = QStringLiteral("ink %1,%2 to %3,%4")
                              .arg(box.left())
                              .arg(box.top())
                              .arg(box.right())
                              .arg(box.bottom());
    if (side < 0)
        QVERIFY2(box.right() <= px + 1 && box.left() < px - 15, qPrintable(where));
    else
        QVERIFY2(box.left() >= px - 1 && box.right() > px + 15, qPrintable(where));
    if (hanging)
        QVERIFY2(box.top() > py, qPrintable(where));
    else
        QVERIFY2(box.bottom() <= py + 1 && box.top() < py - 6, qPrintable(where));
}

void TestDrawing::pointLoadArrow_data()
{
    QTest::addColumn<double>("force");
    QTest::addColumn<double>("side");   // the face the arrow arrives at
    QTest::addColumn<double>("length"); // log10(|F| × 100 + 2) metres

    QTest::newRow("zero force, 0.30 m from the back") << 0.0 << 1.0 << 0.30103;
    QTest::newRow("positive force from the front") << 10.0 << -1.0 << 3.000434;
    QTest::newRow("negative force of 1 from the back") << -1.0 << 1.0 << 2.004321;
}

// A horizontal point force on the front pile: an arrow of logarithmic length
// onto the pile face, a positive one from the negative side; the value is
// written at the tail, but not for a zero force.
void TestDrawing::pointLoadArrow()
{
    QFETCH(double, force);
    QFETCH(double, side);
    QFETCH(double, length);
    Analysis dc = withFrontPileForce(Point, 5);
    dc.project.addForces.front().PntLoad_F = force;
    const QSize size(1200, 900);
    ViewTransform view;
    view.status = StatusInput;
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);

    const double c = dc.project.pileData.Size_diameter / 2;
    const double y = dc.project.addForces.front().Position_y1g;
    const QPointF head = view.toScreen(side * c, y);
    const QPointF tail = view.toScreen(side * (c + length), y);
    // On the baseline row of the value only the shaft is magenta.
    const int row = int(head.y());
    int farthest = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (isDarkMagenta(image.pixel(x, row)) && (farthest < 0 || (side < 0) == (x < farthest)))
            farthest = x;
    }
    QVERIFY2(std::abs(farthest - tail.x()) <= 2,
             qPrintable(QStringLiteral("tail at column %1, not %2").arg(farthest).arg(tail.x())));
    // The value lies beyond the tail, away from the pile.
    const QRect valueBox = QRect(QPoint(int(tail.x() + side * 2), int(tail.y()) - 14),
                                 QPoint(int(tail.x() + side * 45), int(tail.y()) - 6))
                               .normalized();
    QCOMPARE(count(image, valueBox, isDarkMagenta) > 0, force != 0);
}

void TestDrawing::supports_data()
{
    QTest::addColumn<int>("support");
    QTest::addColumn<bool>("near"); // within 0.4 m below the node
    QTest::addColumn<bool>("far");  // 0.55 to 0.75 m below it

    QTest::newRow("fixed: ground line and hatch at the node") << int(Fixed) << true << false;
    QTest::newRow("hinged: struts, the hatch 0.4 m lower") << int(Hinged) << true << true;
    QTest::newRow("free: no symbol") << int(Free) << false << false;
}

// The support symbol at the pile's support node, by its bottom support.
void TestDrawing::supports()
{
    QFETCH(int, support);
    Analysis dc = drawingProject();
    addPileModel(dc, 0, 0, 10);
    dc.project.pileData.Proprety_support = short(support);
    dc.model.frontSupport = 10;
    const QSize size(700, 600);
    ViewTransform view;
    view.status = StatusAnalysed | StatusMoment;
    view.pixelsPerMetre = view.fittedPixelsPerMetre = 50;
    view.x0 = 350;
    view.y0 = 40;
    const QImage image = render(dc, view, size);
    // Hatch strokes reach 0.8 m to the left and 0.6 m to the right.
    QTEST(count(image, worldRect(view, QPointF(-0.8, -10.1), QPointF(0.6, -10.35)), isModelBlue)
              > 0,
          "near");
    QTEST(count(image, worldRect(view, QPointF(-0.8, -10.55), QPointF(0.6, -10.75)), isModelBlue)
              > 0,
          "far");
    QCOMPARE(count(image, worldRect(view, QPointF(-2, -10.9), QPointF(2, -12)), isModelBlue), 0);
}

// Plotted values g of one element's first and second end, set into the
// result fields with the signs that make a plotted diagram continuous.
static void setPlotted(ResultInfo &r, int diagramBit, double gi, double gj)
{
    switch (diagramBit) {
    case StatusDisplace:
        r.Xi = gi / 1000;
        r.Xj = gj / 1000;
        break;
    case StatusMoment:
        r.Mi = -gi;
        r.Mj = gj;
        break;
    case StatusShear:
        r.Qi = gi;
        r.Qj = -gj;
        break;
    default:
        r.Ni = -gi;
        r.Nj = gj;
        break;
    }
}

void TestDrawing::diagramJumps_data()
{
    QTest::addColumn<int>("diagram");
    QTest::addColumn<double>("reach"); // metres from the axis of the largest value
    QTest::newRow("displacement") << int(StatusDisplace) << 2.0;
    QTest::newRow("moment") << int(StatusMoment) << 3.0;
    QTest::newRow("shear") << int(StatusShear) << 3.0;
    QTest::newRow("axial force") << int(StatusAxial) << 3.0;
}

// A pile of eight elements whose plotted values run 10, 15, ... 50 from the
// top, with a step down of 20 at the start of the fifth element: the first end of
// an element gets its hatch line and label only at the top and at the step;
// the whole diagram lies on the positive side of the axis.
void TestDrawing::diagramJumps()
{
    QFETCH(int, diagram);
    QFETCH(double, reach);
    Analysis dc = drawingProject();
    dc.project.anchors.clear();
    addPileModel(dc, 0, 0, 8);
    const auto g = [](int node) { return 10.0 + 5 * node; };
    const int step = 4;
    for (int n = 0; n < 8; ++n)
        setPlotted(dc.model.resultDatas[size_t(n)], diagram, g(n) - (n == step ? 20 : 0), g(n + 1));
    const QSize size(700, 600);
    ViewTransform view;
    view.status = StatusAnalysed | StatusLabels | diagram;
    view.pixelsPerMetre = view.fittedPixelsPerMetre = 60;
    view.x0 = 300;
    view.y0 = 50;
    const QImage image = render(dc, view, size);

    const double k = reach / g(8);
    // The extreme lies at the reach of the diagram.
    const QPointF extreme = view.toScreen(k * g(8), -8);
    QVERIFY(count(image, QRect(extreme.toPoint() - QPoint(2, 2), QSize(5, 5)), isAccent) > 0);
    // Above and to the right of a first end: where its label would be.
    const auto labelAbove = [&](double value, int node) {
        const QPointF at = view.toScreen(k * value, -node);
        return count(image,
                     QRect(QPoint(int(at.x()) + 3, int(at.y()) - 12),
                           QPoint(int(at.x()) + 25, int(at.y()) - 4)),
                     isAccent)
               > 0;
    };
    QVERIFY(labelAbove(g(0), 0));
    QVERIFY(labelAbove(g(step) - 20, step));
    for (int node : {1, 2, 3, 5, 6, 7})
        QVERIFY2(!labelAbove(g(node), node), qPrintable(QString::number(node)));
    QCOMPARE(count(image, QRect(0, 0, view.x0 - 3, size.height()), isAccent), 0);
}

// A status word holding several diagram bits shows the lowest one.
void TestDrawing::lowestDiagramBit()
{
    Analysis dc = drawingProject();
    addPileModel(dc, 0, 0, 8);
    for (int n = 0; n < 8; ++n) {
        ResultInfo &r = dc.model.resultDatas[size_t(n)];
        r.Xi = r.Xj = 0.01;
        r.Mi = r.Mj = 100 * n;
        r.Qi = r.Qj = -50;
        r.Nj = r.Ni = 10 * n;
        r.SPi = r.SPj = 30;
    }
    const QSize size(640, 480);
    const auto drawn = [&](int diagrams) {
        return renderNew(dc, StatusAnalysed | StatusLabels | diagrams, size);
    };
    QVERIFY(drawn(StatusMoment) != drawn(StatusShear));
    QCOMPARE(drawn(StatusMoment | StatusShear | StatusAxial), drawn(StatusMoment));
    QVERIFY(drawn(StatusDisplace) != drawn(StatusReact));
    QCOMPARE(drawn(StatusDisplace | StatusReact), drawn(StatusDisplace));
}

void TestDrawing::linkBeamDiagramSide_data()
{
    QTest::addColumn<int>("diagram");
    QTest::addColumn<double>("side"); // 1 above the beam, -1 below it
    QTest::newRow("positive moment below the beam") << int(StatusMoment) << -1.0;
    QTest::newRow("positive shear above the beam") << int(StatusShear) << 1.0;
    QTest::newRow("positive axial force above the beam") << int(StatusAxial) << 1.0;
}

// Link beam elements are offset vertically, at the largest value 3 m (in a
// double row at most 0.4 of the distance of the rows).
void TestDrawing::linkBeamDiagramSide()
{
    QFETCH(int, diagram);
    QFETCH(double, side);
    Analysis dc = drawingProject(DoubleRow);
    dc.project.anchors.clear();
    for (int n = 0; n <= 4; ++n) {
        Node node;
        node.id = short(n);
        node.Xg = n;
        dc.model.nodeDatas.push_back(node);
    }
    for (int n = 0; n < 4; ++n) {
        BeamInfo beam;
        beam.i = n;
        beam.j = n + 1;
        beam.ob = LinkBeam;
        dc.model.beamDatas.push_back(beam);
        ResultInfo result;
        result.i = n;
        result.j = n + 1;
        result.ob = LinkBeam;
        setPlotted(result, diagram, 10, 10);
        dc.model.resultDatas.push_back(result);
    }
    const QSize size(700, 600);
    ViewTransform view;
    view.status = StatusAnalysed | diagram;
    view.pixelsPerMetre = view.fittedPixelsPerMetre = 50;
    view.x0 = 200;
    view.y0 = 250;
    const QImage image = render(dc, view, size);
    const auto band = [&](double y) {
        return count(image, worldRect(view, QPointF(0.5, y - 0.3), QPointF(3.5, y + 0.3)),
                     isAccent);
    };
    const double reach = diagramReach(dc, 3);
    QVERIFY(band(reach * side) > 0);
    QCOMPARE(band(-reach * side), 0);
}

// Pictures of the default projects, analysed, for a person to look at.
void TestDrawing::reviewPictures()
{
    const QString folder = QStringLiteral(ORVANE_TEST_OUTPUT "/../review");
    QVERIFY(QDir().mkpath(folder));
    const QSize size(1000, 750);
    const std::pair<const char *, int> views[] = {
        {"input", StatusInput},
        {"model", StatusAnalysed | StatusLabels},
        {"displace", StatusAnalysed | StatusLabels | StatusDisplace},
        {"moment", StatusAnalysed | StatusLabels | StatusMoment},
        {"shear", StatusAnalysed | StatusLabels | StatusShear},
        {"axial", StatusAnalysed | StatusLabels | StatusAxial},
        {"react", StatusAnalysed | StatusLabels | StatusReact}};
    for (int form : {1, 2}) {
        Analysis dc = drawingProject(form);
        const bool analysed = calculate(dc);
        for (const auto &[name, status] : views) {
            if (!analysed && status != StatusInput)
                continue;
            QVERIFY(renderNew(dc, status, size)
                        .save(folder
                              + QStringLiteral("/%1-%2.png")
                                    .arg(form == DoubleRow ? "double" : "single", name)));
        }
    }
}

QTEST_MAIN(TestDrawing)
#include "tst_drawing.moc"
