#include "cases/CaseAnalysis.h"

#include <algorithm>

#include "design/EnvelopeDesign.h"
#include "engine/Analysis.h"
#include "model/DataCenter.h"

namespace {

// Analyses one project as a case; its derived values are brought up to date
// first, as an accepted edit does.
void analyseInto(const Project &project, CaseResult &result)
{
    DataCenter derived;
    static_cast<Project &>(derived) = project;
    derived.updateDerivedValues();
    Analysis analysis = analyse(derived);
    result.outcome = analysis.outcome;
    result.lines = analysis.lines();
    if (const LogEntry *error = analysis.error())
        result.failure = error->line();
    result.model = std::move(analysis.model);
    result.project = std::move(analysis.project);
}

using Field = double ResultInfo::*;
constexpr Field kResultFields[] = {
    &ResultInfo::Xi,  &ResultInfo::Yi,  &ResultInfo::Ai,  &ResultInfo::Xj,
    &ResultInfo::Yj,  &ResultInfo::Aj,  &ResultInfo::Ni,  &ResultInfo::Qi,
    &ResultInfo::Mi,  &ResultInfo::Nj,  &ResultInfo::Qj,  &ResultInfo::Mj,
    &ResultInfo::SPi, &ResultInfo::SPj, &ResultInfo::BPi, &ResultInfo::BPj};

using RangeField = double ResultRange::*;
constexpr RangeField kRangeFields[] = {&ResultRange::D, &ResultRange::M, &ResultRange::Q,
                                       &ResultRange::R};

void widen(ResultRange &upper, ResultRange &lower, const ResultRange &max, const ResultRange &min)
{
    for (RangeField f : kRangeFields) {
        upper.*f = std::max(upper.*f, max.*f);
        lower.*f = std::min(lower.*f, min.*f);
    }
}

} // namespace

bool CasesAnalysis::ok() const
{
    return !cases.empty() && firstFailed() < 0;
}

int CasesAnalysis::firstFailed() const
{
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (!cases[i].ok())
            return int(i);
    }
    return -1;
}

CaseResult analyseCase(const Project &project, const LoadCase &loadCase)
{
    CaseResult result;
    result.loadCase = loadCase;
    result.thrust = caseThrust(project, loadCase);
    if (!result.thrust.ok())
        return result;
    analyseInto(caseProject(project, loadCase, result.thrust.thrust), result);
    return result;
}

Envelope envelopeOf(const std::vector<CaseResult> &cases)
{
    Envelope e;
    if (cases.empty())
        return e;
    const AnalysisModel &first = cases.front().model;
    e.maxAndMin = first.maxAndMin;
    e.upper = e.lower = first.resultDatas;
    for (std::size_t c = 1; c < cases.size(); ++c) {
        const AnalysisModel &m = cases[c].model;
        widen(e.maxAndMin.Max1, e.maxAndMin.Min1, m.maxAndMin.Max1, m.maxAndMin.Min1);
        widen(e.maxAndMin.Max2, e.maxAndMin.Min2, m.maxAndMin.Max2, m.maxAndMin.Min2);
        const std::size_t n = std::min(e.upper.size(), m.resultDatas.size());
        for (std::size_t k = 0; k < n; ++k) {
            for (Field f : kResultFields) {
                e.upper[k].*f = std::max(e.upper[k].*f, m.resultDatas[k].*f);
                e.lower[k].*f = std::min(e.lower[k].*f, m.resultDatas[k].*f);
            }
        }
    }
    return e;
}

CasesAnalysis analyseCases(const Project &project)
{
    CasesAnalysis all;
    if (project.loadCases.empty()) {
        all.implicit = true;
        CaseResult only;
        only.loadCase = baseCase(project);
        only.thrust.thrust = only.loadCase.thrust;
        analyseInto(project, only);
        all.cases.push_back(std::move(only));
    } else {
        for (const LoadCase &c : project.loadCases)
            all.cases.push_back(analyseCase(project, c));
    }
    if (all.ok())
        all.envelope = envelopeOf(all.cases);
    return all;
}

DesignResult designCases(const CasesAnalysis &analysis)
{
    if (analysis.implicit && !analysis.cases.empty())
        return designProject(analysis.cases[0].project, analysis.cases[0].model);
    std::vector<DesignCase> cases;
    for (const CaseResult &c : analysis.cases)
        cases.push_back({c.loadCase.name, &c.project, &c.model});
    return designEnvelope(cases);
}
