#pragma once

#include <QStringList>

#include "engine/Outcome.h"
#include "model/Expected.h"

struct AnalysedProject;
struct Project;
struct Analysis;

// A trial run fails when it reaches this trial without the states settling.
constexpr int kMaxTrials = 100;

// Bits of the change flags of one state update.
enum StateChange : int { SpringSideChanged = 1, SoilElementChanged = 2 };

// A double row whose soil between the piles is modelled by soil elements
// (Es interaction): the trials then also switch those elements.
bool interactsThroughSoil(const Project &project);

// Switches every spring side and soil-element state that the displacements
// of the latest trial contradict; returns the change flags.
int updateStates(Analysis &analysis);

// The trials of the analysis: the piles alone or coupled through the soil
// elements between them. Records every trial in the log and writes no line.
// Success when the spring states settled; else the failure that ended the
// trials: the trial limit (`CodeTrialsFailed`), a frame nothing holds
// (`CodeMechanism`) or a solver without an answer (`CodeSolverFailed`).
Expected<void> runTrials(Analysis &analysis, bool coupled, TrialLog &log);

// The failure of a solver without an answer (a number that is none among its
// figures or results).
Failure solverFailed();

// The messages of a trial run (without the output's mark): one per trial that
// gave a solution, and the end line when the states settled.
QStringList trialMessages(const TrialLog &log);

// Element length for the pile lengths of the project.
double elementLength(const Project &project);
