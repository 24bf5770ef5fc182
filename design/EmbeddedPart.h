#pragma once

#include <optional>
#include <vector>

#include "model/DesignRecords.h"
#include "model/ProjectRecords.h"

struct Project;

// The ground beside the embedded part of a pile: layers by elevation, the
// vertical stress on either side and the lateral allowable bearing capacity
// [σH] (kPa). Elevations in m, the ground surface at 0.

// The layer a node at elevation y lies in, a node on a boundary taking the
// layer below (the lowest layer where there is none below); -1 below every
// layer.
int layerAt(const std::vector<SoilData> &soils, double y);

// Σγ·Δy over the layers between the elevations `from` (below) and `to`
// (above), in kPa; 0 when `from` is not below `to`.
double overburden(const std::vector<SoilData> &soils, double from, double to);

// [σH] of soil: (4/cosφ)·(σv·tanφ + c), φ in degrees — passive minus active
// Rankine pressure at the vertical stress σv.
double soilSigmaH(double sigmaV, double phi, double c);

// [σH] of rock: KH·η·R, with R the uniaxial compressive strength in MPa.
double rockSigmaH(double KH, double eta, double R);

// The [σH] (kPa) that the rule of layer `layer` gives beside the embedded
// part of the piles (below the slide surface, above the deepest pile
// bottom): the smallest at the top of the layer's part on the side of the
// lesser overburden (in front of the front pile, from the excavation), the
// largest at its bottom behind the piles (from the ground). Rock and given
// values are the same throughout. None when no embedded part lies in the
// layer or the rule cannot be applied.
struct SigmaHRange {
    double lowest = 0;
    double highest = 0;
};
std::optional<SigmaHRange> layerSigmaH(const Project &project, const LayerDesign &rule, int layer);
