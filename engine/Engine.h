#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "engine/Outcome.h"
#include "model/Expected.h"
#include "model/LogEntry.h"

class DataCenter;
struct AnalysisOptions;
struct Analysis;
struct ViewState;

// The entry to the analysis. `analyseProject` runs one analysis of the document's
// project records into its analysis model and returns what it came to,
// writing no output line. `outcomeLines` are the output lines of an outcome,
// the one place they are put together. `runAnalysis` does both and appends
// the lines to the document's output, as the document, the command line and
// the tools run an analysis; `calculate` is the same, telling only whether it
// succeeded. Given the document's view state, `calculate` leaves a document
// that shows its project analysed as it is (nothing runs, no line) and tells
// false; the status is the document's, so the analysis itself never reads it.
AnalysisOutcome analyseProject(DataCenter &dc);
// The same with the options of `analyse` (engine/Analysis.h).
AnalysisOutcome analyseWithOptions(DataCenter &dc, const AnalysisOptions &options);
QStringList outcomeLines(const DataCenter &dc, const AnalysisOutcome &outcome);
// The same as entries with their weight and without the output's mark: the
// one place the output of an analysis is put together.
std::vector<LogEntry> outcomeEntries(const DataCenter &dc, const AnalysisOutcome &outcome);
AnalysisOutcome runAnalysis(DataCenter &dc);
// Puts an analysis of the document's project into the document: the
// analysed project and, when the input passed its check, the analysis model;
// its entries appended to the output. Returns the outcome.
AnalysisOutcome takeAnalysis(DataCenter &dc, Analysis &&analysis);
bool calculate(DataCenter &dc);
bool calculate(DataCenter &dc, const ViewState &shown);

// The steps of one analysis, in the order `analyseProject` runs them. Each works on
// the document's project records and analysis model.

// Input check: success, or the first failing test's refusal, its line as the
// output shows it (without the mark) and its `AnalysisCode`.
Expected<void> checkData(const DataCenter &dc);

// Checks of the finished model (after the supports and loads are on it) that
// the solver must not see: more nodes than any model the dialogs make; and no
// pile bottom restraining the vertical movement while a vertical load acts
// (the soil springs act horizontally only).
bool modelTooLarge(const DataCenter &dc);
bool verticalMechanism(const DataCenter &dc);
bool horizontalMechanism(const DataCenter &dc);

// True when every number of the analysis model (nodes, elements, loads and
// springs) is finite; and when every result of the trials and the recovery
// (displacements, element forces, soil pressures, acting anchors' forces) is. A number that is none,
// from a hand-made file or from an overflow, makes the analysis fail instead
// of spreading into the results and the drawing.
bool modelFinite(const DataCenter &dc);
bool resultsFinite(const DataCenter &dc);

// Model generation: nodes, elements, soil springs and supports.
bool createModel(DataCenter &dc);
void createSupports(DataCenter &dc);

// Loads and anchors on the model.
void addNodeForces(DataCenter &dc);
void addAnchorSprings(DataCenter &dc);
void addDistributedForces(DataCenter &dc);

// Result recovery and summary.
void calcSoilPressure(DataCenter &dc);
void calcBetweenPressure(DataCenter &dc);
void calcAnchorForces(DataCenter &dc);
// The extremes of the results into the analysis model; and the same with the
// summary lines appended to the output (an analysed project opened again).
void findExtremes(DataCenter &dc);
void showResult(DataCenter &dc);
