#include <QtTest>
#include <cmath>

#include "design/BarCutoff.h"
#include "design/Design.h"
#include "engine/Engine.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "tests/support/RingCapacity.h"
#include "tests/support/ShownProject.h"

// Bars cut off along the pile: the extension lengths of the worked
// 1500 × 2000 pile, every zone's resisting moment (by an independent
// flexure calculation) against the design envelope at every node, cut points
// on the grid and clear of the slide surface and the layer boundary, and the
// schedule's steel against full-length bars.

class BarCutoffTest : public QObject {
    Q_OBJECT
private slots:
    void extensionsOfTheWorkedPile();
    void zonesCarryTheEnvelope_data();
    void zonesCarryTheEnvelope();
    void cutSwitchedOff();
};

namespace {

constexpr double kPi = 3.14159265358979323846;

// The default single row with a rectangular pile b × h (m) facing the slope.
ShownProject rectangle(double b, double h, double as)
{
    ShownProject dc = defaultShown();
    dc.project.pileData.Shape_shp = RectangleSection;
    dc.project.pileData.Size_width = b;
    dc.project.pileData.Size_height = h;
    dc.project.pileData.Proprety_grade = 30;
    dc.project.designData.Cover_as = as;
    dc.project = derive(dc.project);
    return dc;
}

// Singly reinforced rectangle: x = fy·As/(fc·b), Mu = fy·As·(h0 − x/2).
double rectangleCapacity(double As, double b, double h0, double fc, double fy)
{
    const double x = fy * As / (fc * b);
    return fy * As * (h0 - x / 2) / 1e6;
}

} // namespace

void BarCutoffTest::extensionsOfTheWorkedPile()
{
    // 1500 × 2000, h0 = 1900, C30 (ft 1.43), HRB400 Φ28: lab 986.9 mm,
    // la 1085.5 mm; in the tension zone ≥ 2470 mm past the cut point and
    // ≥ 4532.6 mm from the fully used section.
    QVERIFY(std::abs(anchorageLength(360, 1.43, 28, true) - 1085.5) < 0.05);
    QVERIFY(std::abs(anchorageLength(360, 1.43, 28, true) / 1.1 - 986.9) < 0.05);
    // 38d for HRB335 in C20 (α = 0.14, no ζa below 25 mm).
    QVERIFY(std::abs(anchorageLength(300, 1.10, 20, true) / 20 - 38.18) < 0.01);
    ShownProject dc = rectangle(1.5, 2.0, 100);
    QVERIFY(calculate(dc));
    const MemberDesign pile = designProject(dc.project, dc.model).piles.at(0);
    QVERIFY(pile.done);
    QVERIFY(std::abs(pile.cutAnchorage - 1085.5) < 0.05);
    QVERIFY(std::abs(pile.cutPast - 2470) < 1e-9);
    QVERIFY(std::abs(pile.cutFromPeak - 4532.6) < 0.05);
}

void BarCutoffTest::zonesCarryTheEnvelope_data()
{
    QTest::addColumn<bool>("circle");
    QTest::addColumn<double>("size");
    QTest::newRow("rectangle 1.0 × 1.5") << false << 1.0;
    QTest::newRow("rectangle 1.5 × 2.0") << false << 1.5;
    QTest::newRow("circle 1.2") << true << 1.2;
    QTest::newRow("circle 2.0") << true << 2.0;
}

