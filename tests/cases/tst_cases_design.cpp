#include <QtTest>
#include <algorithm>
#include <cmath>

#include "cases/CaseAnalysis.h"
#include "design/Design.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "tests/support/LoadCases.h"

// The design by the envelope of the load cases: it is the design of the
// governing case alone when one case governs; the governing case moves when
// another's thrust is raised past it; the design forces are the largest
// γ0·γF·effect of the cases, a larger γF on a smaller thrust included; every
// check names its case.

namespace {

Analysis project(int form, short shape, std::vector<LoadCase> cases)
{
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = form;
    dc.project.pileData.Shape_shp = shape;
    dc.project.pileBackData.Shape_shp = shape;
    dc.project.designData.Factor_gamma0 = 1.1;
    dc.project.designData.Limit_head = 200;
    dc.project.slopeSection = SlopeSection();
    dc.project.slopeSection->blocks = {{696, 30, 11, 5, 14, 0}, {950, 10, 13.6, 5, 11, 20}};
    dc.project.loadCases = std::move(cases);
    dc.project = derive(dc.project);
    return dc;
}

std::vector<const MemberDesign *> membersOf(const DesignResult &d)
{
    std::vector<const MemberDesign *> all;
    for (const MemberDesign &m : d.piles)
        all.push_back(&m);
    if (d.linkBeam)
        all.push_back(&*d.linkBeam);
    return all;
}

// Every figure of two designs and their checks but the case they name; the
// first difference, or empty.
QString firstDifference(const DesignResult &a, const DesignResult &b)
{
    const auto ma = membersOf(a);
    const auto mb = membersOf(b);
    if (ma.size() != mb.size() || a.ok != b.ok || a.done != b.done)
        return QStringLiteral("results differ");
    for (std::size_t k = 0; k < ma.size(); ++k) {
        const MemberDesign &x = *ma[k];
        const MemberDesign &y = *mb[k];
        const QString where = x.name + QLatin1Char(' ');
        const double fx[] = {x.M,
                             x.MOther,
                             x.V,
                             x.As,
                             x.AsOther,
                             x.AsCompression,
                             x.AsvPerS,
                             x.AsProvided,
                             x.shear.governing,
                             x.clearSpacing,
                             x.dHead};
        const double fy[] = {y.M,
                             y.MOther,
                             y.V,
                             y.As,
                             y.AsOther,
                             y.AsCompression,
                             y.AsvPerS,
                             y.AsProvided,
                             y.shear.governing,
                             y.clearSpacing,
                             y.dHead};
        // A moment of a sign the governing case does not have is no figure:
        // another case's rounding residue of 1e-11 kN·m may stand for it.
        for (std::size_t f = 0; f < std::size(fx); ++f) {
            if (std::abs(fx[f] - fy[f]) > 1e-9 * std::max({std::abs(fx[f]), std::abs(fy[f]), 1.0}))
                return where + QStringLiteral("figure %1: %2 vs %3").arg(f).arg(fx[f]).arg(fy[f]);
        }
        if (x.bars != y.bars || x.barsOther != y.barsOther || x.spacing != y.spacing
            || x.sigmaHRatio != y.sigmaHRatio || x.dSlide != y.dSlide || x.ok != y.ok)
            return where + QStringLiteral("bars, spacing, σH, displacement or verdict");
        if (x.checks.size() != y.checks.size())
            return where + QStringLiteral("number of checks");
        for (std::size_t c = 0; c < x.checks.size(); ++c) {
            const DesignCheck &p = x.checks[c];
            const DesignCheck &q = y.checks[c];
            if (p.name != q.name || p.demand != q.demand || p.limit != q.limit || p.ratio != q.ratio
                || p.ok != q.ok)
                return where + QStringLiteral("check ") + p.name;
        }
    }
    if (a.anchors.size() != b.anchors.size())
        return QStringLiteral("number of anchors");
    for (std::size_t k = 0; k < a.anchors.size(); ++k) {
        const AnchorDesign &x = a.anchors[k];
        const AnchorDesign &y = b.anchors[k];
        if (x.Nak != y.Nak || x.lBondRequired != y.lBondRequired || x.nRequired != y.nRequired
            || x.ok != y.ok || x.checks.size() != y.checks.size())
            return x.name + QStringLiteral(" design");
    }
    return QString();
}

// The cases the checks carried out name; a check not carried out (a
// circle's crack width) names none.
QSet<QString> namedCases(const DesignResult &d)
{
    QSet<QString> names;
    for (const DesignCheck &c : d.checks()) {
        if (c.notChecked)
            QTest::qVerify(c.loadCase.isEmpty(), "c.loadCase.isEmpty()",
                           qPrintable(c.title + QStringLiteral(" not checked names ") + c.loadCase),
                           __FILE__, __LINE__);
        else
            names << c.loadCase;
    }
    return names;
}

} // namespace

