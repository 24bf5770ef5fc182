#include <QtTest>
#include <algorithm>
#include <cmath>
#include <random>

#include "engine/Engine.h"
#include "engine/ModelGeneration.h"
#include "Fixtures.h"

using Levels = QVector<double>;
using Entries = QVector<LevelEntry>;

// QtTest passes table values through QVariant, so the element type must be known to the meta-type
// system before a column of QVector<LevelEntry> is added. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(LevelEntry)

namespace {

// The engine returns std::vector, while the table columns hold QVector, so results are copied into
// the type they are compared with.
Levels toLevels(const std::vector<double> &v)
{
    return Levels(v.begin(), v.end());
}

// True when `window` occurs in `levels` as consecutive values.
bool containsRun(const Levels &levels, const Levels &window)
{
    // The upper limit keeps the window inside the list. A window longer than the list is never
    // tried and gives false, whereas an empty one would count as found at once.
    for (int k = 0; k + window.size() <= levels.size(); ++k) {
        bool all = true;
        for (int w = 0; w < window.size() && all; ++w)
            all = qAbs(levels[k + w] - window[w]) < 1e-9;
        if (all)
            return true;
    }
    return false;
}

QString show(const Levels &levels)
{
    QStringList parts;
    for (double v : levels)
        parts << QString::number(v);
    return parts.join(QStringLiteral(", "));
}

// The size is checked first because the loop indexes both lists by the same k. A failed QVERIFY2
// returns only from this helper and not from the calling test, so callers should have it as their
// last step.
void compareLevels(const Levels &actual, const Levels &expected)
{
    QVERIFY2(actual.size() == expected.size(), qPrintable(show(actual)));
    for (int k = 0; k < actual.size(); ++k)
        QVERIFY2(qAbs(actual[k] - expected[k]) < 1e-9, qPrintable(show(actual)));
}

const BeamInfo *soilElementAt(const AnalysedProject &dc, int frontNode)
{
    for (const BeamInfo &b : dc.model.beamDatas) {
        if (b.ob == SoilBetween && b.i == frontNode)
            return &b;
    }
    return nullptr;
}

} // namespace

class ModelGenerationTest : public QObject {
    Q_OBJECT
private slots:
    void thinOut_data();
    void thinOut();
    void pileLevels_data();
    void pileLevels();
    void linkBeamPositions_data();
    void linkBeamPositions();
    void anchorLevels_data();
    void anchorLevels();
    void soilSprings_data();
    void soilSprings();
    void layerWalk_data();
    void layerWalk();
    void noSoilAboveItsSurface_data();
    void noSoilAboveItsSurface();
    void singleRowModel();
    void doubleRowModel();
    void soilElements_data();
    void soilElements();
    void noClearDistanceBetweenRows();
    void modelThatCannotBeBuilt_data();
    void modelThatCannotBeBuilt();
    void supports_data();
    void supports();
};

// In an entry, -1 marks a fixed level that must be kept, while 0 and 1 mark grid levels that may
// be dropped when a neighbour is closer than the distance. The second number is the level itself.
void ModelGenerationTest::thinOut_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<double>("distance");
    QTest::addColumn<Levels>("levels");

    QTest::newRow("a fixed level replaces a grid level 0.05 below it")
        << Entries{{-1, 0.0}, {0, 1.0}, {-1, 1.05}, {1, 2.0}} << 0.1 << Levels{0, 1.05, 2};
    QTest::newRow("a grid level gives way to a fixed level below it")
        << Entries{{-1, 0.0}, {-1, 1.0}, {0, 1.05}, {1, 2.0}} << 0.1 << Levels{0, 1, 2};
    QTest::newRow("of two grid levels the upper goes")
        << Entries{{-1, 0.0}, {0, 1.0}, {1, 1.05}, {-1, 2.0}} << 0.1 << Levels{0, 1, 2};
    QTest::newRow("two fixed levels 0.05 apart both stay")
        << Entries{{-1, 0.0}, {-1, 1.0}, {-1, 1.05}, {-1, 2.0}} << 0.1 << Levels{0, 1, 1.05, 2};
    // 0.25, 0.5 and 0.75 are exact in binary, so the gap equals the distance without rounding
    // error and the row tests the limit itself: only a smaller gap removes a level.
    QTest::newRow("levels exactly the distance apart stay")
        << Entries{{-1, 0.0}, {0, 0.5}, {1, 0.75}} << 0.25 << Levels{0, 0.5, 0.75};
    QTest::newRow("entries are sorted first")
        << Entries{{-1, 2.0}, {0, 0.0}, {-1, 1.0}} << 0.1 << Levels{0, 1, 2};
    // Fixed levels 0.05 apart both stay, but these differ by a few millionths and stand for the
    // same level. The first value must survive, since the comparison would tell 1.000004 from 1.
    QTest::newRow("near duplicates of fixed levels collapse")
        << Entries{{-1, 1.0}, {-1, 1.000004}, {-1, 1.000008}, {-1, 1.5}} << 0.1 << Levels{1, 1.5};
    // 0.05 is too close to the fixed 0. 0.1 is far enough from 0 but only 0.02 below the fixed
    // 0.12, so it goes as well and nothing remains between the two.
    QTest::newRow("a chain of grid levels between fixed ones")
        << Entries{{-1, 0.0}, {0, 0.05}, {1, 0.1}, {-1, 0.12}} << 0.1 << Levels{0, 0.12};
}

