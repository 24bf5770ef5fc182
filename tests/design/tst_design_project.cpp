#include <QtTest>
#include <cmath>
#include <functional>

#include "engine/Engine.h"
#include "design/Design.h"
#include "design/DesignText.h"
#include "design/EmbeddedPart.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/Derive.h"
#include "tests/support/RingCapacity.h"
#include "tests/support/ShownProject.h"

// The design of analysed projects: circular piles whose bars carry the design
// moment, the ground beside the embedded part, the checks of every member,
// bars that do not fit, and inputs that make a design impossible.

using Change = std::function<void(Analysis &)>;
Q_DECLARE_METATYPE(Change)

class DesignProjectTest : public QObject {
    Q_OBJECT
private slots:
    void circleBarsCarryTheMoment_data();
    void circleBarsCarryTheMoment();
    void embeddedPart_data();
    void embeddedPart();
    void checksOfEveryMember_data();
    void checksOfEveryMember();
    void embedmentAndToe_data();
    void embedmentAndToe();
    void rectangleFaces();
    void barsThatDoNotFit_data();
    void barsThatDoNotFit();
    void stirrupsBelowTheLeastSpacing_data();
    void stirrupsBelowTheLeastSpacing();
    void badInputs_data();
    void badInputs();
    void numbersOnly_data();
    void numbersOnly();
};

namespace {

constexpr double kPi = 3.14159265358979323846;

void update(Analysis &dc)
{
    derivePiles(dc.project);
    deriveBaseForces(dc.project);
    deriveSoils(dc.project);
    deriveAddForces(dc.project);
    deriveAnchors(dc.project);
}

// The default project of the given form, analysed.
ShownProject analysed(int form, const Change &change = {})
{
    ShownProject dc = defaultShown();
    dc.project.baseData.PileForm = form;
    if (change)
        change(dc);
    update(dc);
    dc.status = calculate(dc) ? StatusAnalysed : StatusInput;
    return dc;
}

bool finite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// Every number of a member's design.
bool allFinite(const MemberDesign &m)
{
    const RectangleBendingSteps &p = m.positive;
    const RectangleBendingSteps &n = m.negative;
    const CircleBendingSteps &c = m.ring;
    const ShearSteps &v = m.shear;
    const SigmaHSteps &s = m.sigmaH;
    // Plain numbers have to be finite even in a member that was not designed, as badInputs()
    // passes those here too. A new numeric field of the design has to be added to this list by
    // hand.
    bool ok = finite({m.M,
                      m.MOther,
                      m.V,
                      m.As,
                      m.AsOther,
                      m.AsCompression,
                      m.AsCompressionOther,
                      m.AsMin,
                      m.rhoMin,
                      m.barArea,
                      m.AsProvided,
                      m.AsProvidedOther,
                      m.AsvPerS,
                      m.AsvPerSMin,
                      m.dHead,
                      m.clearSpacing,
                      p.alphaS,
                      p.xi,
                      p.MuMax,
                      p.As,
                      p.AsCompression,
                      n.alphaS,
                      n.xi,
                      n.MuMax,
                      n.As,
                      n.AsCompression,
                      c.alpha,
                      c.alphaT,
                      c.As,
                      c.concreteTerm,
                      c.steelTerm,
                      v.sectionLimit,
                      v.concreteShare,
                      v.AsvPerS,
                      v.AsvPerSMin,
                      v.governing,
                      v.maxSpacing,
                      s.p,
                      s.h1,
                      s.gamma1,
                      s.below,
                      s.sigmaV,
                      s.sigmaH,
                      s.ratio});
    // An empty optional passes: a value that does not apply is left out, not stored as NaN or
    // infinity.
    for (const std::optional<double> &o : {m.spacing, m.sigmaHRatio, m.sigmaHDepth, m.dSlide})
        ok = ok && (!o || std::isfinite(*o));
    for (const DesignCheck &check : m.checks)
        ok = ok && finite({check.demand, check.limit})
             && (!check.ratio || std::isfinite(*check.ratio));
    for (const SteelSegment &a : m.along)
        ok = ok && finite({a.Mi, a.Mj, a.Asi, a.Asj});
    return ok;
}

// Keeps the order of the checks, so comparing the lists also tests that order.
QStringList checkNames(const MemberDesign &m)
{
    QStringList names;
    for (const DesignCheck &c : m.checks)
        names << c.name;
    return names;
}

} // namespace

