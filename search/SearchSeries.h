#pragma once

#include <QString>
#include <vector>

struct Candidate;
struct SearchOutcome;

// "D=1.6m" or "1.5×2m": the section of a candidate as the chart names it.
QString sectionName(const Candidate &candidate);

// The number minimised against the pile length for each section of a search,
// what its chart draws: at every length the cheapest candidate of the section
// that passes (over spacings and bars), or, where none passes, the cheapest
// that fails; candidates whose analysis failed are left out. Sections in the
// grid's order, lengths rising.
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
