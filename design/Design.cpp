#include "design/Design.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "design/AnchorDesign.h"
#include "design/BarCutoff.h"
#include "design/CrackWidth.h"
#include "design/EmbeddedPart.h"
#include "design/Materials.h"
#include "design/Sections.h"
#include "design/StirrupZones.h"
#include "model/Constants.h"
#include "model/DesignValues.h"
#include "model/Project.h"
#include "model/SupportReaction.h"

namespace {

// Least clear spacing of longitudinal bars (mm).
constexpr double kMinClearSpacing = 50;
// Bars are counted up to a whole bar once the area exceeds a whole number
// of bars by more than this fraction of a bar.
constexpr double kBarSlack = 1e-9;
// Two end moments of neighbouring elements this close (relative) are one:
// they differ by no more than the solution of the frame resolves.
constexpr double kSameMoment = 1e-7;

QString tr(const char *text)
{
    return QCoreApplication::translate("Design", text);
}

bool isFinite(double v)
{
    return std::isfinite(v);
}

bool positive(double v)
{
    return std::isfinite(v) && v > 0;
}

struct Materials {
    SteelStrength bar;
    SteelStrength stirrup;
    double xiB = 0;
    double fyv = 0;
};

// The design forces of one member over both ends of all its elements, in the
// sign of the diagrams, before the factors.
struct MemberForces {
    std::vector<const ResultInfo *> elements;
    double positiveM = 0;
    double negativeM = 0; // magnitude
    double V = 0;
    bool finite = true;
};

MemberForces gatherForces(const AnalysisModel &model, short kind)
{
    MemberForces f;
    for (const ResultInfo &r : model.resultDatas) {
        if (r.ob != kind)
            continue;
        f.elements.push_back(&r);
        // The i end is negated to give both ends the sign of the diagram: Mi = -30 and Mj = -12
        // count as 30 and -12, giving positiveM 30 and negativeM 12. Both extremes start at zero,
        // so a member bent one way only keeps 0 for the other.
        for (double m : {-r.Mi, r.Mj}) {
            // std::max(x, NaN) returns x, so an invalid number would vanish from the extremes; the
            // flag keeps it visible to prepare().
            f.finite = f.finite && isFinite(m);
            f.positiveM = std::max(f.positiveM, m);
            f.negativeM = std::max(f.negativeM, -m);
        }
        for (double v : {r.Qi, -r.Qj}) {
            f.finite = f.finite && isFinite(v);
            f.V = std::max(f.V, std::abs(v));
        }
        // Displacements and spring pressures are not needed for the extremes, but embeddedPart()
        // and displacements() read them later without testing them again.
        f.finite =
            f.finite && isFinite(r.Xi) && isFinite(r.Xj) && isFinite(r.SPi) && isFinite(r.SPj);
    }
    return f;
}

const Node *nodeAt(const AnalysisModel &model, int id)
{
    return id >= 0 && id < int(model.nodeDatas.size()) ? &model.nodeDatas[std::size_t(id)]
                                                       : nullptr;
}

// Most bars one face or ring is given: far more than fit any section, few
// enough that a count is an int whatever the forces or the bar.
constexpr double kMostBars = 10000;

// The bars that give the area, at least `least`; none when more than
// kMostBars would be needed, or the quotient is no number.
std::optional<int> barsFor(double area, double barArea, int least)
{
    const double bars = std::ceil(area / barArea - kBarSlack);
    if (!(bars <= kMostBars))
        return std::nullopt;
    return std::max(least, int(bars));
}

// A check with its words (title, clause and unit) when `words`, else its
// numbers and key only.
DesignCheck makeCheck(bool words, DesignMember member, const char *name, const char *title,
                      const char *clause, const char *unit, double demand, double limit)
{
    DesignCheck c;
    c.member = member;
    c.name = QLatin1String(name);
    if (words) {
        c.title = tr(title);
        c.clause = tr(clause);
        c.unit = QLatin1String(unit);
    }
    c.demand = demand;
    c.limit = limit;
    if (limit > 0) {
        c.ratio = demand / limit;
        c.ok = *c.ratio <= 1;
    }
    return c;
}

// One member's section: circle of radius r or rectangle b × h (mm).
struct Section {
    bool circle = false;
    double r = 0;
    double b = 0;
    double h = 0;
};

class MemberDesigner {
public:
    MemberDesigner(const Project &input, const AnalysisModel &analysis, const Materials &strengths,
                   double loadFactor, DesignDetail detail, const DesignForces *given)
        : project(input), model(analysis), design(input.designData), materials(strengths),
          factor(loadFactor), full(detail == DesignDetail::Full), raised(given)
    { }

