#pragma once

#include "design/DesignResult.h"

struct Project;
struct AnalysisModel;

// The reinforcement design of the piles and the link beam and the checks of
// the embedded part, from the forces, soil pressures and displacements of an
// analysed project and its design parameters. Reads nothing else and
// changes nothing; an input that makes a member's design impossible leaves
// that member not done with its causes, never numbers that are none.
DesignResult designProject(const Project &project, const AnalysisModel &model);
