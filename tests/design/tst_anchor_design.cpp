#include <QtTest>
#include <cmath>

#include "design/AnchorDesign.h"
#include "design/Design.h"
#include "design/DesignText.h"
#include "engine/Engine.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/Project.h"
#include "tests/support/ShownProject.h"

// The design of the anchors from their characteristic force: the published
// worked examples, the free length past the slide surface, strand and bar
// anchors in soil and rock, anchors that carry nothing or cannot be designed,
// and the default project's anchor through the analysis.

class AnchorDesignTest : public QObject {
    Q_OBJECT
private slots:
    void workedExamples_data();
    void workedExamples();
    void freeLength_data();
    void freeLength();
    void anchorKinds_data();
    void anchorKinds();
    void idleAndImpossible();
    void sizesStayEnterable();
    void defaultProjectAnchor();
};

namespace {

constexpr double kNotPublished = -1;

// A single-row project whose one strand anchor sits at the pile head on
// elevation 0, with the slide surface 8 m below: the anchor's force is set
// as the analysis would leave it.
Project oneAnchor(double Htk, double angle)
{
    Project p;
    p.baseData.SlideDepth_yg = -8;
    Anchor a;
    a.Result_forceH = Htk;
    a.Size_angle = angle;
    a.Position_x1g = 0;
    a.Position_y1g = 0;
    a.Size_lf = 25;
    a.Size_la = 10;
    p.anchors.push_back(a);
    return p;
}

AnchorDesign designOne(const Project &p)
{
    const std::vector<AnchorDesign> designs = designAnchors(p, AnalysisModel());
    return designs.at(0);
}

const DesignCheck *findCheck(const AnchorDesign &a, const char *name)
{
    for (const DesignCheck &c : a.checks)
        if (c.name == QLatin1String(name))
            return &c;
    return nullptr;
}

bool near(double actual, double expected, double tolerance)
{
    return std::abs(actual - expected) <= tolerance;
}

} // namespace

void AnchorDesignTest::workedExamples_data()
{
    QTest::addColumn<double>("Htk");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("K");
    QTest::addColumn<double>("frbk");
    QTest::addColumn<double>("Nak");
    QTest::addColumn<double>("AsRequired");
    QTest::addColumn<int>("strands");
    QTest::addColumn<double>("lBondGround");
    QTest::addColumn<double>("lBondTendon");
    // Grade one permanent (Kb 2.2, K 2.6), 1860 strands, D 0.15 m, rock of
    // frbk 600 kPa, M30 grout: 8 strands, 5.871 m and 1.473 m.
    QTest::newRow("2013 form") << 600.0 << 20.0 << 2.6 << 600.0 << 638.51 << 1064.2 << 8 << 5.871
                               << 1.473;
    // The older form la ≥ Nak/(ξ1·π·D·frb), ξ1 = 1.0, is the present one
    // with K = 1.0: Htk 1140 kN at 15°, frb 500 kPa gives 1180.2 kN and
    // 5.009 m (published 5.0 m).
    QTest::newRow("2002 form by its arithmetic")
        << 1140.0 << 15.0 << 1.0 << 500.0 << 1180.2 << kNotPublished << 0 << 5.009 << kNotPublished;
}

