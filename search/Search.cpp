#include "search/Search.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Candidates a thread takes at a time: few enough that the threads end
// together, enough that taking them costs nothing.
constexpr std::size_t kChunk = 4;

bool sameCheck(const SearchCheck &a, const SearchCheck &b)
{
    return a.member == b.member && a.name == b.name;
}

std::vector<SearchCheck> failingEverywhere(const std::vector<CandidateResult> &all)
{
    std::vector<SearchCheck> common;
    bool first = true;
    for (const CandidateResult &r : all) {
        if (!r.analysed)
            continue;
        std::vector<SearchCheck> failing;
        for (const SearchCheck &c : r.checks) {
            if (c.ok)
                continue;
            const bool held = std::any_of(common.begin(), common.end(),
                                          [&](const SearchCheck &k) { return sameCheck(k, c); });
            const bool seen = std::any_of(failing.begin(), failing.end(),
                                          [&](const SearchCheck &k) { return sameCheck(k, c); });
            if ((first || held) && !seen)
                failing.push_back(c);
        }
        common = std::move(failing);
        first = false;
        if (common.empty())
            break;
    }
    return common;
}

} // namespace

bool failsEverywhere(const SearchOutcome &outcome, const SearchCheck &check)
{
    return std::any_of(outcome.alwaysFailing.begin(), outcome.alwaysFailing.end(),
                       [&](const SearchCheck &k) { return sameCheck(k, check); });
}

SearchOutcome runSearch(const Project &project, const SearchSettings &settings, int threads,
                        SearchProgress *progress)
{
    const auto start = std::chrono::steady_clock::now();
    SearchOutcome outcome;
    const std::vector<Candidate> candidates = searchCandidates(settings);
    const std::size_t count = candidates.size();
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    threads = int(std::min<std::size_t>(std::size_t(threads), std::max<std::size_t>(1, count)));
    outcome.threads = threads;

    std::vector<CandidateResult> results(count);
    std::vector<char> evaluated(count, 0);
    std::atomic<std::size_t> next{0};
    SearchProgress own;
    SearchProgress &shared = progress ? *progress : own;
    const auto work = [&] {
        CandidateEvaluator evaluator(project, settings);
        for (;;) {
            if (shared.cancel.load(std::memory_order_relaxed))
                return;
            const std::size_t from = next.fetch_add(kChunk);
            if (from >= count)
                return;
            const std::size_t to = std::min(count, from + kChunk);
            for (std::size_t n = from; n < to; ++n) {
                results[n] = evaluator.evaluate(candidates[n]);
                evaluated[n] = 1;
            }
            shared.done.fetch_add(to - from, std::memory_order_relaxed);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread &t : pool)
        t.join();

    for (std::size_t n = 0; n < count; ++n) {
        if (evaluated[n])
            outcome.results.push_back(std::move(results[n]));
    }
    outcome.cancelled = outcome.results.size() < count;
    const std::vector<CandidateResult> &all = outcome.results;
    outcome.ranking.resize(all.size());
    for (std::size_t n = 0; n < all.size(); ++n)
        outcome.ranking[n] = n;
    std::stable_sort(outcome.ranking.begin(), outcome.ranking.end(),
                     [&](std::size_t a, std::size_t b) {
                         if (all[a].ok != all[b].ok)
                             return all[a].ok;
                         if (all[a].pileOk != all[b].pileOk)
                             return all[a].pileOk;
                         return all[a].objective < all[b].objective;
                     });
    for (const CandidateResult &r : all)
        outcome.passing += r.ok ? 1 : 0;
    if (!outcome.ranking.empty() && all[outcome.ranking.front()].pileOk)
        outcome.best = outcome.ranking.front();
    if (outcome.passing == 0)
        outcome.alwaysFailing = failingEverywhere(all);
    if (outcome.best && !all[*outcome.best].ok) {
        for (const SearchCheck &c : all[*outcome.best].checks) {
            if (c.anchor && !c.ok)
                outcome.anchorsFailing.push_back(c);
        }
    }
    outcome.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return outcome;
}
