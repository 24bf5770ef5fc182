#include "engine/InputCheck.h"

#include <cmath>
#include <initializer_list>

#include <QCoreApplication>
#include <QStringList>

#include "engine/Engine.h"
#include "engine/InputValues.h"
#include "engine/Loads.h"
#include "engine/Analysis.h"
#include "model/LogEntry.h"

namespace {

// True when elevation a lies more than the tolerance above elevation b. A
// value that is no number (possible from a hand-made file) fails the test
// it takes part in, so that it never reaches the model.
bool above(double a, double b)
{
    return !(a - b <= kTolerance);
}

// True when a length or distance is shorter than the least it may be, or is
// no finite number (an infinite pile from a file would give an infinite
// element length).
bool shorter(double value, double least)
{
    return !(value >= least) || !std::isfinite(value);
}

// Tests of one pile bottom against the slide surface, the excavation and the
// ground, in the order the check runs them.
int checkBottom(const AnalysedProject &dc, double bottom)
{
    if (above(bottom, dc.project.baseData.SlideDepth_yg))
        return CodeBottomAboveSlide;
    if (above(bottom, dc.project.baseData.CutDepth_yg))
        return CodeBottomAboveCut;
    if (above(bottom, 0))
        return CodeBottomAboveGround;
    return CodeOk;
}

int checkElevations(const AnalysedProject &dc)
{
    const PileData &front = dc.project.pileData;
    const PileData &back = dc.project.pileBackData;
    const bool doubleRow = isDoubleRow(dc.project);

    // A project without any layer has no ground to carry the piles at all.
    // The layers must reach the deepest pile bottom: each bottom is tested,
    // which for two numbers is the test against the lower one.
    if (dc.project.soilDatas.empty())
        return CodeSoilTooShallow;
    const double layersEnd = dc.project.soilDatas.back().Position_bottomY;
    if (above(layersEnd, front.Bottom_yg) || (doubleRow && above(layersEnd, back.Bottom_yg)))
        return CodeSoilTooShallow;

    if (int code = checkBottom(dc, front.Bottom_yg))
        return code;
    if (!doubleRow)
        return CodeOk;
    if (above(front.Bottom_yg, back.Top_yg) || above(back.Bottom_yg, front.Top_yg))
        return CodeRowsNoOverlap;
    return checkBottom(dc, back.Bottom_yg);
}

int checkSizes(const AnalysedProject &dc)
{
    const PileData &front = dc.project.pileData;
    const PileData &back = dc.project.pileBackData;
    if (shorter(front.Size_length, kMinPileLength))
        return CodePileTooShort;
    if (!isDoubleRow(dc.project))
        return CodeOk;
    if (shorter(back.Size_length, kMinPileLength))
        return CodePileTooShort;
    if (shorter(dc.project.baseData.Position_row,
                (sectionDepth(front) + sectionDepth(back) + kRowClearance) * 0.5))
        return CodeRowsTooClose;
    return CodeOk;
}

// Vertical component of the fixed-end force at one end of an element.
double verticalEndForce(const BeamInfo &beam, double axial, double transverse)
{
    return beam.s * axial + beam.c * transverse;
}

bool hasVerticalLoad(const AnalysedProject &dc)
{
    for (const Node &node : dc.model.nodeDatas) {
        if (qAbs(node.FY) > kTolerance)
            return true;
    }
    for (const BeamInfo &beam : dc.model.beamDatas) {
        if (qAbs(verticalEndForce(beam, beam.Ni, beam.Qi)) > kTolerance
            || qAbs(verticalEndForce(beam, beam.Nj, beam.Qj)) > kTolerance)
            return true;
    }
    return false;
}

bool hasSidewaysLoad(const AnalysedProject &dc)
{
    for (const Node &node : dc.model.nodeDatas) {
        if (qAbs(node.FX) > kTolerance || qAbs(node.FM) > kTolerance)
            return true;
    }
    for (const BeamInfo &beam : dc.model.beamDatas) {
        // Horizontal component of the end forces in element axes, and the end moments.
        if (qAbs(beam.c * beam.Ni - beam.s * beam.Qi) > kTolerance
            || qAbs(beam.c * beam.Nj - beam.s * beam.Qj) > kTolerance || qAbs(beam.Mi) > kTolerance
            || qAbs(beam.Mj) > kTolerance)
            return true;
    }
    return false;
}

bool anySpring(const AnalysedProject &dc)
{
    for (const Node &node : dc.model.nodeDatas) {
        if (node.Kl > kTolerance || node.Kr > kTolerance)
            return true;
    }
    return false;
}

// Without springs only the pile-bottom supports hold the frame sideways: one
// clamped bottom, or two bottoms held in x (the portal of a double row).
bool supportsHoldSideways(const AnalysedProject &dc)
{
    int heldInX = 0;
    for (const auto &entry : dc.model.constraints) {
        const int node = entry.first / 10;
        if (entry.first % 10 != 1)
            continue;
        ++heldInX;
        if (dc.model.constraints.count(node * 10 + 3))
            return true;
    }
    return heldInX >= 2;
}

bool verticallySupported(const AnalysedProject &dc)
{
    for (const auto &entry : dc.model.constraints) {
        if (entry.first % 10 == 2)
            return true;
    }
    return false;
}

} // namespace

int checkData(const AnalysedProject &dc)
{
    if (int code = checkElevations(dc))
        return code;
    if (int code = checkSizes(dc))
        return code;
    if (above(dc.project.baseData.CutDepth_yg, dc.project.pileData.Top_yg))
        return CodeCutAboveTop;
    // Numbers a file can hold but the dialogs never give, and forces or
    // anchors off their members, after the tests above have had their say on
    // the elevations they read.
    if (!valueFault(dc).isEmpty())
        return CodeValueOutOfRange;
    if (!positionFault(dc).isEmpty())
        return CodePositionOffMember;
    return CodeOk;
}

