#pragma once

#include "model/AnalysisRecords.h"
#include "model/ProjectRecords.h"

struct AnalysedProject;
struct Project;
struct Analysis;

// Whether an additional force or an anchor on the given member takes part in
// the analysis: a single row has no back pile and no link beam, so whatever
// sits on them is left out of every step (as the drawing and the overview tree
// leave it out).
bool memberActs(const Project &project, short object);
bool forceActs(const Project &project, const AddForce &force);
bool anchorActs(const Project &project, const Anchor &anchor);

// True when a project point coincides with a node (both coordinates within
// the tolerance).
bool matchesNode(const Node &node, double x, double y);

// The anchor stiffness (kN/m) that `addAnchorSprings` adds to the left spring
// of a node: the sum over the acting anchors whose heads are at the node, or 0.
// The node's `Kl` minus this is the soil's own left spring.
double anchorStiffnessAt(const AnalysedProject &analysed, const Node &node);
double anchorStiffnessAt(const AnalysedProject &analysed, int node);

// Adds the fixed-end forces of one distributed load to one element. a and b
// are the coordinates of the element's nodes i and j along the load's axis:
// the elevation on a vertical (pile) element, x on any other (link beam).
void fixedEndForces(BeamInfo &beam, const AddForce &load, double a, double b);
