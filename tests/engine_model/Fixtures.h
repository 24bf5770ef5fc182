#pragma once

#include <QVector>

#include "engine/Engine.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/Derive.h"
#include "tests/support/Forces.h"

// Small projects for the engine tests: the default new project with a few
// fields changed, its derived values brought up to date.

// The default project as a single or double row, with the given element
// length (the analysis would set it from the pile lengths).
inline void makeProject(Analysis &dc, int form = SingleRow, double dl = 0.25)
{
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = form;
    dc.project = derive(dc.project);
    dc.model.dl = dl;
}

// Puts a single row's back pile record where the front pile stands and
// places the forces and anchors on it again, so that whatever sits on the
// back pile coincides with front-pile nodes. The default project's back pile
// record has no length, which would move everything on it to its top.
inline void backPileOnFrontPile(Analysis &dc)
{
    if (isDoubleRow(dc.project))
        return;
    dc.project.pileBackData = dc.project.pileData;
    deriveAddForces(dc.project);
    deriveAnchors(dc.project);
}

// Layers of the given thicknesses, in order, from the default layer record.
inline void setLayers(Analysis &dc, const QVector<double> &thicknesses)
{
    dc.project.soilDatas.clear();
    for (double t : thicknesses) {
        SoilData layer;
        layer.Position_thickness = t;
        dc.project.soilDatas.push_back(layer);
    }
    deriveSoils(dc.project);
}

// Model generation and the loads, in the order the analysis runs them.
inline bool buildLoadedModel(Analysis &dc)
{
    if (!createModel(dc))
        return false;
    addNodeForces(dc);
    addAnchorSprings(dc);
    createSupports(dc);
    addDistributedForces(dc);
    return true;
}

inline const Node *nodeAt(const AnalysedProject &dc, double x, double y)
{
    for (const Node &n : dc.model.nodeDatas) {
        if (qAbs(n.Xg - x) < 1e-9 && qAbs(n.Yg - y) < 1e-9)
            return &n;
    }
    return nullptr;
}
