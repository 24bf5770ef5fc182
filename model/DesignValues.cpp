#include "model/DesignValues.h"

#include <QCoreApplication>
#include <functional>

#include "model/InputRanges.h"
#include "model/ValueFault.h"

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Project", text);
}

// One field of the dialog: its label, its value, and its range or, for a
// drop-down, its choices.
template <class R>
struct ValueRow {
    const char *label;
    std::function<double(const R &)> value;
    InputRange range;
    const std::vector<double> *choices;
};

template <class R>
QString firstFault(const std::function<QString()> &prefix, const R &record,
                   const std::vector<ValueRow<R>> &rows)
{
    for (const ValueRow<R> &row : rows) {
        const double value = row.value(record);
        if (row.choices ? isChoice(value, *row.choices) : keepsRange(value, row.range))
            continue;
        const QString field = prefix() + tr(row.label);
        return row.choices ? choiceFault(field, value, *row.choices)
                           : rangeFault(field, value, row.range);
    }
    return QString();
}

const std::vector<ValueRow<DesignData>> &parameterRows()
{
    using D = DesignData;
    static const std::vector<ValueRow<D>> rows{
        {QT_TRANSLATE_NOOP("Project", "重要性系数γ0"), [](const D &d) { return d.Factor_gamma0; },
         InputRanges::LoadFactor, nullptr},
        {QT_TRANSLATE_NOOP("Project", "荷载分项系数γF"), [](const D &d) { return d.Factor_gammaF; },
         InputRanges::LoadFactor, nullptr},
        {QT_TRANSLATE_NOOP("Project", "纵筋牌号"),
         [](const D &d) { return d.Bar_grade; },
         {},
         &steelGradeChoices()},
        {QT_TRANSLATE_NOOP("Project", "纵筋直径(mm)"),
         [](const D &d) { return d.Bar_diameter; },
         {},
         &barDiameterChoices()},
        {QT_TRANSLATE_NOOP("Project", "箍筋牌号"),
         [](const D &d) { return d.Stirrup_grade; },
         {},
         &steelGradeChoices()},
        {QT_TRANSLATE_NOOP("Project", "箍筋直径(mm)"),
         [](const D &d) { return d.Stirrup_diameter; },
         {},
         &stirrupDiameterChoices()},
        {QT_TRANSLATE_NOOP("Project", "矩形截面箍筋肢数"),
         [](const D &d) { return d.Stirrup_legs; }, InputRanges::StirrupLegs, nullptr},
        {QT_TRANSLATE_NOOP("Project", "最小箍筋间距(mm)"),
         [](const D &d) { return d.Stirrup_minSpacing; }, InputRanges::StirrupSpacing, nullptr},
        {QT_TRANSLATE_NOOP("Project", "纵筋合力点至截面边缘as(mm)"),
         [](const D &d) { return d.Cover_as; }, InputRanges::CoverToBar, nullptr},
        {QT_TRANSLATE_NOOP("Project", "滑面处位移限值(mm)"),
         [](const D &d) { return d.Limit_slide; }, InputRanges::DisplacementLimit, nullptr},
        {QT_TRANSLATE_NOOP("Project", "桩顶位移限值(mm)"), [](const D &d) { return d.Limit_head; },
         InputRanges::DisplacementLimit, nullptr},
        {QT_TRANSLATE_NOOP("Project", "最小嵌固深度/桩长"),
         [](const D &d) { return d.Embed_ratio; }, InputRanges::EmbedRatio, nullptr},
        {QT_TRANSLATE_NOOP("Project", "边坡工程安全等级(锚杆)"),
         [](const D &d) { return d.Anchor_grade; },
         {},
         &slopeGradeChoices()},
        {QT_TRANSLATE_NOOP("Project", "锚杆使用年限"),
         [](const D &d) { return d.Anchor_service; },
         {},
         &anchorServiceChoices()},
        {QT_TRANSLATE_NOOP("Project", "锚杆筋体抗拉安全系数Kb"),
         [](const D &d) { return d.Anchor_Kb; }, InputRanges::AnchorSafety, nullptr},
        {QT_TRANSLATE_NOOP("Project", "锚杆抗拔安全系数K"), [](const D &d) { return d.Anchor_K; },
         InputRanges::AnchorSafety, nullptr},
        {QT_TRANSLATE_NOOP("Project", "钢绞线抗拉强度设计值fpy(MPa)"),
         [](const D &d) { return d.Anchor_fpy; }, InputRanges::StrandStrength, nullptr},
        {QT_TRANSLATE_NOOP("Project", "锚杆钢筋牌号"),
         [](const D &d) { return d.Anchor_barGrade; },
         {},
         &steelGradeChoices()},
        {QT_TRANSLATE_NOOP("Project", "推力准永久值系数ψq(裂缝宽度)"),
         [](const D &d) { return d.Crack_psiQ; }, InputRanges::QuasiPermanent, nullptr},
        {QT_TRANSLATE_NOOP("Project", "裂缝宽度限值wlim(mm)"),
         [](const D &d) { return d.Crack_limit; }, InputRanges::CrackLimit, nullptr},
        {QT_TRANSLATE_NOOP("Project", "纵筋分段截断"),
         [](const D &d) { return d.Cut_enabled; },
         {},
         &switchChoices()},
        {QT_TRANSLATE_NOOP("Project", "每侧纵筋分段数"), [](const D &d) { return d.Cut_zones; },
         InputRanges::CutZones, nullptr},
    };
    return rows;
}

