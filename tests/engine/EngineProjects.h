#pragma once

#include <vector>

#include "engine/DataMatrix.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"

// Projects that load the solver, shared by the engine tests and the engine
// benchmark: the default projects, the largest the dialogs admit, a stiff
// one, and the default single row with its layers split finely; and the
// system of an analysis's last trial, to solve it again another way.

inline Analysis defaultProject(int form, short interact = EsInteraction)
{
    Analysis dc;
    dc.project = ::defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = form;
    dc.project.baseData.Setting_interact = interact;
    dc.project = derive(dc.project);
    return dc;
}

// The largest project the dialogs admit: two 12.4 m piles (so dl stays
// 0.25), 19.9 m apart, eight layers, ten anchors and ten forces.
inline Analysis heaviestProject()
{
    Analysis dc = defaultProject(DoubleRow);
    dc.project.pileData.Size_length = 12.4;
    dc.project.pileBackData.Size_length = 12.4;
    dc.project.baseData.Position_row = 19.9;
    dc.project.baseData.SlideDepth_h = 6;
    dc.project.baseData.CutDepth_h = 3;
    dc.project.soilDatas.resize(8);
    for (int k = 0; k < 8; ++k) {
        SoilData &s = dc.project.soilDatas[std::size_t(k)];
        s.id = short(k);
        s.Position_thickness = 2;
        s.Resistance_type = k % 2 ? KMethod : MMethod;
        s.Resistance_m = 5000 + 2000 * k;
        s.Resistance_k = 20000 + 10000 * k;
        s.Coefficient_Es = 8000 + 3000 * k;
    }
    const short members[3] = {FrontPile, BackPile, LinkBeam};
    dc.project.anchors.resize(10);
    for (int k = 0; k < 10; ++k) {
        Anchor &a = dc.project.anchors[std::size_t(k)];
        a.id = short(k);
        a.Proprety_object = members[k % 3];
        a.Position_distance = a.Proprety_object == LinkBeam ? 1.3 + 1.7 * k : 0.7 + 0.9 * k;
        a.Proprety_preforce = 100 + 20 * k;
    }
    dc.project.addForces.resize(10);
    for (int k = 0; k < 10; ++k) {
        AddForce &f = dc.project.addForces[std::size_t(k)];
        f.id = short(k);
        f.Proprety_type = short(Distributed + k % 3);
        f.Proprety_object = members[k % 3];
        f.Proprety_dirction = k % 4 == 3 ? Vertical : Horizontal;
        f.PntLoad_F = -40 - 5 * k;
        f.MomLoad_M = 30 + 10 * k;
        f.DistLoad_q1 = -20 - k;
        f.DistLoad_q2 = -10 - k;
        f.DistSize_length = 2.5;
        f.DistSize_shape = Trapezoid;
        f.Position_distance = f.Proprety_object == LinkBeam ? 0.9 + 1.8 * k : 0.35 + 0.8 * k;
    }
    dc.project = derive(dc.project);
    return dc;
}

// Deep rectangular sections at dl 0.25: a double row of two 12.4 m piles
// 3 m deep and 1.5 m wide, `row` apart.
inline Analysis stiffProject(double row = 4)
{
    Analysis dc = defaultProject(DoubleRow);
    dc.project.pileData.Size_length = 12.4;
    dc.project.pileData.Shape_shp = RectangleSection;
    dc.project.pileData.Size_height = 3;
    dc.project.pileData.Size_width = 1.5;
    dc.project.pileBackData = dc.project.pileData;
    dc.project.baseData.Position_row = row;
    dc.project = derive(dc.project);
    return dc;
}

// The default single row with each of its two layers split into layers of
// the same soil `thickness` thick: every layer boundary is a node, so the
// pile is divided ever more finely while the soil stays what it was.
inline Analysis finelyLayeredProject(double thickness)
{
    Analysis dc = defaultProject(SingleRow);
    std::vector<SoilData> layers;
    for (const SoilData &layer : dc.project.soilDatas) {
        const int parts = int(layer.Position_thickness / thickness + 0.5);
        for (int k = 0; k < parts; ++k) {
            SoilData part = layer;
            part.Position_thickness = layer.Position_thickness / parts;
            layers.push_back(part);
        }
    }
    dc.project.soilDatas = layers;
    dc.project = derive(dc.project);
    return dc;
}

inline // The system of the last trial of a finished analysis: its elements,
    // supports and spring states laid out and assembled again, ready to solve.
    void
    lastTrialSystem(Analysis &dc, DataMatrix &system)
{
    system.setBeamLoads(dc.model.beamDatas);
    system.setNodeLoads(dc.model.nodeDatas);
    system.makeLoadVector();
    system.makePattern(dc.model.beamDatas, dc.model.constraints);
    system.assembleBeams(dc.model.beamDatas);
    system.setSupports(dc.model.constraints);
    system.saveOrigins(dc.model.nodeDatas);
    system.setSprings(dc.model.nodeDatas);
}
