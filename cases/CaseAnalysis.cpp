#include "cases/CaseAnalysis.h"

#include <algorithm>

#include "design/EnvelopeDesign.h"
#include "engine/Analysis.h"
#include "model/AnalysedProject.h"

namespace {

// Analyses one project as a case; its derived values are brought up to date
// first, as an accepted edit does.
void analyseInto(const Project &project, CaseResult &result)
{
    Analysis analysis = analyse(project);
    result.outcome = analysis.outcome;
    result.lines = analysis.lines();
    if (const LogEntry *error = analysis.error())
        result.failure = error->line();
    result.model = std::move(analysis.model);
    result.project = std::move(analysis.project);
}

using Field = double ResultInfo::*;

// The result fields with the sign they are drawn and tabulated in: the end
// forces at an element's start act on the element, so their diagram value is
// the negative (moment, axial force), or at its end (shear).
struct SignedField {
    Field field;
    double sign;
};
constexpr SignedField kResultFields[] = {
    {&ResultInfo::Xi, 1},  {&ResultInfo::Yi, 1},  {&ResultInfo::Ai, 1},  {&ResultInfo::Xj, 1},
    {&ResultInfo::Yj, 1},  {&ResultInfo::Aj, 1},  {&ResultInfo::Ni, -1}, {&ResultInfo::Qi, 1},
    {&ResultInfo::Mi, -1}, {&ResultInfo::Nj, 1},  {&ResultInfo::Qj, -1}, {&ResultInfo::Mj, 1},
    {&ResultInfo::SPi, 1}, {&ResultInfo::SPj, 1}, {&ResultInfo::BPi, 1}, {&ResultInfo::BPj, 1}};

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

QString CasesAnalysis::failureText() const
{
    const int failed = firstFailed();
    if (failed < 0)
        return QString();
    const CaseResult &c = cases[std::size_t(failed)];
    return c.thrust.ok()
               ? QStringLiteral("工况\"%1\"：%2").arg(c.loadCase.name, c.outcome.failure.message)
               : c.thrust.message();
}

int caseIndexOf(const std::vector<LoadCase> &cases, const QString &name)
{
    for (std::size_t k = 0; k < cases.size(); ++k) {
        if (cases[k].name == name)
            return int(k);
    }
    return name == QStringLiteral("包络") ? -1 : -2;
}

CaseResult analyseCase(const Project &project, const LoadCase &loadCase)
{
    CaseResult result;
    result.loadCase = loadCase;
    result.thrust = caseThrust(project, loadCase);
    if (!result.thrust.ok())
        return result;
    analyseInto(caseProject(project, loadCase, result.thrust->thrust), result);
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
            for (const SignedField &f : kResultFields) {
                double &upper = e.upper[k].*f.field;
                double &lower = e.lower[k].*f.field;
                const double v = m.resultDatas[k].*f.field;
                if (f.sign * v > f.sign * upper)
                    upper = v;
                if (f.sign * v < f.sign * lower)
                    lower = v;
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
        only.thrust->thrust = only.loadCase.thrust;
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

DesignResult projectDesign(const Project &project, const AnalysisModel &model)
{
    if (project.loadCases.empty())
        return designProject(project, model);
    const CasesAnalysis analysis = analyseCases(project);
    if (analysis.ok())
        return designCases(analysis);
    DesignResult none;
    none.problems << analysis.failureText();
    return none;
}
