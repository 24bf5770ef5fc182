#pragma once

#include <vector>

// The settings of a search for the cheapest pile (自动选桩): what varies,
// each as a range with a step, and the unit prices of the cost. A project
// keeps the settings of the search whose candidate was applied to it, so that
// its report can say how the pile was chosen.

// From `from` to `to` by `step`; one value when from equals to.
struct SearchRange {
    double from = 0;
    double to = 0;
    double step = 1;

    bool operator==(const SearchRange &o) const
    {
        return from == o.from && to == o.to && step == o.step;
    }
};

// What the search minimises.
enum SearchObjective : short { CostObjective = 0, VolumeObjective = 1 };

// The program's unit prices until the project sets its own: concrete of a
// bored pile in place (元/m³) and reinforcing steel fixed (元/t).
constexpr double kDefaultConcretePrice = 900;
constexpr double kDefaultSteelPrice = 6000;
// An anchor per metre drilled (元/m, free and bond length): drilling,
// grouting and fitting, its tendon's steel counted with the steel. Drilling
// is about half of an anchor's direct cost per metre; the price is the
// program's until the project sets its own.
constexpr double kDefaultAnchorPrice = 300;

// An anchor's tendons and lengths as a search of sized anchors found it.
struct AnchorStart {
    int tendons = 0;
    double free = 0; // m
    double bond = 0; // m

    bool operator==(const AnchorStart &o) const
    {
        return tendons == o.tendons && free == o.free && bond == o.bond;
    }
};

struct SearchSettings {
    SearchRange lengths;      // pile length (m)
    bool circle = true;       // section shape of the candidates
    SearchRange diameters;    // circle (m)
    SearchRange widths;       // rectangle, facing the slope (m)
    SearchRange heights;      // rectangle, in the plane of the frame (m)
    SearchRange spacings;     // centre spacing of the piles (m)
    std::vector<double> bars; // main bar diameters (mm)
    double concretePrice = kDefaultConcretePrice;
    double steelPrice = kDefaultSteelPrice;
    double anchorPrice = kDefaultAnchorPrice;
    short objective = CostObjective;
    // Each candidate's anchors designed with it (tendons, free and bond
    // length as their design needs), else kept as the project has them.
    bool sizeAnchors = true;
    // The anchors' tendons and lengths the sizing of every candidate starts
    // from, by position: the project's as they were when the search ran,
    // kept with the candidate applied so that the same search gives the
    // same answer again; empty: the project's anchors as they are.
    std::vector<AnchorStart> anchorStarts;
    // Double row: a fixed pile keeps its own section and length while the
    // other takes the candidate's.
    bool fixFront = false;
    bool fixBack = false;

    bool operator==(const SearchSettings &o) const
    {
        return lengths == o.lengths && circle == o.circle && diameters == o.diameters
               && widths == o.widths && heights == o.heights && spacings == o.spacings
               && bars == o.bars && concretePrice == o.concretePrice && steelPrice == o.steelPrice
               && anchorPrice == o.anchorPrice && objective == o.objective
               && sizeAnchors == o.sizeAnchors && anchorStarts == o.anchorStarts
               && fixFront == o.fixFront && fixBack == o.fixBack;
    }
};