void ModelGenerationTest::thinOut()
{
    QFETCH(Entries, entries);
    QFETCH(double, distance);
    QFETCH(Levels, levels);
    compareLevels(
        toLevels(::thinOut(std::vector<LevelEntry>(entries.begin(), entries.end()), distance)),
        levels);
}

// window lists levels that must follow one another directly, so it also proves that nothing lies
// between them; absent lists levels that must have been replaced. The first count is 64 grid
// levels, the top, and the extra level at -8.125: 66.
void ModelGenerationTest::pileLevels_data()
{
    QTest::addColumn<double>("slideDepth");
    QTest::addColumn<double>("cutDepth");
    QTest::addColumn<QVector<double>>("layers");
    QTest::addColumn<double>("forceLength");
    QTest::addColumn<int>("count");
    QTest::addColumn<Levels>("window");
    QTest::addColumn<Levels>("absent");

    const QVector<double> soil{12, 6};
    // The 16 m default pile with dl 0.25: the grid -16 .. -0.25, the top, and
    // the slide surface's half element below it.
    QTest::newRow("slide surface at -8")
        << 8.0 << 4.0 << soil << 0.0 << 66 << Levels{-8.25, -8.125, -8.0, -7.75} << Levels{};
    // -8.05 takes the place of the grid level -8.0. Half an element below it would be -8.175, only
    // 0.075 above -8.25, and that level is not kept, so the count is one less than before.
    QTest::newRow("slide surface at -8.05")
        << 8.05 << 4.0 << soil << 0.0 << 65 << Levels{-8.25, -8.05, -7.75} << Levels{-8.175, -8.0};
    QTest::newRow("layer boundary 0.05 above a grid level")
        << 8.0 << 4.0 << QVector<double>{11.95, 6.05} << 0.0 << 66 << Levels{-12.25, -11.95, -11.75}
        << Levels{-12.0};
    // The excavation at -12.05 and the layer boundary at -12.0 are both fixed, so neither replaces
    // the other and the count rises by one to 67.
    QTest::newRow("layer boundary and excavation 0.05 apart")
        << 8.0 << 12.05 << soil << 0.0 << 67 << Levels{-12.25, -12.05, -12.0, -11.75} << Levels{};
    // The load's upper end coincides with the pile top and adds no level. Its lower end at -3.3
    // replaces the grid level -3.25, so the count stays at 66.
    QTest::newRow("distributed force from the top adds its lower end")
        << 8.0 << 4.0 << soil << 3.3 << 66 << Levels{-3.5, -3.3, -3.0} << Levels{-3.25};
}

void ModelGenerationTest::pileLevels()
{
    QFETCH(double, slideDepth);
    QFETCH(double, cutDepth);
    QFETCH(QVector<double>, layers);
    QFETCH(double, forceLength);
    QFETCH(int, count);
    QFETCH(Levels, window);
    QFETCH(Levels, absent);

    Analysis dc;
    makeProject(dc);
    dc.project.baseData.SlideDepth_h = slideDepth;
    dc.project.baseData.CutDepth_h = cutDepth;
    if (forceLength > 0)
        dc.project.addForces.push_back(
            makeForce(Distributed, Horizontal, FrontPile, 0, -10, forceLength));
    dc.project = derive(dc.project);
    setLayers(dc, layers);
    dc.model.dl = 0.25;

    const Levels levels = toLevels(::pileLevels(dc));
    QCOMPARE(levels.size(), count);
    QCOMPARE(levels.first(), -16.0);
    QCOMPARE(levels.last(), 0.0);
    QVERIFY(std::is_sorted(levels.begin(), levels.end()));
    QVERIFY2(containsRun(levels, window), qPrintable(show(levels)));
    for (double v : absent) {
        QVERIFY2(std::none_of(levels.begin(), levels.end(),
                              [v](double l) { return qAbs(l - v) < 1e-9; }),
                 qPrintable(QString::number(v)));
    }
}

