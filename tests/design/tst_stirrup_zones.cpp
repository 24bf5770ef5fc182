#include <QtTest>
#include <cmath>

#include "design/Design.h"
#include "design/StirrupZones.h"
#include "engine/Engine.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "tests/support/ShownProject.h"

// Stirrups in zones along the pile: in every zone the shear resistance of its
// stirrups, worked out here from GB 50010 §6.3.4 and not by the design's own
// functions, carries the design shear at every node in it; the zones run
// from the head to the toe on the 0.5 m grid, at most three, each meeting the
// least stirrup ratio and the largest spacing; the zone of the largest shear
// has the pile's stirrups; the schedule counts each zone's sets and its
// masses add up.

class StirrupZonesTest : public QObject {
    Q_OBJECT
private slots:
    void zonesCarryTheShear_data();
    void zonesCarryTheShear();
    void zonesCarryTheShearBetweenNodes();
};

namespace {

constexpr double kPi = 3.14159265358979323846;

// ft of the concrete grades the cases use (GB 50010 Table 4.1.4).
double tensileStrength(int grade)
{
    return grade == 30 ? 1.43 : grade == 35 ? 1.57 : 0;
}

} // namespace

void StirrupZonesTest::zonesCarryTheShear_data()
{
    QTest::addColumn<bool>("circle");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("h");
    QTest::addColumn<int>("legs");
    QTest::addColumn<double>("leastSpacing");
    QTest::addColumn<int>("grade");
    QTest::newRow("rectangle 1.0 × 1.5") << false << 1.0 << 1.5 << 2 << 100.0 << 30;
    QTest::newRow("rectangle 1.5 × 2.0, 4 legs") << false << 1.5 << 2.0 << 4 << 100.0 << 35;
    // Φ12 two legs would stand closer than 250 mm: a larger set is taken.
    QTest::newRow("rectangle 0.8 × 1.2, least 250 mm") << false << 0.8 << 1.2 << 2 << 250.0 << 30;
    QTest::newRow("circle 1.2") << true << 1.2 << 0.0 << 2 << 100.0 << 35;
    QTest::newRow("circle 2.0") << true << 2.0 << 0.0 << 2 << 100.0 << 30;
}

void StirrupZonesTest::zonesCarryTheShear()
{
    QFETCH(bool, circle);
    QFETCH(double, b);
    QFETCH(double, h);
    QFETCH(int, legs);
    QFETCH(double, leastSpacing);
    QFETCH(int, grade);
    ShownProject dc = defaultShown();
    dc.project.pileData.Shape_shp = circle ? Circle : RectangleSection;
    dc.project.pileData.Size_diameter = b;
    dc.project.pileData.Size_width = b;
    dc.project.pileData.Size_height = h;
    dc.project.pileData.Proprety_grade = short(grade);
    dc.project.designData.Stirrup_legs = legs;
    dc.project.designData.Stirrup_minSpacing = leastSpacing;
    dc.project = derive(dc.project);
    QVERIFY(calculate(dc));
    const MemberDesign m = designProject(dc.project, dc.model).piles.at(0);
    QVERIFY(m.done && m.spacing);
    const double top = dc.project.pileData.Top_yg;
    const double toe = dc.project.pileData.Bottom_yg;
    const double as = dc.project.designData.Cover_as;
    const double factor = dc.project.designData.Factor_gamma0 * dc.project.designData.Factor_gammaF;

    // The section in shear, §6.3.15 for a circle.
    const double r = b * 500;
    const double bw = circle ? 1.76 * r : b * 1000;
    const double h0 = circle ? 1.6 * r : h * 1000 - as;
    const double depth = circle ? 2 * r : h * 1000;
    const double ft = tensileStrength(grade);
    const double fyv = 360;
    const double concrete = 0.7 * ft * bw * h0 / 1000;
    const auto resistance = [&](const StirrupZone &z) {
        const double Asv = z.legs * kPi / 4 * z.diameter * z.diameter;
        return concrete + fyv * Asv / z.spacing * h0 / 1000;
    };

    // Zones from the head to the toe, boundaries on the grid, at most three.
    QVERIFY(!m.stirrupZones.empty() && m.stirrupZones.size() <= 3);
    double at = top;
    for (const StirrupZone &z : m.stirrupZones) {
        QCOMPARE(z.from, at);
        at = z.to;
        if (z.to > toe) {
            const double d = (top - z.to) / 0.5;
            QVERIFY2(std::abs(d - std::round(d)) < 1e-9, qPrintable(QString::number(z.to)));
        }
        QVERIFY(std::abs(z.Vu - resistance(z)) < 1e-6 * z.Vu);
    }
    QCOMPARE(at, toe);

    // At every node of the pile the zones holding it carry its design shear,
    // and a zone whose shear asks for stirrups has at least the least ratio
    // and the spacing of Table 9.2.9 (h > 800: 300 mm, else 250 mm).
    double largest = 0;
    double largestAt = 0;
    std::vector<double> needed(m.stirrupZones.size(), 0);
    for (const ResultInfo &e : dc.model.resultDatas) {
        if (e.ob != FrontPile)
            continue;
        for (auto [node, Q] : {std::pair{e.i, e.Qi}, std::pair{e.j, e.Qj}}) {
            const double y = dc.model.nodeDatas.at(std::size_t(node)).Yg;
            const double V = factor * std::abs(Q);
            if (V > largest) {
                largest = V;
                largestAt = y;
            }
            int holding = 0;
            for (std::size_t n = 0; n < m.stirrupZones.size(); ++n) {
                const StirrupZone &z = m.stirrupZones[n];
                if (y > z.from + 1e-9 || y < z.to - 1e-9)
                    continue;
                ++holding;
                needed[n] = std::max(needed[n], V);
                QVERIFY2(
                    resistance(z) >= V * (1 - 1e-9),
                    qPrintable(QString("%1 m: Vu %2 < V %3").arg(y).arg(resistance(z)).arg(V)));
            }
            QVERIFY(holding >= 1);
        }
    }
    for (std::size_t n = 0; n < m.stirrupZones.size(); ++n) {
        const StirrupZone &z = m.stirrupZones[n];
        const double Asv = z.legs * kPi / 4 * z.diameter * z.diameter;
        const bool stirrupsNeeded = needed[n] > concrete;
        if (stirrupsNeeded)
            QVERIFY2(Asv / (bw * z.spacing) >= 0.24 * ft / fyv - 1e-12,
                     qPrintable(QString("ρsv at %1 mm").arg(z.spacing)));
        const double most =
            depth > 800 ? (stirrupsNeeded ? 300 : 400) : (stirrupsNeeded ? 250 : 350);
        QVERIFY(z.spacing <= most);
        QVERIFY(z.spacing >= leastSpacing);
        // The zone of the largest shear has the pile's stirrups.
        if (largestAt <= z.from + 1e-9 && largestAt >= z.to - 1e-9) {
            QCOMPARE(z.spacing, *m.spacing);
            QCOMPARE(z.diameter, m.shear.stirrupDiameter);
            QCOMPARE(z.legs, m.shear.legs);
        } else {
            // A lighter zone takes less steel per metre than the heaviest.
            QVERIFY(z.legs * z.diameter * z.diameter / z.spacing
                    < m.shear.legs * m.shear.stirrupDiameter * m.shear.stirrupDiameter
                          / *m.spacing);
        }
    }
    if (leastSpacing > 100)
        QVERIFY2(m.shearAsGiven, "the given stirrups stand closer than the least spacing");

    // One schedule row per zone: its sets at the zone's spacing, the last
    // zone with one more at the toe; each round the bar centre line.
    std::size_t zone = 0;
    double mass = 0;
    double stirrups = 0;
    for (const BarMark &row : m.schedule) {
        const bool stirrup = row.legs > 0;
        const double area = stirrup ? kPi / 4 * row.diameter * row.diameter : m.barArea;
        QVERIFY(std::abs(row.mass - row.number * row.length * area * 1e-6 * 7850) < 1e-9);
        mass += row.mass;
        if (!stirrup)
            continue;
        QVERIFY(zone < m.stirrupZones.size());
        const StirrupZone &z = m.stirrupZones[zone++];
        QCOMPARE(row.spacing, z.spacing);
        QCOMPARE(row.legs, z.legs);
        const double length = (z.from - z.to) * 1000 / z.spacing;
        QCOMPARE(row.number, zone < m.stirrupZones.size() ? int(std::ceil(length - 1e-9))
                                                          : int(std::floor(length + 1e-9)) + 1);
        const double round =
            circle ? 2 * kPi * (r - as) : (bw - 2 * as + h * 1000 - 2 * as) * z.legs;
        QVERIFY(std::abs(row.length - round / 1000) < 1e-12);
        stirrups += row.mass;
    }
    QCOMPARE(zone, m.stirrupZones.size());
    QVERIFY(std::abs(mass - m.steelMass) < 1e-9);
    QVERIFY(std::abs(stirrups - m.stirrupMass) < 1e-9);
    QVERIFY(m.stirrupMass <= m.stirrupMassUniform + 1e-9);
}