void DesignProjectTest::circleBarsCarryTheMoment_data()
{
    // The thrust scaled: the analysis is linear in it, and so the moment.
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<short>("grade");
    QTest::newRow("default: 28 mm HRB400") << 1.0 << 28.0 << short(HRB400);
    QTest::newRow("32 mm HRB500") << 1.0 << 32.0 << short(HRB500);
    QTest::newRow("20 mm HRB335, half the moment") << 0.5 << 20.0 << short(HRB335);
    QTest::newRow("small moment: the least steel governs") << 0.05 << 25.0 << short(HRB400);
}

void DesignProjectTest::circleBarsCarryTheMoment()
{
    QFETCH(double, scale);
    QFETCH(double, diameter);
    QFETCH(short, grade);
    ShownProject dc = analysed(SingleRow, [&](Analysis &d) {
        d.project.baseData.ActiveForce.PntLoad_F *= scale;
        d.project.designData.Bar_diameter = diameter;
        d.project.designData.Bar_grade = grade;
    });
    QCOMPARE(dc.status, int(StatusAnalysed));
    const MemberDesign m = designProject(dc.project, dc.model).piles.at(0);
    QVERIFY(m.done && m.circle);
    QVERIFY(std::abs(m.M - scale * 1.35 * 3483.9) < 0.1);
    const double fy = grade == HRB500 ? 435 : grade == HRB335 ? 300 : 360;
    const double r = 600;
    const double rs = r - 70;
    const double bar = kPi / 4 * diameter * diameter;
    QCOMPARE(m.bars, m.barsOther);
    QCOMPARE(m.AsProvided, m.bars * bar);
    // C35: fc = 16.7. The bars provided carry the design moment.
    const double capacity = ringCapacity(m.AsProvided, r, rs, 16.7, fy);
    QVERIFY2(capacity >= m.M, qPrintable(QStringLiteral("%1 < %2").arg(capacity).arg(m.M)));
    const double leastSteel = std::max(0.002, 0.45 * 1.57 / fy) * kPi * r * r;
    QCOMPARE(m.AsMin, leastSteel);
    if (m.As > m.AsMin) {
        // Where the bending steel governs, one bar less would not.
        QVERIFY(ringCapacity(m.AsProvided - bar, r, rs, 16.7, fy) < m.M);
    } else {
        QVERIFY(m.AsProvided >= leastSteel && m.AsProvided - bar < leastSteel);
    }
    QCOMPARE(m.alphaTCapped, m.ring.alpha < 0.125);
}

void DesignProjectTest::embeddedPart_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("cut");
    QTest::newRow("single row, excavation above the slide surface") << int(SingleRow) << 4.0;
    // The front ground then starts at −9 m, below the slide surface at −8 m, so on that side
    // nothing is left above the slide surface and h1 must be 0.
    QTest::newRow("single row, excavation below the slide surface") << int(SingleRow) << 9.0;
    QTest::newRow("double row") << int(DoubleRow) << 4.0;
}

void DesignProjectTest::embeddedPart()
{
    QFETCH(int, form);
    QFETCH(double, cut);
    ShownProject dc = analysed(form, [&](Analysis &d) { d.project.baseData.CutDepth_h = cut; });
    QCOMPARE(dc.status, int(StatusAnalysed));
    const DesignResult design = designProject(dc.project, dc.model);
    const double slide = -8;
    for (const MemberDesign &m : design.piles) {
        QVERIFY(m.done);
        QVERIFY(m.sigmaHRatio && m.sigmaHDepth);
        const SigmaHSteps &s = m.sigmaH;
        QVERIFY(s.elevation <= slide + 1e-9);
        QCOMPARE(*m.sigmaHDepth, s.elevation);
        // Layer 1 (γ 18, c 15, φ 20) reaches −12 m, layer 2 (γ 20, c 20, φ 25) −18 m.
        const bool upper = s.elevation > -12 + 1e-9;
        QCOMPARE(s.layer, upper ? 0 : 1);
        const double surface = s.frontSide ? -cut : 0;
        QCOMPARE(s.surface, surface);
        QCOMPARE(s.h1, std::max(0.0, surface - slide));
        const double top = std::min(surface, 0.0);
        const double y = s.elevation;
        const double sigmaV = upper ? 18 * (top - y) : 18 * (top + 12) + 20 * (-12 - y);
        QVERIFY2(std::abs(s.sigmaV - sigmaV) < 1e-9, qPrintable(QString::number(s.sigmaV)));
        const double phi = (upper ? 20 : 25) * kPi / 180;
        const double c = upper ? 15 : 20;
        QVERIFY(std::abs(s.sigmaH - 4 / std::cos(phi) * (sigmaV * std::tan(phi) + c)) < 1e-9);
        // The pressure is the largest the analysis gives at that node.
        double p = 0;
        for (const ResultInfo &r : dc.model.resultDatas) {
            if (r.ob == SoilBetween) {
                if (r.i == s.node)
                    p = std::max(p, std::abs(r.BPi));
                if (r.j == s.node)
                    p = std::max(p, std::abs(r.BPj));
            } else if (r.ob != LinkBeam) {
                if (r.i == s.node)
                    p = std::max(p, std::abs(r.SPi));
                if (r.j == s.node)
                    p = std::max(p, std::abs(r.SPj));
            }
        }
        QCOMPARE(s.p, p);
        QCOMPARE(*m.sigmaHRatio, p / s.sigmaH);
    }
    if (form == SingleRow && cut == 4) {
        // The front side at the slide surface: 4 m of 18 kN/m³ above it,
        // (4/cos20°)·(72·tan20° + 15) = 175.40 kPa against the reaction of
        // the summary.
        const SigmaHSteps &s = design.piles[0].sigmaH;
        QVERIFY(s.frontSide);
        QCOMPARE(s.elevation, slide);
        QVERIFY(std::abs(s.sigmaH - 175.40) < 0.005);
        QCOMPARE(QString::number(s.p, 'f', 1), QStringLiteral("404.7"));
    }
}

