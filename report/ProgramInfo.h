#pragma once

#include <QString>

// The program as a report names it: name, maker, version and the commit it
// was built from ("unknown" when built outside a git checkout).
QString programName();
QString programMaker();
QString programVersion();
QString buildCommit();
