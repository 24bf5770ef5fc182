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

template <class R>
Expected<void> firstFault(const std::function<QString()> &prefix, const R &record,
                          const std::vector<ValueRow<R>> &rows)
{
    for (const ValueRow<R> &row : rows) {
        const double value = row.value(record);
        if (row.choices ? isChoice(value, *row.choices) : keepsRange(value, row.range))
            continue;
        const QString field = prefix() + tr(row.label);
        return row.choices ? checkChoice(field, value, *row.choices)
                           : checkRange(field, value, row.range);
    }
    return success();
}

using D = DesignData;

// A parameter typed in a range, and one picked from choices; `shown` is the
// dialog's label where it adds a note to the label faults name.
template <class T>
ValueRow<D> ranged(const char *label, T D::*field, const InputRange &range,
                   const char *shown = nullptr)
{
    return {label,   [field](const D &d) { return double(d.*field); }, range,
            nullptr, [field](D &d, double v) { d.*field = T(v); },     shown};
}

template <class T>
ValueRow<D> chosen(const char *label, T D::*field, const std::vector<double> &choices)
{
    return {label,    [field](const D &d) { return double(d.*field); }, {},
            &choices, [field](D &d, double v) { d.*field = T(v); },     nullptr};
}

} // namespace

const std::vector<ValueRow<DesignData>> &designParameterRows()
{
    namespace R = InputRanges;
    static const std::vector<ValueRow<D>> rows{
        ranged(QT_TRANSLATE_NOOP("Project", "重要性系数γ0"), &D::Factor_gamma0, R::LoadFactor),
        ranged(QT_TRANSLATE_NOOP("Project", "荷载分项系数γF"), &D::Factor_gammaF, R::LoadFactor),
        chosen(QT_TRANSLATE_NOOP("Project", "纵筋牌号"), &D::Bar_grade, steelGradeChoices()),
        chosen(QT_TRANSLATE_NOOP("Project", "纵筋直径(mm)"), &D::Bar_diameter,
               barDiameterChoices()),
        chosen(QT_TRANSLATE_NOOP("Project", "箍筋牌号"), &D::Stirrup_grade, steelGradeChoices()),
        chosen(QT_TRANSLATE_NOOP("Project", "箍筋直径(mm)"), &D::Stirrup_diameter,
               stirrupDiameterChoices()),
        ranged(QT_TRANSLATE_NOOP("Project", "矩形截面箍筋肢数"), &D::Stirrup_legs, R::StirrupLegs),
        ranged(QT_TRANSLATE_NOOP("Project", "最小箍筋间距(mm)"), &D::Stirrup_minSpacing,
               R::StirrupSpacing),
        ranged(QT_TRANSLATE_NOOP("Project", "纵筋合力点至截面边缘as(mm)"), &D::Cover_as,
               R::CoverToBar),
        ranged(QT_TRANSLATE_NOOP("Project", "滑面处位移限值(mm)"), &D::Limit_slide,
               R::DisplacementLimit),
        ranged(QT_TRANSLATE_NOOP("Project", "桩顶位移限值(mm)"), &D::Limit_head,
               R::DisplacementLimit, QT_TRANSLATE_NOOP("Project", "桩顶位移限值(mm, 0为不验算)")),
        ranged(QT_TRANSLATE_NOOP("Project", "最小嵌固深度/桩长"), &D::Embed_ratio, R::EmbedRatio,
               QT_TRANSLATE_NOOP("Project", "最小嵌固深度/桩长(程序默认1/3, 0为不验算)")),
        chosen(QT_TRANSLATE_NOOP("Project", "边坡工程安全等级(锚杆)"), &D::Anchor_grade,
               slopeGradeChoices()),
        chosen(QT_TRANSLATE_NOOP("Project", "锚杆使用年限"), &D::Anchor_service,
               anchorServiceChoices()),
        ranged(QT_TRANSLATE_NOOP("Project", "锚杆筋体抗拉安全系数Kb"), &D::Anchor_Kb,
               R::AnchorSafety),
        ranged(QT_TRANSLATE_NOOP("Project", "锚杆抗拔安全系数K"), &D::Anchor_K, R::AnchorSafety),
        ranged(QT_TRANSLATE_NOOP("Project", "钢绞线抗拉强度设计值fpy(MPa)"), &D::Anchor_fpy,
               R::StrandStrength),
        chosen(QT_TRANSLATE_NOOP("Project", "锚杆钢筋牌号"), &D::Anchor_barGrade,
               steelGradeChoices()),
        ranged(QT_TRANSLATE_NOOP("Project", "推力准永久值系数ψq(裂缝宽度)"), &D::Crack_psiQ,
               R::QuasiPermanent),
        ranged(QT_TRANSLATE_NOOP("Project", "裂缝宽度限值wlim(mm)"), &D::Crack_limit,
               R::CrackLimit),
        chosen(QT_TRANSLATE_NOOP("Project", "纵筋分段截断"), &D::Cut_enabled, switchChoices()),
        ranged(QT_TRANSLATE_NOOP("Project", "每侧纵筋分段数"), &D::Cut_zones, R::CutZones,
               QT_TRANSLATE_NOOP("Project", "每侧纵筋分段数(1~3)")),
    };
    return rows;
}

namespace {

// A layer's value typed in a range.
ValueRow<LayerDesign> layerValue(const char *label, double LayerDesign::*field,
                                 const InputRange &range)
{
    return {label, [field](const LayerDesign &l) { return l.*field; }, range, nullptr,
            [field](LayerDesign &l, double v) { l.*field = v; }};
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

const std::vector<ValueRow<LayerDesign>> &designLayerRows()
{
    using L = LayerDesign;
    namespace R = InputRanges;
    static const std::vector<ValueRow<L>> rows{
        {QT_TRANSLATE_NOOP("Project", "[σH]取值"),
         [](const L &l) { return l.Rule_type; },
         {},
         &sigmaHRuleChoices(),
         [](L &l, double v) { l.Rule_type = short(v); }},
        layerValue(QT_TRANSLATE_NOOP("Project", "KH"), &L::Rock_KH, R::RockFactor),
        layerValue(QT_TRANSLATE_NOOP("Project", "η"), &L::Rock_eta, R::RockFactor),
        layerValue(QT_TRANSLATE_NOOP("Project", "R(MPa)"), &L::Rock_R, R::RockStrength),
        layerValue(QT_TRANSLATE_NOOP("Project", "[σH](kPa)"), &L::Given_value, R::GivenSigmaH),
    };
    return rows;
}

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

Expected<void> anchorDesignFault(const std::vector<Anchor> &anchors)
{
    for (std::size_t n = 0; n < anchors.size(); ++n) {
        Expected<void> fault =
            firstFault([n] { return tr("锚索(杆)%1").arg(n + 1); }, anchors[n], anchorRows());
        if (!fault)
            return fault;
    }
    return success();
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

Expected<void> designParameterFault(const DesignData &design)
{
    return firstFault([] { return tr("设计参数"); }, design, designParameterRows());
}

Expected<void> designValueFault(const DesignData &design, const std::vector<SoilData> &soils)
{
    Expected<void> fault = designParameterFault(design);
    for (std::size_t n = 0; fault && n < design.layers.size(); ++n) {
        fault = firstFault(
            [&] {
                return tr("设计参数")
                       + (n < soils.size() ? tr("岩土层%1(%2)").arg(n + 1).arg(soils[n].Name)
                                           : tr("岩土层%1").arg(n + 1));
            },
            design.layers[n], designLayerRows());
    }
    return fault;
}