void DesignProjectTest::checksOfEveryMember_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("slideLimit");
    QTest::addColumn<double>("headLimit");
    QTest::addColumn<QStringList>("pileChecks");
    const QStringList all{"shearSection", "sigmaH",     "embedment", "dSlide",
                          "dHead",        "crackWidth", "barSpacing"};
    QTest::newRow("single row, defaults")
        << int(SingleRow) << 10.0 << 0.0
        << QStringList{"shearSection", "sigmaH", "embedment", "dSlide", "crackWidth", "barSpacing"};
    QTest::newRow("double row, both limits") << int(DoubleRow) << 50.0 << 70.0 << all;
    QTest::newRow("double row, no limit")
        << int(DoubleRow) << 0.0 << 0.0
        << QStringList{"shearSection", "sigmaH", "embedment", "crackWidth", "barSpacing"};
}

void DesignProjectTest::checksOfEveryMember()
{
    QFETCH(int, form);
    QFETCH(double, slideLimit);
    QFETCH(double, headLimit);
    QFETCH(QStringList, pileChecks);
    ShownProject dc = analysed(form, [&](Analysis &d) {
        d.project.designData.Limit_slide = slideLimit;
        d.project.designData.Limit_head = headLimit;
    });
    const DesignResult design = designProject(dc.project, dc.model);
    QCOMPARE(int(design.piles.size()), form == DoubleRow ? 2 : 1);
    QCOMPARE(design.linkBeam.has_value(), form == DoubleRow);
    QCOMPARE(design.gamma0, 1.0);
    QCOMPARE(design.gammaF, 1.35);
    bool ok = true;
    for (const MemberDesign &m : design.piles) {
        QCOMPARE(checkNames(m), pileChecks);
        bool memberOk = true;
        for (const DesignCheck &c : m.checks) {
            QCOMPARE(c.member, m.member);
            // The default circular piles: the crack width is listed, not carried out.
            if (c.name == "crackWidth") {
                QVERIFY(c.notChecked && !c.ratio && !m.crack);
                QVERIFY(m.crackReason.contains("无圆形截面"));
                continue;
            }
            QVERIFY(c.ratio.has_value());
            QCOMPARE(*c.ratio, c.demand / c.limit);
            QCOMPARE(c.ok, *c.ratio <= 1);
            memberOk = memberOk && c.ok;
            if (c.name == "dSlide")
                QCOMPARE(c.demand, *m.dSlide);
            if (c.name == "dHead")
                QCOMPARE(c.limit, headLimit);
        }
        QCOMPARE(m.ok, memberOk);
        ok = ok && m.ok;
        // Displacements are the analysed ones, at the pile's top node.
        const short kind = m.member == DesignMember::Front ? FrontPile : BackPile;
        double top = -1e9;
        double head = 0;
        for (const ResultInfo &r : dc.model.resultDatas) {
            if (r.ob == kind && dc.model.nodeDatas[r.j].Yg > top) {
                top = dc.model.nodeDatas[r.j].Yg;
                head = std::abs(r.Xj) * 1000;
            }
        }
        QCOMPARE(m.dHead, head);
        if (form == SingleRow)
            QCOMPARE(QString::number(m.dHead, 'f', 1), QStringLiteral("60.6"));
        QVERIFY(allFinite(m));
    }
    if (design.linkBeam) {
        const MemberDesign &beam = *design.linkBeam;
        QVERIFY(beam.done && !beam.circle);
        QCOMPARE(checkNames(beam), QStringList{"shearSection"});
        // The link beam's moment at its front end is the front pile head's.
        QCOMPARE(beam.along.size(), size_t(1));
        QVERIFY(std::abs(std::abs(beam.along[0].Mi) - std::max(beam.M, beam.MOther)) < 1e-6
                || std::abs(std::abs(beam.along[0].Mj) - std::max(beam.M, beam.MOther)) < 1e-6);
        ok = ok && beam.ok;
    }
    QCOMPARE(design.ok, ok);
    // The anchor's five checks follow the members'.
    QCOMPARE(design.anchors.size(), dc.project.anchors.size());
    QCOMPARE(design.checks().size(),
             size_t(design.piles.size() * pileChecks.size() + (design.linkBeam ? 1 : 0)
                    + 5 * dc.project.anchors.size()));
}

