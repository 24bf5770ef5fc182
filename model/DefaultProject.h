#pragma once

#include "model/Project.h"

// The project a new document starts with (a single row of one 1.2 m circular
// pile through two layers under a rectangular thrust of 480 kN/m), its
// derived values worked out.
Project defaultProject();

// The analysis model a new document records before it is analysed: the
// element length data.xml stores for it (0.5 m) and no pile supports.
AnalysisModel defaultAnalysisModel();
