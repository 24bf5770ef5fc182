#pragma once

#include <vector>

#include "engine/DataMatrix.h"
#include "model/DataCenter.h"

// Projects that load the solver, shared by the engine tests and the engine
// benchmark: the default projects, the largest the dialogs admit, a stiff
// one, and the default single row with its layers split finely; and the
// system of an analysis's last trial, to solve it again another way.

inline DataCenter defaultProject(int form, short interact = EsInteraction)
{
    DataCenter dc;
    dc.setDefaultProject();
    dc.baseData.PileForm = form;
    dc.baseData.Setting_interact = interact;
    dc.updateDerivedValues();
    return dc;
}

// The largest project the dialogs admit: two 12.4 m piles (so dl stays
// 0.25), 19.9 m apart, eight layers, ten anchors and ten forces.
inline DataCenter heaviestProject()
{
    DataCenter dc = defaultProject(DoubleRow);
    dc.pileData.Size_length = 12.4;
    dc.pileBackData.Size_length = 12.4;
    dc.baseData.Position_row = 19.9;
    dc.baseData.SlideDepth_h = 6;
    dc.baseData.CutDepth_h = 3;
    dc.soilDatas.resize(8);
    for (int k = 0; k < 8; ++k) {
        SoilData &s = dc.soilDatas[std::size_t(k)];
        s.id = short(k);
        s.Position_thickness = 2;
        s.Resistance_type = k % 2 ? KMethod : MMethod;
        s.Resistance_m = 5000 + 2000 * k;
        s.Resistance_k = 20000 + 10000 * k;
        s.Coefficient_Es = 8000 + 3000 * k;
    }
    const short members[3] = {FrontPile, BackPile, LinkBeam};
    dc.anchors.resize(10);
    for (int k = 0; k < 10; ++k) {
        Anchor &a = dc.anchors[std::size_t(k)];
        a.id = short(k);
        a.Proprety_object = members[k % 3];
        a.Position_distance = a.Proprety_object == LinkBeam ? 1.3 + 1.7 * k : 0.7 + 0.9 * k;
        a.Proprety_preforce = 100 + 20 * k;
    }
    dc.addForces.resize(10);
    for (int k = 0; k < 10; ++k) {
        AddForce &f = dc.addForces[std::size_t(k)];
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
    dc.updateDerivedValues();
    return dc;
}

// Deep rectangular sections at dl 0.25: a double row of two 12.4 m piles
// 3 m deep and 1.5 m wide, `row` apart.
inline DataCenter stiffProject(double row = 4)
{
    DataCenter dc = defaultProject(DoubleRow);
    dc.pileData.Size_length = 12.4;
    dc.pileData.Shape_shp = RectangleSection;
    dc.pileData.Size_height = 3;
    dc.pileData.Size_width = 1.5;
    dc.pileBackData = dc.pileData;
    dc.baseData.Position_row = row;
    dc.updateDerivedValues();
    return dc;
}

// The default single row with each of its two layers split into layers of
// the same soil `thickness` thick: every layer boundary is a node, so the
// pile is divided ever more finely while the soil stays what it was.
inline DataCenter finelyLayeredProject(double thickness)
{
    DataCenter dc = defaultProject(SingleRow);
    std::vector<SoilData> layers;
    for (const SoilData &layer : dc.soilDatas) {
        const int parts = int(layer.Position_thickness / thickness + 0.5);
        for (int k = 0; k < parts; ++k) {
            SoilData part = layer;
            part.Position_thickness = layer.Position_thickness / parts;
            layers.push_back(part);
        }
    }
    dc.soilDatas = layers;
    dc.updateDerivedValues();
    return dc;
}

inline // The system of the last trial of a finished analysis: its elements,
    // supports and spring states laid out and assembled again, ready to solve.
    void
    lastTrialSystem(DataCenter &dc, DataMatrix &system)
{
    system.setBeamLoads(dc.beamDatas);
    system.setNodeLoads(dc.nodeDatas);
    system.makeLoadVector();
    system.makePattern(dc.beamDatas, dc.constraints);
    system.assembleBeams(dc.beamDatas);
    system.setSupports(dc.constraints);
    system.saveOrigins(dc.nodeDatas);
    system.setSprings(dc.nodeDatas);
}