void BarCutoffTest::zonesCarryTheEnvelope()
{
    QFETCH(bool, circle);
    QFETCH(double, size);
    ShownProject dc = rectangle(size, size + 0.5, 70);
    if (circle) {
        dc.project.pileData.Shape_shp = Circle;
        dc.project.pileData.Size_diameter = size;
        dc.project = derive(dc.project);
    }
    QVERIFY(calculate(dc));
    const MemberDesign m = designProject(dc.project, dc.model).piles.at(0);
    QVERIFY(m.done && !m.zones.empty());
    const double top = dc.project.pileData.Top_yg;
    const double toe = dc.project.pileData.Bottom_yg;
    const double fc = 14.3;
    const double fy = 360;
    for (const bool other : circle ? std::vector<bool>{false} : std::vector<bool>{false, true}) {
        // The zones of a face run from the head to the toe without a gap,
        // each cut on the 0.5 m grid and clear of the slide surface (−8 m)
        // and the layer boundary (−12 m).
        double at = top;
        for (const BarZone &z : m.zones) {
            if (z.otherFace != other)
                continue;
            QCOMPARE(z.from, at);
            at = z.to;
            if (z.to > toe) {
                const double depth = top - z.to;
                QVERIFY(std::abs(depth / 0.5 - std::round(depth / 0.5)) < 1e-9);
                for (double f : {-8.0, -12.0})
                    QVERIFY2(std::abs(z.to - f) >= m.cutPast / 1000 - 1e-9,
                             qPrintable(QString::number(z.to)));
            }
            QVERIFY(z.As >= m.AsMin - 1e-9);
        }
        QCOMPARE(at, toe);
        // At every node the zone's bars carry the design moment of the face.
        for (const SteelSegment &s : m.along) {
            for (auto [y, M] : {std::pair{s.yi, s.Mi}, std::pair{s.yj, s.Mj}}) {
                const double demand = circle ? std::abs(M) : std::max(0.0, other ? -M : M);
                for (const BarZone &z : m.zones) {
                    if (z.otherFace != other || y > z.from + 1e-9 || y < z.to - 1e-9)
                        continue;
                    const double Mu =
                        circle ? ringCapacity(z.As, m.ring.r, m.ring.rs, fc, fy)
                               : rectangleCapacity(z.As, m.positive.b, m.positive.h0, fc, fy);
                    QVERIFY2(Mu >= demand * (1 - 1e-6),
                             qPrintable(QString("%1 m: %2 < %3").arg(y).arg(Mu).arg(demand)));
                }
            }
        }
    }
    // The schedule holds the steel of the zones; never more than full bars.
    double mass = 0;
    double stirrups = 0;
    for (const BarMark &b : m.schedule) {
        const bool stirrup = b.what.startsWith("箍筋");
        const double area = stirrup ? kPi / 4 * b.diameter * b.diameter : m.barArea;
        QVERIFY(std::abs(b.mass - b.number * b.length * area * 1e-6 * 7850) < 1e-9);
        mass += b.mass;
        // The stirrups by zone (their own test counts the sets of each).
        if (stirrup)
            stirrups += b.mass;
    }
    QVERIFY(stirrups > 0);
    QVERIFY(std::abs(mass - m.steelMass) < 1e-9);
    // Each face's rows: the through bars are the fewest of its zones over
    // the whole pile, the cut bars the rest of the full zone's over that
    // zone alone, which never runs the whole pile.
    for (const bool other : circle ? std::vector<bool>{false} : std::vector<bool>{false, true}) {
        const QString side = circle ? QString() : other ? "(负弯矩侧)" : "(正弯矩侧)";
        int fewest = 1 << 30;
        const BarZone *full = nullptr;
        for (const BarZone &z : m.zones) {
            if (z.otherFace != other)
                continue;
            fewest = std::min(fewest, z.bars);
            if (!full || z.bars > full->bars)
                full = &z;
        }
        QVERIFY(full);
        int through = 0;
        int cut = 0;
        for (const BarMark &b : m.schedule) {
            if (b.what == QStringLiteral("通长筋") + side) {
                QCOMPARE(b.length, top - toe);
                through += b.number;
            } else if (b.what == QStringLiteral("截断筋") + side) {
                QVERIFY2(b.length < top - toe - 1e-9, qPrintable(b.mark + b.what));
                QCOMPARE(b.length, full->from - full->to);
                cut += b.number;
            }
        }
        QCOMPARE(through, fewest);
        QCOMPARE(cut, full->bars - fewest);
    }
    const double faces = circle ? m.bars : m.bars + m.barsOther;
    QVERIFY(std::abs(m.steelMassFull - stirrups - faces * (top - toe) * m.barArea * 1e-6 * 7850)
            < 1e-9);
    QVERIFY(m.steelMass <= m.steelMassFull + 1e-9);
    if (!circle)
        QVERIFY2(m.steelMass < m.steelMassFull, "a rectangle of the default thrust saves steel");
}

void BarCutoffTest::cutSwitchedOff()
{
    ShownProject dc = rectangle(1.0, 1.5, 70);
    dc.project.designData.Cut_enabled = 0;
    QVERIFY(calculate(dc));
    const MemberDesign m = designProject(dc.project, dc.model).piles.at(0);
    QCOMPARE(m.zones.size(), size_t(2));
    QCOMPARE(m.zones[0].bars, m.bars);
    QCOMPARE(m.zones[1].bars, m.barsOther);
    QCOMPARE(m.steelMass, m.steelMassFull);
}

QTEST_GUILESS_MAIN(BarCutoffTest)
#include "tst_bar_cutoff.moc"