void AnchorDesignTest::workedExamples()
{
    QFETCH(double, Htk);
    QFETCH(double, angle);
    QFETCH(double, K);
    QFETCH(double, frbk);
    Project p = oneAnchor(Htk, angle);
    Anchor &anchor = p.anchors[0];
    anchor.Cable_num = 8;
    anchor.Cable_diam = 15.2;
    anchor.Cement_Dc = 0.15;
    anchor.Type_soil = Rock;
    anchor.Design_frbk = frbk;
    anchor.Design_grout = 30;
    anchor.Size_la = 6;
    p.designData.Anchor_K = K;
    const AnchorDesign a = designOne(p);
    QVERIFY2(a.acts && a.done, qPrintable(a.problems.join("; ")));
    QCOMPARE(a.Kb, 2.2);
    QCOMPARE(a.f, 1320.0);
    QCOMPARE(a.fb, 2.95);
    QFETCH(double, Nak);
    QVERIFY2(near(a.Nak, Nak, 0.05), qPrintable(QString::number(a.Nak)));
    QFETCH(double, AsRequired);
    QFETCH(int, strands);
    if (AsRequired != kNotPublished) {
        QVERIFY2(near(a.AsRequired, AsRequired, 0.05), qPrintable(QString::number(a.AsRequired)));
        QCOMPARE(a.nRequired, strands);
        QCOMPARE(a.tendonArea, 140.0);
    }
    QFETCH(double, lBondGround);
    QFETCH(double, lBondTendon);
    QVERIFY2(near(a.lBondGround, lBondGround, 0.0005), qPrintable(QString::number(a.lBondGround)));
    if (lBondTendon != kNotPublished)
        QVERIFY2(near(a.lBondTendon, lBondTendon, 0.0005),
                 qPrintable(QString::number(a.lBondTendon)));
    // Adopted: the ground bond governs, above the 3.0 m of rock and within
    // the 8.0 m of a cable (55D = 8.25 m).
    QCOMPARE(a.lBondRequired, a.lBondGround);
    QCOMPARE(a.lBondMost, 8.0);
    QVERIFY(a.warnings.isEmpty());
    QVERIFY(findCheck(a, "anchorBond")->ok);
}

void AnchorDesignTest::freeLength_data()
{
    QTest::addColumn<double>("head");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("lf");
    QTest::addColumn<double>("required"); // < 0: the anchor never reaches the slide surface
    QTest::addColumn<bool>("ok");
    // 8 m above the slide surface at 25°: 8/sin25° = 18.930 m to it, 20.430 m needed.
    QTest::newRow("ends 1.0 m past the slide surface") << 0.0 << 25.0 << 19.93 << 20.4296 << false;
    QTest::newRow("reaches 1.5 m past it") << 0.0 << 25.0 << 20.5 << 20.4296 << true;
    QTest::newRow("ends before it") << 0.0 << 25.0 << 15.0 << 20.4296 << false;
    // 2 m above at 35°: 3.487 m + 1.5 m is less than the least 5.0 m.
    QTest::newRow("least free length governs") << -6.0 << 35.0 << 4.9 << 5.0 << false;
    QTest::newRow("head below the slide surface") << -9.0 << 20.0 << 5.0 << 5.0 << true;
    QTest::newRow("level anchor never reaches it") << 0.0 << 0.0 << 30.0 << -1.0 << false;
}

void AnchorDesignTest::freeLength()
{
    QFETCH(double, head);
    QFETCH(double, angle);
    QFETCH(double, lf);
    QFETCH(double, required);
    QFETCH(bool, ok);
    Project p = oneAnchor(300, angle);
    p.anchors[0].Position_y1g = head;
    p.anchors[0].Size_lf = lf;
    const AnchorDesign a = designOne(p);
    QVERIFY(a.done);
    const DesignCheck *free = findCheck(a, "anchorFree");
    QVERIFY(free);
    QCOMPARE(free->ok, ok);
    QCOMPARE(free->limit, lf);
    if (required < 0) {
        QVERIFY(!a.lFreeRequired);
        QVERIFY(!free->ratio);
        DesignResult result;
        result.done = true;
        result.anchors = {a};
        const QString line = outputLines(designEntries(result)).filter("锚索1验算").value(0);
        QVERIFY2(line.contains("自由段长度 0.0/30.0m=不到滑面") && line.contains("不满足("),
                 qPrintable(line));
        return;
    }
    QVERIFY(a.lFreeRequired);
    QVERIFY2(near(*a.lFreeRequired, required, 1e-4), qPrintable(QString::number(*a.lFreeRequired)));
    QVERIFY(near(*free->ratio, required / lf, 1e-6));
    if (!ok) {
        QVERIFY(!a.ok);
        DesignResult result;
        result.done = true;
        result.anchors = {a};
        const QString line = outputLines(designEntries(result)).filter("锚索1验算").value(0);
        QVERIFY2(line.contains(QRegularExpression("不满足\\(.*自由段长度")), qPrintable(line));
    }
}

