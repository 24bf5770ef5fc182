#include "search/Evaluate.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>

#include "cases/CaseAnalysis.h"
#include "design/AnchorDesign.h"
#include "design/Design.h"
#include "engine/Engine.h"
#include "model/Derive.h"
#include "search/AnchorSizing.h"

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

// A failure that is no check with numbers: a member not designed, stirrups
// that do not fit, an analysis without a solution.
SearchCheck failure(const QString &member, const char *name, const QString &loadCase = QString(),
                    bool anchor = false)
{
    SearchCheck c;
    c.member = member;
    c.name = QLatin1String(name);
    c.loadCase = loadCase;
    c.anchor = anchor;
    return c;
}

void addDesignChecks(std::vector<SearchCheck> &checks, const DesignResult &design)
{
    const QString loadCase; // the anchors' checks carry no case
    if (!design.done) {
        checks.push_back(failure(QString(), "design"));
        return;
    }
    std::vector<const MemberDesign *> members;
    for (const MemberDesign &m : design.piles)
        members.push_back(&m);
    if (design.linkBeam)
        members.push_back(&*design.linkBeam);
    for (const MemberDesign *m : members) {
        if (!m->done) {
            checks.push_back(failure(memberKey(m->member), "design"));
            continue;
        }
        for (const DesignCheck &c : m->checks) {
            // A check the code has no rule for decides nothing.
            if (!c.notChecked)
                checks.push_back({memberKey(c.member), c.name, c.ratio, c.ok, c.loadCase, false,
                                  c.demand, c.limit, c.unit});
        }
        // Stirrups the section cannot hold fail without a check of their own.
        if (m->stirrupsTooDense)
            checks.push_back(failure(memberKey(m->member), "stirrups"));
    }
    // The anchors' checks count as the piles' do; an anchor that cannot be
    // designed fails as a member does.
    for (const AnchorDesign &a : design.anchors) {
        if (a.acts && !a.done)
            checks.push_back(failure(a.name, "design", loadCase, true));
        for (const DesignCheck &c : a.checks)
            checks.push_back(
                {a.name, c.name, c.ratio, c.ok, loadCase, true, c.demand, c.limit, c.unit});
    }
}

// A check that the anchor's sizes decide: tendons, bond and free length.
bool sizedCheck(const SearchCheck &c)
{
    return c.anchor
           && (c.name == QLatin1String("anchorTendon") || c.name == QLatin1String("anchorBond")
               || c.name == QLatin1String("anchorFree"));
}

// Every anchor of the variant as its last design has it; sized, with the
// anchors sized, one the design made, or one a round before changed and
// that then took no tension.
void describeAnchors(CandidateResult &r, const Project &base, const Project &variant,
                     const DesignResult &design, bool sized)
{
    for (int i = 0; i < int(variant.anchors.size()); ++i) {
        CandidateAnchor a;
        a.size = anchorSizeOf(variant, i);
        a.sized = sized && !(a.size == anchorSizeOf(base, i));
        a.cable = variant.anchors[std::size_t(i)].Type_anchor == Cable;
        a.name = (a.cable ? QCoreApplication::translate("Search", "锚索%1")
                          : QCoreApplication::translate("Search", "锚杆%1"))
                     .arg(i + 1);
        if (std::size_t(i) < design.anchors.size()) {
            const AnchorDesign &d = design.anchors[std::size_t(i)];
            a.name = d.name;
            a.acts = d.acts;
            a.sized = a.sized || (sized && d.acts && d.done);
            a.Htk = d.Htk;
            a.Nak = d.Nak;
            a.ok = d.ok;
            a.warnings = d.warnings;
            for (const QString &w : d.warnings)
                r.warnings << a.name + w;
        }
        r.anchors.push_back(a);
    }
    if (!r.anchorsSettled)
        r.warnings << QCoreApplication::translate(
                          "Search", "锚索尺寸经%1轮试算仍在变化, 按最后一轮的尺寸验算")
                          .arg(kAnchorSizingRounds);
}

} // namespace