void DesignProjectTest::embedmentAndToe_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("length");
    QTest::addColumn<short>("support");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("embedOk");
    // The slide surface lies 8 m below the pile heads.
    QTest::newRow("default rule, hinged toe")
        << int(SingleRow) << 16.0 << short(Hinged) << kDefaultEmbedRatio << true << true;
    QTest::newRow("12 m pile, 4 m embedded: one third exactly")
        << int(SingleRow) << 12.0 << short(Hinged) << kDefaultEmbedRatio << true << true;
    QTest::newRow("11 m pile, 3 m embedded: short of one third")
        << int(SingleRow) << 11.0 << short(Hinged) << kDefaultEmbedRatio << true << false;
    QTest::newRow("toe on the slide surface")
        << int(SingleRow) << 8.0 << short(Hinged) << kDefaultEmbedRatio << true << false;
    QTest::newRow("fixed toe, a rule of 0.45")
        << int(SingleRow) << 14.0 << short(Fixed) << 0.45 << true << false;
    QTest::newRow("free toe, rule not checked")
        << int(SingleRow) << 16.0 << short(Free) << 0.0 << false << true;
    QTest::newRow("double row, fixed toes")
        << int(DoubleRow) << 16.0 << short(Fixed) << kDefaultEmbedRatio << true << true;
}

void DesignProjectTest::embedmentAndToe()
{
    QFETCH(int, form);
    QFETCH(double, length);
    QFETCH(short, support);
    QFETCH(double, ratio);
    QFETCH(bool, checked);
    QFETCH(bool, embedOk);
    ShownProject dc = analysed(form, [&](Analysis &d) {
        for (PileData *p : {&d.project.pileData, &d.project.pileBackData}) {
            p->Size_length = length;
            p->Proprety_support = support;
        }
        d.project.designData.Embed_ratio = ratio;
    });
    QCOMPARE(dc.status, int(StatusAnalysed));
    const DesignResult design = designProject(dc.project, dc.model);
    const double embedded = std::max(0.0, length - 8);
    double toeShare = 0;
    for (const MemberDesign &m : design.piles) {
        QVERIFY(m.done);
        QCOMPARE(m.embedded, embedded);
        const auto check = std::find_if(m.checks.begin(), m.checks.end(), [](const DesignCheck &c) {
            return c.name == QLatin1String("embedment");
        });
        QCOMPARE(check != m.checks.end(), checked);
        if (checked) {
            QCOMPARE(check->demand, ratio * length);
            QCOMPARE(check->limit, embedded);
            QCOMPARE(check->ok, embedOk);
            QCOMPARE(check->ratio.has_value(), embedded > 0);
            QCOMPARE(check->clause.contains("程序默认"), ratio == kDefaultEmbedRatio);
            if (!embedOk)
                QVERIFY(!m.ok);
        }
        // The toe: a hinged one holds a force, a fixed one a moment as well.
        QCOMPARE(m.toe.support, support);
        QCOMPARE(m.toe.H.has_value(), support != Free);
        QCOMPARE(m.toe.M.has_value(), support == Fixed);
        QCOMPARE(m.toe.elevation, -length);
        toeShare += m.toe.H.value_or(0);
    }
    if (embedded == 0)
        QVERIFY(outputLines(designEntries(design)).join('\n').contains("无嵌固段"));
    // Every horizontal force on the frame is held by springs, anchors and the
    // toes; what the springs and loads leave is what the toes report.
    double applied = 0;
    double springs = 0;
    for (const Node &n : dc.model.nodeDatas) {
        applied += n.FX;
        springs -= (n.RorL == RightSpring ? n.Kr : n.RorL == LeftSpring ? n.Kl : 0) * n.Dx;
    }
    for (const BeamInfo &e : dc.model.beamDatas)
        applied -= e.c * e.Ni - e.s * e.Qi + e.c * e.Nj - e.s * e.Qj;
    if (form == SingleRow)
        QVERIFY2(std::abs(std::abs(applied + springs) - toeShare) < 1e-6 * std::abs(applied),
                 qPrintable(QString("%1 %2 %3").arg(applied).arg(springs).arg(toeShare)));
}