void ModelGenerationTest::linkBeamPositions_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("what");
    QTest::addColumn<double>("distance");
    QTest::addColumn<Levels>("positions");

    // This enum is local to the function, so linkBeamPositions tests the plain numbers: 1 for
    // LinkAnchor, 2 for LinkLoad, 3 for PileAnchor. Reordering the names means changing those
    // tests too.
    enum { Nothing, LinkAnchor, LinkLoad, PileAnchor };
    // dl 0.5 gives the link beam a grid of 1 m over its 4 m span.
    QTest::newRow("plain span") << int(DoubleRow) << int(Nothing) << 0.0 << Levels{0, 1, 2, 3, 4};
    QTest::newRow("anchor 0.3 from a grid point replaces it")
        << int(DoubleRow) << int(LinkAnchor) << 2.3 << Levels{0, 1, 2.3, 3, 4};
    // 2.45 is far enough from both 2 and 3 for all three to stay, whereas 2.3 in the row above
    // pushes out 2. The smallest gap allowed on the 1 m grid therefore lies between 0.3 and 0.45.
    QTest::newRow("anchor 0.45 from a grid point keeps it")
        << int(DoubleRow) << int(LinkAnchor) << 2.45 << Levels{0, 1, 2, 2.45, 3, 4};
    QTest::newRow("distributed load adds both ends")
        << int(DoubleRow) << int(LinkLoad) << 0.5 << Levels{0, 0.5, 1, 1.5, 2, 3, 4};
    QTest::newRow("anchor on a pile adds nothing")
        << int(DoubleRow) << int(PileAnchor) << 2.3 << Levels{0, 1, 2, 3, 4};
    QTest::newRow("single row has no link beam")
        << int(SingleRow) << int(LinkAnchor) << 2.3 << Levels{};
}

void ModelGenerationTest::linkBeamPositions()
{
    QFETCH(int, form);
    QFETCH(int, what);
    QFETCH(double, distance);
    QFETCH(Levels, positions);

    Analysis dc;
    makeProject(dc, form, 0.5);
    if (what == 1 || what == 3) {
        dc.project.anchors.front().Proprety_object = what == 1 ? LinkBeam : FrontPile;
        dc.project.anchors.front().Position_distance = distance;
    } else if (what == 2) {
        dc.project.addForces.push_back(
            makeForce(Distributed, Vertical, LinkBeam, distance, -10, 1.0));
    }
    dc.project = derive(dc.project);
    dc.model.dl = 0.5;
    compareLevels(toLevels(::linkBeamPositions(dc)), positions);
}

void ModelGenerationTest::anchorLevels_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("object");
    QTest::addColumn<bool>("level");

    // An anchor 3.3 m below the top of its pile; a single row's back pile
    // record stands on the front pile (backPileOnFrontPile), so its anchor
    // would fall on the front pile.
    QTest::newRow("front pile") << int(SingleRow) << int(FrontPile) << true;
    QTest::newRow("back pile of a single row") << int(SingleRow) << int(BackPile) << false;
    QTest::newRow("back pile of a double row") << int(DoubleRow) << int(BackPile) << true;
}

void ModelGenerationTest::anchorLevels()
{
    QFETCH(int, form);
    QFETCH(int, object);
    QFETCH(bool, level);

    Analysis dc;
    makeProject(dc, form, 0.25);
    dc.project.anchors.front().Proprety_object = static_cast<short>(object);
    dc.project.anchors.front().Position_distance = 3.3;
    dc.project = derive(dc.project);
    backPileOnFrontPile(dc);
    dc.model.dl = 0.25;
    const Levels levels = toLevels(::pileLevels(dc));
    const bool found =
        std::any_of(levels.begin(), levels.end(), [](double l) { return qAbs(l + 3.3) < 1e-9; });
    QCOMPARE(found, level);
}

