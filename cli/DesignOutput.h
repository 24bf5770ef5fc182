#pragma once

#include <QJsonObject>

#include "design/DesignResult.h"

// The design of an analysed project as the command line writes it: the JSON
// object of key "design", and the required steel of one pile node for the
// node table.

// {"gamma0", "gammaF", "piles": [...], "linkBeam": {...} (double rows only),
// "checks": [...]}; kN·m, kN, mm², mm²/mm, mm, elevations in m. A value that
// does not exist, or belongs to a member whose design was not done, is null.
QJsonObject designJson(const DesignResult &design);

// The required tension steel (mm²) at the row-th node of a pile in the order
// of the node table: the bottom node at the lowest element's start, every
// other node at the end of the element below it. 0 when that pile's design
// was not done.
double requiredSteelAt(const DesignResult &design, short pile, int row);
