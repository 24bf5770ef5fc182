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
#include "model/DataCenter.h"
#include "model/ViewState.h"

namespace {

DataCenter analysedProject()
{
    DataCenter dc;
    dc.setDefaultProject();
    dc.baseData.PileForm = DoubleRow;
    dc.baseData.ProjectName = QStringLiteral("双排桩基准项目");

    dc.soilDatas.clear();
    for (int i = 0; i < 8; ++i) {
        SoilData layer;
        layer.Name = QStringLiteral("岩土层%1").arg(i + 1);
        layer.Position_thickness = 2.5;
        layer.Coefficient_r = 18 + 0.3 * i;
        layer.Resistance_m = 5000 + 2500 * i;
        dc.soilDatas.push_back(layer);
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
        dc.addForces.push_back(force);
    }

    dc.anchors.clear();
    for (int i = 0; i < 10; ++i) {
        Anchor anchor;
        anchor.id = short(i);
        anchor.Proprety_object = members[i % 3];
        anchor.Position_distance = anchor.Proprety_object == LinkBeam ? 0.35 * i : 0.8 * i;
        anchor.Proprety_preforce = 100 + 10 * i;
        dc.anchors.push_back(anchor);
    }

    dc.updateDerivedValues();
    return dc;
}

// The analysis model of the project as the engine builds it, or, should the
// analysis fail, a synthetic model of the same size: two piles of 16 m in
// elements of 0.5 m, a link beam of 8 elements and a soil element between the
// piles at each node down to the slide surface.
bool analyse(DataCenter &dc)
{
    if (calculate(dc))
        return true;
    dc.nodeDatas.clear();
    dc.beamDatas.clear();
    dc.resultDatas.clear();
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
        dc.nodeDatas.push_back(node);
    }
    auto element = [&](int i, int j, short ob) {
        BeamInfo beam;
        beam.i = i;
        beam.j = j;
        beam.ob = ob;
        beam.L = 0.5;
        beam.Mi = 3.14159 * i;
        dc.beamDatas.push_back(beam);
        ResultInfo result;
        result.i = i;
        result.j = j;
        result.ob = ob;
        result.Mi = -2.71828 * i;
        result.Qj = 1.41421 * j;
        result.SPi = 0.123456 * i;
        dc.resultDatas.push_back(result);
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
    dc.frontSupport = 0;
    dc.backSupport = perPile;
    dc.maxAndMin.Max1 = {0.0123, 456.7, 120.5, 88.8};
    return false;
}

struct Fixture {
    QTemporaryDir dir;
    DataCenter project = analysedProject();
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
                     f.project.nodeDatas.size(), f.project.beamDatas.size(),
                     f.project.resultDatas.size(),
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
    state.counters["nodes"] = double(f.project.nodeDatas.size());
}
BENCHMARK(BM_WriteAnalysedProject)->Unit(benchmark::kMillisecond);

void BM_ReadAnalysedProject(benchmark::State &state)
{
    Fixture &f = fixture();
    ProjectFile writer;
    if (!writer.writeFile(f.project, f.shown, f.path))
        state.SkipWithError("write failed");
    for (auto _ : state) {
        DataCenter dc;
        dc.setDefaultProject();
        ViewState view;
        ProjectFile fs;
        const Expected<void> read = fs.readFile(dc, view, f.path);
        if (!read || dc.resultDatas.size() != f.project.resultDatas.size())
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(dc.resultDatas.data());
    }
}
BENCHMARK(BM_ReadAnalysedProject)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
