#include "engine/Trials.h"

#include <QCoreApplication>

#include "engine/DataMatrix.h"
#include "engine/Engine.h"
#include "engine/InputCheck.h"
#include "engine/Analysis.h"
#include "model/LogEntry.h"

bool interactsThroughSoil(const Project &project)
{
    return isDoubleRow(project) && project.baseData.Setting_interact == EsInteraction;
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

// Every node that ends an element, the back pile's top joint included, takes
// the x displacement of this trial; between the piles each soil element takes
// its change of length. (The element end forces are recovered only for the
// trial that ends the run.)
void storeDisplacements(Analysis &dc, const Eigen::VectorXd &solution, bool coupled)
{
    const int nodeCount = int(dc.model.nodeDatas.size());
    const auto inside = [nodeCount](int node) { return node >= 0 && node < nodeCount; };
    for (BeamInfo &e : dc.model.beamDatas) {
        if (!inside(e.i) || !inside(e.j))
            continue;
        const double xi = solution[3 * e.i];
        const double xj = solution[3 * e.j];
        dc.model.nodeDatas[std::size_t(e.i)].Dx = xi;
        dc.model.nodeDatas[std::size_t(e.j)].Dx = xj;
        if (coupled && e.ob == SoilBetween)
            e.Dl = xj - xi;
    }
}

QString tr(const char *text)
{
    return QCoreApplication::translate("Analysis", text);
}

// The failure of a solver's code: a frame nothing holds, or no answer.
Failure solverFailure(int code)
{
    return code == CodeMechanism ? fail(tr("错误：结构的转动或平移无约束，结构可动"), CodeMechanism)
                                 : solverFailed();
}

} // namespace

Failure solverFailed()
{
    return fail(tr("错误：过程求解失败"), CodeSolverFailed);
}

Expected<void> runTrials(Analysis &dc, bool coupled, TrialLog &log)
{
    DataMatrix system(int(dc.model.nodeDatas.size()));
    system.setBeamLoads(dc.model.beamDatas);
    system.setNodeLoads(dc.model.nodeDatas);
    system.makeLoadVector();
    system.makePattern(dc.model.beamDatas, dc.model.constraints);

    int flags = 0;
    for (int n = 1;;) {
        if (coupled && n > 1 && (flags & SoilElementChanged))
            applySoilElementStates(dc.model.beamDatas);
        system.assembleBeams(dc.model.beamDatas);
        system.setSupports(dc.model.constraints);
        system.saveOrigins(dc.model.nodeDatas);
        system.setSprings(dc.model.nodeDatas);

        const int code = system.solve();
        log.codes.push_back(code);
        log.corrections.push_back(system.lastCorrection());
        log.factorizations = system.factorizations();
        // A frame that cannot be factorised, or that nothing holds, has no
        // answer; nor has one whose solution is not a number.
        if (code != CodeOk)
            return solverFailure(code);
        if (!system.solution.allFinite())
            return solverFailed();

        ++log.solved;
        ++n;
        if (n > kMaxTrials) {
            system.calcEffects(dc.model.beamDatas, dc.model.resultDatas);
            return fail(tr("错误：试算过程失败"), CodeTrialsFailed);
        }

        storeDisplacements(dc, system.solution, coupled);
        flags = updateStates(dc);
        const bool settled = coupled ? flags == 0 : !(flags & SpringSideChanged);
        if (settled) {
            system.calcEffects(dc.model.beamDatas, dc.model.resultDatas);
            log.settled = true;
            return success();
        }
    }
}

int updateStates(Analysis &dc)
{
    int flags = 0;
    for (Node &n : dc.model.nodeDatas) {
        if (n.Dx > kTolerance && n.RorL == LeftSpring) {
            n.RorL = RightSpring;
            flags |= SpringSideChanged;
        }
        if (n.Dx < -kTolerance && n.RorL == RightSpring) {
            n.RorL = LeftSpring;
            flags |= SpringSideChanged;
        }
    }
    if (!interactsThroughSoil(dc.project))
        return flags;
    for (BeamInfo &e : dc.model.beamDatas) {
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

QStringList trialMessages(const TrialLog &log)
{
    QStringList lines;
    for (int n = 1; n <= log.solved; ++n)
        lines << tr("第%1次试算").arg(n);
    if (log.settled)
        lines << tr("计算结束");
    return lines;
}
