#pragma once

#include <QStringList>
#include <vector>

#include "cases/CaseProject.h"
#include "design/DesignResult.h"
#include "engine/Outcome.h"

// Every load case of a project analysed, each as one exact analysis of the
// project with the case's thrust and resistance, and their envelope.

struct CaseResult {
    LoadCase loadCase;
    // The thrust at the pile row, or why the case has none.
    Expected<CaseThrust> thrust = CaseThrust();
    Project project; // the project as this case, with its derived values
    AnalysisOutcome outcome;
    AnalysisModel model; // the case's analysis model and results
    QStringList lines;   // the output lines of its analysis
    QString failure;     // the error line an analysis that failed ended with

    bool ok() const { return thrust.ok() && outcome.ok(); }
};

// Per element end and result kind, the largest and the smallest over the
// cases as analysed (unfactored), in the sign the diagrams and the node table
// show: the upper bound holds the smallest end force Mi, Ni and Qj, whose
// diagram values are their negatives. The elements are in the order of every
// case's model, which share one geometry.
struct Envelope {
    MaxAndMin maxAndMin;
    std::vector<ResultInfo> upper;
    std::vector<ResultInfo> lower;
};

struct CasesAnalysis {
    std::vector<CaseResult> cases;
    Envelope envelope; // of the cases when all of them were analysed
    // The project held no cases: its one case is the project as it is.
    bool implicit = false;

    bool ok() const;
    // The first case whose thrust was refused or whose analysis failed, or -1.
    int firstFailed() const;
    // Why that case has no results ("工况\"暴雨\"：…"), empty when every case
    // was analysed.
    QString failureText() const;
};

// The index of the case named `name` among the cases, -1 for "包络" (their
// envelope), or -2 when there is neither.
int caseIndexOf(const std::vector<LoadCase> &cases, const QString &name);

// Analyses every case of the project in its order. A project without cases
// is analysed as it is, as its one case.
CasesAnalysis analyseCases(const Project &project);

// One case of the project analysed.
CaseResult analyseCase(const Project &project, const LoadCase &loadCase);

// The envelope of cases that were all analysed on one geometry.
Envelope envelopeOf(const std::vector<CaseResult> &cases);

// The design by the envelope of cases that were all analysed; each check
// names its governing case. A project without cases is designed as it is,
// its checks naming no case.
DesignResult designCases(const CasesAnalysis &analysis);

// The design of an analysed project as the program shows it: for a project
// with load cases by their envelope (every case analysed anew; a case that
// cannot be analysed leaves the design not done, naming it), otherwise of the
// analysis given.
DesignResult projectDesign(const Project &project, const AnalysisModel &model);