class CasesDesignTest : public QObject {
    Q_OBJECT
private slots:
    void envelopeIsTheGoverningCaseAlone_data();
    void envelopeIsTheGoverningCaseAlone();
    void governingCaseMovesWithTheThrust();
    void designForcesAreTheLargestFactoredEffects();
    void momentAndShearFromDifferentCases();
    void projectWithoutCasesNamesNoCase();
    void zonesEncloseEveryCaseAtEveryNode_data();
    void zonesEncloseEveryCaseAtEveryNode();
};

void CasesDesignTest::envelopeIsTheGoverningCaseAlone_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<short>("shape");
    QTest::newRow("single row, circle") << int(SingleRow) << short(Circle);
    QTest::newRow("single row, rectangle") << int(SingleRow) << short(RectangleSection);
    QTest::newRow("double row, circle") << int(DoubleRow) << short(Circle);
    QTest::newRow("double row, rectangle") << int(DoubleRow) << short(RectangleSection);
}

void CasesDesignTest::envelopeIsTheGoverningCaseAlone()
{
    QFETCH(int, form);
    QFETCH(short, shape);
    LoadCase small = given(QStringLiteral("天然"), 300);
    LoadCase quake;
    quake.name = QStringLiteral("地震");
    quake.source = SlopeSectionThrust;
    quake.factor = 1.0;
    quake.alphaW = 0.025;
    quake.gammaF = 1.0;
    LoadCase storm = given(QStringLiteral("暴雨"), 900, 1.35);
    const Analysis dc = project(form, shape, {small, quake, storm});
    const CasesAnalysis analysis = analyseCases(dc.project);
    QVERIFY(analysis.ok());
    QVERIFY(analysis.cases[1].thrust->thrust > 0
            && analysis.cases[1].thrust->thrust < 0.9 * storm.thrust);

    const DesignResult envelope = designCases(analysis);
    const CaseResult &governing = analysis.cases[2];
    const DesignResult alone = designProject(governing.project, governing.model);
    QVERIFY(alone.done);
    const QString difference = firstDifference(envelope, alone);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(namedCases(envelope), QSet<QString>{storm.name});
    for (const MemberDesign *m : membersOf(envelope)) {
        for (auto [force, name] :
             {std::pair{m->M, m->caseM}, {m->MOther, m->caseMOther}, {m->V, m->caseV}})
            QVERIFY2(force < 1 || name == storm.name, qPrintable(m->name + name));
    }
}

