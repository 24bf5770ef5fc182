#include "search/Evaluate.h"

#include "design/Design.h"
#include "engine/Engine.h"

namespace {

// How bad a check is, for the governing one: failing before passing, then
// the larger ratio, a check without a ratio the largest of its kind.
bool worse(const SearchCheck &a, const SearchCheck &b)
{
    if (a.ok != b.ok)
        return !a.ok;
    if (a.ratio.has_value() != b.ratio.has_value())
        return !a.ratio.has_value();
    return a.ratio && *a.ratio > *b.ratio;
}

void addDesignChecks(std::vector<SearchCheck> &checks, const DesignResult &design, int loadCase)
{
    if (!design.done) {
        checks.push_back({QString(), QStringLiteral("design"), std::nullopt, false, loadCase});
        return;
    }
    std::vector<const MemberDesign *> members;
    for (const MemberDesign &m : design.piles)
        members.push_back(&m);
    if (design.linkBeam)
        members.push_back(&*design.linkBeam);
    for (const MemberDesign *m : members) {
        if (!m->done) {
            checks.push_back(
                {memberKey(m->member), QStringLiteral("design"), std::nullopt, false, loadCase});
            continue;
        }
        for (const DesignCheck &c : m->checks) {
            // A check the code has no rule for decides nothing.
            if (!c.notChecked)
                checks.push_back({memberKey(c.member), c.name, c.ratio, c.ok, loadCase});
        }
        // Stirrups the section cannot hold fail without a check of their own.
        if (m->stirrupsTooDense)
            checks.push_back(
                {memberKey(m->member), QStringLiteral("stirrups"), std::nullopt, false, loadCase});
    }
    // The anchors' checks count as the piles' do; an anchor that cannot be
    // designed fails as a member does.
    for (const AnchorDesign &a : design.anchors) {
        if (a.acts && !a.done)
            checks.push_back({a.name, QStringLiteral("design"), std::nullopt, false, loadCase});
        for (const DesignCheck &c : a.checks)
            checks.push_back({a.name, c.name, c.ratio, c.ok, loadCase});
    }
}

} // namespace

SearchCheck governingCheck(const std::vector<SearchCheck> &checks)
{
    SearchCheck governing;
    bool first = true;
    for (const SearchCheck &c : checks) {
        if (first || worse(c, governing))
            governing = c;
        first = false;
    }
    return governing;
}

CandidateEvaluator::CandidateEvaluator(const Project &project, const SearchSettings &search)
    : base(project), settings(search)
{ }

CandidateResult CandidateEvaluator::evaluate(const Candidate &candidate)
{
    CandidateResult r;
    r.candidate = candidate;
    r.spacingWarning = belowSpacingRule(candidate);

    // A fresh variant: the project with the candidate, no model left from the
    // candidate before.
    static_cast<Project &>(dc) = base;
    static_cast<AnalysisModel &>(dc) = AnalysisModel();
    applyCandidate(dc, candidate, settings);
    dc.updateDerivedValues();

    // The load cases: the project's one case.
    DesignResult design;
    const int loadCase = 0;
    const AnalysisOutcome outcome = analyseProject(dc);
    r.analysed = outcome.ok();
    if (r.analysed) {
        design = designProject(dc, dc, DesignDetail::Numbers);
        addDesignChecks(r.checks, design, loadCase);
    } else {
        r.checks.push_back({QString(), QStringLiteral("analysis"), std::nullopt, false, loadCase});
    }

    r.ok = r.analysed && design.ok;
    for (const SearchCheck &c : r.checks)
        r.ok = r.ok && c.ok;
    r.governing = governingCheck(r.checks);
    r.quantities = quantities(dc, design);
    const double spacing = dc.baseData.Position_space;
    r.cost =
        (r.quantities.concrete * settings.concretePrice + r.quantities.steel * settings.steelPrice)
        / spacing;
    r.volume = r.quantities.concrete / spacing;
    r.objective = settings.objective == VolumeObjective ? r.volume : r.cost;
    return r;
}
