#pragma once

#include <vector>

#include "design/AnchorDesign.h"
#include "model/SearchRecords.h"

struct Project;

// The anchors of a search's candidate designed with its pile: each anchor
// takes the tendons, free length and bond length its design asks for, the
// candidate is analysed again (an anchor's stiffness follows its tendons and
// lengths) until the sizes stop changing.

// Analyses beyond the first a candidate's anchors are sized over; sizes that
// still change after them are judged as they are.
constexpr int kAnchorSizingRounds = 6;

// The sizes the anchors of a design need, of those that take tension and
// could be designed, in the project's order.
std::vector<AnchorSize> neededAnchorSizes(const std::vector<AnchorDesign> &anchors);

// The tendons and lengths one anchor of the project has now.
AnchorSize anchorSizeOf(const Project &project, int index);

// Whether every anchor of the sizes has them in the project already.
bool anchorsHaveSizes(const Project &project, const std::vector<AnchorSize> &sizes);

// The sizes put into the project's anchors (strands or bars by the anchor's
// type); the derived values are the caller's to bring up to date.
void applyAnchorSizes(Project &project, const std::vector<AnchorSize> &sizes);

// The tendons and lengths of the project's anchors, by position.
std::vector<AnchorStart> anchorStartsOf(const Project &project);

// The anchors given the tendons and lengths a search started from, when
// there is one for each anchor (else they stay as they are).
void startAnchors(Project &project, const std::vector<AnchorStart> &starts);
