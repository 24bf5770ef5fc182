#pragma once

#include <QString>

#include "model/Version.h"

// The program as a report names it: name and version (model/Version.h),
// maker and the commit it was built from ("unknown" when built outside a git
// checkout).
QString programMaker();
QString buildCommit();
