#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "engine/Outcome.h"
#include "model/Expected.h"
#include "model/LogEntry.h"

struct AnalysedProject;
struct Analysis;
struct AnalysisOptions;
struct ViewState;

// The entry to the analysis. `analyseProject` runs one analysis of an
// analysis value's project into its analysis model and returns what it came
// to, writing no output entry. `outcomeLines` are the output lines of an
// outcome, the one place they are put together. `runAnalysis` does both in
// place: the value's project is analysed as its records stand, and the
// analysed project, the model, the outcome and the entries after those it
// holds already are the value's; `calculate` is the same, telling only whether
// it succeeded. Given a view state, `calculate` leaves a value whose project
// is shown analysed as it is (nothing runs, no entry) and tells false; the
// status is the document's, so the analysis itself never reads it.
AnalysisOutcome analyseProject(Analysis &analysis);
// The same with the options of `analyse` (engine/Analysis.h).
AnalysisOutcome analyseWithOptions(Analysis &analysis, const AnalysisOptions &options);
QStringList outcomeLines(const AnalysedProject &analysed, const AnalysisOutcome &outcome);
// The same as entries with their weight and without the output's mark: the
// one place the output of an analysis is put together.
std::vector<LogEntry> outcomeEntries(const AnalysedProject &analysed,
                                     const AnalysisOutcome &outcome);
AnalysisOutcome runAnalysis(Analysis &analysis);
// Puts an analysis of the value's project into it: the analysed project and,
// when the input passed its check, the analysis model; its outcome, and its
// entries after those the value holds. Returns the outcome.
AnalysisOutcome takeAnalysis(Analysis &into, Analysis &&analysis);
bool calculate(Analysis &analysis);
bool calculate(Analysis &analysis, const ViewState &shown);

// The steps of one analysis, in the order `analyseProject` runs them. Each works on
// an analysis value: its project records and analysis model.

// Input check: success, or the first failing test's refusal, its line as the
// output shows it (without the mark) and its `AnalysisCode`.
Expected<void> checkData(const AnalysedProject &analysed);

// Checks of the finished model (after the supports and loads are on it) that
// the solver must not see: more nodes than any model the dialogs make; and no
// pile bottom restraining the vertical movement while a vertical load acts
// (the soil springs act horizontally only).
bool modelTooLarge(const AnalysedProject &analysed);
bool verticalMechanism(const AnalysedProject &analysed);
bool horizontalMechanism(const AnalysedProject &analysed);

// True when every number of the analysis model (nodes, elements, loads and
// springs) is finite; and when every result of the trials and the recovery
// (displacements, element forces, soil pressures, acting anchors' forces) is. A number that is none,
// from a hand-made file or from an overflow, makes the analysis fail instead
// of spreading into the results and the drawing.
bool modelFinite(const AnalysedProject &analysed);
bool resultsFinite(const AnalysedProject &analysed);

// Model generation: nodes, elements, soil springs and supports.
bool createModel(Analysis &analysis);
void createSupports(Analysis &analysis);

// Loads and anchors on the model.
void addNodeForces(Analysis &analysis);
void addAnchorSprings(Analysis &analysis);
void addDistributedForces(Analysis &analysis);

// Result recovery and summary.
void calcSoilPressure(Analysis &analysis);
void calcBetweenPressure(Analysis &analysis);
void calcAnchorForces(Analysis &analysis);
// The extremes of the results into the analysis model; and the same with the
// summary lines appended to the output (an analysed project opened again).
void findExtremes(Analysis &analysis);
void showResult(Analysis &analysis);