// downH and upH are half the distances to the next node below and above, and each half takes the
// stiffness of the layer it lies in. The m-method multiplies m by the depth below the soil
// surface, the K-method uses a constant. At -10 the right side gives 7500·10·0.25·1.98 = 37125 and
// the left, 6 m below its surface, 22275.
void ModelGenerationTest::soilSprings_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("upperMethod");
    QTest::addColumn<int>("lowerMethod");
    QTest::addColumn<double>("Kr");
    QTest::addColumn<double>("Kl");

    // Nodes 0.25 m apart (half lengths 0.125), b0 1.98; layers m 7500 to -12
    // and m 17500 (or k 12000) to -18; soil surface 0 behind the pile, -4 in
    // front of it. K = (below·downH + above·upH)·b0.
    const int M = MMethod, K = KMethod;
    QTest::newRow("below the slide surface")
        << -10.0 << M << M << 7500 * 10 * 0.25 * 1.98 << 7500 * 6 * 0.25 * 1.98;
    QTest::newRow("on the slide surface: lower half only")
        << -8.0 << M << M << 7500 * 8 * 0.125 * 1.98 << 7500 * 4 * 0.125 * 1.98;
    // Levels come from sums of decimals, so a node may miss the slide surface by rounding. 5e-6
    // above it still counts as on it and gets its lower half, while 1 mm above gets nothing.
    QTest::newRow("within tolerance above the slide surface")
        << -7.999995 << M << M << 7500 * 7.999995 * 0.125 * 1.98 << 7500 * 3.999995 * 0.125 * 1.98;
    QTest::newRow("1 mm above the slide surface") << -7.999 << M << M << 0.0 << 0.0;
    QTest::newRow("m-method layer over a K-method layer")
        << -12.0 << M << K << (12000 * 0.125 + 7500 * 12 * 0.125) * 1.98
        << (12000 * 0.125 + 7500 * 8 * 0.125) * 1.98;
    QTest::newRow("K-method layer over an m-method layer")
        << -12.0 << K << M << (17500 * 12 * 0.125 + 12000 * 0.125) * 1.98
        << (17500 * 8 * 0.125 + 12000 * 0.125) * 1.98;
    // Only the upper half lies in soil here, so the spring is half of what an inner node at this
    // depth would have.
    QTest::newRow("on the bottom of the last layer")
        << -18.0 << M << M << 17500 * 18 * 0.125 * 1.98 << 17500 * 14 * 0.125 * 1.98;
    QTest::newRow("below every layer") << -18.5 << M << M << 0.0 << 0.0;
}

void ModelGenerationTest::soilSprings()
{
    QFETCH(double, y);
    QFETCH(int, upperMethod);
    QFETCH(int, lowerMethod);
    QFETCH(double, Kr);
    QFETCH(double, Kl);

    Analysis dc;
    makeProject(dc);
    dc.project.soilDatas[0].Resistance_type = static_cast<short>(upperMethod);
    dc.project.soilDatas[1].Resistance_type = static_cast<short>(lowerMethod);

    std::vector<Node> nodes(3);
    for (int k = 0; k < 3; ++k) {
        nodes[k].id = static_cast<short>(k);
        nodes[k].Yg = y + (k - 1) * 0.25;
        nodes[k].b0 = 1.98;
    }
    setHalfLengths(nodes);
    QCOMPARE(nodes[1].upH, 0.125);
    QCOMPARE(nodes[1].downH, 0.125);
    QCOMPARE(nodes[0].downH, 0.0);
    QCOMPARE(nodes[2].upH, 0.0);

    setSoilSprings(dc.project, nodes, dc.project.baseData.CutDepth_yg, 0);
    QVERIFY2(qAbs(nodes[1].Kr - Kr) < 1e-6, qPrintable(QString::number(nodes[1].Kr)));
    QVERIFY2(qAbs(nodes[1].Kl - Kl) < 1e-6, qPrintable(QString::number(nodes[1].Kl)));
}

void ModelGenerationTest::noSoilAboveItsSurface_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("Kr");
    QTest::addColumn<double>("Kl");

    // Slide surface at -6, so the springs below it may lie above a soil
    // surface: in front of a pile whose excavation reaches -8, or behind it
    // where the ground between the rows is at -10. Nodes 0.25 m apart, b0
    // 1.98, the first layer (to -12) with k 12000 or m 7500.
    const int M = MMethod, K = KMethod;
    const double k = 12000 * 0.25 * 1.98;
    QTest::newRow("K-method, above the excavation") << -7.0 << K << -8.0 << 0.0 << k << 0.0;
    // With the K-method a node lying exactly on the soil surface gets its full spring, for both
    // halves. Only nodes above the surface get none.
    QTest::newRow("K-method, on the excavation") << -8.0 << K << -8.0 << 0.0 << k << k;
    QTest::newRow("K-method, below the excavation") << -9.0 << K << -8.0 << 0.0 << k << k;
    QTest::newRow("K-method, above the ground between the rows")
        << -9.0 << K << -8.0 << -10.0 << 0.0 << k;
    // At -7 the node is 1 m above the excavation, so the m-method's depth would be -1 and the
    // spring negative, -7500·0.25·1.98 = -3712.5. It must be zero instead. The right side has 7 m
    // of soil above the node and keeps its spring.
    QTest::newRow("m-method, above the excavation")
        << -7.0 << M << -8.0 << 0.0 << 7500 * 7 * 0.25 * 1.98 << 0.0;
}

