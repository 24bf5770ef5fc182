/*
 * Feeds the design functions plain numbers, without a project or an analysis, and compares the
 * returned steps with known answers. Moments go in as kN·m, shear as kN, section sizes in mm and
 * strengths in N/mm². Tests with a _data slot run once per table row, while the others hold their
 * numbers in the body. They share no state, so no test depends on another having run. Where an
 * expected value is rounded, its tolerance allows for about that rounding, so a wider one would
 * prove less.
 */
#include <QtTest>
#include <cmath>

#include "design/EmbeddedPart.h"
#include "design/Materials.h"
#include "design/Sections.h"
#include "model/DesignRecords.h"

// The section and ground formulas against the published examples of the
// design references: rectangular sections singly and doubly reinforced, the
// circular section's equations, shear with stirrups and [σH] of soil.
class DesignFormulasTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls the private slots itself. A slot ending in _data fills the table for the test
    // it is named after, and the column names and types there must match the QFETCH lines of that
    // test.
    void rectangleExamples_data();
    void rectangleExamples();
    void singlyReinforcedLimit_data();
    void singlyReinforcedLimit();
    void circleEquations();
    void shearExample();
    void stirrupSpacing_data();
    void stirrupSpacing();
    void materials_data();
    void materials();
    void soilSigmaHExample();
};

namespace {

// The result of steelStrength is dropped here, so pass only grades it knows; materials() checks
// that result for the grades in use.
double xiOf(int grade)
{
    SteelStrength steel;
    steelStrength(grade, steel);
    return balancedDepth(steel);
}

bool near(double actual, double expected, double tolerance)
{
    // The comparison includes equality, so a tolerance of 0 accepts an exact match, as the row
    // without a moment needs. A NaN compares false and therefore fails the test.
    return std::abs(actual - expected) <= tolerance;
}

} // namespace

// The first row traced: αs = 160e6/(9.6·300·460²) = 0.2626, ξ = 1 − √(1 − 2αs) = 0.3109, and As =
// 9.6·300·460·0.3109/300, about 1372.8 mm².
void DesignFormulasTest::rectangleExamples_data()
{
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("as");
    QTest::addColumn<double>("asc");
    QTest::addColumn<double>("fc");
    QTest::addColumn<double>("fy");
    QTest::addColumn<double>("xiB");
    QTest::addColumn<double>("M");
    QTest::addColumn<bool>("doubly");
    QTest::addColumn<double>("AsCompression");
    QTest::addColumn<double>("As");
    QTest::addColumn<double>("tolerance");
    // h0 = 460 and 560; the published answers to their printed digits.
    QTest::newRow("300x500 C20 HRB335 M=160")
        << 300.0 << 500.0 << 40.0 << 40.0 << 9.6 << 300.0 << xiOf(HRB335) << 160.0 << false << 0.0
        << 1372.80 << 0.01;
    QTest::newRow("250x600 C30 HRB400 M=39.55")
        << 250.0 << 600.0 << 40.0 << 40.0 << 14.3 << 360.0 << xiOf(HRB400) << 39.55 << false << 0.0
        << 199.77 << 0.01;
    // ξb = 0.54 passed explicitly, h0 = 440, as' = 35: the unrounded answers.
    QTest::newRow("200 wide doubly reinforced M=237.2")
        << 200.0 << 480.0 << 40.0 << 35.0 << 14.3 << 300.0 << 0.54 << 237.2 << true << 155.83
        << 2420.95 << 0.01;
    // Zero tolerance asks for exactly no steel: the least steel ratio is not part of these bending
    // steps.
    QTest::newRow("no moment, no steel") << 300.0 << 500.0 << 40.0 << 40.0 << 9.6 << 300.0
                                         << xiOf(HRB335) << 0.0 << false << 0.0 << 0.0 << 0.0;
}

