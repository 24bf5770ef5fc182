#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "OffscreenMain.h"
#include "engine/Engine.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "view/ViewTransform.h"
#include "view/FitDrawing.h"
#include "view/FontSubstitutes.h"
#include "view/ProjectPainter.h"

namespace {

// The largest double-row project the input admits: two 100 m piles, eight
// layers, ten anchors and ten additional forces, analysed.
Analysis largestDoubleRow()
{
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = DoubleRow;
    dc.project.baseData.SlideDepth_h = 40;
    dc.project.baseData.CutDepth_h = 20;
    dc.project.pileData.Size_length = 100;
    dc.project.pileBackData = dc.project.pileData;
    dc.project.soilDatas.resize(8, dc.project.soilDatas.front());
    for (size_t n = 0; n < dc.project.soilDatas.size(); ++n) {
        dc.project.soilDatas[n].Name = QStringLiteral("岩土层%1").arg(n + 1);
        dc.project.soilDatas[n].Position_thickness = 12.5;
    }
    dc.project.anchors.resize(10);
    for (size_t n = 0; n < dc.project.anchors.size(); ++n) {
        dc.project.anchors[n].Proprety_object = n % 2 ? BackPile : FrontPile;
        dc.project.anchors[n].Position_distance = 2.0 + 3.0 * double(n);
    }
    const short types[] = {Point, Distributed, Moment};
    for (int n = 0; n < 10; ++n) {
        AddForce force;
        force.Proprety_type = types[n % 3];
        force.Proprety_object = n % 2 ? BackPile : FrontPile;
        force.Position_distance = 5.0 + 8.0 * n;
        force.PntLoad_F = 100;
        force.MomLoad_M = 50;
        force.DistLoad_q1 = 20;
        force.DistLoad_q2 = 40;
        force.DistSize_length = 6;
        dc.project.addForces.push_back(force);
    }
    dc.project = derive(dc.project);
    if (!calculate(dc))
        qFatal("the benchmark project does not analyse: %s", qPrintable(dc.lines().join('\n')));
    return dc;
}

// The moment diagram with its labels, as the document shows it.
constexpr int kShown = StatusAnalysed | StatusLabels | StatusMoment;

void paintAnalysedMoment(benchmark::State &state)
{
    installCjkFontSubstitutes();
    const Analysis dc = largestDoubleRow();
    const QSize size(1500, 1000);
    ViewTransform view;
    view.status = kShown;
    fitDrawing(view, dc, size, false);
    QImage image(size, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        paintProject(painter, dc, view, size);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["elements"] = double(dc.model.resultDatas.size());
    state.counters["nodes"] = double(dc.model.nodeDatas.size());
}

// A fit as every resize of an unplaced view makes it: the drawing measured
// and rescaled in passes until its labels fit.
void fitAnalysedMoment(benchmark::State &state)
{
    installCjkFontSubstitutes();
    const Analysis dc = largestDoubleRow();
    const QSize size(1500, 1000);
    for (auto _ : state) {
        ViewTransform view;
        view.status = kShown;
        fitDrawing(view, dc, size, true);
        benchmark::DoNotOptimize(view.pixelsPerMetre);
    }
}

} // namespace

BENCHMARK(paintAnalysedMoment)->Unit(benchmark::kMillisecond);
BENCHMARK(fitAnalysedMoment)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
