// The search for the cheapest pile: 1,000 candidates (200 lengths from 8 to
// 27.9 m by 0.1 m × 5 diameters from 1.6 to 2.4 m, one bar) of the default
// single row in at most 100 ms on one thread and at most 20 ms on every core
// of the machine; the default double row in at most twice that. Each
// iteration is one whole search (grid, every evaluation, ranking), each
// candidate's anchor designed with it (analysed again until its tendons and
// lengths hold), as the search does by default. Last, the 自动选桩 dialog on the
// offscreen platform runs a search of some 50,000 candidates and counts how
// often its progress bar is painted: at least ten times a second, no gap
// longer than 100 ms.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <thread>

#include "Projects.h"
#include "dialogs/SearchDialog.h"
#include "search/Search.h"

namespace {

SearchSettings thousandCandidates(const AnalysedProject &project)
{
    SearchSettings s = defaultSearchSettings(project.project);
    s.lengths = {8, 27.9, 0.1};
    s.circle = true;
    s.diameters = {1.6, 2.4, 0.2};
    s.spacings = {3.5, 3.5, 1};
    s.bars = {28};
    return s;
}

void searchOf(benchmark::State &state, const AnalysedProject &project, int threads, double bound)
{
    const SearchSettings settings = thousandCandidates(project);
    std::size_t evaluated = 0;
    std::size_t passing = 0;
    double rounds = 0;
    for (auto _ : state) {
        const SearchOutcome outcome = runSearch(project.project, settings, threads);
        evaluated = outcome.results.size();
        passing = outcome.passing;
        rounds = 0;
        for (const CandidateResult &r : outcome.results)
            rounds += r.anchorRounds;
        benchmark::DoNotOptimize(outcome.best);
    }
    if (evaluated != 1000)
        state.SkipWithError("the grid is not 1,000 candidates");
    state.counters["candidates"] = double(evaluated);
    state.counters["passing"] = double(passing);
    state.counters["anchor_rounds"] = rounds / double(std::max<std::size_t>(1, evaluated));
    state.counters["threads"] = threads > 0 ? threads : double(std::thread::hardware_concurrency());
    state.counters["bound_ms"] = bound;
}

void BM_SearchSingleRowOneThread(benchmark::State &state)
{
    searchOf(state, singleRow(), 1, 100);
}

void BM_SearchSingleRowAllCores(benchmark::State &state)
{
    searchOf(state, singleRow(), 0, 20);
}

void BM_SearchDoubleRowOneThread(benchmark::State &state)
{
    searchOf(state, doubleRow(), 1, 200);
}

void BM_SearchDoubleRowAllCores(benchmark::State &state)
{
    searchOf(state, doubleRow(), 0, 40);
}

// Counts the paints of one widget and the longest time between two.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const qint64 now = clock.isValid() ? clock.nsecsElapsed() : 0;
            if (!clock.isValid())
                clock.start();
            else
                longestGap = std::max(longestGap, now - last);
            last = now;
            ++paints;
        }
        return false;
    }
    int paints = 0;
    qint64 longestGap = 0; // ns
    qint64 last = 0;
    QElapsedTimer clock;
};

void BM_SearchDialogProgressPaints(benchmark::State &state)
{
    const Analysis project = singleRow();
    double perSecond = 1e9;
    double gap = 0;
    std::size_t candidates = 0;
    for (auto _ : state) {
        SearchDialog dialog(project.project);
        SearchSettings s = dialog.settings();
        s.lengths = {8, 18, 0.1};
        s.spacings = {2.5, 5, 0.5};
        dialog.setSettings(s);
        dialog.show();
        auto *bar = dialog.findChild<QProgressBar *>("progress");
        QCoreApplication::processEvents();
        PaintCounter counter(bar);
        QElapsedTimer wall;
        wall.start();
        dialog.findChild<QPushButton *>("start")->click();
        while (dialog.running())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        candidates = dialog.outcome().results.size();
        perSecond = std::min(perSecond, counter.paints / seconds);
        gap = std::max(gap, double(counter.longestGap) / 1e6);
    }
    state.counters["candidates"] = double(candidates);
    state.counters["paints_per_s"] = perSecond;
    state.counters["paints_per_s_bound"] = 10;
    state.counters["longest_gap_ms"] = gap;
    state.counters["longest_gap_bound_ms"] = 100;
}

} // namespace

// Wall time: the threads' work is what the search costs the user.
BENCHMARK(BM_SearchSingleRowOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchSingleRowAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchDoubleRowOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchDoubleRowAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchDialogProgressPaints)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