    MemberDesign pile(DesignMember member, const PileData &pile, short kind, const QString &name);
    MemberDesign linkBeam();

private:
    bool prepare(MemberDesign &m, const Section &section, int grade, const MemberForces &forces);
    void raiseForces(MemberDesign &m) const;
    // False when the section cannot be given its bars; the member's design
    // then ends with the reason.
    bool bending(MemberDesign &m, const Section &section);
    bool tooManyBars(MemberDesign &m) const;
    void shear(MemberDesign &m, const Section &section);
    double requiredSteel(const Section &section, double M, double *alpha) const;
    void alongPile(MemberDesign &m, const Section &section, const MemberForces &forces) const;
    void alongBeam(MemberDesign &m, const Section &section, const MemberForces &forces) const;
    SteelSegment segment(const ResultInfo &from, const ResultInfo &to) const;
    void embeddedPart(MemberDesign &m, short kind, const MemberForces &forces);
    void displacements(MemberDesign &m, const MemberForces &forces) const;
    void crack(MemberDesign &m, const Section &section, const MemberForces &forces);
    void designMoments(MemberDesign &m, const MemberForces &forces) const;
    void embedment(MemberDesign &m, const PileData &pile) const;
    void toeReaction(MemberDesign &m, const PileData &pile, short kind) const;
    QString layerProblem(int layer);
    void finish(MemberDesign &m) const;

