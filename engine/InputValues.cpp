#include "engine/InputValues.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

#include <QCoreApplication>

#include "engine/Loads.h"
#include "engine/Analysis.h"
#include "model/DesignValues.h"
#include "model/InputRanges.h"
#include "model/MemberExtent.h"
#include "model/ValueFault.h"
#include "model/NumberText.h"
#include "model/Tables.h"

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Analysis", text);
}

// Collects the first fault while the fields are visited in the order the
// dialogs show them. A field is named only when its value fails: the name
// of the group it belongs to (a layer, an anchor, a force, a pile) is made
// then by the group's `Name`, so a valid project formats no text at all.
class FieldCheck {
public:
    using Name = std::function<QString()>;

    // The group of the fields that follow, empty for fields of their own.
    void group(Name name) { prefix = std::move(name); }

    // Values that only have to be finite numbers.
    void finite(const char *label, std::initializer_list<double> values)
    {
        for (double value : values) {
            if (!fault && !std::isfinite(value))
                fault = checkFinite(field(label), value).failure();
        }
    }

    // A value that must be a finite number above zero, however large.
    void aboveZero(const char *label, double value)
    {
        if (fault || (std::isfinite(value) && value > 0))
            return;
        const QString name = field(label);
        fault = std::isfinite(value) ? Failure{tr("%1为%2，应大于0").arg(name, faultNumber(value)),
                                               Severity::Error, name}
                                     : checkFinite(name, value).failure();
    }

    void inRange(const char *label, double value, const InputRange &range)
    {
        if (!fault && !keepsRange(value, range))
            fault = checkRange(field(label), value, range).failure();
    }

    // A concrete grade the modulus table knows: the derived values take
    // the modulus from the grade alone.
    void hasModulus(const char *label, short grade)
    {
        double ec = 0;
        if (!fault && !concreteModulus(grade, ec)) {
            const QString name = field(label);
            fault = Failure{tr("%1为C%2，弹性模量表中没有此等级(C20~C50)").arg(name).arg(grade),
                            Severity::Error, name};
        }
    }

    // The first fault, none while every field keeps its rule.
    std::optional<Failure> fault;

private:
    QString field(const char *label) const { return (prefix ? prefix() : QString()) + tr(label); }

    Name prefix;
};

QString memberName(const Project &project, short object)
{
    if (!isDoubleRow(project))
        return tr("抗滑桩");
    switch (object) {
    case BackPile: return tr("后桩");
    case LinkBeam: return tr("连梁");
    default: return tr("前桩");
    }
}

void checkBase(FieldCheck &check, const Project &project)
{
    const BaseData &b = project.baseData;
    check.group({});
    check.inRange("滑面深度(m)", b.SlideDepth_h, InputRanges::Depth);
    check.inRange("开挖深度(m)", b.CutDepth_h, InputRanges::Depth);
    // The thrust, the resistance and the trapezoid's ratio may come from a
    // slope section applied (应用到推力) or from a load case beyond what the
    // base table admits typed: they are only held to be finite.
    check.finite("桩后下滑力(kN/m)", {b.ActiveForce.PntLoad_F});
    check.finite("桩前抗滑力(kN/m)", {b.PassiveForce.PntLoad_F});
    check.finite("梯形q1/q2比值", {b.ActiveForce.DistSize_ratio, b.PassiveForce.DistSize_ratio});
    check.inRange("桩中心间距(m)", b.Position_space, InputRanges::Spacing);
    if (isDoubleRow(project))
        check.inRange("前后排桩中心距(m)", b.Position_row, InputRanges::RowDistance);
    check.finite("桩刚度折减系数", {double(b.Setting_reduceE)});
    check.inRange("桩刚度折减系数(%)", double(b.Setting_reduceE) * 100,
                  InputRanges::StiffnessReduction);
}

void checkPile(FieldCheck &check, const AnalysedProject &analysed, const PileData &p, short object)
{
    check.group([&analysed, object] { return memberName(analysed.project, object); });
    check.inRange("桩身长度(m)", p.Size_length, InputRanges::PileLength);
    check.inRange("桩顶距离地面(m)", p.Top_elevation, InputRanges::TopElevation);
    if (p.Shape_shp == Circle) {
        check.inRange("桩身直径(m)", p.Size_diameter, InputRanges::SectionSize);
    } else {
        check.inRange("桩截面高度(m)", p.Size_height, InputRanges::SectionSize);
        check.inRange("桩截面宽度(m)", p.Size_width, InputRanges::SectionSize);
    }
    check.hasModulus("混凝土强度等级", p.Proprety_grade);
}

void checkLinkBeam(FieldCheck &check, const LinkBeamData &beam)
{
    check.group({});
    check.inRange("连梁高度(m)", beam.Size_height, InputRanges::SectionSize);
    check.inRange("连梁宽度(m)", beam.Size_width, InputRanges::SectionSize);
    check.hasModulus("连梁混凝土强度等级", beam.Proprety_grade);
}

void checkSoils(FieldCheck &check, const Project &project)
{
    for (std::size_t n = 0; n < project.soilDatas.size(); ++n) {
        const SoilData &s = project.soilDatas[n];
        check.group([n, &s] { return tr("岩土层%1(%2)").arg(n + 1).arg(s.Name); });
        // A file's layers may be thinner or thicker than the layer table
        // admits (a layer reaching far below the toe, many thin ones) and
        // its φ steeper: the analysis takes them as they are, but a layer
        // of no thickness or less is none, and no soil has a negative φ.
        check.aboveZero("厚度(m)", s.Position_thickness);
        check.inRange("重度(kN/m³)", s.Coefficient_r, InputRanges::UnitWeight);
        check.inRange("c值(kPa)", s.Coefficient_c, InputRanges::Cohesion);
        check.inRange("φ值(°)", s.Coefficient_fi, InputRanges::FileSoilFriction);
        // The dialogs show m, k and Es in MN (the record holds kN); a
        // layer's m or k is typed only for its method.
        check.finite("系数M", {s.Resistance_m});
        check.finite("系数K", {s.Resistance_k});
        if (s.Resistance_type == MMethod)
            check.inRange("系数M(MN/m⁴)", s.Resistance_m / 1000, InputRanges::MCoefficient);
        else
            check.inRange("系数K(MN/m³)", s.Resistance_k / 1000, InputRanges::KCoefficient);
        check.finite("压缩模量Es", {s.Coefficient_Es});
        check.inRange("压缩模量Es(MPa)", s.Coefficient_Es / 1000, InputRanges::SoilModulus);
    }
}