QString searchCheckText(const SearchCheck &c)
{
    static const std::pair<const char *, const char *> words[] = {
        {"shearSection", QT_TRANSLATE_NOOP("Search", "受剪截面")},
        {"sigmaH", QT_TRANSLATE_NOOP("Search", "嵌固段侧向压应力")},
        {"embedment", QT_TRANSLATE_NOOP("Search", "嵌固深度")},
        {"dSlide", QT_TRANSLATE_NOOP("Search", "滑面处位移")},
        {"dHead", QT_TRANSLATE_NOOP("Search", "桩顶位移")},
        {"barSpacing", QT_TRANSLATE_NOOP("Search", "纵筋净距")},
        {"stirrupSpacing", QT_TRANSLATE_NOOP("Search", "最小箍筋间距")},
        {"stirrups", QT_TRANSLATE_NOOP("Search", "箍筋间距不足10mm")},
        {"design", QT_TRANSLATE_NOOP("Search", "未能设计")},
        {"analysis", QT_TRANSLATE_NOOP("Search", "分析未完成")},
        {"anchorTendon", QT_TRANSLATE_NOOP("Search", "筋体截面积")},
        {"anchorBond", QT_TRANSLATE_NOOP("Search", "锚固段长度")},
        {"anchorFree", QT_TRANSLATE_NOOP("Search", "自由段长度")},
        {"anchorAngle", QT_TRANSLATE_NOOP("Search", "锚杆倾角")},
        {"anchorHole", QT_TRANSLATE_NOOP("Search", "筋体占孔面积")},
    };
    QString text = c.name;
    for (const auto &[key, title] : words) {
        if (c.name == QLatin1String(key))
            text = QCoreApplication::translate("Search", title);
    }
    if (c.member == QLatin1String("back"))
        text = QCoreApplication::translate("Search", "后桩%1").arg(text);
    else if (c.member == QLatin1String("linkBeam"))
        text = QCoreApplication::translate("Search", "连梁%1").arg(text);
    else if (!c.member.isEmpty() && c.member != QLatin1String("front"))
        text = c.member + text; // an anchor, by its name
    if (!c.loadCase.isEmpty())
        text += QStringLiteral(" (%1)").arg(c.loadCase);
    return text;
}

QString searchDemandText(const SearchCheck &c)
{
    QString text = searchCheckText(c);
    if (c.unit.isEmpty())
        return text;
    return QCoreApplication::translate("Search", "%1 作用值 %2 %4, 抗力或限值 %3 %4")
        .arg(text, QString::number(c.demand, 'f', 2), QString::number(c.limit, 'f', 2), c.unit);
}

std::vector<SearchCheck> failingAnchorChecks(const CandidateResult &result)
{
    std::vector<SearchCheck> failing;
    std::copy_if(result.checks.begin(), result.checks.end(), std::back_inserter(failing),
                 [](const SearchCheck &c) { return c.anchor && !c.ok; });
    return failing;
}

QString candidateVerdictText(const CandidateResult &r)
{
    if (!r.failure.isEmpty())
        return QCoreApplication::translate("Search", "分析未完成: %1").arg(r.failure);
    QStringList anchors;
    for (const SearchCheck &c : failingAnchorChecks(r))
        anchors << searchDemandText(c);
    if (r.ok || anchors.isEmpty())
        return searchCheckText(r.governing);
    const QString anchorPart = QCoreApplication::translate("Search", "锚索不满足: %1")
                                   .arg(anchors.join(QStringLiteral("; ")));
    const SearchCheck &pile = r.pileGoverning;
    if (!r.pileOk)
        return searchCheckText(pile) + QStringLiteral("; ") + anchorPart;
    return QCoreApplication::translate("Search", "%1; 桩: %2 %3")
        .arg(anchorPart, searchCheckText(pile),
             pile.ratio ? QString::number(*pile.ratio, 'f', 2) : QString());
}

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

std::vector<AnchorSize> sizedAnchors(const CandidateResult &result)
{
    std::vector<AnchorSize> sizes;
    for (const CandidateAnchor &a : result.anchors) {
        if (a.sized)
            sizes.push_back(a.size);
    }
    return sizes;
}

void applySearch(Project &project, const CandidateResult &result, const SearchSettings &settings)
{
    SearchSettings kept = settings;
    if (kept.sizeAnchors && kept.anchorStarts.empty())
        kept.anchorStarts = anchorStartsOf(project);
    applySearch(project, result.candidate, kept);
    applyAnchorSizes(project, sizedAnchors(result));
}

