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

QString tr(const char *text)
{
    return QCoreApplication::translate("Analysis", text);
}

// A refusal of the check: its code and its line.
Failure refusal(AnalysisCode code, const char *line)
{
    return fail(tr(line), code);
}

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
Expected<void> checkBottom(const Project &project, double bottom)
{
    if (above(bottom, project.baseData.SlideDepth_yg))
        return refusal(CodeBottomAboveSlide, "错误：桩底高于滑面");
    if (above(bottom, project.baseData.CutDepth_yg))
        return refusal(CodeBottomAboveCut, "错误：桩底高于开挖面");
    if (above(bottom, 0))
        return refusal(CodeBottomAboveGround, "错误：桩底高于地面");
    return success();
}

Expected<void> checkElevations(const Project &project)
{
    const PileData &front = project.pileData;
    const PileData &back = project.pileBackData;
    const bool doubleRow = isDoubleRow(project);

    // A project without any layer has no ground to carry the piles at all.
    // The layers must reach the deepest pile bottom: each bottom is tested,
    // which for two numbers is the test against the lower one.
    const Failure shallow = refusal(CodeSoilTooShallow, "错误：土层深度不够");
    if (project.soilDatas.empty())
        return shallow;
    const double layersEnd = project.soilDatas.back().Position_bottomY;
    if (above(layersEnd, front.Bottom_yg) || (doubleRow && above(layersEnd, back.Bottom_yg)))
        return shallow;

    if (auto bottom = checkBottom(project, front.Bottom_yg); !bottom)
        return bottom;
    if (!doubleRow)
        return success();
    if (above(front.Bottom_yg, back.Top_yg) || above(back.Bottom_yg, front.Top_yg))
        return refusal(CodeRowsNoOverlap, "错误：前后排桩上下无重叠区域");
    return checkBottom(project, back.Bottom_yg);
}

Expected<void> checkSizes(const Project &project)
{
    const PileData &front = project.pileData;
    const PileData &back = project.pileBackData;
    const Failure tooShort = refusal(CodePileTooShort, "错误：桩长小于2m");
    if (shorter(front.Size_length, kMinPileLength))
        return tooShort;
    if (!isDoubleRow(project))
        return success();
    if (shorter(back.Size_length, kMinPileLength))
        return tooShort;
    if (shorter(project.baseData.Position_row,
                (sectionDepth(front) + sectionDepth(back) + kRowClearance) * 0.5))
        return refusal(CodeRowsTooClose, "错误：前后排桩间距太小");
    return success();
}

// A fault the check found in the values, as its line names it ("错误：" and
// the fault), with the check's code.
Expected<void> namedRefusal(Expected<void> fault, AnalysisCode code)
{
    if (fault)
        return fault;
    Failure named = fault.failure();
    named.message = tr("错误：") + named.message;
    named.code = code;
    return named;
}

// Vertical component of the fixed-end force at one end of an element.
double verticalEndForce(const BeamInfo &beam, double axial, double transverse)
{
    return beam.s * axial + beam.c * transverse;
}

bool hasVerticalLoad(const AnalysedProject &analysed)
{
    for (const Node &node : analysed.model.nodeDatas) {
        if (qAbs(node.FY) > kTolerance)
            return true;
    }
    for (const BeamInfo &beam : analysed.model.beamDatas) {
        if (qAbs(verticalEndForce(beam, beam.Ni, beam.Qi)) > kTolerance
            || qAbs(verticalEndForce(beam, beam.Nj, beam.Qj)) > kTolerance)
            return true;
    }
    return false;
}

bool hasSidewaysLoad(const AnalysedProject &analysed)
{
    for (const Node &node : analysed.model.nodeDatas) {
        if (qAbs(node.FX) > kTolerance || qAbs(node.FM) > kTolerance)
            return true;
    }
    for (const BeamInfo &beam : analysed.model.beamDatas) {
        // Horizontal component of the end forces in element axes, and the end moments.
        if (qAbs(beam.c * beam.Ni - beam.s * beam.Qi) > kTolerance
            || qAbs(beam.c * beam.Nj - beam.s * beam.Qj) > kTolerance || qAbs(beam.Mi) > kTolerance
            || qAbs(beam.Mj) > kTolerance)
            return true;
    }
    return false;
}

