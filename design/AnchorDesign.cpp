#include "design/AnchorDesign.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "design/Materials.h"
#include "model/Constants.h"
#include "model/InputRanges.h"
#include "model/Project.h"
#include "model/Tables.h"

namespace {

// Below this horizontal force (kN) an anchor carries nothing.
constexpr double kNoForce = 1e-6;

QString tr(const char *text)
{
    return QCoreApplication::translate("Design", text);
}

bool positive(double v)
{
    return std::isfinite(v) && v > 0;
}

QString number(double v)
{
    return QString::number(v, 'g', 6);
}

DesignCheck anchorCheck(const AnchorDesign &a, const char *name, const char *title,
                        const char *clause, const char *unit, double demand, double limit)
{
    DesignCheck c;
    c.member = DesignMember::Anchor;
    c.anchor = a.index;
    c.name = QLatin1String(name);
    c.title = tr(title);
    c.clause = tr(clause);
    c.unit = QString::fromUtf8(unit);
    c.demand = demand;
    c.limit = limit;
    if (limit > 0) {
        c.ratio = demand / limit;
        // A length made to what is needed passes whatever the last bits of
        // the arithmetic that gave the need (8 m / sin 30° + 1.5 m is
        // 17.500000000000004 m).
        c.ok = *c.ratio <= 1 + 1e-12;
    }
    return c;
}

// The causes that make the anchor's design impossible, empty when none.
QStringList anchorProblems(const Anchor &anchor, const DesignData &d, double tendonArea,
                           double strength, double fb)
{
    QStringList problems;
    if (!std::isfinite(anchor.Result_forceH))
        problems << tr("水平力不是有效数值");
    if (!(std::abs(anchor.Size_angle) < 90))
        problems << tr("倾角%1°不在-90°~90°之内").arg(number(anchor.Size_angle));
    if (!positive(d.Anchor_Kb) || !positive(d.Anchor_K))
        problems << tr("安全系数Kb与K须大于零");
    if (!positive(strength))
        problems << (anchor.Type_anchor == Cable ? tr("钢绞线强度设计值fpy须大于零")
                                                 : tr("锚杆钢筋牌号%1未知").arg(d.Anchor_barGrade));
    if (!(tendonArea > 0))
        problems << (anchor.Type_anchor == Cable
                         ? tr("钢绞线直径%1mm不在表中").arg(number(anchor.Cable_diam))
                         : tr("钢筋直径%1mm须大于零").arg(number(anchor.Rod_diam)));
    const int n = anchor.Type_anchor == Cable ? anchor.Cable_num : anchor.Rod_num;
    if (n < 1)
        problems << tr("筋体根数%1须不少于1").arg(n);
    if (!positive(anchor.Cement_Dc))
        problems << tr("锚固体直径须大于零");
    if (!positive(anchor.Design_frbk))
        problems
            << tr("岩土层与锚固体极限粘结强度frbk=%1kPa须大于零").arg(number(anchor.Design_frbk));
    if (!(fb > 0))
        problems << tr("注浆体强度等级M%1不在M25、M30、M35之内").arg(anchor.Design_grout);
    if (!std::isfinite(anchor.Size_la) || !std::isfinite(anchor.Size_lf))
        problems << tr("自由段或锚固段长度不是有效数值");
    return problems;
}

void tendon(AnchorDesign &a)
{
    a.AsRequired = a.Kb * a.Nak * 1000 / a.f;
    // A count beyond any anchor stays a count (and fails its check).
    const double count = std::min(std::ceil(a.AsRequired / a.tendonArea - 1e-9), 1e9);
    a.nRequired = std::max(1, int(count));
    a.AsProvided = a.n * a.tendonArea;
}

// The bond length between tendon and grout of n tendons (m).
double tendonBond(const AnchorDesign &a, int n)
{
    return a.K * a.Nak * 1000 / (n * kPi * a.d * a.fb) / 1000;
}

double roundUp(double length, double step)
{
    return step > 0 ? std::ceil(length / step - 1e-9) * step : length;
}

void bond(AnchorDesign &a)
{
    a.lBondGround = a.K * a.Nak / (kPi * a.D * a.frbk);
    a.lBondTendon = tendonBond(a, a.n);
    a.lBondLeast = a.rock ? kBondLeastRock : kBondLeastSoil;
    if (!a.rock)
        a.lBondMost = kBondMostSoil;
    else if (a.cable)
        a.lBondMost = std::min(55 * a.D, kBondMostRockCable);
    else
        a.lBondMost = std::min(45 * a.D, kBondMostRockBar);
    a.lBondRequired = std::max({a.lBondGround, a.lBondTendon, a.lBondLeast});
    const QString most = QString::number(a.lBondMost, 'f', 2);
    if (a.lBondRequired > a.lBondMost)
        a.warnings << tr("所需锚固段长度%1m大于宜用的上限%2m, 宜增加筋体或加大锚固体直径")
                          .arg(QString::number(a.lBondRequired, 'f', 2), most);
    else if (a.lBond > a.lBondMost)
        a.warnings
            << tr("锚固段长度%1m大于宜用的上限%2m").arg(QString::number(a.lBond, 'f', 2), most);
}

// The free length the slide surface asks for: it is taken at the elevation
// it has at the pile, level, as the project draws it.
void freeLength(AnchorDesign &a, const Anchor &anchor, double slide)
{
    a.lFreeLeast = kFreeLeast;
    a.lPastSlide = kFreePastSlide;
    a.headAboveSlide = anchor.Position_y1g - slide;
    const double sinA = std::sin(a.angle * kPi / 180);
    if (a.headAboveSlide <= 0)
        a.lToSlide = 0.0;
    else if (sinA > 0)
        a.lToSlide = a.headAboveSlide / sinA;
    if (a.lToSlide)
        a.lFreeRequired = std::max(a.lFreeLeast, *a.lToSlide + a.lPastSlide);
}

void checks(AnchorDesign &a)
{
    a.checks.push_back(anchorCheck(a, "anchorTendon", "筋体截面积", "GB 50330-2013 第8章", "mm²",
                                   a.AsRequired, a.AsProvided));
    a.checks.push_back(anchorCheck(a, "anchorBond", "锚固段长度", "GB 50330-2013 第8章", "m",
                                   a.lBondRequired, a.lBond));
    DesignCheck free = anchorCheck(a, "anchorFree", "自由段长度", "GB 50330-2013 §8.4", "m",
                                   a.lFreeRequired.value_or(0), a.lFree);
    if (!a.lFreeRequired) {
        // An anchor that never reaches the slide surface has no free length
        // long enough.
        free.ratio.reset();
        free.noRatio = tr("不到滑面");
        free.ok = false;
    }
    a.checks.push_back(free);
    // The inclination against the bound it is nearer to failing.
    const bool low = a.angle < 0.5 * (kAngleLeast + kAngleMost);
    DesignCheck angle = anchorCheck(a, "anchorAngle", "锚杆倾角", "GB 50330-2013 §8.4", "°",
                                    a.angle, low ? kAngleLeast : kAngleMost);
    if (low)
        angle.ratio = a.angle > 0 ? std::optional<double>(kAngleLeast / a.angle) : std::nullopt;
    angle.noRatio = tr("不向下倾斜");
    angle.ok = a.angle >= kAngleLeast && a.angle <= kAngleMost;
    a.checks.push_back(angle);
    a.checks.push_back(anchorCheck(a, "anchorHole", "筋体占孔面积", "GB 50330-2013 §8.4", "%",
                                   a.holeShare, kHoleShareMost));
}

AnchorDesign designAnchor(const Project &project, int index, const SteelStrength &bar)
{
    const Anchor &anchor = project.anchors[std::size_t(index)];
    const DesignData &d = project.designData;
    AnchorDesign a;
    a.index = index;
    a.cable = anchor.Type_anchor == Cable;
    a.name = (a.cable ? tr("锚索%1") : tr("锚杆%1")).arg(index + 1);
    a.rock = anchor.Type_soil == Rock;
    a.Htk = anchor.Result_forceH;
    a.angle = anchor.Size_angle;
    if (!memberTakesPart(project, anchor.Proprety_object)) {
        a.idle = tr("所在构件不在本桩型中, 不受力");
        a.ok = true;
        return a;
    }
    if (std::isfinite(a.Htk) && a.Htk < kNoForce) {
        a.idle = tr("水平力%1kN, 锚杆不受拉(位于受压一侧或试算中退出工作)")
                     .arg(QString::number(a.Htk, 'f', 1));
        a.ok = true;
        return a;
    }
    a.acts = true;
    a.Kb = d.Anchor_Kb;
    a.K = d.Anchor_K;
    a.f = a.cable ? d.Anchor_fpy : bar.fy;
    a.barGrade = a.cable ? 0 : d.Anchor_barGrade;
    a.n = a.cable ? anchor.Cable_num : anchor.Rod_num;
    a.d = a.cable ? anchor.Cable_diam : anchor.Rod_diam;
    a.tendonArea = a.cable ? strandArea(a.d) : positive(a.d) ? kPi / 4 * a.d * a.d : 0;
    a.D = anchor.Cement_Dc;
    a.frbk = anchor.Design_frbk;
    a.groutGrade = anchor.Design_grout;
    a.fb = groutBondStrength(a.groutGrade, a.cable);
    a.lBond = anchor.Size_la;
    a.lFree = anchor.Size_lf;
    a.problems = anchorProblems(anchor, d, a.tendonArea, a.f, a.fb);
    if (!a.problems.isEmpty())
        return a;
    a.Nak = a.Htk / std::cos(a.angle * kPi / 180);
    if (!std::isfinite(a.Nak) || !std::isfinite(a.Kb * a.K * a.Nak)) {
        a.problems << tr("轴向拉力Nak=Htk/cosα不是有效数值");
        a.Nak = 0;
        return a;
    }
    a.done = true;
    tendon(a);
    bond(a);
    freeLength(a, anchor, project.baseData.SlideDepth_yg);
    a.holeShare = a.AsProvided / (kPi / 4 * std::pow(a.D * 1000, 2)) * 100;
    checks(a);
    a.ok = std::all_of(a.checks.begin(), a.checks.end(), [](const DesignCheck &c) { return c.ok; });
    return a;
}

} // namespace

