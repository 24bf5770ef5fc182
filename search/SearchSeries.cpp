#include "search/SearchSeries.h"

#include <QCoreApplication>
#include <algorithm>
#include <map>
#include <tuple>

#include "search/Search.h"

namespace {

// Whether a point should stand for its length instead of the one held.
bool better(const CandidateResult &r, const SeriesPoint &held)
{
    if (r.ok != held.ok)
        return r.ok;
    return r.objective < held.objective;
}

} // namespace

QString sectionName(const Candidate &c)
{
    if (c.circle)
        return QStringLiteral("D=%1m").arg(QString::number(c.diameter, 'g', 6));
    return QStringLiteral("%1×%2m").arg(QString::number(c.width, 'g', 6),
                                        QString::number(c.height, 'g', 6));
}

std::vector<SectionSeries> sectionSeries(const SearchOutcome &outcome)
{
    // Sections by size: circles first by diameter, then rectangles by width
    // and depth.
    using Size = std::tuple<bool, double, double, double>;
    std::map<Size, SectionSeries> bySize;
    std::map<Size, std::map<double, SeriesPoint>> points;
    for (const CandidateResult &r : outcome.results) {
        // A candidate without an analysis has no cost worth drawing.
        if (!r.analysed)
            continue;
        const Candidate &c = r.candidate;
        const Size size{!c.circle, c.circle ? c.diameter : 0.0, c.circle ? 0.0 : c.width,
                        c.circle ? 0.0 : c.height};
        bySize[size].section = sectionName(c);
        std::map<double, SeriesPoint> &byLength = points[size];
        const auto held = byLength.find(c.length);
        if (held == byLength.end() || better(r, held->second))
            byLength[c.length] = {c.length, r.objective, r.ok};
    }
    std::vector<SectionSeries> all;
    for (auto &[size, series] : bySize) {
        for (const auto &entry : points[size])
            series.points.push_back(entry.second);
        all.push_back(std::move(series));
    }
    return all;
}

LengthSpan searchedLengths(const SearchOutcome &outcome)
{
    if (outcome.results.empty())
        return {};
    LengthSpan span{outcome.results.front().candidate.length,
                    outcome.results.front().candidate.length};
    for (const CandidateResult &r : outcome.results) {
        span.from = std::min(span.from, r.candidate.length);
        span.to = std::max(span.to, r.candidate.length);
    }
    return span;
}

std::pair<double, double> chartLengthAxis(const std::vector<SectionSeries> &series,
                                          const LengthSpan &searched)
{
    double x0 = 1e300, x1 = -1e300;
    if (searched.to >= searched.from && (searched.from != 0 || searched.to != 0)) {
        x0 = searched.from;
        x1 = searched.to;
    }
    for (const SectionSeries &s : series) {
        for (const SeriesPoint &pt : s.points) {
            x0 = std::min(x0, pt.length);
            x1 = std::max(x1, pt.length);
        }
    }
    if (x0 <= x1 && x1 - x0 <= 0)
        x1 = x0 + 1;
    return {x0, x1};
}