void ModelGenerationTest::noSoilAboveItsSurface()
{
    QFETCH(double, y);
    QFETCH(int, method);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, Kr);
    QFETCH(double, Kl);

    Analysis dc;
    makeProject(dc);
    dc.project.baseData.SlideDepth_h = 6;
    dc.project = derive(dc.project);
    dc.project.soilDatas[0].Resistance_type = static_cast<short>(method);

    std::vector<Node> nodes(3);
    for (int n = 0; n < 3; ++n) {
        nodes[n].id = static_cast<short>(n);
        nodes[n].Yg = y + (n - 1) * 0.25;
        nodes[n].b0 = 1.98;
    }
    setHalfLengths(nodes);
    setSoilSprings(dc.project, nodes, left, right);
    QVERIFY2(qAbs(nodes[1].Kr - Kr) < 1e-6, qPrintable(QString::number(nodes[1].Kr)));
    QVERIFY2(qAbs(nodes[1].Kl - Kl) < 1e-6, qPrintable(QString::number(nodes[1].Kl)));
}

void ModelGenerationTest::layerWalk_data()
{
    QTest::addColumn<QVector<double>>("bottoms");
    // Layer bottoms from the top down; the elevations asked lie on, beside
    // (within and just outside the tolerance) and between them, and below
    // the last.
    QTest::newRow("falling bottoms") << QVector<double>{-1, -2.5, -2.50003, -4, -9};
    QTest::newRow("one layer") << QVector<double>{-3};
    // From a hand-made file: a layer of no thickness and one going up.
    QTest::newRow("no thickness") << QVector<double>{-1, -2, -2, -5};
    QTest::newRow("rising") << QVector<double>{-1, -4, -3, -6};
}

// The walk finds what a search from the top finds, whatever order the
// elevations come in.
void ModelGenerationTest::layerWalk()
{
    QFETCH(QVector<double>, bottoms);
    std::vector<SoilData> layers(std::size_t(bottoms.size()));
    for (int n = 0; n < bottoms.size(); ++n) {
        layers[std::size_t(n)].Position_bottomY = bottoms[n];
        layers[std::size_t(n)].Resistance_type = KMethod;
        layers[std::size_t(n)].Resistance_k = 1000 * (n + 1);
    }
    std::vector<double> ys;
    for (double b : bottoms) {
        for (double d : {-0.3, -2e-5, -1e-5, -4e-6, 0.0, 4e-6, 1e-5, 2e-5, 0.3})
            ys.push_back(b + d);
    }
    ys.push_back(bottoms.last() - 5);
    ys.push_back(1);
    std::vector<double> rising = ys;
    std::sort(rising.begin(), rising.end());
    std::vector<double> falling(rising.rbegin(), rising.rend());
    std::vector<double> mixed = ys;
    std::shuffle(mixed.begin(), mixed.end(), std::mt19937(7));
    const auto firstFrom = [&](double y, bool within) {
        for (std::size_t n = 0; n < layers.size(); ++n) {
            const double b = layers[n].Position_bottomY;
            if (y > b + kTolerance || (within && std::abs(y - b) < kTolerance))
                return n;
        }
        return layers.size();
    };
    for (const std::vector<double> *order : {&rising, &falling, &mixed}) {
        LayerCursor walk(layers);
        for (double y : *order) {
            QCOMPARE(walk.layerOf(y), firstFrom(y, true));
            QCOMPARE(walk.layerAbove(y), firstFrom(y, false));
            const std::size_t n = firstFrom(y, true);
            const SoilCoefficients c = walk.coefficients(y, 1);
            const double at = n < layers.size() ? layers[n].Resistance_k : 0;
            QCOMPARE(c.above, at);
            const bool onBottom =
                n < layers.size() && !(y > layers[n].Position_bottomY + kTolerance);
            QCOMPARE(c.below,
                     onBottom ? (n + 1 < layers.size() ? layers[n + 1].Resistance_k : 0) : at);
        }
    }
}

