#pragma once

// Projects the benchmarks share: the default single and double rows and
// the largest project the dialogs admit, as the engine tests build them.

#include "../tests/engine/EngineProjects.h"

namespace {

inline DataCenter singleRow()
{
    return defaultProject(SingleRow);
}

inline DataCenter doubleRow()
{
    return defaultProject(DoubleRow, EsInteraction);
}

inline DataCenter heaviest()
{
    return heaviestProject();
}

} // namespace
