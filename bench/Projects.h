#pragma once

// Projects the benchmarks share: the default single and double rows and
// the largest project the dialogs admit, as the engine tests build them.

#include "../tests/engine/EngineProjects.h"

namespace {

inline Analysis singleRow()
{
    return defaultProject(SingleRow);
}

inline Analysis doubleRow()
{
    return defaultProject(DoubleRow, EsInteraction);
}

inline Analysis heaviest()
{
    return heaviestProject();
}

} // namespace
