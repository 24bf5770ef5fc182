#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <vector>

#include "search/Evaluate.h"

// What a running search shares with whoever watches it: how many candidates
// are done, and a request to stop.
struct SearchProgress {
    std::atomic<std::size_t> done{0};
    std::atomic<bool> cancel{false};
};

// The answer of a search. `results` holds every candidate evaluated, in the
// grid's order; `ranking` their indices, the passing ones by the number
// minimised, then those whose piles and link beam pass but an anchor fails,
// then the rest, each group by the number minimised, equal numbers in grid
// order; `best` the first of the ranking unless even its piles fail: a
// passing candidate, or, when none passes, the cheapest pile that holds, its
// failing anchor checks in `anchorsFailing`. The same project and settings
// give the same answer on any number of threads.
struct SearchOutcome {
    std::vector<CandidateResult> results;
    std::vector<std::size_t> ranking;
    std::optional<std::size_t> best;
    std::size_t passing = 0;
    bool cancelled = false; // stopped before every candidate was evaluated
    int threads = 0;
    double ms = 0; // wall time of the evaluation
    // The checks that fail in every candidate analysed (member and name, the
    // first candidate's numbers): what no range of the search can mend, such
    // as an anchor's own checks. Empty when some candidate passes.
    std::vector<SearchCheck> alwaysFailing;
    // The anchor checks the best candidate fails (its numbers): the anchors
    // must be changed before the design holds. Empty when it passes.
    std::vector<SearchCheck> anchorsFailing;
};

// Whether a check of the outcome fails in every candidate analysed.
bool failsEverywhere(const SearchOutcome &outcome, const SearchCheck &check);

// Searches the candidates of valid settings on `threads` threads (0: every
// core of the machine), each evaluating on its own copy of the project. A
// cancelled search keeps what was evaluated so far (in grid order, results
// missing from it left out).
SearchOutcome runSearch(const Project &project, const SearchSettings &settings, int threads = 0,
                        SearchProgress *progress = nullptr);