QString anchorName(std::size_t n)
{
    return tr("锚索(杆)%1").arg(n + 1);
}

QString forceName(std::size_t n, const AddForce &force)
{
    const char *kind = force.Proprety_type == Point         ? "集中力"
                       : force.Proprety_type == Distributed ? "均布力"
                                                            : "弯矩";
    return tr("额外作用力%1(%2)").arg(n + 1).arg(tr(kind));
}

void checkAnchors(FieldCheck &check, const Project &project)
{
    for (std::size_t n = 0; n < project.anchors.size(); ++n) {
        const Anchor &a = project.anchors[n];
        if (!anchorActs(project, a))
            continue;
        check.group([n] { return anchorName(n); });
        check.inRange(a.Type_anchor == Cable ? "锚索根数" : "锚杆钢筋根数",
                      a.Type_anchor == Cable ? a.Cable_num : a.Rod_num, InputRanges::AnchorTendons);
        check.finite("直径(mm)", {a.Type_anchor == Cable ? a.Cable_diam : a.Rod_diam});
        check.inRange("自由段长度(m)", a.Size_lf, InputRanges::AnchorLength);
        check.inRange("锚固段长度(m)", a.Size_la, InputRanges::AnchorLength);
        // The record holds the grout diameter in m.
        check.finite("锚固体直径(mm)", {a.Cement_Dc});
        check.inRange("锚固体直径(mm)", a.Cement_Dc * 1000, InputRanges::GroutDiameter);
        check.inRange("预加力F(kN)", a.Proprety_preforce, InputRanges::Prestress);
        // On the member: positionFault.
        check.finite("距桩顶L(m)", {a.Position_distance});
        check.inRange("倾角(°)", a.Size_angle, InputRanges::AnchorAngle);
    }
}

void checkForces(FieldCheck &check, const Project &project)
{
    for (std::size_t n = 0; n < project.addForces.size(); ++n) {
        const AddForce &f = project.addForces[n];
        if (!forceActs(project, f))
            continue;
        check.group([n, &f] { return forceName(n, f); });
        switch (f.Proprety_type) {
        case Point: check.inRange("集中力F(kN/m)", f.PntLoad_F, InputRanges::ForceValue); break;
        case Moment: check.inRange("力矩M(kN*m/m)", f.MomLoad_M, InputRanges::MomentValue); break;
        case Distributed:
            check.inRange("均布力q1(kN/m)", f.DistLoad_q1, InputRanges::ForceValue);
            check.inRange("均布力q2(kN/m)", f.DistLoad_q2, InputRanges::ForceValue);
            check.inRange("均布力宽度(m)", f.DistSize_length, InputRanges::LoadWidth);
            break;
        default: break;
        }
        // On the member: positionFault.
        check.finite("位置L(m)", {f.Position_distance});
    }
}

QString lengthText(const Project &project, short object)
{
    const double length = memberLength(project, object);
    return object == LinkBeam && isDoubleRow(project) ? tr("连梁长%1m").arg(g6(length))
                                                      : tr("桩长%1m").arg(g6(length));
}

} // namespace

Expected<void> valueFault(const AnalysedProject &analysed)
{
    FieldCheck check;
    checkBase(check, analysed.project);
    checkPile(check, analysed, analysed.project.pileData, FrontPile);
    if (isDoubleRow(analysed.project)) {
        checkPile(check, analysed, analysed.project.pileBackData, BackPile);
        checkLinkBeam(check, analysed.project.linkBeamData);
    }
    checkSoils(check, analysed.project);
    checkAnchors(check, analysed.project);
    checkForces(check, analysed.project);
    if (check.fault)
        return *check.fault;
    if (Expected<void> design =
            designValueFault(analysed.project.designData, analysed.project.soilDatas);
        !design)
        return design;
    return anchorDesignFault(analysed.project.anchors);
}

Expected<void> positionFault(const Project &project)
{
    for (std::size_t n = 0; n < project.anchors.size(); ++n) {
        const Anchor &a = project.anchors[n];
        if (anchorActs(project, a) && !anchorOnMember(project, a))
            return fail(tr("%1的位置L=%2m不在%3上(%4)")
                            .arg(anchorName(n), g6(a.Position_distance),
                                 memberName(project, a.Proprety_object),
                                 lengthText(project, a.Proprety_object)));
    }
    for (std::size_t n = 0; n < project.addForces.size(); ++n) {
        const AddForce &f = project.addForces[n];
        if (!forceActs(project, f) || forceOnMember(project, f))
            continue;
        const QString where =
            f.Proprety_type == Distributed
                ? tr("位置L=%1m、宽度W=%2m").arg(g6(f.Position_distance), g6(f.DistSize_length))
                : tr("位置L=%1m").arg(g6(f.Position_distance));
        return fail(tr("%1的%2超出%3(%4)")
                        .arg(forceName(n, f), where, memberName(project, f.Proprety_object),
                             lengthText(project, f.Proprety_object)));
    }
    return success();
}
