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
void storeDisplacements(Analysis &analysis, const Eigen::VectorXd &solution, bool coupled)
{
    const int nodeCount = int(analysis.model.nodeDatas.size());
    const auto inside = [nodeCount](int node) { return node >= 0 && node < nodeCount; };
    for (BeamInfo &e : analysis.model.beamDatas) {
        if (!inside(e.i) || !inside(e.j))
            continue;
        const double xi = solution[3 * e.i];
        const double xj = solution[3 * e.j];
        analysis.model.nodeDatas[std::size_t(e.i)].Dx = xi;
        analysis.model.nodeDatas[std::size_t(e.j)].Dx = xj;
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

Expected<void> runTrials(Analysis &analysis, bool coupled, TrialLog &log)
{
    DataMatrix system(int(analysis.model.nodeDatas.size()));
    system.setBeamLoads(analysis.model.beamDatas);
    system.setNodeLoads(analysis.model.nodeDatas);
    system.makeLoadVector();
    system.makePattern(analysis.model.beamDatas, analysis.model.constraints);

    int flags = 0;
    for (int n = 1;;) {
        if (coupled && n > 1 && (flags & SoilElementChanged))
            applySoilElementStates(analysis.model.beamDatas);
        system.assembleBeams(analysis.model.beamDatas);
        system.setSupports(analysis.model.constraints);
        system.saveOrigins(analysis.model.nodeDatas);
        system.setSprings(analysis.model.nodeDatas);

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
            system.calcEffects(analysis.model.beamDatas, analysis.model.resultDatas);
            return fail(tr("错误：试算过程失败"), CodeTrialsFailed);
        }

        storeDisplacements(analysis, system.solution, coupled);
        flags = updateStates(analysis);
        const bool settled = coupled ? flags == 0 : !(flags & SpringSideChanged);
        if (settled) {
            system.calcEffects(analysis.model.beamDatas, analysis.model.resultDatas);
            log.settled = true;
            return success();
        }
    }
}

int updateStates(Analysis &analysis)
{
    int flags = 0;
    for (Node &n : analysis.model.nodeDatas) {
        if (n.Dx > kTolerance && n.RorL == LeftSpring) {
            n.RorL = RightSpring;
            flags |= SpringSideChanged;
        }
        if (n.Dx < -kTolerance && n.RorL == RightSpring) {
            n.RorL = LeftSpring;
            flags |= SpringSideChanged;
        }
    }
    if (!interactsThroughSoil(analysis.project))
        return flags;
    for (BeamInfo &e : analysis.model.beamDatas) {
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