    const Project &project;
    const AnalysisModel &model;
    const DesignData &design;
    const Materials &materials;
    const double factor;
    // The words of the checks and the steel along the members, or the
    // numbers only.
    const bool full;
    // Design forces given per member in place of the factored analysed ones.
    const DesignForces *raised;
    ConcreteStrength concrete;
    std::map<int, QString> layerProblems;
};

// Refuses a member that cannot be designed and lists its causes together, rather than stopping at
// the first. The cover is judged only once the size is valid, and the finite flag only when there
// are elements. An as of 60 mm in a circle of radius 600 leaves the bars a ring of radius 540; as
// = 600 would leave none and is refused.
bool MemberDesigner::prepare(MemberDesign &m, const Section &section, int grade,
                             const MemberForces &forces)
{
    m.circle = section.circle;
    m.concreteGrade = grade;
    const double as = design.Cover_as;
    const bool sized =
        section.circle ? positive(section.r) : positive(section.b) && positive(section.h);
    if (!sized)
        m.problems << tr("截面尺寸不大于零");
    else if (section.circle ? as >= section.r : as >= section.h / 2)
        m.problems << (section.circle ? tr("钢筋合力点至截面边缘距离as不小于半径")
                                      : tr("钢筋合力点至截面边缘距离as不小于截面高度的一半"));
    if (!concreteStrength(grade, concrete))
        m.problems << tr("混凝土等级C%1不在C20~C50之内").arg(grade);

    if (forces.elements.empty())
        m.problems << tr("没有分析结果");
    else if (!forces.finite)
        m.problems << tr("分析结果不是有效数值");
    return m.problems.isEmpty();
}

bool MemberDesigner::bending(MemberDesign &m, const Section &section)
{
    const SteelStrength &bar = materials.bar;
    const double as = design.Cover_as;
    m.barGrade = design.Bar_grade;
    m.barDiameter = design.Bar_diameter;
    m.barArea = kPi / 4 * m.barDiameter * m.barDiameter;
    m.rhoMin = minimumSteelRatio(concrete, bar);
    if (section.circle) {
        const double r = section.r;
        m.ring = designCircle(m.M, kPi * r * r, r, r - as, concrete.fc, bar.fy);
        m.As = m.AsOther = m.ring.As;
        m.alphaTCapped = m.ring.alphaTCapped;
        m.AsMin = m.rhoMin * kPi * r * r;
        const std::optional<int> bars = barsFor(std::max(m.As, m.AsMin), m.barArea, 1);
        if (!bars)
            return tooManyBars(m);
        m.bars = m.barsOther = *bars;
        m.clearSpacing = 2 * kPi * (r - as) / m.bars - m.barDiameter;
    } else {
        const double b = section.b;
        const double h = section.h;
        m.positive =
            designRectangle(m.M, b, h, as, as, concrete.fc, bar.fy, bar.fyc, materials.xiB);
        m.negative =
            designRectangle(m.MOther, b, h, as, as, concrete.fc, bar.fy, bar.fyc, materials.xiB);
        m.As = m.positive.As;
        m.AsOther = m.negative.As;
        m.AsCompression = m.positive.AsCompression;
        m.AsCompressionOther = m.negative.AsCompression;
        m.doubly = m.positive.doubly || m.negative.doubly;
        m.AsMin = m.rhoMin * b * h;
        // Each face holds its tension steel and the compression steel of the
        // moment of the other sign; a face has bars at both corners.
        const std::optional<int> bars =
            barsFor(std::max({m.As, m.AsCompressionOther, m.AsMin}), m.barArea, 2);
        const std::optional<int> barsOther =
            barsFor(std::max({m.AsOther, m.AsCompression, m.AsMin}), m.barArea, 2);
        if (!bars || !barsOther)
            return tooManyBars(m);
        m.bars = *bars;
        m.barsOther = *barsOther;
        m.clearSpacing = (b - 2 * as) / (std::max(m.bars, m.barsOther) - 1) - m.barDiameter;
    }
    m.AsProvided = m.bars * m.barArea;
    m.AsProvidedOther = m.barsOther * m.barArea;
    return true;
}

bool MemberDesigner::tooManyBars(MemberDesign &m) const
{
    m.problems << tr("所需纵筋多于%1根，截面无法配筋").arg(kMostBars);
    m.done = false;
    return false;
}

void MemberDesigner::shear(MemberDesign &m, const Section &section)
{
    m.stirrupGrade = design.Stirrup_grade;
    m.minStirrupSpacing = design.Stirrup_minSpacing;
    // The member's section in shear: b = 1.76r, h0 = 1.6r for a circle.
    ShearSteps shape;
    if (section.circle) {
        shape.b = 1.76 * section.r;
        shape.h0 = 1.6 * section.r;
        shape.h = 2 * section.r;
    } else {
        shape.b = section.b;
        shape.h0 = section.h - design.Cover_as;
        shape.h = section.h;
    }
    shape.fc = concrete.fc;
    shape.ft = concrete.ft;
    shape.fyv = materials.fyv;
    shape.alphaCv = 0.7;
    const auto buildable = [&](const ShearSteps &s) {
        return s.spacing && *s.spacing >= design.Stirrup_minSpacing;
    };
    const StirrupChoice choice = chooseStirrups(
        m.V, shape, section.circle ? 2 : design.Stirrup_legs, section.circle ? 2 : kMaxStirrupLegs,
        design.Stirrup_diameter, design.Stirrup_minSpacing);
    m.shear = choice.steps;
    m.shearAsGiven = choice.given;
    m.AsvPerS = m.shear.AsvPerS;
    m.AsvPerSMin = m.shear.AsvPerSMin;
    m.spacing = m.shear.spacing;
    m.stirrupsTooDense = m.shear.sectionOk && !m.spacing;
    DesignCheck check = makeCheck(full, m.member, "shearSection", "受剪截面",
                                  "GB 50010-2010 §6.3.1", "kN", m.V, m.shear.sectionLimit);
    check.ok = m.shear.sectionOk;
    m.checks.push_back(check);
    if (m.shear.sectionOk && !buildable(m.shear)) {
        // The spacing the stirrups would need, unrounded.
        const ShearSteps &s = m.shear;
        const double needed = s.governing > 0 ? s.legs * s.legArea / s.governing : 0;
        m.checks.push_back(makeCheck(full, m.member, "stirrupSpacing", "最小箍筋间距",
                                     "最小施工间距", "mm", design.Stirrup_minSpacing, needed));
        // The check carries the failure and its reason.
        m.stirrupsTooDense = false;
    }
}

// The tension steel a design moment of either sign asks for (mm²). For a
// circle, alpha carries the compressed-zone fraction from one moment to the
// next, whose search it shortens.
double MemberDesigner::requiredSteel(const Section &section, double M, double *alpha) const
{
    const double magnitude = std::abs(M);
    // Written as a negated comparison so that NaN leaves here too, along with zero; alpha then
    // stays as it was.
    if (!(magnitude > 0))
        return 0;
    const double as = design.Cover_as;
    if (section.circle) {
        const double r = section.r;
        const CircleBendingSteps ring =
            designCircle(magnitude, kPi * r * r, r, r - as, concrete.fc, materials.bar.fy, *alpha);
        *alpha = ring.alpha;
        return ring.As;
    }
    const SteelStrength &bar = materials.bar;
    return designRectangle(magnitude, section.b, section.h, as, as, concrete.fc, bar.fy, bar.fyc,
                           materials.xiB)
        .As;
}

void MemberDesigner::alongPile(MemberDesign &m, const Section &section,
                               const MemberForces &forces) const
{
    // Consecutive elements share their end moments away from jumps: a
    // moment within rounding of the last is designed once.
    double lastM = 0;
    double lastAs = 0;
    double alpha = 0;
    const auto steel = [&](double M) {
        // The tolerance is relative with a floor: 5e-4 at a moment of 5000, 1e-7 below 1. Signs
        // are kept, so a change from 500 to -500 is designed anew. lastM moves only with a new
        // design, so a slow drift adds up until it passes the tolerance.
        if (std::abs(M - lastM) > kSameMoment * std::max(std::abs(M), 1.0)) {
            lastM = M;
            lastAs = requiredSteel(section, M, &alpha);
        }
        return lastAs;
    };
    for (const ResultInfo *r : forces.elements) {
        SteelSegment s = segment(*r, *r);
        s.Asi = steel(s.Mi);
        s.Asj = steel(s.Mj);
        m.along.push_back(s);
    }
}

// The design moments each face carries and the design shear at both ends of
// every element of a pile, as the steel along the pile takes them.
void MemberDesigner::designMoments(MemberDesign &m, const MemberForces &forces) const
{
    m.demandPositive.clear();
    m.demandNegative.clear();
    m.demandShear.clear();
    const auto add = [&](double y, double M) {
        if (m.circle) {
            m.demandPositive.push_back({y, std::abs(M)});
            return;
        }
        m.demandPositive.push_back({y, std::max(0.0, M)});
        m.demandNegative.push_back({y, std::max(0.0, -M)});
    };
    for (const ResultInfo *r : forces.elements) {
        const Node *ni = nodeAt(model, r->i);
        const Node *nj = nodeAt(model, r->j);
        add(ni ? ni->Yg : 0, -r->Mi * factor);
        add(nj ? nj->Yg : 0, r->Mj * factor);
        m.demandShear.push_back({ni ? ni->Yg : 0, std::abs(r->Qi) * factor});
        m.demandShear.push_back({nj ? nj->Yg : 0, std::abs(r->Qj) * factor});
    }
}

// From the start of one element to the end of another, with the design
// moments there.
SteelSegment MemberDesigner::segment(const ResultInfo &from, const ResultInfo &to) const
{
    const Node *ni = nodeAt(model, from.i);
    const Node *nj = nodeAt(model, to.j);
    SteelSegment s;
    s.i = from.i;
    s.j = to.j;
    s.xi = ni ? ni->Xg : 0;
    s.yi = ni ? ni->Yg : 0;
    s.xj = nj ? nj->Xg : 0;
    s.yj = nj ? nj->Yg : 0;
    s.Mi = -from.Mi * factor;
    s.Mj = to.Mj * factor;
    return s;
}

void MemberDesigner::alongBeam(MemberDesign &m, const Section &section,
                               const MemberForces &forces) const
{
    // Treats the beam as one segment between its ends: elements over x = 0 to 2, 2 to 4 and 4 to 6
    // give one from 0 to 6. The search compares i ends for the left and j ends for the right, so
    // it relies on elements that run from left to right. front() is valid because prepare()
    // refuses a member without elements.
    const ResultInfo *left = forces.elements.front();
    const ResultInfo *right = forces.elements.front();
    for (const ResultInfo *r : forces.elements) {
        const Node *n = nodeAt(model, r->i);
        const Node *l = nodeAt(model, left->i);
        if (n && l && n->Xg < l->Xg)
            left = r;
        const Node *e = nodeAt(model, r->j);
        const Node *g = nodeAt(model, right->j);
        if (e && g && e->Xg > g->Xg)
            right = r;
    }
    SteelSegment s = segment(*left, *right);
    double alpha = 0;
    s.Asi = requiredSteel(section, s.Mi, &alpha);
    s.Asj = requiredSteel(section, s.Mj, &alpha);
    m.along.push_back(s);
}

// Why the [σH] rule of a layer cannot be applied, empty when it can.
QString MemberDesigner::layerProblem(int layer)
{
    // Nodes of both piles ask about the same layers, so the answer is kept for the life of this
    // object; an empty text records a layer that can be used.
    const auto known = layerProblems.find(layer);
    if (known != layerProblems.end())
        return known->second;
    const SoilData &soil = project.soilDatas[std::size_t(layer)];
    const LayerDesign rule = design.layer(std::size_t(layer));
    QString cause;
    switch (rule.Rule_type) {
    // The order of the tests picks the message: φ = -5 with c = 0 is reported as both not above
    // zero, φ = -5 with c = 20 as a negative angle, while φ = 0 with c = 20 is accepted.
    case SoilSigmaH:
        if (!isFinite(soil.Coefficient_r) || !isFinite(soil.Coefficient_c)
            || !isFinite(soil.Coefficient_fi))
            cause = tr("重度、粘聚力或内摩擦角不是有效数值");
        else if (soil.Coefficient_fi >= 90)
            cause = tr("内摩擦角φ不小于90°");
        else if (soil.Coefficient_fi <= 0 && soil.Coefficient_c <= 0)
            cause = tr("内摩擦角φ与粘聚力c均不大于零");
        else if (soil.Coefficient_fi < 0)
            cause = tr("内摩擦角φ小于零");
        break;
    case RockSigmaH:
        if (!positive(rule.Rock_KH) || !positive(rule.Rock_eta) || !positive(rule.Rock_R))
            cause = tr("岩石的KH、η与单轴抗压强度R须大于零");
        break;
    case GivenSigmaH:
        if (!positive(rule.Given_value))
            cause = tr("给定的[σH]须大于零");
        break;
    default: cause = tr("[σH]取值方式%1未知").arg(rule.Rule_type); break;
    }
    const QString problem = cause.isEmpty() ? QString() : tr("%1: %2").arg(soil.Name, cause);
    layerProblems[layer] = problem;
    return problem;
}

// Finds the node at or below the slide surface with the largest ratio of pressure to [σH]. The
// pressures are gathered first, then the nodes get the limit of their layer; the winner goes to
// m.sigmaH with its intermediate values. A layer whose rule cannot be applied adds a problem,
// which makes pile() give up the member.
void MemberDesigner::embeddedPart(MemberDesign &m, short kind, const MemberForces &forces)
{
    const BaseData &base = project.baseData;
    const double slide = base.SlideDepth_yg;
    const double excavation = base.CutDepth_yg;
    const bool front = kind == FrontPile;

    // The larger pressure at every node: soil springs on either side and the
    // soil between the piles.
    // By node number; the nodes of this pile are the ends of its elements.
    struct Pressure {
        bool onPile = false;
        double spring = 0;
        double between = 0;
    };
    std::vector<Pressure> pressures(model.nodeDatas.size());
    const auto at = [&](int id) {
        return id >= 0 && id < int(pressures.size()) ? &pressures[std::size_t(id)] : nullptr;
    };
    for (const ResultInfo *r : forces.elements) {
        for (auto [id, sp] : {std::pair{r->i, r->SPi}, std::pair{r->j, r->SPj}}) {
            if (Pressure *p = at(id)) {
                p->onPile = true;
                p->spring = std::max(p->spring, std::abs(sp));
            }
        }
    }
    for (const ResultInfo &r : model.resultDatas) {
        if (r.ob != SoilBetween)
            continue;
        // Soil between the piles has its i end at the front pile and its j end at the back pile.
        // onPile was set in the loop above, so the order of the two loops matters.
        Pressure *p = at(front ? r.i : r.j);
        if (p && p->onPile && isFinite(r.BPi) && isFinite(r.BPj))
            p->between = std::max(p->between, std::abs(front ? r.BPi : r.BPj));
    }

    QStringList problems;
    bool found = false;
    // From the top down: the first of equal ratios is the highest node.
    for (int id = int(pressures.size()) - 1; id >= 0; --id) {
        const Pressure &p = pressures[std::size_t(id)];
        const Node *n = nodeAt(model, id);
        if (!p.onPile || !n || n->Yg > slide + kTolerance)
            continue;
        const int layer = layerAt(project.soilDatas, n->Yg);
        if (layer < 0)
            continue;
        const QString problem = layerProblem(layer);
        if (!problem.isEmpty()) {
            problems << problem;
            continue;
        }
        SigmaHSteps s;
        s.node = id;
        s.elevation = n->Yg;
        s.layer = layer;
        const SoilData &soil = project.soilDatas[std::size_t(layer)];
        s.layerName = soil.Name;
        const LayerDesign rule = design.layer(std::size_t(layer));
        s.rule = rule.Rule_type;
        s.p = std::max(p.spring, p.between);
        // Only the front pile's left spring stands on the excavation side.
        s.frontSide = front && p.spring >= p.between && n->RorL == LeftSpring;
        s.surface = s.frontSide ? excavation : 0;
        s.h1 = std::max(0.0, s.surface - slide);
        // Mean unit weight over h1, from the total of the layers: 4 m at 18 and 2 m at 21 give 114
        // / 6 = 19. With no height above the slide surface it is 0, which avoids the division.
        s.gamma1 = s.h1 > 0 ? overburden(project.soilDatas, slide, s.surface) / s.h1 : 0;
        // When the excavation reaches below the slide surface, min() starts the weight at the
        // excavation, so removed soil is not counted.
        s.below = overburden(project.soilDatas, n->Yg, std::min(slide, s.surface));
        s.sigmaV = s.gamma1 * s.h1 + s.below;
        s.phi = soil.Coefficient_fi;
        s.c = soil.Coefficient_c;
        switch (rule.Rule_type) {
        case SoilSigmaH: s.sigmaH = soilSigmaH(s.sigmaV, s.phi, s.c); break;
        case RockSigmaH:
            s.KH = rule.Rock_KH;
            s.eta = rule.Rock_eta;
            s.R = rule.Rock_R;
            s.sigmaH = rockSigmaH(s.KH, s.eta, s.R);
            break;
        // Only GivenSigmaH arrives here, as layerProblem() has already turned away unknown rules.
        default: s.sigmaH = rule.Given_value; break;
        }
        if (!positive(s.sigmaH)) {
            problems
                << tr("%1: 高程%2m处[σH]不大于零").arg(soil.Name, QString::number(n->Yg, 'g', 6));
            continue;
        }
        s.ratio = s.p / s.sigmaH;
        if (!found || s.ratio > m.sigmaH.ratio)
            m.sigmaH = s;
        found = true;
    }
    problems.removeDuplicates();
    m.problems << problems;
    // Without a usable node sigmaHRatio stays unset, and pile() then adds no pressure check.
    if (!found)
        return;
    m.sigmaHRatio = m.sigmaH.ratio;
    m.sigmaHDepth = m.sigmaH.elevation;
}

void MemberDesigner::displacements(MemberDesign &m, const MemberForces &forces) const
{
    const double slide = project.baseData.SlideDepth_yg;
    double top = -1e300;
    for (const ResultInfo *r : forces.elements) {
        for (auto [id, x] : {std::pair{r->i, r->Xi}, std::pair{r->j, r->Xj}}) {
            const Node *n = nodeAt(model, id);
            if (!n)
                continue;
            if (std::abs(n->Yg - slide) < kTolerance)
                m.dSlide = std::abs(x) * 1000;
            if (n->Yg > top) {
                top = n->Yg;
                m.dHead = std::abs(x) * 1000;
            }
        }
    }
    if (design.Limit_slide > 0 && m.dSlide)
        m.checks.push_back(makeCheck(full, m.member, "dSlide", "滑面处位移", "位移限值", "mm",
                                     *m.dSlide, design.Limit_slide));
    if (design.Limit_head > 0)
        m.checks.push_back(makeCheck(full, m.member, "dHead", "桩顶位移", "位移限值", "mm", m.dHead,
                                     design.Limit_head));
}

// The part below the slide surface against the least embedment, a fraction
// of the pile length: a toe on the slide surface has no embedded part at all.
void MemberDesigner::embedment(MemberDesign &m, const PileData &pile) const
{
    m.embedded = std::max(0.0, project.baseData.SlideDepth_yg - pile.Bottom_yg);
    m.embedMinimum = design.Embed_ratio * pile.Size_length;
    if (!(design.Embed_ratio > 0))
        return;
    DesignCheck c =
        makeCheck(full, m.member, "embedment", "嵌固深度", "", "m", m.embedMinimum, m.embedded);
    if (full) {
        c.clause = design.defaultEmbedRule()
                       ? tr("程序默认: 桩长的1/3")
                       : tr("桩长的%1").arg(QString::number(design.Embed_ratio, 'g', 6));
        c.noRatio = tr("无嵌固段");
    }
    m.checks.push_back(c);
}

// The toe support's share of the resistance, so that a hinged or fixed toe
// is seen to carry what it carries.
void MemberDesigner::toeReaction(MemberDesign &m, const PileData &pile, short kind) const
{
    ToeReaction &toe = m.toe;
    toe.support = pile.Proprety_support;
    toe.node = kind == FrontPile ? model.frontSupport : model.backSupport;
    const Node *n = nodeAt(model, toe.node);
    if (!n)
        return;
    toe.elevation = n->Yg;
    if (toe.support == Free)
        return;
    const SupportReaction reaction = supportReaction(model, toe.node);
    toe.H = std::abs(reaction.H);
    if (toe.support == Fixed)
        toe.M = std::abs(reaction.M);
}

void MemberDesigner::raiseForces(MemberDesign &m) const
{
    if (!raised)
        return;
    const auto given = raised->find(m.member);
    if (given == raised->end())
        return;
    m.M = given->second.M;
    m.MOther = m.circle ? m.M : given->second.MOther;
    m.V = given->second.V;
}

void MemberDesigner::finish(MemberDesign &m) const
{
    m.ok = m.done && !m.stirrupsTooDense;
    for (const DesignCheck &c : m.checks)
        m.ok = m.ok && c.ok;
}

MemberDesign MemberDesigner::pile(DesignMember member, const PileData &pile, short kind,
                                  const QString &name)
{
    MemberDesign m;
    m.member = member;
    m.name = name;
    Section section;
    section.circle = pile.Shape_shp == Circle;
    section.r = pile.Size_diameter * 1000 / 2;
    section.b = pile.Size_width * 1000;
    section.h = pile.Size_height * 1000;
    const MemberForces forces = gatherForces(model, kind);
    if (!prepare(m, section, pile.Proprety_grade, forces))
        return m;
    m.M =
        factor * (section.circle ? std::max(forces.positiveM, forces.negativeM) : forces.positiveM);
    m.MOther = section.circle ? m.M : factor * forces.negativeM;
    m.V = factor * forces.V;
    raiseForces(m);

    embeddedPart(m, kind, forces);
    if (!m.problems.isEmpty())
        return m;
    m.done = true;
    if (!bending(m, section))
        return m;
    shear(m, section);
    if (m.sigmaHRatio)
        m.checks.push_back(makeCheck(full, member, "sigmaH", "嵌固段侧向压应力", "p ≤ [σH]", "kPa",
                                     m.sigmaH.p, m.sigmaH.sigmaH));
    embedment(m, pile);
    displacements(m, forces);
    crack(m, section, forces);
    DesignCheck spacing = makeCheck(full, member, "barSpacing", "纵筋净距", "GB 50010-2010 §9.3.1",
                                    "mm", kMinClearSpacing, m.clearSpacing);
    if (full)
        spacing.noRatio = tr("钢筋排不下");
    m.checks.push_back(spacing);
    toeReaction(m, pile, kind);
    if (full)
        alongPile(m, section, forces);
    designMoments(m, forces);
    cutBars(m, project, pile, full);
    zoneStirrups(m, project, pile);
    finish(m);
    return m;
}

// The crack width under the quasi-permanent moment ψq·M of the analysis (no
// load factors) of each face with the bars provided there; the wider governs.
void MemberDesigner::crack(MemberDesign &m, const Section &section, const MemberForces &forces)
{
    DesignCheck check = makeCheck(full, m.member, "crackWidth", "裂缝宽度", "GB 50010-2010 §7.1.2",
                                  "mm", 0, design.Crack_limit);
    if (section.circle) {
        m.crackReason = tr("GB 50010-2010 §7.1.2 无圆形截面的裂缝宽度公式, 未验算");
        check.ratio.reset();
        check.noRatio = tr("未验算");
        check.notChecked = true;
        check.ok = true;
        m.checks.push_back(check);
        return;
    }
    m.Mk = forces.positiveM;
    m.MkOther = forces.negativeM;
    for (const bool other : {false, true}) {
        const CrackSteps s = pileCrack(m, design, other ? m.MkOther : m.Mk, other);
        if (!m.crack || s.wmax > m.crack->wmax)
            m.crack = s;
    }
    check.demand = m.crack->wmax;
    check.ratio = check.demand / check.limit;
    check.ok = *check.ratio <= 1;
    m.checks.push_back(check);
}

MemberDesign MemberDesigner::linkBeam()
{
    const LinkBeamData &beam = project.linkBeamData;
    MemberDesign m;
    m.member = DesignMember::LinkBeam;
    m.name = tr("连梁");
    Section section;
    section.b = beam.Size_width * 1000;
    section.h = beam.Size_height * 1000;
    const MemberForces forces = gatherForces(model, LinkBeam);
    if (!prepare(m, section, beam.Proprety_grade, forces))
        return m;
    m.M = factor * forces.positiveM;
    m.MOther = factor * forces.negativeM;
    m.V = factor * forces.V;
    raiseForces(m);
    m.done = true;
    if (!bending(m, section))
        return m;
    shear(m, section);
    if (full)
        alongBeam(m, section, forces);
    finish(m);
    return m;
}

// The parameters every member needs; their causes, empty when all can be used.
QStringList parameterProblems(const DesignData &d, Materials &materials)
{
    QStringList problems;
    if (!positive(d.Factor_gamma0))
        problems << tr("重要性系数γ0须大于零");
    if (!positive(d.Factor_gammaF))
        problems << tr("荷载分项系数γF须大于零");
    if (!steelStrength(d.Bar_grade, materials.bar))
        problems << tr("纵筋牌号%1未知").arg(d.Bar_grade);
    if (!steelStrength(d.Stirrup_grade, materials.stirrup))
        problems << tr("箍筋牌号%1未知").arg(d.Stirrup_grade);
    if (!positive(d.Bar_diameter))
        problems << tr("纵筋直径须大于零");
    if (!positive(d.Stirrup_diameter))
        problems << tr("箍筋直径须大于零");
    if (d.Stirrup_legs < 1)
        problems << tr("箍筋肢数须不少于1");
    if (!isFinite(d.Stirrup_minSpacing) || d.Stirrup_minSpacing < 0)
        problems << tr("最小箍筋间距不能为负");
    if (!positive(d.Cover_as))
        problems << tr("钢筋合力点至截面边缘距离as须大于零");
    if (!positive(d.Crack_limit))
        problems << tr("裂缝宽度限值wlim须大于零");
    if (!positive(d.Crack_psiQ) || d.Crack_psiQ > 1)
        problems << tr("推力的准永久值系数ψq须大于零且不大于1");
    if (!isFinite(d.Limit_slide) || d.Limit_slide < 0 || !isFinite(d.Limit_head)
        || d.Limit_head < 0)
        problems << tr("位移限值不能为负");
    if (!isFinite(d.Embed_ratio) || d.Embed_ratio < 0 || d.Embed_ratio >= 1)
        problems << tr("最小嵌固深度与桩长之比%1须不小于0且小于1")
                        .arg(QString::number(d.Embed_ratio, 'g', 6));
    // Values the design dialog could not have given (a hand-made file's) are
    // refused as the input check refuses them: the arithmetic of the design
    // then never meets a factor or a bar that would overflow it.
    if (problems.isEmpty()) {
        if (const Expected<void> fault = designParameterFault(d); !fault)
            problems << fault.message();
    }
    materials.xiB = balancedDepth(materials.bar);
    materials.fyv = std::min(materials.stirrup.fy, kMaxStirrupStrength);
    return problems;
}

} // namespace

