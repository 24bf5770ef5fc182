#pragma once

class DataCenter;

// The steps of one analysis, in the order `DataCenter::calculate` runs them.
// Each works on the document's project records and analysis model.

// Input check: the first failing test's code, or 0; and the line of a code.
int checkData(const DataCenter &dc);
void showError(DataCenter &dc, int code);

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

// Trial iteration: 0 when the spring states settled, 21 at the trial limit,
// or the solver's code (13 or 17), which ends the trials.
int trialIndependent(DataCenter &dc);
int trialCoupled(DataCenter &dc);

// Result recovery and summary.
void calcSoilPressure(DataCenter &dc);
void calcBetweenPressure(DataCenter &dc);
void calcAnchorForces(DataCenter &dc);
void showResult(DataCenter &dc);
