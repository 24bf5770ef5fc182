#pragma once

#include <QString>
#include <vector>

#include "engine/Outcome.h"
#include "model/AnalysedProject.h"
#include "model/LogEntry.h"
#include "model/Project.h"

// How one analysis is run. The defaults are what the program does.
struct AnalysisOptions {
    // Element length the piles are divided into (m); 0 takes the program's
    // rule (a multiple of 0.25 m keeping the piles below 100 elements).
    double elementLength = 0;
};

// One analysis of a project as a value: the project as analysed (its derived
// values brought up to date), the analysis model with its results, what the
// analysis came to and its output lines in order. Nothing of it refers to the
// project it was made from or to any other analysis.
struct Analysis {
    Project project;
    AnalysisModel model;
    AnalysisOutcome outcome;
    std::vector<LogEntry> log;

    bool ok() const { return outcome.ok(); }
    // The error entry an analysis that failed ended with, or null.
    const LogEntry *error() const;
    // Every entry as printed, in order.
    QStringList lines() const;
    // The project with its analysis model, as the drawings and the report
    // read them.
    operator AnalysedProject() const { return {project, model}; }
};

// Analyses the project's input: its derived values are worked out afresh
// (`derive`), never taken from the record. It runs on the caller's stack. It reads no state
// shared with any other call, so analyses of different projects may run at
// once on several threads, each giving what it gives alone.
Analysis analyse(const Project &project, const AnalysisOptions &options = {});

// The same for a project whose derived values are those `derive` gives
// already (the document's: it derives after every edit and on opening),
// analysed as its records stand.
Analysis analyseDerived(const Project &project, const AnalysisOptions &options = {});
