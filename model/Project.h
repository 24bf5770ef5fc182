#pragma once

#include <optional>
#include <vector>

#include "model/AnalysisRecords.h"
#include "model/DesignRecords.h"
#include "model/KeptEntry.h"
#include "model/LoadCase.h"
#include "model/ProjectRecords.h"
#include "model/SearchRecords.h"
#include "model/SlopeSection.h"

// The project input as a value: what the dialogs and the overview tree edit,
// what an undo step snapshots and what design and report read. Derived values
// (pile coordinates, distributed forces, anchor stiffness) live in the same
// records and are worked out by `derive` (model/Derive.h).
struct Project {
    BaseData baseData;
    std::vector<SoilData> soilDatas;
    PileData pileData;
    PileData pileBackData;
    LinkBeamData linkBeamData;
    std::vector<AddForce> addForces;
    std::vector<Anchor> anchors;
    DesignData designData;
    // The slope section the thrust is worked out from; none until entered.
    std::optional<SlopeSection> slopeSection;
    // Entries of the project file this version does not read, in the
    // file's order; saved back as they were.
    std::vector<KeptEntry> keptEntries;
    // The load cases the project is analysed and designed under; none: the
    // one case made of the thrust, resistance and γF above.
    std::vector<LoadCase> loadCases;
    // The search (自动选桩) whose candidate was applied; none until one was.
    std::optional<SearchSettings> search;
};

inline bool isDoubleRow(const Project &project)
{
    return isDoubleRow(project.baseData.PileForm);
}

// Whether what sits on the given member takes part in the analysis: a single
// row has no back pile and no link beam.
inline bool memberTakesPart(const Project &project, short object)
{
    return isDoubleRow(project) || (object != BackPile && object != LinkBeam);
}

// The analysis model and its results, written only by the analysis.
struct AnalysisModel {
    std::vector<Node> nodeDatas;
    std::vector<BeamInfo> beamDatas;
    Constraints constraints;
    std::vector<ResultInfo> resultDatas;
    MaxAndMin maxAndMin;
    // Element length the piles were divided into (m); the project file keeps
    // it with the base data's settings.
    double dl = 1.0;
    // The node the bottom support of the front and of the back pile acts on,
    // -1 for none; the project file keeps each with its pile's properties.
    int frontSupport = -1;
    int backSupport = -1;
};
