#pragma once

#include "design/DesignResult.h"

// Section design formulas of GB 50010, each a function of its inputs alone
// (moments kN·m, shears kN, lengths mm, strengths MPa).

// Tension steel of a rectangular face for the moment M ≥ 0; compression
// steel with ξ = ξb where ξ would exceed ξb. asc is the distance of the
// compression bars from the other face.
RectangleBendingSteps designRectangle(double M, double b, double h, double as, double asc,
                                      double fc, double fy, double fyc, double xiB);

// Total steel of a circular section (N = 0) for the moment M ≥ 0: the α at
// which the steel from the force equation makes the moment equation equal M.
// A is passed on its own so the equations can be checked with any area. A
// guess of α (from a moment close by) only speeds the search up.
CircleBendingSteps designCircle(double M, double A, double r, double rs, double fc, double fy,
                                double guess = 0);

// Stirrups for the shear V ≥ 0 with the concrete share αcv·ft·b·h0, the
// stirrup legs and bar diameter, and h the depth of the spacing table.
ShearSteps designShear(double V, double b, double h0, double h, double fc, double ft, double fyv,
                       double alphaCv, int legs, double stirrupDiameter);

// Largest stirrup spacing of GB 50010 Table 9.2.9 for the section depth h,
// where the shear exceeds the concrete share or not.
double maxStirrupSpacing(double h, bool stirrupsNeeded);