void ModelGenerationTest::singleRowModel()
{
    Analysis dc;
    makeProject(dc);
    dc.model.backSupport = 5;
    QVERIFY(createModel(dc));

    QCOMPARE(int(dc.model.nodeDatas.size()), 66);
    QCOMPARE(int(dc.model.beamDatas.size()), 65);
    for (int k = 0; k < 66; ++k) {
        const Node &n = dc.model.nodeDatas[k];
        QCOMPARE(int(n.id), k);
        QCOMPARE(n.Xg, 0.0);
        QCOMPARE(n.b0, dc.project.pileData.Shape_b0);
        QCOMPARE(n.RorL, int(Undecided));
    }
    QCOMPARE(dc.model.nodeDatas.front().Yg, -16.0);
    QCOMPARE(dc.model.nodeDatas.back().Yg, 0.0);
    QCOMPARE(dc.model.nodeDatas.front().downH, 0.0);
    QCOMPARE(dc.model.nodeDatas.back().upH, 0.0);

    for (int k = 0; k < 65; ++k) {
        const BeamInfo &b = dc.model.beamDatas[k];
        QCOMPARE(b.i, k);
        QCOMPARE(b.j, k + 1);
        QCOMPARE(b.ob, short(FrontPile));
        QCOMPARE(b.c, 0.0);
        QCOMPARE(b.s, 1.0);
        QCOMPARE(b.E, dc.project.pileData.Proprety_E);
        QCOMPARE(b.A, dc.project.pileData.Size_area);
        QCOMPARE(b.I, dc.project.pileData.Proprety_I);
        QVERIFY(qAbs(b.L - (dc.model.nodeDatas[k + 1].Yg - dc.model.nodeDatas[k].Yg)) < 1e-12);
    }
    // The element across the slide surface is split at -8.125.
    QVERIFY(nodeAt(dc, 0, -8.125));
    QCOMPARE(dc.model.frontSupport, 0);
    QCOMPARE(dc.model.backSupport, -1);

    // Soil springs only below the slide surface; in front of the pile the soil
    // starts at the excavation, behind it at the ground.
    const Node *top = nodeAt(dc, 0, 0);
    const Node *deep = nodeAt(dc, 0, -10);
    QVERIFY(top && deep);
    QCOMPARE(top->Kl, 0.0);
    QCOMPARE(top->Kr, 0.0);
    QVERIFY(qAbs(deep->Kr - 7500 * 10 * 0.25 * 1.98) < 1e-6);
    QVERIFY(qAbs(deep->Kl - 7500 * 6 * 0.25 * 1.98) < 1e-6);
}