void AnchorDesignTest::anchorKinds_data()
{
    QTest::addColumn<bool>("cable");
    QTest::addColumn<bool>("rock");
    QTest::addColumn<short>("grade");
    QTest::addColumn<short>("service");
    QTest::addColumn<double>("Htk");
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("D");
    QTest::addColumn<double>("frbk");
    QTest::addColumn<short>("grout");
    // Hand-worked: Nak, As, tendons needed, both bond lengths, the adopted
    // length, its preferred upper limit, and whether tendon and bond pass
    // with la = 10 m.
    QTest::addColumn<double>("Nak");
    QTest::addColumn<double>("As");
    QTest::addColumn<int>("needed");
    QTest::addColumn<double>("lGround");
    QTest::addColumn<double>("lTendon");
    QTest::addColumn<double>("lAdopted");
    QTest::addColumn<double>("lMost");
    QTest::addColumn<bool>("tendonOk");
    QTest::addColumn<bool>("warned");
    // What the design asks of the anchor: the tendons needed, the bond
    // length with that many (the tendon bond scales with 1/n) and the free
    // length 1.5 m past the slide surface 8 m below the head (8/sin α + 1.5),
    // each rounded up to 0.5 m.
    QTest::addColumn<int>("sizedTendons");
    QTest::addColumn<double>("sizedBond");
    QTest::addColumn<double>("sizedFree");
    QTest::newRow("strands in soil, grade two permanent, too long a bond")
        << true << false << short(GradeTwo) << short(PermanentAnchor) << 300.0 << 20.0 << 4 << 15.2
        << 0.13 << 80.0 << short(30) << 319.2533 << 483.7172 << 4 << 23.4511 << 1.3598 << 23.4511
        << 10.0 << true << true << 4 << 23.5 << 25.0;
    QTest::newRow("bars in rock, grade three temporary, least length governs")
        << false << true << short(GradeThree) << short(TemporaryAnchor) << 150.0 << 15.0 << 2
        << 32.0 << 0.11 << 500.0 << short(25) << 155.2914 << 690.1841 << 1 << 1.4380 << 0.5885
        << 3.0 << 4.95 << true << true << 1 << 3.0 << 32.5;
    QTest::newRow("bar in soil, grade one permanent, least length governs")
        << false << false << short(GradeOne) << short(PermanentAnchor) << 90.0 << 12.0 << 1 << 28.0
        << 0.13 << 150.0 << short(30) << 92.0107 << 562.2873 << 1 << 3.9051 << 1.1332 << 4.0 << 10.0
        << true << false << 1 << 4.0 << 40.0;
    QTest::newRow("two strands in hard rock, tendon bond governs, too few strands")
        << true << true << short(GradeOne) << short(PermanentAnchor) << 346.4102 << 30.0 << 2
        << 15.2 << 0.2 << 1300.0 << short(25) << 400.0 << 666.6667 << 5 << 1.2732 << 3.9598
        << 3.9598 << 8.0 << false << true << 5 << 3.0 << 17.5;
}

