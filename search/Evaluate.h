#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "design/AnchorDesign.h"
#include "design/DesignResult.h"
#include "engine/Analysis.h"
#include "search/Quantities.h"
#include "search/SearchGrid.h"

// One check of a candidate in one load case: a design check of a member, or
// the analysis itself (`analysis`, no ratio) when it found no solution.
struct SearchCheck {
    QString member; // front, back, linkBeam, an anchor's name; empty for the analysis
    QString name;
    std::optional<double> ratio; // none: bars that do not fit, nothing embedded, no analysis
    bool ok = false;
    QString loadCase;    // the case that governs it; empty for a project without cases
    bool anchor = false; // an anchor's own check, which no pile mends
    double demand = 0;   // what the check asks and what is there, in `unit`
    double limit = 0;
    QString unit;
};

// One anchor of a candidate as the candidate's design has it: its tendons
// and lengths (sized with the pile, or as the project has them), the
// characteristic forces of its design, whether its checks pass and the
// preferred limits it exceeds.
struct CandidateAnchor {
    AnchorSize size;
    QString name; // 锚索N, 锚杆N
    bool cable = true;
    bool acts = false;  // takes tension (else idle: nothing to size)
    bool sized = false; // its tendons and lengths are the search's, not the project's
    double Htk = 0;     // kN
    double Nak = 0;     // kN
    bool ok = false;
    QStringList warnings;
};

// What one candidate came to: whether every case's analysis and design were
// made, every check of every case, the one that governs (the failing one of
// the largest ratio, a check without a ratio counting as the largest; of a
// passing candidate its largest ratio, leaving out the tendon and length
// checks of anchors the search sized, which their sizes meet), the quantities of one pile position,
// the cost per metre of slope and the number minimised.
struct CandidateResult {
    Candidate candidate;
    bool analysed = false;
    bool ok = false;     // every check, the anchors' included
    bool pileOk = false; // every check of the piles and the link beam
    std::vector<SearchCheck> checks;
    SearchCheck governing;
    SearchCheck pileGoverning; // the same of the piles' and the link beam's checks
    Quantities quantities;
    double cost = 0;      // (concrete × its price + steel × its price) / spacing, per m of slope
    double volume = 0;    // concrete / spacing (m³ per m of slope)
    double objective = 0; // cost or volume, as the settings choose
    bool spacingWarning = false; // centre spacing below twice the section
    // Every anchor of the project, as the candidate's last analysis had it.
    std::vector<CandidateAnchor> anchors;
    // Anchors sized: analyses made after the first, and whether the sizes
    // stopped changing within kAnchorSizingRounds of them (if not, the last
    // sizes are judged as they are).
    int anchorRounds = 0;
    bool anchorsSettled = true;
    QStringList warnings; // the anchors' preferred limits and unsettled sizes, in words
    // Why the analysis failed (its last output message, without the output's
    // mark), empty when it did not.
    QString failure;
};

// Evaluates candidates of one project on a private copy of it: the project
// with the candidate applied, its analysis in every load case, the design
// over those analyses (of a project without cases, its one analysis and the
// design of the numbers), the checks, quantities and cost. Nothing is shared between two
// evaluators, so each thread of a search holds its own.
class CandidateEvaluator {
public:
    CandidateEvaluator(const Project &project, const SearchSettings &settings);

    CandidateResult evaluate(const Candidate &candidate);

    // The candidate's project after the last evaluation, analysed.
    AnalysedProject variant() const { return analysed; }

private:
    // Analyses the variant as it is (a project without load cases), and the
    // same with its design; false when the analysis failed.
    bool analyse(CandidateResult &r);
    bool analyseAndDesign(CandidateResult &r, DesignResult &design);

    const Project &base;
    const SearchSettings &settings;
    Analysis analysed;
    QString failedCase; // the load case whose analysis failed last
};

// The candidate applied with its anchors as the search sized them (those it
// did not size kept) and the settings kept with the project; the derived
// values are the caller's to bring up to date.
void applySearch(Project &project, const CandidateResult &result, const SearchSettings &settings);

// The sizes of the anchors the search sized for a candidate.
std::vector<AnchorSize> sizedAnchors(const CandidateResult &result);

// A check in words: "嵌固段侧向压应力", "后桩纵筋净距 (暴雨)", "锚索1自由段长度".
QString searchCheckText(const SearchCheck &check);

// A failing check with what it asks and what is there: "锚索1自由段长度 作用值 20.40 m, 抗力或限值 15.00 m".
QString searchDemandText(const SearchCheck &check);

// The anchor checks a candidate fails, in the order of its checks.
std::vector<SearchCheck> failingAnchorChecks(const CandidateResult &result);

// What decides a candidate, in words, as its row in the search's table and
// its JSON give it: the analysis that did not finish; else the governing
// check; the anchor checks that fail with what they ask and what is there
// ("锚索不满足: 锚索1锚固段长度 作用值 149.15 m, 抗力或限值 100.00 m") beside the
// piles' governing check ("桩: 嵌固段侧向压应力 0.95", or the piles' failing
// check when the piles fail too).
QString candidateVerdictText(const CandidateResult &result);

// The governing check of a list, as CandidateResult says.
SearchCheck governingCheck(const std::vector<SearchCheck> &checks);