void DesignProjectTest::rectangleFaces()
{
    // A rectangular pile: each face provides its tension steel, the
    // compression steel of the other sign and the least steel ρmin·b·h.
    ShownProject dc = analysed(SingleRow, [](Analysis &d) {
        d.project.pileData.Shape_shp = RectangleSection;
        d.project.pileData.Size_width = 1.0;
        d.project.pileData.Size_height = 1.5;
    });
    QCOMPARE(dc.status, int(StatusAnalysed));
    const MemberDesign m = designProject(dc.project, dc.model).piles.at(0);
    QVERIFY(m.done && !m.circle);
    QCOMPARE(m.positive.b, 1000.0);
    QCOMPARE(m.positive.h0, 1430.0);
    QVERIFY(std::abs(m.M - 1.35 * dc.model.maxAndMin.Max1.M) < 1e-6);
    QVERIFY(std::abs(m.MOther + 1.35 * dc.model.maxAndMin.Min1.M) < 1e-6);
    QCOMPARE(m.AsMin, 0.002 * 1000 * 1500);
    const double bar = m.barArea;
    const double face = std::max({m.As, m.AsCompressionOther, m.AsMin});
    const double other = std::max({m.AsOther, m.AsCompression, m.AsMin});
    QVERIFY(m.bars * bar >= face && (m.bars - 1) * bar < face);
    QVERIFY(m.barsOther * bar >= other && (m.barsOther - 1) * bar < other);
    QCOMPARE(m.clearSpacing, (1000.0 - 140) / (std::max(m.bars, m.barsOther) - 1) - 28);
    // The steel along the pile: the largest positive moment asks for As.
    double largest = 0;
    for (const SteelSegment &s : m.along) {
        if (s.Mi > 0)
            largest = std::max(largest, s.Asi);
        if (s.Mj > 0)
            largest = std::max(largest, s.Asj);
    }
    QVERIFY(std::abs(largest - m.As) < 1e-9);
}

void DesignProjectTest::barsThatDoNotFit_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("fits");
    // Two 28 mm bars at 70 mm from either side of a face: a moment so small
    // that the least steel, 0.2 % of b·h, asks for no more than two.
    QTest::newRow("200 mm: 60 mm between centroids, 32 mm clear") << 0.2 << true;
    QTest::newRow("150 mm: the bars overlap") << 0.15 << false;
}

void DesignProjectTest::barsThatDoNotFit()
{
    QFETCH(double, width);
    QFETCH(bool, fits);
    ShownProject dc = analysed(SingleRow, [&](Analysis &d) {
        d.project.pileData.Shape_shp = RectangleSection;
        d.project.pileData.Size_width = width;
        d.project.pileData.Size_height = 1.5;
        d.project.baseData.ActiveForce.PntLoad_F *= 0.001;
    });
    QCOMPARE(dc.status, int(StatusAnalysed));
    const MemberDesign m = designProject(dc.project, dc.model).piles.at(0);
    QVERIFY(m.done);
    QCOMPARE(m.bars, 2);
    QCOMPARE(m.barsOther, 2);
    const DesignCheck spacing = m.checks.back();
    QCOMPARE(spacing.name, QStringLiteral("barSpacing"));
    QCOMPARE(spacing.demand, 50.0);
    QCOMPARE(spacing.ratio.has_value(), fits);
    QVERIFY(!spacing.ok);
    QVERIFY(!m.ok);
    if (fits)
        QCOMPARE(*spacing.ratio, 50 / spacing.limit);
    else
        QVERIFY(spacing.limit <= 0);
    QVERIFY(allFinite(m));
}

