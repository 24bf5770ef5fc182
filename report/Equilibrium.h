#pragma once

struct AnalysedProject;

// The horizontal equilibrium of an analysed model, each sum along +x in kN
// (per pile, as the model carries the loads): the applied loads (point
// loads, moments excluded, and the distributed loads the elements carry;
// the anchors' prestress is not among them, it is part of the anchor
// forces), and the reactions: the soil springs by their acting side, the
// anchors' horizontal forces and the supports at the pile bottoms, the last
// from the end forces of the elements meeting there. The difference is the
// sum of all, which vanishes for a solved model up to the solver's tolerance
// and rounding.
struct HorizontalBalance {
    double applied = 0;
    double springs = 0;
    double anchors = 0;
    double supports = 0;

    double reactions() const { return springs + anchors + supports; }
    double difference() const { return applied + reactions(); }
};

HorizontalBalance horizontalBalance(const AnalysedProject &analysed);
