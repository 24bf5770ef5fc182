#pragma once

#include <QString>
#include <utility>
#include <vector>

struct Candidate;
struct SearchOutcome;

// "D=1.6m" or "1.5×2m": the section of a candidate as the chart names it.
QString sectionName(const Candidate &candidate);

// The number minimised against the pile length for each section of a search,
// what its chart draws: at every length the cheapest candidate of the section
// that passes (over spacings and bars), or, where none passes, the cheapest
// that fails; candidates whose analysis failed are left out. Sections by
// size (circles by diameter, then rectangles by width and depth), lengths
// rising.
struct SeriesPoint {
    double length = 0;
    double objective = 0;
    bool ok = false;
};

struct SectionSeries {
    QString section; // "D=1.6m", "1.5×2.0m"
    std::vector<SeriesPoint> points;
};

std::vector<SectionSeries> sectionSeries(const SearchOutcome &outcome);

// The pile lengths a search tried (m), those whose analysis failed included:
// what the chart's length axis covers. Both 0 for an empty search.
struct LengthSpan {
    double from = 0;
    double to = 0;
};

LengthSpan searchedLengths(const SearchOutcome &outcome);

// The ends of a chart's length axis (m): the searched span and every point,
// a single length widened by 1 m; first > second when there is nothing.
std::pair<double, double> chartLengthAxis(const std::vector<SectionSeries> &series,
                                          const LengthSpan &searched);
