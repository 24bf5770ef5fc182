#pragma once

#include <QString>
#include <vector>

#include "model/Project.h"

// The derived values of a project from its input alone: pile and link beam
// coordinates, sections, b0 and reduced moduli, the base forces' reach and
// distribution, the layers' bottoms, the loads' and anchors' positions and
// the anchors' stiffness. `derive` never reads a derived field of its input
// (deriving twice gives what deriving once gives); the project it returns is
// what the analysis, the drawings and the report read. The back pile and the
// link beam of a single row take no part and keep what they hold.
Project derive(const Project &input);

// The single steps `derive` runs, in its order; each reads the input and
// what the steps before it derived.
void derivePile(PileData &pile, const BaseData &base, double x);
void derivePiles(Project &p);
void deriveLinkBeam(Project &p);
void deriveBaseForces(Project &p);
void distributeForce(AddForce &force);
void placeForce(const Project &p, AddForce &force);
void deriveAddForces(Project &p);
void deriveSoils(Project &p);
void deriveAnchors(Project &p);

// A derived value a file stored that its inputs do not give: which field of
// which record ("抗滑桩 Proprety I"), the stored and the recomputed value.
struct Recomputed {
    QString field;
    double stored = 0;
    double recomputed = 0;
};

// The derived fields of the members that take part whose stored value
// differs from the derived one by more than the file's six significant
// digits can hold.
std::vector<Recomputed> recomputedValues(const Project &stored, const Project &derived);