void AnchorDesignTest::anchorKinds()
{
    QFETCH(bool, cable);
    QFETCH(bool, rock);
    QFETCH(short, grade);
    QFETCH(short, service);
    QFETCH(double, Htk);
    QFETCH(double, angle);
    QFETCH(int, n);
    QFETCH(double, d);
    QFETCH(double, D);
    QFETCH(double, frbk);
    QFETCH(short, grout);
    Project p = oneAnchor(Htk, angle);
    p.designData.Anchor_grade = grade;
    p.designData.Anchor_service = service;
    p.designData.Anchor_Kb = anchorSafety(grade, service).Kb;
    p.designData.Anchor_K = anchorSafety(grade, service).K;
    Anchor &anchor = p.anchors[0];
    anchor.Type_anchor = cable ? Cable : Rod;
    anchor.Type_soil = rock ? Rock : Soil;
    (cable ? anchor.Cable_num : anchor.Rod_num) = n;
    (cable ? anchor.Cable_diam : anchor.Rod_diam) = d;
    anchor.Cement_Dc = D;
    anchor.Design_frbk = frbk;
    anchor.Design_grout = grout;
    const AnchorDesign a = designOne(p);
    QVERIFY2(a.done, qPrintable(a.problems.join("; ")));
    QCOMPARE(a.name, QString(cable ? "锚索1" : "锚杆1"));
    QCOMPARE(a.f, cable ? 1320.0 : 360.0);
    QFETCH(double, Nak);
    QFETCH(double, As);
    QFETCH(int, needed);
    QFETCH(double, lGround);
    QFETCH(double, lTendon);
    QFETCH(double, lAdopted);
    QFETCH(double, lMost);
    QFETCH(bool, tendonOk);
    QFETCH(bool, warned);
    QVERIFY2(near(a.Nak, Nak, 1e-3), qPrintable(QString::number(a.Nak)));
    QVERIFY2(near(a.AsRequired, As, 1e-3), qPrintable(QString::number(a.AsRequired)));
    QCOMPARE(a.nRequired, needed);
    QVERIFY2(near(a.lBondGround, lGround, 1e-4), qPrintable(QString::number(a.lBondGround)));
    QVERIFY2(near(a.lBondTendon, lTendon, 1e-4), qPrintable(QString::number(a.lBondTendon)));
    QVERIFY(near(a.lBondRequired, lAdopted, 1e-4));
    QVERIFY(near(a.lBondMost, lMost, 1e-9));
    QCOMPARE(findCheck(a, "anchorTendon")->ok, tendonOk);
    QCOMPARE(findCheck(a, "anchorBond")->ok, lAdopted <= 10.0);
    QCOMPARE(!a.warnings.isEmpty(), warned);
    // Every check is keyed by the anchor.
    for (const DesignCheck &c : a.checks) {
        QCOMPARE(c.member, DesignMember::Anchor);
        QCOMPARE(c.anchor, 0);
    }

    QFETCH(int, sizedTendons);
    QFETCH(double, sizedBond);
    QFETCH(double, sizedFree);
    const std::optional<AnchorSize> size = anchorSizeNeeded(a);
    QVERIFY(size);
    QCOMPARE(size->index, 0);
    QCOMPARE(size->tendons, sizedTendons);
    QCOMPARE(size->bond, sizedBond);
    QCOMPARE(size->free, sizedFree);
    // The anchor made so, under the same force, passes the checks its sizes
    // decide, and asks for the same sizes again.
    (cable ? anchor.Cable_num : anchor.Rod_num) = size->tendons;
    anchor.Size_la = size->bond;
    anchor.Size_lf = size->free;
    const AnchorDesign sized = designOne(p);
    for (const char *name : {"anchorTendon", "anchorBond", "anchorFree"})
        QVERIFY2(findCheck(sized, name)->ok, name);
    QCOMPARE(anchorSizeNeeded(sized), size);
}

