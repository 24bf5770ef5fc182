#include "search/SearchSeries.h"

#include <QCoreApplication>
#include <map>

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
    std::vector<SectionSeries> all;
    std::map<QString, std::size_t> index;
    std::vector<std::map<double, SeriesPoint>> points;
    for (const CandidateResult &r : outcome.results) {
        // A candidate without an analysis has no cost worth drawing.
        if (!r.analysed)
            continue;
        const QString name = sectionName(r.candidate);
        auto found = index.find(name);
        if (found == index.end()) {
            found = index.emplace(name, all.size()).first;
            all.push_back({name, {}});
            points.emplace_back();
        }
        std::map<double, SeriesPoint> &byLength = points[found->second];
        const auto held = byLength.find(r.candidate.length);
        if (held == byLength.end() || better(r, held->second))
            byLength[r.candidate.length] = {r.candidate.length, r.objective, r.ok};
    }
    for (std::size_t s = 0; s < all.size(); ++s) {
        for (const auto &entry : points[s])
            all[s].points.push_back(entry.second);
    }
    return all;
}