void DesignProjectTest::stirrupsBelowTheLeastSpacing_data()
{
    // The default pile (circle, r = 600 mm: b = 1.76r = 1056, h0 = 1.6r = 960)
    // needs Asv/s = 1.3056 mm²/mm: Φ8 stands at 2·50.27/1.3056 = 77 → 70 mm,
    // Φ10 at 120, Φ12 at 170, Φ14 at 230, Φ16 at 308 → 300 mm.
    QTest::addColumn<bool>("rectangle");
    QTest::addColumn<double>("diameter");
    QTest::addColumn<double>("least");
    QTest::addColumn<QString>("provided");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("buildable");
    QTest::newRow("Φ12@170 stays") << false << 12.0 << 100.0 << "Φ12@170"
                                   << "" << true;
    QTest::newRow("Φ8@70 below 100: the next size") << false << 8.0 << 100.0 << "Φ10@120"
                                                    << "Φ8@70" << true;
    QTest::newRow("below 200: two sizes up") << false << 12.0 << 200.0 << "Φ14@230"
                                             << "Φ12@170" << true;
    QTest::newRow("no size reaches 400: the check fails") << false << 12.0 << 400.0 << "Φ16@300"
                                                          << "Φ12@170" << false;
    QTest::newRow("least spacing 0: any spacing") << false << 8.0 << 0.0 << "Φ8@70"
                                                  << "" << true;
    // A rectangle 1.2 × 1.6 m (b = 1200, h0 = 1530, C35) under γ0 = 2:
    // V = 4319.2 kN, Asv/s = (4319.2 − 0.7·1.57·1200·1530/1000)/(360·1530)
    // = 4.178 mm²/mm. Two legs of Φ16 stand at 402.1/4.178 = 96 → 90 mm; the
    // sets of larger legs·d² in turn: three legs of Φ14 (461.8 mm²) at 110,
    // three of Φ16 (603.2 mm²) at 144 → 140.
    QTest::newRow("rectangle Φ14: the next size, then more legs")
        << true << 14.0 << 100.0 << "3肢Φ14@110"
        << "Φ14@70" << true;
    QTest::newRow("rectangle Φ16: more legs") << true << 16.0 << 100.0 << "3肢Φ16@140"
                                              << "Φ16@90" << true;
}

void DesignProjectTest::stirrupsBelowTheLeastSpacing()
{
    QFETCH(bool, rectangle);
    QFETCH(double, diameter);
    QFETCH(double, least);
    QFETCH(QString, provided);
    QFETCH(QString, given);
    QFETCH(bool, buildable);
    ShownProject dc = analysed(SingleRow, [&](Analysis &d) {
        if (rectangle) {
            d.project.pileData.Shape_shp = RectangleSection;
            d.project.pileData.Size_width = 1.2;
            d.project.pileData.Size_height = 1.6;
            d.project.designData.Factor_gamma0 = 2;
        }
        d.project.designData.Stirrup_diameter = diameter;
        d.project.designData.Stirrup_minSpacing = least;
    });
    QCOMPARE(dc.status, int(StatusAnalysed));
    const MemberDesign m = designProject(dc.project, dc.model).piles.at(0);
    QVERIFY(m.done);
    QCOMPARE(stirrupText(m), provided);
    QCOMPARE(m.shearAsGiven.has_value(), !given.isEmpty());
    if (!given.isEmpty())
        QCOMPARE(stirrupChangeText(m),
                 QStringLiteral("(%1小于最小箍筋间距%2mm, 改配)").arg(given).arg(least));
    const auto check = std::find_if(m.checks.begin(), m.checks.end(), [](const DesignCheck &c) {
        return c.name == QLatin1String("stirrupSpacing");
    });
    QCOMPARE(check == m.checks.end(), buildable);
    if (!buildable) {
        QVERIFY(!check->ok);
        QCOMPARE(check->demand, least);
        QVERIFY(!m.ok);
        const QStringList lines = outputLines(designEntries(designProject(dc.project, dc.model)));
        QVERIFY2(lines.filter("不满足(").filter("最小箍筋间距").size() == 1,
                 qPrintable(lines.join('\n')));
    }
}

