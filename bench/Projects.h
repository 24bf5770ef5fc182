#pragma once

// Projects the benchmarks share: the default single and double rows and
// the largest project the dialogs admit.

#include "model/DataCenter.h"

namespace {

inline DataCenter singleRow()
{
    DataCenter dc;
    dc.setDefaultProject();
    return dc;
}

inline DataCenter doubleRow()
{
    DataCenter dc;
    dc.setDefaultProject();
    dc.baseData.PileForm = DoubleRow;
    dc.baseData.Setting_interact = EsInteraction;
    dc.updateDerivedValues();
    return dc;
}

// The largest project the dialogs admit: two 12.4 m piles (so dl stays
// 0.25), 19.9 m apart, eight layers, ten anchors and ten forces.
inline DataCenter heaviest()
{
    DataCenter dc = doubleRow();
    dc.pileData.Size_length = 12.4;
    dc.pileBackData.Size_length = 12.4;
    dc.baseData.Position_row = 19.9;
    dc.baseData.SlideDepth_h = 6;
    dc.baseData.CutDepth_h = 3;
    dc.soilDatas.resize(8);
    for (int k = 0; k < 8; ++k) {
        SoilData &s = dc.soilDatas[k];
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
        Anchor &a = dc.anchors[k];
        a.id = short(k);
        a.Proprety_object = members[k % 3];
        a.Position_distance = a.Proprety_object == LinkBeam ? 1.3 + 1.7 * k : 0.7 + 0.9 * k;
        a.Proprety_preforce = 100 + 20 * k;
    }
    dc.addForces.resize(10);
    for (int k = 0; k < 10; ++k) {
        AddForce &f = dc.addForces[k];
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

} // namespace
