#pragma once

#include "design/DesignResult.h"

struct Project;

// The material of one pile position of a designed project: its pile, or in a
// double row both piles and the link beam between them. Concrete is the
// members' volume; steel the main bars of a pile as its bar schedule cuts
// them off along it (the link beam's over its length) and the stirrups at the designed spacing, each set round the bar centre
// line (a circle's hoop, a rectangle's closed stirrups, legs/2 of them).
// A member not designed (or a project whose analysis failed) counts its
// concrete only. The anchors of the members that take part count their
// drilled length (free and bond) and their tendons' steel over it, which is
// in `steel` as well (the length outside the head left out). The derived
// areas of the project must be up to date.
struct Quantities {
    double concrete = 0;     // m³
    double steel = 0;        // t, the anchors' tendons included
    double anchorLength = 0; // m drilled
    double anchorSteel = 0;  // t
};

// Density of reinforcing steel (t/m³).
constexpr double kSteelDensity = 7.85;

Quantities quantities(const Project &project, const DesignResult &design);

struct SearchSettings;

// The cost per metre of slope of one pile position's quantities at the
// settings' unit prices: (concrete × its price + steel × its price + anchor
// length × its price) ÷ spacing.
double costPerMetre(const Quantities &quantities, const SearchSettings &settings, double spacing);
