#pragma once

#include <array>

#include "model/Project.h"

// A project and the analysis model made from it, as the drawings, the report,
// the results file and the design's lines read them: the document's project
// beside the analysis it shows, an analysis value (`Analysis`,
// engine/Analysis.h), a load case's or the envelope's. It refers to both and
// owns neither; an empty model is a project not analysed.
struct AnalysedProject {
    const Project &project;
    const AnalysisModel &model;
};

// Each pile's record with the node its bottom support acts on (front pile
// first), as the analysis model holds them.
struct PileBottom {
    const PileData *pile;
    int node;
};
inline std::array<PileBottom, 2> pileBottoms(const Project &project, const AnalysisModel &model)
{
    return {{{&project.pileData, model.frontSupport}, {&project.pileBackData, model.backSupport}}};
}
