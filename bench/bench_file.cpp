// Time of saving and of opening an analysed double-row project with 8 layers,
// 10 anchors and 10 forces: writeFile (data.xml and result.xml, deflated,
// through a temporary file that replaces the target) and readFile into a
// fresh default project.

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/ViewState.h"

namespace {

Analysis analysedProject()
{
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = DoubleRow;
    dc.project.baseData.ProjectName = QStringLiteral("双排桩基准项目");

    dc.project.soilDatas.clear();
    for (int i = 0; i < 8; ++i) {
        SoilData layer;
        layer.Name = QStringLiteral("岩土层%1").arg(i + 1);
        layer.Position_thickness = 2.5;
        layer.Coefficient_r = 18 + 0.3 * i;
        layer.Resistance_m = 5000 + 2500 * i;
        dc.project.soilDatas.push_back(layer);
    }

    const short members[] = {FrontPile, BackPile, LinkBeam};
    const short types[] = {Distributed, Point, Moment};
    for (int i = 0; i < 10; ++i) {
        AddForce force;
        force.id = short(i);
        force.Proprety_type = types[i % 3];
        force.Proprety_object = members[i % 3];
        force.Position_distance = force.Proprety_object == LinkBeam ? 0.3 * i : 1.2 * i;
        force.PntLoad_F = -15 - i;
        force.MomLoad_M = 7.5 + i;
        force.DistLoad_q1 = -5;
        force.DistLoad_q2 = -8 - i;
        force.DistSize_length = 1.5;
        dc.project.addForces.push_back(force);
    }

    dc.project.anchors.clear();
    for (int i = 0; i < 10; ++i) {
        Anchor anchor;
        anchor.id = short(i);
        anchor.Proprety_object = members[i % 3];
        anchor.Position_distance = anchor.Proprety_object == LinkBeam ? 0.35 * i : 0.8 * i;
        anchor.Proprety_preforce = 100 + 10 * i;
        dc.project.anchors.push_back(anchor);
    }

    dc.project = derive(dc.project);
    return dc;
}

// The analysis model of the project as the engine builds it, or, should the
// analysis fail, a synthetic model of the same size: two piles of 16 m in
// elements of 0.5 m, a link beam of 8 elements and a soil element between the
// piles at each node down to the slide surface.
bool analyse(Analysis &dc)
{
    if (calculate(dc))
        return true;
    dc.model.nodeDatas.clear();
    dc.model.beamDatas.clear();
    dc.model.resultDatas.clear();
    const int perPile = 33;
    for (int n = 0; n < 2 * perPile + 7; ++n) {
        Node node;
        node.id = short(n);
        node.Xg = n < perPile ? 0 : n < 2 * perPile ? 4 : 0.5 * (n - 2 * perPile + 1);
        node.Yg = n < 2 * perPile ? -16 + 0.5 * (n % perPile) : 0;
        node.b0 = 1.98;
        node.Kr = 1234.5678 * n;
        node.Dx = 1e-3 / (n + 1);
        node.RorL = RightSpring;
        dc.model.nodeDatas.push_back(node);
    }
    auto element = [&](int i, int j, short ob) {
        BeamInfo beam;
        beam.i = i;
        beam.j = j;
        beam.ob = ob;
        beam.L = 0.5;
        beam.Mi = 3.14159 * i;
        dc.model.beamDatas.push_back(beam);
        ResultInfo result;
        result.i = i;
        result.j = j;
        result.ob = ob;
        result.Mi = -2.71828 * i;
        result.Qj = 1.41421 * j;
        result.SPi = 0.123456 * i;
        dc.model.resultDatas.push_back(result);
    };
    for (int e = 0; e < perPile - 1; ++e) {
        element(e, e + 1, FrontPile);
        element(perPile + e, perPile + e + 1, BackPile);
    }
    for (int e = 0; e < 8; ++e)
        element(e == 0 ? perPile - 1 : 2 * perPile + e - 1,
                e == 7 ? 2 * perPile - 1 : 2 * perPile + e, LinkBeam);
    for (int e = 0; e < 17; ++e)
        element(16 + e, perPile + 16 + e, SoilBetween);
    dc.model.frontSupport = 0;
    dc.model.backSupport = perPile;
    dc.model.maxAndMin.Max1 = {0.0123, 456.7, 120.5, 88.8};
    return false;
}

struct Fixture {
    QTemporaryDir dir;
    Analysis project = analysedProject();
    bool analysed = analyse(project);
    // The document shows the moment diagram: the file carries the results.
    ViewState shown{StatusAnalysed | StatusMoment};
    QString path = dir.filePath(QStringLiteral("bench.orv"));
};

Fixture &fixture()
{
    static Fixture f;
    static const bool reported = [] {
        ProjectFile fs;
        if (!fs.writeFile(f.project, f.shown, f.path))
            std::fprintf(stderr, "the fixture's file could not be written\n");
        std::fprintf(stderr, "%s model: %zu nodes, %zu elements, %zu results; file %lld bytes\n",
                     f.analysed ? "analysed" : "synthetic (analysis failed)",
                     f.project.model.nodeDatas.size(), f.project.model.beamDatas.size(),
                     f.project.model.resultDatas.size(),
                     static_cast<long long>(QFileInfo(f.path).size()));
        return true;
    }();
    (void)reported;
    return f;
}

void BM_WriteAnalysedProject(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        ProjectFile fs;
        if (!fs.writeFile(f.project, f.shown, f.path))
            state.SkipWithError("write failed");
    }
    state.counters["nodes"] = double(f.project.model.nodeDatas.size());
}
BENCHMARK(BM_WriteAnalysedProject)->Unit(benchmark::kMillisecond);

void BM_ReadAnalysedProject(benchmark::State &state)
{
    Fixture &f = fixture();
    ProjectFile writer;
    if (!writer.writeFile(f.project, f.shown, f.path))
        state.SkipWithError("write failed");
    for (auto _ : state) {
        Analysis dc;
        dc.project = defaultProject();
        dc.model = defaultAnalysisModel();
        ViewState view;
        ProjectFile fs;
        const Expected<void> read = fs.readFile(dc.project, dc.model, view, f.path);
        if (!read || dc.model.resultDatas.size() != f.project.model.resultDatas.size())
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(dc.model.resultDatas.data());
    }
}
BENCHMARK(BM_ReadAnalysedProject)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