QStringList inputNoteMessages(const AnalysedProject &dc)
{
    const BaseData &base = dc.project.baseData;
    QStringList notes;
    if (above(base.SlideDepth_yg, base.CutDepth_yg))
        notes << QCoreApplication::translate(
                     "Analysis", "提示：开挖深度%1m大于滑面深度%2m：滑面至开挖面之间桩前无岩土，"
                                 "桩前土弹簧与嵌固段侧向承载力自开挖面(%3m)起算")
                     .arg(QString::number(base.CutDepth_h, 'g', 6),
                          QString::number(base.SlideDepth_h, 'g', 6),
                          QString::number(base.CutDepth_yg, 'f', 2));
    return notes;
}

namespace {

// The line of a check that names what it found, or its general line when the
// project shows no such fault.
QString namedError(const QString &fault, const char *general)
{
    const QString prefix = QCoreApplication::translate("Analysis", "错误：");
    return fault.isEmpty() ? prefix + QCoreApplication::translate("Analysis", general)
                           : prefix + fault;
}

} // namespace

QString errorMessage(const AnalysedProject &dc, int code)
{
    if (code == CodeValueOutOfRange) {
        return namedError(valueFault(dc), "数据超出允许范围");
    }
    if (code == CodePositionOffMember) {
        return namedError(positionFault(dc), "作用力或锚索(杆)不在其作用对象上");
    }
    const char *line = nullptr;
    switch (code) {
    case CodeSoilTooShallow: line = "错误：土层深度不够"; break;
    case CodeBottomAboveSlide: line = "错误：桩底高于滑面"; break;
    case CodeBottomAboveCut: line = "错误：桩底高于开挖面"; break;
    case CodeRowsNoOverlap: line = "错误：前后排桩上下无重叠区域"; break;
    case CodePileTooShort: line = "错误：桩长小于2m"; break;
    case CodeRowsTooClose: line = "错误：前后排桩间距太小"; break;
    case CodeBottomAboveGround: line = "错误：桩底高于地面"; break;
    case CodeCutAboveTop: line = "错误：开挖面高于桩顶"; break;
    case CodeSolverNotConverged: line = "警告：迭代过程没有收敛"; break;
    case CodeSolverFailed: line = "错误：过程求解失败"; break;
    case CodeTooManyNodes: line = "错误：计算模型节点过多"; break;
    case CodeVerticalMechanism: line = "错误：桩底均为自由且有竖向荷载，结构竖向可动"; break;
    case CodeHorizontalMechanism: line = "错误：桩身无土弹簧且桩底约束不足，结构水平可动"; break;
    case CodeMechanism: line = "错误：结构的转动或平移无约束，结构可动"; break;
    case CodeTrialsFailed: line = "错误：试算过程失败"; break;
    default: line = "未知错误"; break;
    }
    return QCoreApplication::translate("Analysis", line);
}

QStringList inputNotes(const AnalysedProject &dc)
{
    return outputLines(inputNoteMessages(dc));
}

QString errorLine(const AnalysedProject &dc, int code)
{
    return QStringLiteral(">>") + errorMessage(dc, code);
}

void showError(Analysis &dc, int code)
{
    dc.log.push_back({Severity::Error, errorMessage(dc, code)});
}

namespace {

bool allFinite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

} // namespace

bool modelFinite(const AnalysedProject &dc)
{
    for (const Node &n : dc.model.nodeDatas) {
        if (!allFinite({n.Xg, n.Yg, n.b0, n.upH, n.downH, n.Kr, n.Kl, n.FX, n.FY, n.FM}))
            return false;
    }
    for (const BeamInfo &e : dc.model.beamDatas) {
        if (!allFinite({e.E, e.A, e.I, e.L, e.c, e.s, e.Ni, e.Qi, e.Mi, e.Nj, e.Qj, e.Mj}))
            return false;
    }
    return true;
}

bool resultsFinite(const AnalysedProject &dc)
{
    if (!modelFinite(dc))
        return false;
    for (const Node &n : dc.model.nodeDatas) {
        if (!allFinite({n.Origin, n.Dx}))
            return false;
    }
    for (const BeamInfo &e : dc.model.beamDatas) {
        if (!allFinite({e.Origin, e.Dl}))
            return false;
    }
    for (const ResultInfo &r : dc.model.resultDatas) {
        if (!allFinite({r.Xi, r.Yi, r.Ai, r.Xj, r.Yj, r.Aj, r.Ni, r.Qi, r.Mi, r.Nj, r.Qj, r.Mj,
                        r.SPi, r.SPj, r.BPi, r.BPj}))
            return false;
    }
    // An anchor that takes no part keeps the force it had.
    for (const Anchor &a : dc.project.anchors) {
        if (anchorActs(dc, a) && !std::isfinite(a.Result_forceH))
            return false;
    }
    return true;
}

bool modelTooLarge(const AnalysedProject &dc)
{
    return dc.model.nodeDatas.size() > static_cast<size_t>(kMaxNodes);
}

bool verticalMechanism(const AnalysedProject &dc)
{
    return !verticallySupported(dc) && hasVerticalLoad(dc);
}

bool horizontalMechanism(const AnalysedProject &dc)
{
    return !anySpring(dc) && !supportsHoldSideways(dc) && hasSidewaysLoad(dc);
}
