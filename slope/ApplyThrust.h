#pragma once

#include "model/Expected.h"

struct Project;
struct SlopeThrust;

// Puts the design thrust of a calculation on the project: the thrust behind
// the piles (the total of ActiveForce per metre of slope width, held negative
// as it pushes towards the front) becomes the design thrust per metre, its
// distribution shape is kept, and the loads derived from it follow. The
// model multiplies it by the pile spacing, so that each pile takes the
// thrust per metre times the spacing. Returns false, changing nothing, for a
// calculation that was refused.
bool applyDesignThrust(Project &project, const Expected<SlopeThrust> &thrust);
