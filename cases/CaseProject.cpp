#include "cases/CaseProject.h"

#include <QCoreApplication>
#include <cmath>

#include "model/InputRanges.h"
#include "model/NumberText.h"
#include "model/ValueFault.h"

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("LoadCase", text);
}

} // namespace

LoadCase baseCase(const Project &project)
{
    LoadCase c;
    c.name = tr("基本工况");
    c.kind = PersistentCase;
    c.source = GivenThrust;
    c.thrust = -project.baseData.ActiveForce.PntLoad_F;
    c.shape = project.baseData.ActiveForce.DistSize_shape;
    c.ratio = project.baseData.ActiveForce.DistSize_ratio;
    c.resistance = project.baseData.PassiveForce.PntLoad_F;
    c.gammaF = project.designData.Factor_gammaF;
    if (project.slopeSection)
        c.factor = project.slopeSection->factor;
    return c;
}

std::vector<LoadCase> projectCases(const Project &project)
{
    if (project.loadCases.empty())
        return {baseCase(project)};
    return project.loadCases;
}

QString caseKindText(short kind)
{
    switch (kind) {
    case PersistentCase: return tr("持久");
    case TransientCase: return tr("短暂");
    case AccidentalCase: return tr("偶然");
    default: return QString();
    }
}

QString caseKindKey(short kind)
{
    switch (kind) {
    case PersistentCase: return QStringLiteral("persistent");
    case TransientCase: return QStringLiteral("transient");
    case AccidentalCase: return QStringLiteral("accidental");
    default: return QString();
    }
}

Expected<void> checkLoadCase(const LoadCase &c)
{
    const auto refuse = [&](const QString &field, double value, const QString &rule) {
        return Failure{tr("工况\"%1\"的%2=%3：%4").arg(c.name, field, g6(value), rule),
                       Severity::Error, field};
    };
    // A factor is above zero before it is in its range.
    const auto aboveZero = [](double value) { return std::isfinite(value) && value > 0; };
    // The thrust and the trapezoid's ratio are held to the least of their
    // ranges only: a slope's thrust applied to the project, and so a case
    // made from it, may reach past what the base table takes typed.
    const auto belowLeast = [](double value, const InputRange &range) {
        return !(std::isfinite(value) && value >= range.least);
    };
    namespace R = InputRanges;
    if (c.name.trimmed().isEmpty())
        return fail(tr("工况名称不能为空"));
    if (caseKindKey(c.kind).isEmpty())
        return fail(tr("工况\"%1\"的类别%2未知").arg(c.name).arg(c.kind));
    if (c.source != GivenThrust && c.source != SlopeSectionThrust)
        return fail(tr("工况\"%1\"的推力来源%2未知").arg(c.name).arg(c.source));
    if (!aboveZero(c.gammaF))
        return refuse(tr("荷载分项系数γF"), c.gammaF, tr("须大于0"));
    if (!keepsRange(c.gammaF, R::LoadFactor))
        return refuse(tr("荷载分项系数γF"), c.gammaF, rangeRule(R::LoadFactor));
    if (!std::isfinite(c.resistance))
        return refuse(tr("桩前抗滑力"), c.resistance, tr("须为有限的数"));
    if (c.shape != Triangle && c.shape != RectangleDist && c.shape != Trapezoid)
        return fail(tr("工况\"%1\"的推力分布形式%2未知").arg(c.name).arg(c.shape));
    if (c.shape == Trapezoid && belowLeast(c.ratio, R::DistributionRatio))
        return refuse(tr("梯形分布比例"), c.ratio, tr("不能为负"));
    if (c.source == GivenThrust) {
        if (belowLeast(c.thrust, R::Thrust))
            return refuse(tr("桩后下滑力"), c.thrust, tr("不能为负"));
        return success();
    }
    if (!aboveZero(c.factor))
        return refuse(tr("推力安全系数K"), c.factor, tr("须大于0"));
    if (!keepsRange(c.factor, R::ThrustFactor))
        return refuse(tr("推力安全系数K"), c.factor, rangeRule(R::ThrustFactor));
    if (!keepsRange(c.alphaW, R::SeismicCoefficient))
        return refuse(tr("综合水平地震系数αw"), c.alphaW, rangeRule(R::SeismicCoefficient));
    return success();
}

std::optional<SlopeSection> caseSection(const Project &project, const LoadCase &c)
{
    SlopeSection section = project.slopeSection.value_or(SlopeSection());
    if (c.blocks)
        section.blocks = *c.blocks;
    if (section.blocks.empty())
        return std::nullopt;
    section.factor = c.factor;
    section.alphaW = c.alphaW;
    return section;
}

Expected<CaseThrust> caseThrust(const Project &project, const LoadCase &c)
{
    if (Expected<void> check = checkLoadCase(c); !check)
        return check.failure();
    CaseThrust t;
    if (c.source == GivenThrust) {
        t.thrust = c.thrust;
        return t;
    }
    const std::optional<SlopeSection> section = caseSection(project, c);
    if (!section)
        return fail(tr("工况\"%1\"的推力取自滑坡推力，但没有滑块表").arg(c.name));
    Expected<SlopeThrust> slope = calculateThrust(*section);
    if (!slope)
        return fail(tr("工况\"%1\"的滑坡推力：%2").arg(c.name, slope.message()));
    t.thrust = slope->designThrust;
    t.slope = std::move(slope).value();
    return t;
}

Project caseProject(const Project &project, const LoadCase &c, double thrust)
{
    Project variant = project;
    variant.loadCases.clear();
    // One distribution shape for thrust and resistance, as the base data
    // dialog sets them.
    for (AddForce *force : {&variant.baseData.ActiveForce, &variant.baseData.PassiveForce}) {
        force->DistSize_shape = c.shape;
        force->DistSize_ratio = c.ratio;
    }
    variant.baseData.ActiveForce.PntLoad_F = -thrust;
    variant.baseData.PassiveForce.PntLoad_F = c.resistance;
    variant.designData.Factor_gammaF = c.gammaF;
    return variant;
}