void AnchorDesignTest::idleAndImpossible()
{
    // An anchor on the back pile of a single row, one without tension and
    // one whose ground has no bond strength: the first two say they carry
    // nothing and pass, the third names its cause and fails.
    Project p = oneAnchor(0, 25);
    p.anchors.push_back(p.anchors[0]);
    p.anchors.push_back(p.anchors[0]);
    p.anchors[0].Proprety_object = BackPile;
    p.anchors[0].Result_forceH = 300;
    p.anchors[2].Result_forceH = 300;
    p.anchors[2].Design_frbk = 0;
    p.anchors[2].Design_grout = 40;
    const std::vector<AnchorDesign> designs = designAnchors(p, AnalysisModel());
    QCOMPARE(designs.size(), size_t(3));
    QVERIFY(!designs[0].acts && designs[0].ok && designs[0].checks.empty());
    QVERIFY(!designs[1].acts && designs[1].ok && designs[1].checks.empty());
    QVERIFY(designs[1].idle.contains("不受拉"));
    QVERIFY(designs[2].acts && !designs[2].done && !designs[2].ok);
    QVERIFY(designs[2].problems.join(";").contains("frbk=0kPa"));
    QVERIFY(designs[2].problems.join(";").contains("M40"));
    // None of them has a size to be made to.
    for (const AnchorDesign &a : designs)
        QVERIFY(!anchorSizeNeeded(a));
    DesignResult result;
    result.done = true;
    result.anchors = designs;
    const QStringList lines = outputLines(designEntries(result));
    QVERIFY2(lines.filter(QRegularExpression("^>>配筋设计 锚索2: .*不受拉")).size() == 1,
             qPrintable(lines.join('\n')));
    QVERIFY(lines.filter(QRegularExpression("^>>配筋设计 锚索3: .*frbk.*未进行设计$")).size() == 1);
}

// An anchor whose force needs more than any anchor can be entered with is
// made as large as it can be (16 strands, 100 m), and its checks fail.
void AnchorDesignTest::sizesStayEnterable()
{
    Project p = oneAnchor(3000, 20);
    const AnchorDesign a = designOne(p);
    QVERIFY(a.done);
    QCOMPARE(a.nRequired, 39); // 2.2 × 3192.5 kN / 1320 MPa = 5321 mm² = 38.01 × 140 mm²
    QVERIFY(a.lBondRequired > 300);
    const std::optional<AnchorSize> size = anchorSizeNeeded(a);
    QVERIFY(size);
    QCOMPARE(size->tendons, 16);
    QCOMPARE(size->bond, 100.0);
    QCOMPARE(size->free, 25.0);
    p.anchors[0].Cable_num = size->tendons;
    p.anchors[0].Size_la = size->bond;
    p.anchors[0].Size_lf = size->free;
    const AnchorDesign sized = designOne(p);
    QVERIFY(!findCheck(sized, "anchorTendon")->ok);
    QVERIFY(!findCheck(sized, "anchorBond")->ok);
    QVERIFY(findCheck(sized, "anchorFree")->ok);
    QVERIFY(!sized.ok);
}

void AnchorDesignTest::defaultProjectAnchor()
{
    // The default project's anchor, through the analysis: its force is the
    // analysis's, its free length of 15 m ends 3.9 m short of the slide
    // surface 8 m below its head (20.43 m needed), and lengthened to 21 m the
    // free length passes while the rest of its design stays.
    ShownProject dc = defaultShown();
    dc.project = derive(dc.project);
    QVERIFY(calculate(dc));
    DesignResult design = designProject(dc.project, dc.model);
    QCOMPARE(design.anchors.size(), size_t(1));
    const AnchorDesign &a = design.anchors[0];
    QVERIFY(a.acts && a.done);
    QCOMPARE(a.Htk, dc.project.anchors[0].Result_forceH);
    QVERIFY(near(a.Nak, a.Htk / std::cos(25 * 3.14159265358979323846 / 180), 1e-9));
    QVERIFY(!findCheck(a, "anchorFree")->ok);
    QVERIFY(near(*a.lFreeRequired, 8 / std::sin(25 * 3.14159265358979323846 / 180) + 1.5, 1e-9));
    QVERIFY(!design.ok);
    const QStringList lines = outputLines(designEntries(design));
    QVERIFY2(
        lines.filter(QRegularExpression("^>>配筋设计 锚索1验算: .*不满足\\(.*自由段长度")).size()
            == 1,
        qPrintable(lines.join('\n')));

    dc.project.anchors[0].Size_lf = 21;
    dc.project = derive(dc.project);
    QVERIFY(calculate(dc));
    design = designProject(dc.project, dc.model);
    QVERIFY(findCheck(design.anchors[0], "anchorFree")->ok);
}

QTEST_GUILESS_MAIN(AnchorDesignTest)
#include "tst_anchor_design.moc"