void CasesDesignTest::governingCaseMovesWithTheThrust()
{
    LoadCase first = given(QStringLiteral("甲"), 500);
    LoadCase second = given(QStringLiteral("乙"), 400);
    Analysis dc = project(DoubleRow, Circle, {first, second});
    const DesignResult before = designCases(analyseCases(dc.project));
    QCOMPARE(namedCases(before), QSet<QString>{first.name});
    QCOMPARE(before.piles[0].caseM, first.name);

    dc.project.loadCases[1].thrust = 520;
    const CasesAnalysis raised = analyseCases(dc.project);
    const DesignResult after = designCases(raised);
    QCOMPARE(namedCases(after), QSet<QString>{second.name});
    QCOMPARE(after.piles[1].caseV, second.name);
    QVERIFY(after.piles[0].M > before.piles[0].M);
    const QString difference =
        firstDifference(after, designProject(raised.cases[1].project, raised.cases[1].model));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void CasesDesignTest::designForcesAreTheLargestFactoredEffects()
{
    // The smaller thrust with the larger γF gives the larger design moment.
    const Analysis dc = project(
        SingleRow, RectangleSection,
        {given(QStringLiteral("小系数"), 500, 1.0), given(QStringLiteral("大系数"), 450, 1.35)});
    const CasesAnalysis analysis = analyseCases(dc.project);
    QVERIFY(analysis.ok());
    const DesignResult envelope = designCases(analysis);
    double M = 0;
    double V = 0;
    double dHead = 0;
    for (const CaseResult &c : analysis.cases) {
        const DesignResult d = designProject(c.project, c.model);
        QCOMPARE(d.gammaF, c.loadCase.gammaF);
        M = std::max(M, d.piles[0].M);
        V = std::max(V, d.piles[0].V);
        dHead = std::max(dHead, d.piles[0].dHead);
    }
    const MemberDesign &pile = envelope.piles[0];
    QCOMPARE(pile.M, M);
    QCOMPARE(pile.V, V);
    QCOMPARE(pile.caseM, QStringLiteral("大系数"));
    // The displacement is analysed, not factored: the larger thrust's.
    QCOMPARE(pile.dHead, dHead);
    for (const DesignCheck &c : pile.checks) {
        if (c.name == QLatin1String("dHead")) {
            QCOMPARE(c.loadCase, QStringLiteral("小系数"));
            QCOMPARE(c.demand, dHead);
        }
        if (c.name == QLatin1String("shearSection"))
            QCOMPARE(c.loadCase, QStringLiteral("大系数"));
    }
    // The anchor is designed for the characteristic force, without γF: the
    // larger thrust pulls it harder and governs every one of its checks.
    const AnchorDesign &anchor = envelope.anchors.at(0);
    QCOMPARE(anchor.Htk, analysis.cases[0].project.anchors[0].Result_forceH);
    QVERIFY(anchor.Htk > analysis.cases[1].project.anchors[0].Result_forceH);
    QCOMPARE(anchor.checks.size(), size_t(5));
    for (const DesignCheck &c : anchor.checks)
        QCOMPARE(c.loadCase, QStringLiteral("小系数"));
    // The required steel along the pile covers every case's.
    for (const CaseResult &c : analysis.cases) {
        const DesignResult d = designProject(c.project, c.model);
        QCOMPARE(d.piles[0].along.size(), pile.along.size());
        for (std::size_t k = 0; k < pile.along.size(); ++k)
            QVERIFY(pile.along[k].Asi >= d.piles[0].along[k].Asi
                    && pile.along[k].Asj >= d.piles[0].along[k].Asj);
    }
}

void CasesDesignTest::momentAndShearFromDifferentCases()
{
    // A uniform thrust gives the larger moment, a larger one growing towards
    // the slide surface the larger shear.
    LoadCase uniform = given(QStringLiteral("均布"), 500);
    LoadCase triangle = given(QStringLiteral("三角形"), 560);
    triangle.shape = Triangle;
    const Analysis dc = project(SingleRow, Circle, {uniform, triangle});
    const CasesAnalysis analysis = analyseCases(dc.project);
    QVERIFY(analysis.ok());
    const DesignResult envelope = designCases(analysis);
    const MemberDesign &pile = envelope.piles[0];
    QCOMPARE(pile.caseM, uniform.name);
    QCOMPARE(pile.caseV, triangle.name);

    const DesignResult byMoment = designProject(analysis.cases[0].project, analysis.cases[0].model);
    const DesignResult byShear = designProject(analysis.cases[1].project, analysis.cases[1].model);
    QVERIFY(byMoment.piles[0].V < byShear.piles[0].V && byMoment.piles[0].M > byShear.piles[0].M);
    // The bars are the moment's case's, the stirrups the shear's.
    QCOMPARE(pile.M, byMoment.piles[0].M);
    QCOMPARE(pile.As, byMoment.piles[0].As);
    QCOMPARE(pile.bars, byMoment.piles[0].bars);
    QCOMPARE(pile.V, byShear.piles[0].V);
    QCOMPARE(pile.AsvPerS, byShear.piles[0].AsvPerS);
    QCOMPARE(pile.spacing, byShear.piles[0].spacing);
    for (const DesignCheck &c : pile.checks) {
        if (c.name == QLatin1String("shearSection"))
            QCOMPARE(c.loadCase, triangle.name);
        if (c.name == QLatin1String("barSpacing"))
            QCOMPARE(c.loadCase, uniform.name);
    }
    // The stirrup zones carry the design shear of either case at every
    // point of the pile, the bar zones its moment.
    QVERIFY(!pile.stirrupZones.empty());
    for (const DesignResult *one : {&byMoment, &byShear}) {
        for (const ShearPoint &p : one->piles[0].demandShear)
            for (const StirrupZone &z : pile.stirrupZones)
                if (p.y <= z.from + 1e-9 && p.y >= z.to - 1e-9)
                    QVERIFY2(z.Vu >= p.V,
                             qPrintable(QString("%1 m: %2 < %3").arg(p.y).arg(z.Vu).arg(p.V)));
        for (const MomentPoint &p : one->piles[0].demandPositive)
            for (const BarZone &z : pile.zones)
                if (p.y <= z.from + 1e-9 && p.y >= z.to - 1e-9)
                    QVERIFY(z.Mu >= p.M * (1 - 1e-9));
    }
}

void CasesDesignTest::projectWithoutCasesNamesNoCase()
{
    Analysis dc = project(DoubleRow, Circle, {});
    const CasesAnalysis analysis = analyseCases(dc.project);
    QVERIFY(analysis.implicit);
    const DesignResult d = designCases(analysis);
    QVERIFY(!d.checks().empty());
    QCOMPARE(namedCases(d), QSet<QString>{QString()});
    // The analysed project carries the anchors' forces.
    const QString difference =
        firstDifference(d, designProject(analysis.cases[0].project, analysis.cases[0].model));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void CasesDesignTest::zonesEncloseEveryCaseAtEveryNode_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<short>("shape");
    QTest::newRow("single row, circle") << int(SingleRow) << short(Circle);
    QTest::newRow("single row, rectangle") << int(SingleRow) << short(RectangleSection);
    QTest::newRow("double row, rectangle") << int(DoubleRow) << short(RectangleSection);
}

void CasesDesignTest::zonesEncloseEveryCaseAtEveryNode()
{
    // One thrust heaviest at the top, a larger one growing towards the slide
    // surface: their moments peak at different elevations, and each governs
    // part of the pile (the top-heavy one, not the case of the largest
    // moment, the reduced bars below the head of the single rectangle).
    QFETCH(int, form);
    QFETCH(short, shape);
    LoadCase upper = given(QStringLiteral("上部"), 520);
    upper.shape = Trapezoid;
    upper.ratio = 8;
    LoadCase lower = given(QStringLiteral("下部"), 900);
    lower.shape = Triangle;
    Analysis dc = project(form, shape, {upper, lower});
    dc.project = derive(dc.project);
    const CasesAnalysis analysis = analyseCases(dc.project);
    QVERIFY(analysis.ok());
    const DesignResult envelope = designCases(analysis);
    QVERIFY(envelope.done);
    std::vector<DesignResult> each;
    for (const CaseResult &c : analysis.cases)
        each.push_back(designProject(c.project, c.model));
    for (std::size_t p = 0; p < envelope.piles.size(); ++p) {
        const MemberDesign &pile = envelope.piles[p];
        QVERIFY(!pile.zones.empty());
        // At every element end the design moment of each case, γ0·γF·M of
        // its own analysis, against the bars of the zone there.
        std::vector<int> governs(each.size(), 0);
        for (std::size_t k = 0; k < pile.along.size(); ++k) {
            for (const bool end : {false, true}) {
                const double y = end ? pile.along[k].yj : pile.along[k].yi;
                double largest = -1;
                std::size_t at = 0;
                for (std::size_t c = 0; c < each.size(); ++c) {
                    const SteelSegment &s = each[c].piles[p].along[k];
                    const double M = end ? s.Mj : s.Mi;
                    const double As = end ? s.Asj : s.Asi;
                    const bool other = !pile.circle && M < 0;
                    if (std::abs(M) > largest) {
                        largest = std::abs(M);
                        at = c;
                    }
                    bool held = false;
                    for (const BarZone &z : pile.zones)
                        if (z.otherFace == other && y <= z.from + 1e-9 && y >= z.to - 1e-9)
                            held = held || (z.Mu >= std::abs(M) * (1 - 1e-9) && z.As >= As - 1e-6);
                    QVERIFY2(held, qPrintable(QStringLiteral("%1 %2 m, case %3: M %4, As %5")
                                                  .arg(pile.name)
                                                  .arg(y)
                                                  .arg(analysis.cases[c].loadCase.name)
                                                  .arg(M)
                                                  .arg(As)));
                    // The steel along the pile is the envelope's.
                    const SteelSegment &e = pile.along[k];
                    QVERIFY((end ? e.Asj : e.Asi) >= As - 1e-9);
                }
                if (largest > 1)
                    ++governs[at];
            }
        }
        for (std::size_t c = 0; c < each.size(); ++c)
            QVERIFY2(governs[c] > 0, qPrintable(pile.name + analysis.cases[c].loadCase.name));
    }
}

QTEST_GUILESS_MAIN(CasesDesignTest)
#include "tst_cases_design.moc"