bool CandidateEvaluator::analyse(CandidateResult &r)
{
    r.failure.clear();
    failedCase.clear();
    const AnalysisOutcome outcome = analyseProject(analysed);
    r.analysed = outcome.ok();
    if (!r.analysed) {
        if (const std::vector<LogEntry> entries = outcomeEntries(analysed, outcome);
            !entries.empty())
            r.failure = entries.back().message;
    }
    return r.analysed;
}

bool CandidateEvaluator::analyseAndDesign(CandidateResult &r, DesignResult &design)
{
    r.failure.clear();
    failedCase.clear();
    if (analysed.project.loadCases.empty()) {
        if (analyse(r))
            design = designProject(analysed.project, analysed.model, DesignDetail::Numbers);
    } else {
        // Every check of every case: the design by the envelope of the cases.
        const CasesAnalysis cases = analyseCases(analysed.project);
        r.analysed = cases.ok();
        if (r.analysed)
            design = designCases(cases);
        else if (cases.firstFailed() >= 0) {
            const CaseResult &failed = cases.cases[std::size_t(cases.firstFailed())];
            failedCase = failed.loadCase.name;
            r.failure = failed.outcome.failure.message;
        }
    }
    return r.analysed;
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
    analysed.project = base;
    analysed.model = AnalysisModel();
    applyCandidate(analysed.project, candidate, settings);
    if (settings.sizeAnchors)
        startAnchors(analysed.project, settings.anchorStarts);
    analysed.project = derive(analysed.project);

    DesignResult design;
    analyseAndDesign(r, design);
    // The anchors designed with the pile: each takes what its design needs
    // and the candidate is analysed again, until the sizes hold. Without
    // load cases the rounds between design the anchors alone (they decide
    // the sizes), the members once the sizes are final.
    if (settings.sizeAnchors && r.analysed && design.done) {
        std::vector<AnchorDesign> anchors = design.anchors;
        bool membersStale = false;
        for (;;) {
            const std::vector<AnchorSize> sizes = neededAnchorSizes(anchors);
            if (anchorsHaveSizes(analysed.project, sizes))
                break;
            if (r.anchorRounds == kAnchorSizingRounds) {
                r.anchorsSettled = false;
                break;
            }
            applyAnchorSizes(analysed.project, sizes);
            analysed.project = derive(analysed.project);
            ++r.anchorRounds;
            if (!analysed.project.loadCases.empty()) {
                design = DesignResult();
                if (!analyseAndDesign(r, design))
                    break;
                anchors = design.anchors;
                continue;
            }
            if (!analyse(r)) {
                design = DesignResult(); // no design of an analysis that failed
                break;
            }
            anchors = designAnchors(analysed.project, analysed.model);
            membersStale = true;
        }
        if (membersStale && r.analysed)
            design = designProject(analysed.project, analysed.model, DesignDetail::Numbers);
    }
    if (r.analysed)
        addDesignChecks(r.checks, design);
    else
        r.checks.push_back(failure(QString(), "analysis", failedCase));
    describeAnchors(r, base, analysed.project, design, settings.sizeAnchors);

    r.ok = r.analysed && design.ok;
    r.pileOk = r.analysed;
    for (const SearchCheck &c : r.checks) {
        r.ok = r.ok && c.ok;
        r.pileOk = r.pileOk && (c.ok || c.anchor);
    }
    r.governing = governingCheck(r.checks);
    if (r.ok && settings.sizeAnchors) {
        // Sized anchors meet their tendon and length checks by their sizes:
        // what governs a passing candidate is among the other checks.
        std::vector<SearchCheck> rest;
        std::copy_if(r.checks.begin(), r.checks.end(), std::back_inserter(rest),
                     [](const SearchCheck &c) { return !sizedCheck(c); });
        if (!rest.empty())
            r.governing = governingCheck(rest);
    }
    std::vector<SearchCheck> own;
    std::copy_if(r.checks.begin(), r.checks.end(), std::back_inserter(own),
                 [](const SearchCheck &c) { return !c.anchor; });
    r.pileGoverning = governingCheck(own);
    r.quantities = quantities(analysed.project, design);
    const double spacing = analysed.project.baseData.Position_space;
    r.cost = costPerMetre(r.quantities, settings, spacing);
    r.volume = r.quantities.concrete / spacing;
    r.objective = settings.objective == VolumeObjective ? r.volume : r.cost;
    return r;
}