QString memberKey(DesignMember member)
{
    switch (member) {
    case DesignMember::Front: return QStringLiteral("front");
    case DesignMember::Back: return QStringLiteral("back");
    case DesignMember::Anchor: return QStringLiteral("anchor");
    default: return QStringLiteral("linkBeam");
    }
}

std::vector<DesignCheck> DesignResult::checks() const
{
    std::vector<DesignCheck> all;
    for (const MemberDesign &m : piles)
        all.insert(all.end(), m.checks.begin(), m.checks.end());
    if (linkBeam)
        all.insert(all.end(), linkBeam->checks.begin(), linkBeam->checks.end());
    for (const AnchorDesign &a : anchors)
        all.insert(all.end(), a.checks.begin(), a.checks.end());
    return all;
}

QString DesignResult::memberName(const DesignCheck &check) const
{
    if (check.member == DesignMember::Anchor) {
        for (const AnchorDesign &a : anchors)
            if (a.index == check.anchor)
                return a.name;
        return QString();
    }
    if (check.member == DesignMember::LinkBeam)
        return linkBeam ? linkBeam->name : QString();
    for (const MemberDesign &m : piles)
        if (m.member == check.member)
            return m.name;
    return QString();
}

DesignResult designProject(const Project &project, const AnalysisModel &model, DesignDetail detail)
{
    return designProject(project, model, detail, nullptr);
}

