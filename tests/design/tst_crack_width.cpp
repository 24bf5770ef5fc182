#include <QtTest>

#include "design/CrackWidth.h"
#include "design/Design.h"
#include "engine/Engine.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "tests/support/ShownProject.h"

// The crack width of GB 50010-2010 §7.1.2: the published worked examples with
// each clamp of the clause, and a rectangular pile of an analysed project,
// whose quasi-permanent moment is the analysed one times ψq.

class CrackWidthTest : public QObject {
    Q_OBJECT
private slots:
    void workedExamples_data();
    void workedExamples();
    void rectangularPile();
};

void CrackWidthTest::workedExamples_data()
{
    QTest::addColumn<double>("Mq");
    QTest::addColumn<double>("As");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("h0");
    QTest::addColumn<double>("cs");
    QTest::addColumn<double>("deq");
    QTest::addColumn<double>("ftk");
    QTest::addColumn<double>("Es");
    QTest::addColumn<double>("rhoTe");
    QTest::addColumn<double>("psi");
    QTest::addColumn<double>("wmax");
    QTest::addColumn<double>("tolerance");
    // 250×500 beam, C20, deq = 20 as printed: ρte 0.0222, ψ 0.918, 0.246 mm.
    QTest::newRow("beam") << 139.32 << 1388.0 << 250.0 << 500.0 << 465.0 << 25.0 << 20.0 << 1.54
                          << 2.1e5 << 0.0222 << 0.918 << 0.246 << 0.0005;
    // Slab with σsq = 39.785 MPa (h0 = 100 mm): ρte held to 0.01 and ψ to
    // 0.2, 0.0077 mm.
    QTest::newRow("slab, both clamps")
        << 39.785 * 0.87 * 100 * 251 / 1e6 << 251.0 << 1000.0 << 120.0 << 100.0 << 20.0 << 8.0
        << 1.78 << 2.0e5 << 0.01 << 0.2 << 0.0077 << 0.00005;
    // Pile 1500 facing the slope × 2000, 20Φ28 in one row, cs 60, C30.
    QTest::newRow("pile, 3000 kN·m")
        << 3000.0 << 12315.0 << 1500.0 << 2000.0 << 1926.0 << 60.0 << 28.0 << 2.01 << 2.0e5 << 0.01
        << 0.2013 << 0.0940 << 0.00005;
    QTest::newRow("pile, 6000 kN·m")
        << 6000.0 << 12315.0 << 1500.0 << 2000.0 << 1926.0 << 60.0 << 28.0 << 2.01 << 2.0e5 << 0.01
        << 0.6507 << 0.6075 << 0.00005;
}

void CrackWidthTest::workedExamples()
{
    CrackInput in;
    QFETCH(double, Mq);
    QFETCH(double, As);
    QFETCH(double, b);
    QFETCH(double, h);
    QFETCH(double, h0);
    QFETCH(double, cs);
    QFETCH(double, deq);
    QFETCH(double, ftk);
    QFETCH(double, Es);
    in = {Mq, As, b, h, h0, cs, deq, ftk, Es, 0.2};
    QFETCH(double, rhoTe);
    QFETCH(double, psi);
    QFETCH(double, wmax);
    QFETCH(double, tolerance);
    const CrackSteps s = crackWidth(in);
    QVERIFY2(std::abs(s.rhoTe - rhoTe) < 5e-5, qPrintable(QString::number(s.rhoTe)));
    QVERIFY2(std::abs(s.psi - psi) < 5e-4, qPrintable(QString::number(s.psi)));
    QVERIFY2(std::abs(s.wmax - wmax) < tolerance, qPrintable(QString::number(s.wmax, 'g', 8)));
    QCOMPARE(s.ok, s.wmax <= 0.2);
}

void CrackWidthTest::rectangularPile()
{
    // The default single row with a 1.0 × 1.5 m pile: the crack width takes
    // ψq times the analysed moment (no γ0, γF) with the bars provided, on the
    // face that cracks wider; ψq = 0.5 halves the moment.
    ShownProject dc = defaultShown();
    dc.project.pileData.Shape_shp = RectangleSection;
    dc.project.pileData.Size_width = 1.0;
    dc.project.pileData.Size_height = 1.5;
    dc.project = derive(dc.project);
    QVERIFY(calculate(dc));
    double largest = 0;
    for (const ResultInfo &r : dc.model.resultDatas) {
        if (r.ob == FrontPile)
            largest = std::max({largest, -r.Mi, r.Mj});
    }
    for (const double psiQ : {1.0, 0.5}) {
        dc.project.designData.Crack_psiQ = psiQ;
        const DesignResult design = designProject(dc.project, dc.model);
        const MemberDesign &pile = design.piles.at(0);
        QVERIFY(pile.done && pile.crack);
        const CrackSteps &c = *pile.crack;
        QVERIFY(!c.otherFace);
        QCOMPARE(c.Mq, psiQ * largest);
        QCOMPARE(c.As, pile.AsProvided);
        QCOMPARE(c.b, 1000.0);
        QCOMPARE(c.h0, 1500.0 - dc.project.designData.Cover_as);
        QCOMPARE(c.cs, dc.project.designData.Cover_as - dc.project.designData.Bar_diameter / 2);
        QCOMPARE(c.ftk, 2.20);
        QCOMPARE(c.wlim, 0.20);
        // By the formula, from its own printed parts.
        const double w = 1.9 * c.psi * c.sigmaSq / 2.0e5 * (1.9 * c.cs + 0.08 * 28 / c.rhoTe);
        QVERIFY(std::abs(c.wmax - w) < 1e-12);
        QVERIFY(std::abs(c.sigmaSq - c.Mq * 1e6 / (0.87 * c.h0 * c.As)) < 1e-9);
        const auto check =
            std::find_if(pile.checks.begin(), pile.checks.end(),
                         [](const DesignCheck &k) { return k.name == "crackWidth"; });
        QVERIFY(check != pile.checks.end() && !check->notChecked);
        QCOMPARE(check->demand, c.wmax);
        QCOMPARE(check->ok, c.wmax <= 0.20);
        QCOMPARE(pile.ok && !check->ok, false);
    }
}

QTEST_GUILESS_MAIN(CrackWidthTest)
#include "tst_crack_width.moc"