const std::vector<ValueRow<LayerDesign>> &layerRows()
{
    using L = LayerDesign;
    static const std::vector<ValueRow<L>> rows{
        {QT_TRANSLATE_NOOP("Project", "[σH]取值"),
         [](const L &l) { return l.Rule_type; },
         {},
         &sigmaHRuleChoices()},
        {QT_TRANSLATE_NOOP("Project", "KH"), [](const L &l) { return l.Rock_KH; },
         InputRanges::RockFactor, nullptr},
        {QT_TRANSLATE_NOOP("Project", "η"), [](const L &l) { return l.Rock_eta; },
         InputRanges::RockFactor, nullptr},
        {QT_TRANSLATE_NOOP("Project", "R(MPa)"), [](const L &l) { return l.Rock_R; },
         InputRanges::RockStrength, nullptr},
        {QT_TRANSLATE_NOOP("Project", "[σH](kPa)"), [](const L &l) { return l.Given_value; },
         InputRanges::GivenSigmaH, nullptr},
    };
    return rows;
}

// The design values of an anchor (in design.xml), as its rows admit them.
const std::vector<ValueRow<Anchor>> &anchorRows()
{
    using A = Anchor;
    static const std::vector<ValueRow<A>> rows{
        {QT_TRANSLATE_NOOP("Project", "粘结强度frbk(kPa)"),
         [](const A &a) { return a.Design_frbk; }, InputRanges::BondStrength, nullptr},
        {QT_TRANSLATE_NOOP("Project", "注浆体强度等级M"),
         [](const A &a) { return a.Design_grout; },
         {},
         &groutGradeChoices()},
    };
    return rows;
}

} // namespace

const std::vector<double> &switchChoices()
{
    static const std::vector<double> choices{0, 1};
    return choices;
}

const std::vector<double> &slopeGradeChoices()
{
    static const std::vector<double> choices{GradeOne, GradeTwo, GradeThree};
    return choices;
}

const std::vector<double> &anchorServiceChoices()
{
    static const std::vector<double> choices{PermanentAnchor, TemporaryAnchor};
    return choices;
}

const std::vector<double> &groutGradeChoices()
{
    static const std::vector<double> choices(std::begin(kGroutGrades), std::end(kGroutGrades));
    return choices;
}

QString anchorDesignFault(const std::vector<Anchor> &anchors)
{
    for (std::size_t n = 0; n < anchors.size(); ++n) {
        const QString fault =
            firstFault([n] { return tr("锚索(杆)%1").arg(n + 1); }, anchors[n], anchorRows());
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

const std::vector<double> &steelGradeChoices()
{
    static const std::vector<double> choices{HPB300, HRB335, HRB400, HRB500};
    return choices;
}

const std::vector<double> &barDiameterChoices()
{
    static const std::vector<double> choices{14, 16, 18, 20, 22, 25, 28, 32, 36, 40};
    return choices;
}

const std::vector<double> &stirrupDiameterChoices()
{
    static const std::vector<double> choices{8, 10, 12, 14, 16};
    return choices;
}

const std::vector<double> &sigmaHRuleChoices()
{
    static const std::vector<double> choices{SoilSigmaH, RockSigmaH, GivenSigmaH};
    return choices;
}

QString designParameterFault(const DesignData &design)
{
    return firstFault([] { return tr("设计参数"); }, design, parameterRows());
}

QString designValueFault(const DesignData &design, const std::vector<SoilData> &soils)
{
    QString fault = designParameterFault(design);
    for (std::size_t n = 0; fault.isEmpty() && n < design.layers.size(); ++n) {
        fault = firstFault(
            [&] {
                return tr("设计参数")
                       + (n < soils.size() ? tr("岩土层%1(%2)").arg(n + 1).arg(soils[n].Name)
                                           : tr("岩土层%1").arg(n + 1));
            },
            design.layers[n], layerRows());
    }
    return fault;
}
