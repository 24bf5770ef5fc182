#pragma once

#include <optional>

#include "design/DesignResult.h"

struct Project;
struct PileData;

// The stirrups a design shear asks for, by the design's rules: the given
// size and legs at the spacing GB 50010 §6.3.4 and §9.2.9 allow, or, where
// they would stand closer than the least practical spacing, the set of the
// next larger legs·area that reaches it (the largest set when none does).
// `section` carries b, h0, h, fc, ft, fyv and αcv of the member.
constexpr int kMaxStirrupLegs = 6; // the most legs of a rectangle's stirrups
struct StirrupChoice {
    ShearSteps steps;
    std::optional<ShearSteps> given; // the given set, when another was taken
};
StirrupChoice chooseStirrups(double V, const ShearSteps &section, int legs, int mostLegs,
                             double diameter, double leastSpacing);

// The shear a set of stirrups resists with the concrete:
// αcv·ft·b·h0 + fyv·(legs·area/s)·h0 (kN).
double stirrupResistance(const ShearSteps &s, double spacing);

// The stirrups of a designed pile in zones along it: the zone of the
// largest design shear keeps the design's stirrups, and towards the head and
// the toe a lighter zone each takes the stirrups of the largest shear in it
// (the shear between two points of an element taken on the straight line
// between them). Zone boundaries lie on a 0.5 m grid from the head and are
// placed where the stirrup steel is least; a zone whose stirrups equal its
// neighbour's joins it. Appends the stirrups of each zone to the bar
// schedule and their mass to the steel masses (after cutBars). A pile whose
// section is over its shear limit gets no stirrups.
void zoneStirrups(MemberDesign &m, const Project &project, const PileData &pile);

// Length of one stirrup set of the section along the bar centre line (mm): a
// circle's hoop of radius r − cover, or legs/2 closed rectangles round
// (b − 2·cover) × (h − 2·cover) of a rectangle.
double stirrupSetLength(bool circle, double r, const ShearSteps &s, double cover);