DesignResult designProject(const Project &project, const AnalysisModel &model, DesignDetail detail,
                           const DesignForces *raised)
{
    DesignResult result;
    const DesignData &d = project.designData;
    result.gamma0 = isFinite(d.Factor_gamma0) ? d.Factor_gamma0 : 0;
    result.gammaF = isFinite(d.Factor_gammaF) ? d.Factor_gammaF : 0;
    Materials materials;
    result.problems = parameterProblems(d, materials);
    result.done = result.problems.isEmpty();

    const bool doubleRow = isDoubleRow(project);
    const QString frontName = doubleRow ? tr("前桩") : tr("抗滑桩");
    if (!result.done) {
        // Every member stays not done; their names still show.
        MemberDesign front;
        front.name = frontName;
        result.piles.push_back(front);
        if (doubleRow) {
            MemberDesign back;
            back.member = DesignMember::Back;
            back.name = tr("后桩");
            result.piles.push_back(back);
            MemberDesign beam;
            beam.member = DesignMember::LinkBeam;
            beam.name = tr("连梁");
            result.linkBeam = beam;
        }
        return result;
    }

    MemberDesigner designer(project, model, materials, d.Factor_gamma0 * d.Factor_gammaF, detail,
                            raised);
    result.piles.push_back(
        designer.pile(DesignMember::Front, project.pileData, FrontPile, frontName));
    if (doubleRow) {
        result.piles.push_back(
            designer.pile(DesignMember::Back, project.pileBackData, BackPile, tr("后桩")));
        result.linkBeam = designer.linkBeam();
    }
    result.anchors = designAnchors(project, model);
    result.ok = true;
    for (const MemberDesign &m : result.piles)
        result.ok = result.ok && m.ok;
    if (result.linkBeam)
        result.ok = result.ok && result.linkBeam->ok;
    for (const AnchorDesign &a : result.anchors)
        result.ok = result.ok && a.ok;
    return result;
}