void DesignFormulasTest::rectangleExamples()
{
    QFETCH(double, b);
    QFETCH(double, h);
    QFETCH(double, as);
    QFETCH(double, asc);
    QFETCH(double, fc);
    QFETCH(double, fy);
    QFETCH(double, xiB);
    QFETCH(double, M);
    QFETCH(bool, doubly);
    QFETCH(double, AsCompression);
    QFETCH(double, As);
    QFETCH(double, tolerance);
    // fy is passed for both tension and compression steel, which have equal strength in these
    // rows.
    const RectangleBendingSteps s = designRectangle(M, b, h, as, asc, fc, fy, fy, xiB);
    QCOMPARE(s.doubly, doubly);
    QVERIFY2(near(s.AsCompression, AsCompression, tolerance),
             qPrintable(QString::number(s.AsCompression, 'f', 4)));
    QVERIFY2(near(s.As, As, tolerance), qPrintable(QString::number(s.As, 'f', 4)));
    // Traced for the doubly reinforced row: the limit is 14.3·200·440²·0.54·(1 − 0.27) = 218.27
    // kN·m. The remaining 18.93 kN·m over 300·(440 − 35) gives As' = 155.83, and As = 2265.12 +
    // 155.83 = 2420.95.
    if (doubly) {
        // This limit belongs to the one doubly reinforced row; a second such row would need a
        // column of its own for it.
        QVERIFY(near(s.MuMax, 218.3, 0.05));
        // xi stays the depth found as if there were no compression steel, here about 0.62 against
        // 0.54, and is not cut back to the limit.
        QCOMPARE(s.xi > xiB, true);
    }
}

// The limit is fc·b·h0²·ξb·(1 − ξb/2). Rounding ξb to 0.518 moves it by about 0.2 kN·m, so the two
// rows need separate answers.
void DesignFormulasTest::singlyReinforcedLimit_data()
{
    QTest::addColumn<double>("xiB");
    QTest::addColumn<double>("MuMax");
    QTest::newRow("printed xi_b 0.518") << 0.518 << 430.33;
    QTest::newRow("unrounded xi_b of HRB400") << xiOf(HRB400) << 430.14;
}

void DesignFormulasTest::singlyReinforcedLimit()
{
    // 250×600, h0 = 560, C30: the largest moment without compression steel.
    QFETCH(double, xiB);
    QFETCH(double, MuMax);
    const RectangleBendingSteps s = designRectangle(39.55, 250, 600, 40, 40, 14.3, 360, 360, xiB);
    QVERIFY2(near(s.MuMax, MuMax, 0.005), qPrintable(QString::number(s.MuMax, 'f', 4)));
    // A step of 0.1 to either side is well above the rounding of the tabled limit, so the switch
    // to double reinforcement is pinned to MuMax itself.
    QCOMPARE(designRectangle(MuMax - 0.1, 250, 600, 40, 40, 14.3, 360, 360, xiB).doubly, false);
    QCOMPARE(designRectangle(MuMax + 0.1, 250, 600, 40, 40, 14.3, 360, 360, xiB).doubly, true);
}

void DesignFormulasTest::circleEquations()
{
    // A passed on its own: π/4·800², not πr².
    const double A = M_PI / 4 * 800 * 800;
    const CircleBendingSteps s = designCircle(100, A, 800, 700, 14.3, 360);
    QVERIFY2(near(s.alpha, 0.135384, 5e-7), qPrintable(QString::number(s.alpha, 'f', 7)));
    QVERIFY2(near(s.As, 372.581, 5e-4), qPrintable(QString::number(s.As, 'f', 4)));
    QCOMPARE(s.alphaTCapped, false);
    // The concrete and steel shares must add up to the given moment, which shows that the returned
    // α and As solve the moment equation together.
    QVERIFY(near(s.concreteTerm + s.steelTerm, 100, 1e-6));
    // A smaller moment needs α below 0.125, where αt is taken as 1.
    const CircleBendingSteps small = designCircle(10, A, 800, 700, 14.3, 360);
    QVERIFY(small.alpha < 0.125);
    QCOMPARE(small.alphaTCapped, true);
    QCOMPARE(small.alphaT, 1.0);
    QVERIFY(small.As > 0 && small.As < s.As);
    QVERIFY(near(small.concreteTerm + small.steelTerm, 10, 1e-6));
}