void ModelGenerationTest::doubleRowModel()
{
    Analysis dc;
    makeProject(dc, DoubleRow, 0.5);
    QVERIFY(createModel(dc));

    // Levels: the grid -16 .. -0.5, -8.25 and the top: 33 levels below the
    // link beam with a front and a back node each, then five link nodes.
    QCOMPARE(int(dc.model.nodeDatas.size()), 33 * 2 + 5);
    for (int k = 0; k < int(dc.model.nodeDatas.size()); ++k)
        QCOMPARE(int(dc.model.nodeDatas[k].id), k);
    QCOMPARE(dc.model.nodeDatas[0].Xg, 0.0);
    QCOMPARE(dc.model.nodeDatas[1].Xg, 4.0);
    QCOMPARE(dc.model.nodeDatas[1].Yg, dc.model.nodeDatas[0].Yg);
    for (int k = 66; k <= 70; ++k) {
        QCOMPARE(dc.model.nodeDatas[k].Yg, 0.0);
        QCOMPARE(dc.model.nodeDatas[k].Xg, double(k - 66));
        QCOMPARE(dc.model.nodeDatas[k].b0, 0.0);
    }
    // The top joints are pile nodes with half lengths.
    QCOMPARE(dc.model.nodeDatas[66].downH, 0.25);
    QCOMPARE(dc.model.nodeDatas[70].downH, 0.25);
    QCOMPARE(dc.model.nodeDatas[68].downH, 0.0);

    int counts[4] = {0, 0, 0, 0};
    for (const BeamInfo &b : dc.model.beamDatas)
        ++counts[b.ob - FrontPile];
    QCOMPARE(counts[0], 33);
    QCOMPARE(counts[1], 33);
    QCOMPARE(counts[2], 4);
    QCOMPARE(counts[3], 33);
    // Creation order: front pile, back pile, link beam, soil elements.
    QCOMPARE(dc.model.beamDatas[32].j, 66);
    QCOMPARE(dc.model.beamDatas[33].ob, short(BackPile));
    QCOMPARE(dc.model.beamDatas[65].j, 70);
    QCOMPARE(dc.model.beamDatas[66].ob, short(LinkBeam));
    QCOMPARE(dc.model.beamDatas[66].i, 66);
    QCOMPARE(dc.model.beamDatas[69].j, 70);
    QCOMPARE(dc.model.beamDatas[69].c, 1.0);
    QCOMPARE(dc.model.beamDatas[69].E, dc.project.linkBeamData.Proprety_E);

    QCOMPARE(dc.model.frontSupport, 0);
    QCOMPARE(dc.model.backSupport, 1);

    // With Es interaction the back pile has no left spring and every front
    // node below the link beam trades its right spring for a soil element.
    for (const Node &n : dc.model.nodeDatas) {
        if (n.Xg == 4.0)
            QCOMPARE(n.Kl, 0.0);
        if (n.Xg == 0.0 && n.Yg < 0)
            QCOMPARE(n.Kr, 0.0);
    }
    const Node *front = nodeAt(dc, 0, -10);
    const Node *back = nodeAt(dc, 4, -10);
    QVERIFY(front && back);
    // Left of the front pile: soil from the excavation; right of the back
    // pile: from the ground.
    QVERIFY(qAbs(front->Kl - 7500 * 6 * 0.5 * 1.98) < 1e-6);
    QVERIFY(qAbs(back->Kr - 7500 * 10 * 0.5 * 1.98) < 1e-6);
    const BeamInfo *soil = soilElementAt(dc, front->id);
    QVERIFY(soil);
    QCOMPARE(soil->j, int(back->id));
    QCOMPARE(soil->L, 4.0 - 1.2);
    QCOMPARE(soil->A, 0.5 * 1.98);
    QCOMPARE(soil->E, 10000.0);
    QCOMPARE(soil->Origin, 10000.0);
    QCOMPARE(soil->I, 0.0);
    QCOMPARE(soil->bEs, int(EsInitial));
}

void ModelGenerationTest::soilElements_data()
{
    QTest::addColumn<double>("backLength");
    QTest::addColumn<double>("tops");
    QTest::addColumn<int>("interact");
    QTest::addColumn<int>("elements");
    QTest::addColumn<double>("highest");

    // dl 0.5; "highest" is the elevation of the highest paired level.
    QTest::newRow("equal piles") << 16.0 << 0.0 << int(EsInteraction) << 33 << -0.5;
    // The back pile ends at -10, which leaves 20 grid levels from -10 to -0.5 plus -8.25, so 21
    // pairs.
    QTest::newRow("shorter back pile") << 10.0 << 0.0 << int(EsInteraction) << 21 << -0.5;
    // With the tops at 1 the piles end at -15: 30 grid levels from -15 to -0.5 plus -8.25 make 31.
    // The levels at 0 and 0.5 get no element, since there is no soil at or above the ground.
    QTest::newRow("link beam above the ground") << 16.0 << 1.0 << int(EsInteraction) << 31 << -0.5;
    QTest::newRow("independent springs") << 16.0 << 0.0 << int(KIndependent) << 0 << 0.0;
}

void ModelGenerationTest::soilElements()
{
    QFETCH(double, backLength);
    QFETCH(double, tops);
    QFETCH(int, interact);
    QFETCH(int, elements);
    QFETCH(double, highest);

    Analysis dc;
    makeProject(dc, DoubleRow, 0.5);
    dc.project.pileBackData.Size_length = backLength;
    dc.project.pileData.Top_elevation = dc.project.pileBackData.Top_elevation = tops;
    dc.project.baseData.Setting_interact = static_cast<short>(interact);
    dc.project = derive(dc.project);
    dc.model.dl = 0.5;
    QVERIFY(createModel(dc));

    const double backBottom = tops - backLength;
    int count = 0;
    double top = -1e9;
    for (const BeamInfo &b : dc.model.beamDatas) {
        if (b.ob != SoilBetween)
            continue;
        ++count;
        const Node &f = dc.model.nodeDatas[b.i];
        const Node &k = dc.model.nodeDatas[b.j];
        QCOMPARE(f.Xg, 0.0);
        QCOMPARE(k.Xg, 4.0);
        QCOMPARE(f.Yg, k.Yg);
        QVERIFY(f.Yg < 0);
        top = qMax(top, f.Yg);
    }
    QCOMPARE(count, elements);
    if (elements > 0)
        QCOMPARE(top, highest);

    // Front nodes below the back pile keep their right springs.
    for (const Node &n : dc.model.nodeDatas) {
        if (n.Xg != 0.0 || n.Yg > dc.project.baseData.SlideDepth_yg)
            continue;
        const bool paired = interact == EsInteraction && n.Yg > backBottom - 1e-9 && n.Yg < 0;
        QVERIFY2(paired == (n.Kr == 0.0), qPrintable(QString::number(n.Yg)));
    }
    // Independent springs keep the back pile's left spring.
    const Node *back = nodeAt(dc, 4, -9.0);
    QVERIFY(back);
    QCOMPARE(back->Kl > 0, interact == KIndependent);
}