bool anySpring(const AnalysedProject &analysed)
{
    for (const Node &node : analysed.model.nodeDatas) {
        if (node.Kl > kTolerance || node.Kr > kTolerance)
            return true;
    }
    return false;
}

// Without springs only the pile-bottom supports hold the frame sideways: one
// clamped bottom, or two bottoms held in x (the portal of a double row).
bool supportsHoldSideways(const AnalysedProject &analysed)
{
    int heldInX = 0;
    for (const auto &entry : analysed.model.constraints) {
        const int node = entry.first / 10;
        if (entry.first % 10 != 1)
            continue;
        ++heldInX;
        if (analysed.model.constraints.count(node * 10 + 3))
            return true;
    }
    return heldInX >= 2;
}

bool verticallySupported(const AnalysedProject &analysed)
{
    for (const auto &entry : analysed.model.constraints) {
        if (entry.first % 10 == 2)
            return true;
    }
    return false;
}

} // namespace

Expected<void> checkData(const AnalysedProject &analysed)
{
    if (auto elevations = checkElevations(analysed.project); !elevations)
        return elevations;
    if (auto sizes = checkSizes(analysed.project); !sizes)
        return sizes;
    if (above(analysed.project.baseData.CutDepth_yg, analysed.project.pileData.Top_yg))
        return refusal(CodeCutAboveTop, "错误：开挖面高于桩顶");
    // Numbers a file can hold but the dialogs never give, and forces or
    // anchors off their members, after the tests above have had their say on
    // the elevations they read.
    if (auto values = namedRefusal(valueFault(analysed), CodeValueOutOfRange); !values)
        return values;
    return namedRefusal(positionFault(analysed.project), CodePositionOffMember);
}

QStringList inputNoteMessages(const Project &project)
{
    const BaseData &base = project.baseData;
    QStringList notes;
    if (above(base.SlideDepth_yg, base.CutDepth_yg))
        notes << tr("提示：开挖深度%1m大于滑面深度%2m：滑面至开挖面之间桩前无岩土，"
                    "桩前土弹簧与嵌固段侧向承载力自开挖面(%3m)起算")
                     .arg(QString::number(base.CutDepth_h, 'g', 6),
                          QString::number(base.SlideDepth_h, 'g', 6),
                          QString::number(base.CutDepth_yg, 'f', 2));
    return notes;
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

bool modelFinite(const AnalysedProject &analysed)
{
    for (const Node &n : analysed.model.nodeDatas) {
        if (!allFinite({n.Xg, n.Yg, n.b0, n.upH, n.downH, n.Kr, n.Kl, n.FX, n.FY, n.FM}))
            return false;
    }
    for (const BeamInfo &e : analysed.model.beamDatas) {
        if (!allFinite({e.E, e.A, e.I, e.L, e.c, e.s, e.Ni, e.Qi, e.Mi, e.Nj, e.Qj, e.Mj}))
            return false;
    }
    return true;
}

bool resultsFinite(const AnalysedProject &analysed)
{
    if (!modelFinite(analysed))
        return false;
    for (const Node &n : analysed.model.nodeDatas) {
        if (!allFinite({n.Origin, n.Dx}))
            return false;
    }
    for (const BeamInfo &e : analysed.model.beamDatas) {
        if (!allFinite({e.Origin, e.Dl}))
            return false;
    }
    for (const ResultInfo &r : analysed.model.resultDatas) {
        if (!allFinite({r.Xi, r.Yi, r.Ai, r.Xj, r.Yj, r.Aj, r.Ni, r.Qi, r.Mi, r.Nj, r.Qj, r.Mj,
                        r.SPi, r.SPj, r.BPi, r.BPj}))
            return false;
    }
    // An anchor that takes no part keeps the force it had.
    for (const Anchor &a : analysed.project.anchors) {
        if (anchorActs(analysed.project, a) && !std::isfinite(a.Result_forceH))
            return false;
    }
    return true;
}

bool modelTooLarge(const AnalysedProject &analysed)
{
    return analysed.model.nodeDatas.size() > static_cast<size_t>(kMaxNodes);
}

bool verticalMechanism(const AnalysedProject &analysed)
{
    return !verticallySupported(analysed) && hasVerticalLoad(analysed);
}

bool horizontalMechanism(const AnalysedProject &analysed)
{
    return !anySpring(analysed) && !supportsHoldSideways(analysed) && hasSidewaysLoad(analysed);
}
