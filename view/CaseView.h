#pragma once

#include "cases/CaseAnalysis.h"
#include "model/AnalysedProject.h"
#include "view/ProjectPainter.h"

// What the result views draw of a project's analysed load cases: one case's
// analysis, or their envelope (its upper bound as the project's results, the
// lower bound and each case beside it, each anchor with its largest force
// over the cases, and the first case's model: its springs, thrust and
// resistance). The project shown keeps its cases, so that its design stays
// that of their envelope.
struct CaseView {
    Project project;
    AnalysisModel model;
    DiagramOverlay overlay;
    bool envelope = false;

    // The project with the results shown, as the drawings read them.
    AnalysedProject analysed() const { return {project, model}; }

    // What is drawn beside the project's results: the envelope's curves and
    // the case of its model, or for one case its name.
    const DiagramOverlay *curves() const { return &overlay; }
};

// The case of the index, or the envelope for -1 (or an index past the cases),
// of the cases of `analysed` analysed; the cases must hold at least one case.
CaseView caseView(const AnalysedProject &analysed, const CasesAnalysis &cases, int index);