void DesignProjectTest::badInputs_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("member");
    QTest::addColumn<QString>("cause");
    const auto row = [](const char *name, int form, Change change, int member, const char *cause) {
        QTest::newRow(name) << form << change << member << QString::fromUtf8(cause);
    };
    // member: the only pile not designed; −1 every member, for a parameter;
    // −2 every pile, each with its line.
    row(
        "zero diameter", SingleRow, [](Analysis &d) { d.project.pileData.Size_diameter = 0; }, 0,
        "抗滑桩: 截面尺寸不大于零");
    row(
        "negative width", SingleRow,
        [](Analysis &d) {
            d.project.pileData.Shape_shp = RectangleSection;
            d.project.pileData.Size_width = -1;
        },
        0, "抗滑桩: 截面尺寸不大于零");
    row(
        "as of half the depth", SingleRow,
        [](Analysis &d) {
            d.project.pileData.Shape_shp = RectangleSection;
            d.project.pileData.Size_height = 0.14;
        },
        0, "不小于截面高度的一半");
    row(
        "as of the radius", SingleRow, [](Analysis &d) { d.project.designData.Cover_as = 600; }, 0,
        "不小于半径");
    row(
        "unknown concrete grade", SingleRow,
        [](Analysis &d) { d.project.pileData.Proprety_grade = 33; }, 0,
        "混凝土等级C33不在C20~C50之内");
    row(
        "back pile of no size", DoubleRow,
        [](Analysis &d) { d.project.pileBackData.Size_diameter = -1; }, 1,
        "后桩: 截面尺寸不大于零");
    row(
        "unknown bar grade", DoubleRow, [](Analysis &d) { d.project.designData.Bar_grade = 450; },
        -1, "纵筋牌号450未知");
    row(
        "importance factor of 1e8", SingleRow,
        [](Analysis &d) { d.project.designData.Factor_gamma0 = 1e8; }, -1,
        "设计参数重要性系数γ0为100000000，超出允许范围1~2");
    row(
        "bar of 1e-5 mm", SingleRow, [](Analysis &d) { d.project.designData.Bar_diameter = 1e-5; },
        -1, "设计参数纵筋直径(mm)为1e-05，应为14、16、18、20、22、25、28、32、36、40之一");
    // Forces no bars can carry (a hand-made result.xml): the bar count is
    // never taken beyond an int.
    row(
        "moment of 1e300", SingleRow,
        [](Analysis &d) {
            for (ResultInfo &r : d.model.resultDatas)
                r.Mj *= 1e300;
        },
        0, "所需纵筋多于10000根，截面无法配筋");
    row(
        "importance factor none", SingleRow,
        [](Analysis &d) { d.project.designData.Factor_gamma0 = std::nan(""); }, -1,
        "重要性系数γ0须大于零");
    row(
        "layer without friction and cohesion", SingleRow,
        [](Analysis &d) {
            d.project.soilDatas[1].Coefficient_fi = 0;
            d.project.soilDatas[1].Coefficient_c = 0;
        },
        0, "岩土层2: 内摩擦角φ与粘聚力c均不大于零");
    row(
        "layer of 90 degrees", DoubleRow,
        [](Analysis &d) { d.project.soilDatas[0].Coefficient_fi = 90; }, -2,
        "岩土层1: 内摩擦角φ不小于90°");
    row(
        "rock without KH", SingleRow,
        [](Analysis &d) {
            d.project.designData.layers.resize(2);
            d.project.designData.layers[1].Rule_type = RockSigmaH;
            d.project.designData.layers[1].Rock_KH = 0;
        },
        0, "岩土层2: 岩石的KH、η与单轴抗压强度R须大于零");
    row(
        "given value of none", SingleRow,
        [](Analysis &d) {
            d.project.designData.layers.resize(1);
            d.project.designData.layers[0].Rule_type = GivenSigmaH;
            d.project.designData.layers[0].Given_value = 0;
        },
        0, "岩土层1: 给定的[σH]须大于零");
}

void DesignProjectTest::badInputs()
{
    QFETCH(int, form);
    QFETCH(Change, change);
    QFETCH(int, member);
    QFETCH(QString, cause);
    // The changes come after the analysis, as from a file whose results were
    // saved: the design must cope with what the analysis never saw.
    ShownProject dc = analysed(form);
    QCOMPARE(dc.status, int(StatusAnalysed));
    change(dc);
    const std::vector<ResultInfo> results = dc.model.resultDatas;
    const DesignResult design = designProject(dc.project, dc.model);
    QVERIFY(!design.ok);
    const QStringList lines = outputLines(designEntries(design));
    const int causes = member == -2 ? int(design.piles.size()) : 1;
    QVERIFY2(lines.filter(cause).size() == causes, qPrintable(lines.join('\n')));
    QVERIFY(lines.filter(cause).first().endsWith(QStringLiteral("未进行设计")));
    QCOMPARE(lines.last(), QStringLiteral(">>---------------"));
    QCOMPARE(lines[lines.size() - 2], QStringLiteral(">>配筋设计结论: 不满足"));
    for (std::size_t n = 0; n < design.piles.size(); ++n) {
        const MemberDesign &m = design.piles[n];
        // −2: every pile reaching into the layer.
        const bool failed = member < 0 || int(n) == member;
        QCOMPARE(m.done, !failed);
        QCOMPARE(m.ok && failed, false);
        if (failed)
            QVERIFY(m.checks.empty());
        QVERIFY(allFinite(m));
    }
    if (design.linkBeam) {
        QCOMPARE(design.linkBeam->done, member != -1);
        QCOMPARE(design.linkBeam->ok && member == -1, false);
        QVERIFY(allFinite(*design.linkBeam));
    }
    QVERIFY(std::isfinite(design.gamma0) && std::isfinite(design.gammaF));
    QCOMPARE(dc.model.resultDatas.size(), results.size());
    for (std::size_t k = 0; k < results.size(); ++k)
        QCOMPARE(dc.model.resultDatas[k].Mj, results[k].Mj);
}

