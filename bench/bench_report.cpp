// Time of writing the calculation report of the largest project the dialogs
// admit (a double row with eight layers, ten anchors and ten forces),
// analysed once beforehand: building the content (the design included),
// laying it out and painting every page into a PDF file; the same content
// written as a word-processor document (its figures rendered as pictures);
// and of laying it out alone, which is what opening the print preview waits
// for before the first page shows.

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "engine/Engine.h"
#include "OffscreenMain.h"
#include "Projects.h"
#include "report/DocxWriter.h"
#include "report/ReportLayout.h"
#include "report/ReportModel.h"
#include "report/ReportWriter.h"

namespace {

const Analysis &analysed()
{
    static const Analysis dc = [] {
        Analysis project = heaviest();
        if (!calculate(project))
            std::fprintf(stderr, "the largest project did not analyse\n");
        return project;
    }();
    return dc;
}

void BM_ReportPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        if (!writeReportPdf(buildReport(analysed(), {}), path))
            state.SkipWithError("report not written");
    }
    state.counters["pages"] = layoutReport(buildReport(analysed(), {})).pages.size();
    state.counters["nodes"] = double(analysed().model.nodeDatas.size());
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);

void BM_ReportDocx(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.docx"));
    for (auto _ : state) {
        if (!writeReportDocx(buildReport(analysed(), {}), path))
            state.SkipWithError("report not written");
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_ReportDocx)->Unit(benchmark::kMillisecond);

void BM_ReportLayout(benchmark::State &state)
{
    const Report report = buildReport(analysed(), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutReport(report).pages.size());
}
BENCHMARK(BM_ReportLayout)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
