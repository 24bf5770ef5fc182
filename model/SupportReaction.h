#pragma once

struct AnalysisModel;

// What a pile's bottom support puts on its node in an analysed model: the
// force along +x (kN) and the moment (kN·m, in the sense of the element end
// moments), from the end forces of the elements meeting there less the
// node's load and its spring (both sides, an anchor's stiffness included).
// Per pile, as the model carries the loads; zero for a node not in the model.
struct SupportReaction {
    double H = 0;
    double M = 0;
};

SupportReaction supportReaction(const AnalysisModel &model, int node);
