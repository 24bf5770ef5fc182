#pragma once

#include <QJsonObject>

#include "design/DesignResult.h"

// The design of an analysed project as the command line writes it: the JSON
// object of key "design".

// {"gamma0", "gammaF", "piles": [...], "linkBeam": {...} (double rows only),
// "checks": [...]}; kN·m, kN, mm², mm²/mm, mm, elevations in m. A value that
// does not exist, or belongs to a member whose design was not done, is null.
QJsonObject designJson(const DesignResult &design);