// The concrete carries 1.75/3.26·1.43·250·665 = 127.6 kN, leaving 59.9 kN for stirrups:
// 59.9e3/(270·665) = 0.3335 mm²/mm. The least amount is about 0.318, so the calculated value
// governs.
void DesignFormulasTest::shearExample()
{
    // 250×700, h0 = 665, C30, HPB300 stirrups, αcv = 1.75/(λ + 1), λ = 2.26.
    const ShearSteps s = designShear(187.5, 250, 665, 700, 14.3, 1.43, 270, 1.75 / 3.26, 2, 8);
    QVERIFY2(near(s.sectionLimit, 594.3, 0.05),
             qPrintable(QString::number(s.sectionLimit, 'f', 2)));
    QCOMPARE(s.limitFactor, 0.25);
    QVERIFY(s.sectionOk);
    QVERIFY(s.stirrupsNeeded);
    QVERIFY2(near(s.AsvPerS, 0.3335, 5e-5), qPrintable(QString::number(s.AsvPerS, 'f', 5)));
    // ρsv,min = 0.127 %.
    QVERIFY(near(s.AsvPerSMin / 250, 0.00127, 5e-6));
    QCOMPARE(s.governing, s.AsvPerS);
}

void DesignFormulasTest::stirrupSpacing_data()
{
    QTest::addColumn<double>("V");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("b");
    QTest::addColumn<int>("legs");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("factor");
    // C30, fyv = 360, 12 mm stirrups, h0 = h − 70. Concrete share
    // 0.7·1.43·b·h0; for b = 1000 and h = 1500 it is 1431.4 kN.
    QTest::newRow("h>800 without need: 400") << 1000.0 << 1500.0 << 1000.0 << 2 << 400.0 << 0.25;
    // The least ratio asks for 0.953 mm²/mm. Four legs of 113.1 mm² would allow 474 mm, so the 300
    // mm maximum decides. In the row above, two legs would give 237 mm, yet 400 is expected:
    // without need the least ratio does not limit the spacing.
    QTest::newRow("h>800 with need, minimum ratio: 300")
        << 1500.0 << 1500.0 << 1000.0 << 4 << 300.0 << 0.25;
    // (2500 − 1431.4)e3/(360·1430) = 2.0758 mm²/mm: 2·113.1/2.0758 = 108.9 → 100.
    QTest::newRow("h>800 rounded down to 10 mm")
        << 2500.0 << 1500.0 << 1000.0 << 2 << 100.0 << 0.25;
    QTest::newRow("500<h<=800 without need: 350") << 100.0 << 800.0 << 400.0 << 2 << 350.0 << 0.25;
    // The concrete carries 172.2 kN of the 200 kN, so stirrups are needed and the smaller maximum
    // applies.
    QTest::newRow("300<h<=500 with need: 200") << 200.0 << 500.0 << 400.0 << 2 << 200.0 << 0.25;
    QTest::newRow("300<h<=500 without need: 300") << 10.0 << 500.0 << 400.0 << 2 << 300.0 << 0.25;
    // hw/b = 1430/250 = 5.72: 0.25 − 0.025·1.72 = 0.207.
    QTest::newRow("deep web: factor between 0.25 and 0.20")
        << 10.0 << 1500.0 << 250.0 << 2 << 400.0 << 0.207;
}