void ModelGenerationTest::noClearDistanceBetweenRows()
{
    // A span shorter than the two half sections (a hand-made file) leaves no
    // soil between the faces: no soil element, and nothing infinite.
    Analysis dc;
    makeProject(dc, DoubleRow, 0.5);
    dc.project.linkBeamData.Size_length = 1.2;
    QVERIFY(createModel(dc));
    for (const BeamInfo &b : dc.model.beamDatas) {
        QVERIFY(b.ob != SoilBetween);
        QVERIFY(std::isfinite(b.L) && b.L > 0);
    }
    const Node *front = nodeAt(dc, 0, -10);
    QVERIFY(front);
    QVERIFY(front->Kr > 0);
}

void ModelGenerationTest::modelThatCannotBeBuilt_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("linkElevation");

    QTest::newRow("single pile of no length") << int(SingleRow) << 0.0 << 0.0;
    QTest::newRow("link beam at no level") << int(DoubleRow) << 16.0 << 5.0;
}

void ModelGenerationTest::modelThatCannotBeBuilt()
{
    QFETCH(int, form);
    QFETCH(double, length);
    QFETCH(double, linkElevation);

    Analysis dc;
    makeProject(dc, form, 0.5);
    dc.project.pileData.Size_length = length;
    dc.project = derive(dc.project);
    dc.project.linkBeamData.Left_yg = dc.project.linkBeamData.Right_yg = linkElevation;
    dc.model.dl = 0.5;
    QVERIFY(!createModel(dc));
}

// A key is ten times the node number plus 1, 2 or 3 for the direction held: node 1 fixed gives 11,
// 12 and 13. Hinged leaves out the third, the rotation, and free or an unknown code gives no key.
void ModelGenerationTest::supports_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("front");
    QTest::addColumn<int>("back");
    QTest::addColumn<QVector<int>>("keys");

    const int S = SingleRow, D = DoubleRow;
    // Front bottom node 0; the back bottom node of a double row is 1.
    QTest::newRow("single hinged") << S << int(Hinged) << int(Fixed) << QVector<int>{1, 2};
    QTest::newRow("single fixed") << S << int(Fixed) << int(Fixed) << QVector<int>{1, 2, 3};
    QTest::newRow("single free") << S << int(Free) << int(Fixed) << QVector<int>{};
    QTest::newRow("unknown support code") << S << 44 << int(Fixed) << QVector<int>{};
    QTest::newRow("double hinged and fixed")
        << D << int(Hinged) << int(Fixed) << QVector<int>{1, 2, 11, 12, 13};
    QTest::newRow("double free and hinged")
        << D << int(Free) << int(Hinged) << QVector<int>{11, 12};
    QTest::newRow("double both free") << D << int(Free) << int(Free) << QVector<int>{};
}

void ModelGenerationTest::supports()
{
    QFETCH(int, form);
    QFETCH(int, front);
    QFETCH(int, back);
    QFETCH(QVector<int>, keys);

    Analysis dc;
    makeProject(dc, form, 0.5);
    dc.project.pileData.Proprety_support = static_cast<short>(front);
    dc.project.pileBackData.Proprety_support = static_cast<short>(back);
    dc.model.constraints[999] = 1;
    QVERIFY(createModel(dc));
    createSupports(dc);

    QVector<int> actual;
    for (const auto &entry : dc.model.constraints) {
        actual << entry.first;
        QCOMPARE(entry.second, 1);
    }
    QCOMPARE(actual, keys);
}

// No test here needs a window, so a QCoreApplication is enough. The generated moc code is included
// after the class because it needs the full definition above.
QTEST_GUILESS_MAIN(ModelGenerationTest)
#include "tst_model_generation.moc"
