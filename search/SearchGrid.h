#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "model/Expected.h"
#include "model/SearchRecords.h"

struct Project;

// One pile the search tries: length, section, spacing and main bar. In a
// double row both piles take it unless the settings fix one.
struct Candidate {
    double length = 0; // m
    bool circle = true;
    double diameter = 0; // m, circle
    double width = 0;    // m, rectangle
    double height = 0;   // m, rectangle
    double spacing = 0;  // m
    double bar = 0;      // mm
};

// Most candidates one search may try.
constexpr std::size_t kMaxCandidates = 200000;

// The values of a range, from its start by its step up to its end (the end
// is taken when within a thousandth of a step), each rounded to a
// millionth so that 0.1-steps give the numbers a user would type.
std::vector<double> rangeValues(const SearchRange &range);

// Ranges from the project's current pile: lengths from the slide depth (a toe
// on the slide surface) to 1.5 times the pile's length by 0.5 m (its toe no
// deeper than the layers entered reach), a diameter
// from 0.75 to 2.5 times its own by 0.1 m, a rectangle's sides from 0.75 to
// 2 times theirs by 0.25 m, the spacing as it is, the bars 25 to 36 mm, and
// the program's unit prices.
SearchSettings defaultSearchSettings(const Project &project);

// Success when settings can be searched, else why not: every fault on a line
// of its own, each naming the range, its value and the rule.
Expected<void> checkSearchSettings(const SearchSettings &settings);

// Every candidate of valid settings, in the order lengths, sections (diameter,
// or width then height), spacings, bars, the last varying fastest.
std::vector<Candidate> searchCandidates(const SearchSettings &settings);

// The project with the candidate in it (the derived values are the
// caller's to bring up to date): length and section of every pile the
// settings do not fix, the spacing and the main bar diameter.
void applyCandidate(Project &project, const Candidate &candidate, const SearchSettings &settings);

// The candidate applied and the settings kept with the project, so that its
// report can say how the pile was chosen (the derived values are the
// caller's to bring up to date).
void applySearch(Project &project, const Candidate &candidate, const SearchSettings &settings);

// The spacing rule: centre spacing at least twice the diameter or the short
// side of the section. A warning, not a refusal.
bool belowSpacingRule(const Candidate &candidate);