void DesignFormulasTest::stirrupSpacing()
{
    QFETCH(double, V);
    QFETCH(double, h);
    QFETCH(double, b);
    QFETCH(int, legs);
    QFETCH(double, spacing);
    QFETCH(double, factor);
    const ShearSteps s = designShear(V, b, h - 70, h, 14.3, 1.43, 360, 0.7, legs, 12);
    // Must come before the dereference below; a failed QVERIFY leaves the test.
    QVERIFY(s.spacing.has_value());
    QCOMPARE(*s.spacing, spacing);
    QVERIFY2(near(s.limitFactor, factor, 1e-9), qPrintable(QString::number(s.limitFactor, 'f', 6)));
    // Over the section limit there is no spacing.
    const ShearSteps over =
        designShear(s.sectionLimit + 1, b, h - 70, h, 14.3, 1.43, 360, 0.7, legs, 12);
    QVERIFY(!over.sectionOk);
    QVERIFY(!over.spacing.has_value());
}

// Three decimals are given for ξb, hence the tolerance of half a unit in the last one. For HRB500
// the compression strength is capped at 410.
void DesignFormulasTest::materials_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<double>("xiB");
    QTest::addColumn<double>("fyc");
    QTest::newRow("HPB300") << int(HPB300) << 0.576 << 270.0;
    QTest::newRow("HRB335") << int(HRB335) << 0.550 << 300.0;
    QTest::newRow("HRB400") << int(HRB400) << 0.518 << 360.0;
    QTest::newRow("HRB500") << int(HRB500) << 0.482 << 410.0;
}

void DesignFormulasTest::materials()
{
    QFETCH(int, grade);
    QFETCH(double, xiB);
    QFETCH(double, fyc);
    SteelStrength steel;
    QVERIFY(steelStrength(grade, steel));
    QVERIFY2(near(balancedDepth(steel), xiB, 5e-4),
             qPrintable(QString::number(balancedDepth(steel), 'f', 4)));
    QCOMPARE(steel.fyc, fyc);
    // Grades outside the tables are reported by a false result, here and for C55 below.
    QVERIFY(!steelStrength(450, steel));
    // ρmin = max(0.20 %, 45·ft/fy %): C35 with HRB400 gives 0.20 %, C50 with HPB300 0.315 %.
    ConcreteStrength concrete;
    QVERIFY(concreteStrength(35, concrete));
    SteelStrength bar;
    steelStrength(HRB400, bar);
    QCOMPARE(minimumSteelRatio(concrete, bar), 0.002);
    QVERIFY(concreteStrength(50, concrete));
    steelStrength(HPB300, bar);
    QVERIFY(near(minimumSteelRatio(concrete, bar), 0.00315, 1e-9));
    QVERIFY(!concreteStrength(55, concrete));
}

void DesignFormulasTest::soilSigmaHExample()
{
    // φ = 30°, c = 10 kPa, γz = 95 kPa: passive minus active Rankine pressure.
    QVERIFY(near(soilSigmaH(95, 30, 10), 299.52, 0.005));
    // The same 95 kPa from 5 m of 17 kN/m³ above the slide surface and 0.5 m
    // of 20 kN/m³ below it; a node on the boundary takes the layer below.
    std::vector<SoilData> soils(2);
    soils[0].Coefficient_r = 17;
    soils[0].Position_bottomY = -5;
    soils[1].Coefficient_r = 20;
    soils[1].Position_bottomY = -20;
    QVERIFY(near(overburden(soils, -5.5, 0), 95, 1e-9));
    QVERIFY(near(overburden(soils, -5.5, -5), 10, 1e-9));
    // A point above the ground surface has no overburden rather than a negative one.
    QCOMPARE(overburden(soils, -1, -2), 0.0);
    QCOMPARE(layerAt(soils, -5), 1);
    QCOMPARE(layerAt(soils, -4.9), 0);
    // The bottom of the last layer still belongs to it, as nothing lies below; any deeper point
    // gives −1.
    QCOMPARE(layerAt(soils, -20), 1);
    QCOMPARE(layerAt(soils, -20.1), -1);
    // Rock: KH·η·R with R in MPa.
    QVERIFY(near(rockSigmaH(0.8, 0.4, 10), 3200, 1e-9));
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included after the
// class.
QTEST_GUILESS_MAIN(DesignFormulasTest)
#include "tst_design_formulas.moc"