// The anchor forces are kept with the anchors' records by the analysis; the
// model is the analysis they belong to.
std::vector<AnchorDesign> designAnchors(const Project &project, const AnalysisModel &)
{
    SteelStrength bar;
    if (!steelStrength(project.designData.Anchor_barGrade, bar))
        bar = SteelStrength();
    std::vector<AnchorDesign> designs;
    for (int i = 0; i < int(project.anchors.size()); ++i)
        designs.push_back(designAnchor(project, i, bar));
    return designs;
}

std::optional<AnchorSize> anchorSizeNeeded(const AnchorDesign &a, double lengthStep)
{
    if (!a.acts || !a.done)
        return std::nullopt;
    // Never more than an anchor can be entered as: beyond it the anchor's
    // checks fail and say by how much.
    const double longest = InputRanges::AnchorLength.most;
    AnchorSize size;
    size.index = a.index;
    size.tendons = std::min(a.nRequired, InputRanges::AnchorTendonsMost);
    size.bond = std::min(
        roundUp(std::max({a.lBondGround, tendonBond(a, size.tendons), a.lBondLeast}), lengthStep),
        longest);
    size.free =
        a.lFreeRequired ? std::min(roundUp(*a.lFreeRequired, lengthStep), longest) : a.lFree;
    return size;
}
