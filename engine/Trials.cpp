#include "engine/Trials.h"

#include <QCoreApplication>

#include "engine/DataMatrix.h"
#include "engine/Engine.h"
#include "engine/InputCheck.h"
#include "model/DataCenter.h"

bool interactsThroughSoil(const DataCenter &dc)
{
    return dc.baseData.PileForm == DoubleRow && dc.baseData.Setting_interact == EsInteraction;
}

namespace {

// A soil element switched off carries nothing; one switched on again gets
// back the modulus it was built with.
void applySoilElementStates(std::vector<BeamInfo> &elements)
{
    for (BeamInfo &e : elements) {
        if (e.ob != SoilBetween)
            continue;
        if (e.bEs == EsOff)
            e.E = 0;
        else if (e.bEs != EsInitial)
            e.E = e.Origin;
    }
}

// Every node, the back pile's top joint included, takes the x displacement of
// this trial from the elements it ends; between the piles each soil element
// takes its change of length.
void storeDisplacements(DataCenter &dc, bool coupled)
{
    const int nodeCount = int(dc.nodeDatas.size());
    for (const ResultInfo &r : dc.resultDatas) {
        if (r.i >= 0 && r.i < nodeCount)
            dc.nodeDatas[r.i].Dx = r.Xi;
        if (r.j >= 0 && r.j < nodeCount)
            dc.nodeDatas[r.j].Dx = r.Xj;
    }
    if (!coupled)
        return;
    for (const ResultInfo &r : dc.resultDatas) {
        for (BeamInfo &e : dc.beamDatas) {
            if (e.ob == SoilBetween && e.i == r.i && e.j == r.j) {
                e.Dl = r.Xj - r.Xi;
                break;
            }
        }
    }
}

int runTrials(DataCenter &dc, bool coupled, TrialLog *log)
{
    DataMatrix system;
    system.setBeamLoads(dc.beamDatas);
    system.setNodeLoads(dc.nodeDatas);
    system.makeLoadVector();

    int flags = 0;
    for (int n = 1;;) {
        if (coupled && n > 1 && (flags & SoilElementChanged))
            applySoilElementStates(dc.beamDatas);
        system.assembleBeams(dc.beamDatas);
        system.removeLower();
        system.setSupports(dc.constraints);
        system.saveOrigins(dc.nodeDatas);
        system.setSprings(dc.nodeDatas);
        system.makeMatrix(3 * int(dc.nodeDatas.size()));

        const int code = system.solve();
        if (log) {
            log->iterations.push_back(system.iterations());
            log->residuals.push_back(system.residual());
            log->codes.push_back(code);
        }
        // A solution that is not a number would spread into every result;
        // the run ends with the solver's failure instead.
        if (!system.solutionFinite())
            return CodeSolverFailed;
        if (code != CodeOk)
            showError(dc, code);
        system.calcEffects(dc.beamDatas, dc.resultDatas);

        dc.appendOutInfo(QCoreApplication::translate("DataCenter", ">>第%1次试算").arg(n));
        ++n;
        if (n > kMaxTrials)
            return CodeTrialsFailed;

        storeDisplacements(dc, coupled);
        flags = updateStates(dc);
        const bool settled = coupled ? flags == 0 : !(flags & SpringSideChanged);
        if (settled) {
            dc.appendOutInfo(QCoreApplication::translate("DataCenter", ">>计算结束"));
            return CodeOk;
        }
    }
}

} // namespace

int updateStates(DataCenter &dc)
{
    int flags = 0;
    for (Node &n : dc.nodeDatas) {
        if (n.Dx > kTolerance && n.RorL == LeftSpring) {
            n.RorL = RightSpring;
            flags |= SpringSideChanged;
        }
        if (n.Dx < -kTolerance && n.RorL == RightSpring) {
            n.RorL = LeftSpring;
            flags |= SpringSideChanged;
        }
    }
    if (!interactsThroughSoil(dc))
        return flags;
    for (BeamInfo &e : dc.beamDatas) {
        if (e.ob != SoilBetween)
            continue;
        // A soil element that got longer would pull: it is switched off.
        const int state = e.Dl > kTolerance ? EsOff : EsOn;
        if (state != e.bEs) {
            e.bEs = state;
            flags |= SoilElementChanged;
        }
    }
    return flags;
}

int trialIndependent(DataCenter &dc, TrialLog *log)
{
    return runTrials(dc, false, log);
}

int trialCoupled(DataCenter &dc, TrialLog *log)
{
    return runTrials(dc, true, log);
}

int trialIndependent(DataCenter &dc)
{
    return trialIndependent(dc, nullptr);
}

int trialCoupled(DataCenter &dc)
{
    return trialCoupled(dc, nullptr);
}
