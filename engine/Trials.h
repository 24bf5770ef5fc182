#pragma once

#include <vector>

class DataCenter;

// A trial run fails when it reaches this trial without the states settling.
constexpr int kMaxTrials = 100;

// Bits of the change flags of one state update.
enum StateChange : int { SpringSideChanged = 1, SoilElementChanged = 2 };

// What the solver did in each trial of one run, for benchmarks and tools:
// its code and the size of its last refinement step against the solution.
struct TrialLog {
    std::vector<int> codes;
    std::vector<double> corrections;
    int factorizations = 0;

    int trials() const { return int(codes.size()); }
};

// A double row whose soil between the piles is modelled by soil elements
// (Es interaction): the trials then also switch those elements.
bool interactsThroughSoil(const DataCenter &dc);

// Switches every spring side and soil-element state that the displacements
// of the latest trial contradict; returns the change flags.
int updateStates(DataCenter &dc);

// The trial drivers with an optional record of the solver figures.
int trialIndependent(DataCenter &dc, TrialLog *log);
int trialCoupled(DataCenter &dc, TrialLog *log);

// The whole analysis as the document runs it, recording the trials.
bool analyseProject(DataCenter &dc, TrialLog *log);

// Element length for the pile lengths of the project.
double elementLength(const DataCenter &dc);
