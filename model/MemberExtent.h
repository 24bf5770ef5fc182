#pragma once

#include "model/Project.h"

// Where on its member a force or an anchor sits. A pile is measured from its
// top down, the link beam from its left end; a position is the distance the
// user typed, and a distributed force also reaches its width further on.

// The length of the member (m): a pile's length, or the row distance for the
// link beam. A member the project does not know is the front pile, as the
// position update places it.
double memberLength(const Project &project, short object);

// True when the stretch from `distance` to `distance + width` lies on a member
// of the given length (within the tolerance). A value that is no number lies
// nowhere.
bool liesOnMember(double distance, double width, double length);

// The stretch a force covers: its point, or the whole width of a distributed
// force; and the head of an anchor.
bool forceOnMember(const Project &project, const AddForce &force);
bool anchorOnMember(const Project &project, const Anchor &anchor);