QTEST_GUILESS_MAIN(DesignProjectTest)
#include "tst_design_project.moc"

void DesignProjectTest::numbersOnly_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<Change>("change");
    const Change none = [](Analysis &) {};
    QTest::newRow("single row") << int(SingleRow) << none;
    QTest::newRow("double row") << int(DoubleRow) << none;
    QTest::newRow("rectangular double row, both limits")
        << int(DoubleRow) << Change([](Analysis &d) {
               d.project.pileData.Shape_shp = RectangleSection;
               d.project.pileBackData.Shape_shp = RectangleSection;
               d.project.designData.Limit_slide = 50;
               d.project.designData.Limit_head = 70;
           });
    QTest::newRow("bars that do not fit") << int(SingleRow) << Change([](Analysis &d) {
        d.project.pileData.Shape_shp = RectangleSection;
        d.project.pileData.Size_width = 0.15;
    });
    QTest::newRow("a layer that gives no [σH]")
        << int(DoubleRow)
        << Change([](Analysis &d) { d.project.soilDatas[0].Coefficient_fi = 90; });
}

// The numbers a search reads are the full design's, to the last bit, and
// none of the reader's words or the steel along the members is made.
void DesignProjectTest::numbersOnly()
{
    QFETCH(int, form);
    QFETCH(Change, change);
    const ShownProject dc = analysed(form, change);
    QCOMPARE(dc.status, int(StatusAnalysed));
    const DesignResult full = designProject(dc.project, dc.model);
    const DesignResult numbers = designProject(dc.project, dc.model, DesignDetail::Numbers);
    QCOMPARE(numbers.ok, full.ok);
    QCOMPARE(numbers.done, full.done);
    QCOMPARE(numbers.linkBeam.has_value(), full.linkBeam.has_value());
    std::vector<std::pair<const MemberDesign *, const MemberDesign *>> members;
    for (std::size_t n = 0; n < full.piles.size(); ++n)
        members.emplace_back(&full.piles[n], &numbers.piles.at(n));
    if (full.linkBeam)
        members.emplace_back(&*full.linkBeam, &*numbers.linkBeam);
    for (const auto &[f, m] : members) {
        QCOMPARE(m->done, f->done);
        QCOMPARE(m->ok, f->ok);
        QCOMPARE(m->problems, f->problems);
        const double fv[] = {f->M,
                             f->MOther,
                             f->V,
                             f->As,
                             f->AsOther,
                             f->AsCompression,
                             f->AsCompressionOther,
                             f->AsMin,
                             f->AsvPerS,
                             f->AsvPerSMin,
                             f->dHead,
                             f->clearSpacing};
        const double mv[] = {m->M,
                             m->MOther,
                             m->V,
                             m->As,
                             m->AsOther,
                             m->AsCompression,
                             m->AsCompressionOther,
                             m->AsMin,
                             m->AsvPerS,
                             m->AsvPerSMin,
                             m->dHead,
                             m->clearSpacing};
        for (std::size_t k = 0; k < std::size(fv); ++k)
            QCOMPARE(mv[k], fv[k]);
        QCOMPARE(m->bars, f->bars);
        QCOMPARE(m->barsOther, f->barsOther);
        QCOMPARE(m->spacing, f->spacing);
        QCOMPARE(m->sigmaHRatio, f->sigmaHRatio);
        QCOMPARE(m->sigmaHDepth, f->sigmaHDepth);
        QCOMPARE(m->dSlide, f->dSlide);
        QCOMPARE(m->checks.size(), f->checks.size());
        for (std::size_t k = 0; k < f->checks.size(); ++k) {
            const DesignCheck &a = f->checks[k];
            const DesignCheck &b = m->checks[k];
            QCOMPARE(b.name, a.name);
            QCOMPARE(b.demand, a.demand);
            QCOMPARE(b.limit, a.limit);
            QCOMPARE(b.ratio, a.ratio);
            QCOMPARE(b.ok, a.ok);
            QVERIFY(!a.title.isEmpty());
            QVERIFY(b.title.isEmpty() && b.clause.isEmpty());
        }
        QCOMPARE(f->along.empty(), !f->done);
        QVERIFY(m->along.empty());
    }
}