// Elements 1 m long whose shear falls steeply from the peak: a zone
// boundary on the 0.5 m grid inside an element must carry the shear on the
// element's straight line there, above what either neighbouring node of its
// lighter zone carries.
void StirrupZonesTest::zonesCarryTheShearBetweenNodes()
{
    ShownProject dc = defaultShown();
    dc.project = derive(dc.project);
    QVERIFY(calculate(dc));
    MemberDesign m = designProject(dc.project, dc.model).piles.at(0);
    QVERIFY(m.done && m.spacing);
    // Node shears from the head at 0 m to the toe at −16 m, peak at −8 m.
    // The lighter zones' stirrups (Φ12@400, Vu 1309.6 kN) carry every node
    // beside the peak element (1100 kN) but not its line halfway (1332.5 kN).
    const double V[17] = {600,  650,  700, 760, 820, 900, 1000, 1100, 1565,
                          1100, 1000, 900, 800, 700, 650, 600,  550};
    m.demandShear.clear();
    for (int e = 0; e < 16; ++e) {
        m.demandShear.push_back({-double(e), V[e]});
        m.demandShear.push_back({-double(e + 1), V[e + 1]});
    }
    m.V = 1565;
    m.schedule.clear();
    m.steelMass = m.steelMassFull = 0;
    zoneStirrups(m, dc.project, dc.project.pileData);
    QVERIFY(m.stirrupZones.size() >= 2);
    // Every 10 mm along every element, the shear on its line against each
    // zone holding the point.
    for (int e = 0; e < 16; ++e) {
        for (int step = 0; step <= 100; ++step) {
            const double t = step / 100.0;
            const double y = -(e + t);
            const double shear = V[e] + t * (V[e + 1] - V[e]);
            for (const StirrupZone &z : m.stirrupZones) {
                if (y <= z.from + 1e-9 && y >= z.to - 1e-9)
                    QVERIFY2(z.Vu >= shear * (1 - 1e-9),
                             qPrintable(QString("%1 m: Vu %2 < V %3").arg(y).arg(z.Vu).arg(shear)));
            }
        }
    }
}

QTEST_GUILESS_MAIN(StirrupZonesTest)
#include "tst_stirrup_zones.moc"
