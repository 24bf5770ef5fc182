#pragma once

#include "model/Expected.h"

struct AnalysedProject;
struct Project;
struct Analysis;

// Checks of the numbers a project file can hold but the dialogs could never
// produce. Each gives success, or the first fault: its description names the
// field, force or anchor the way the dialogs label it (and the failure's field
// the input field, where the fault is one field's). Only what takes part in the analysis is read: a single row's back
// pile, link beam and whatever sits on them are not.

// A value of the input (what the dialogs show) that is no finite number, or a
// length, elevation, depth, section size or spacing outside the dialogs'
// range. Counts and layer thicknesses are only held to be finite. Derived
// values (coordinates, section properties, per-pile loads) are left to the
// model's own check before the solver, which they all flow into.
// The design parameters are held to the design dialog's ranges and choices,
// so that the design made after the analysis gets only what the dialog could
// have given.
Expected<void> valueFault(const AnalysedProject &analysed);

// A force or an anchor whose position, or for a distributed force whose
// width, reaches off the member it acts on.
Expected<void> positionFault(const Project &project);
