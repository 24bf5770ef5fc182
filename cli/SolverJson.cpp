/*
 * Builds the JSON object from a finished trial log; the method text is fixed, not measured.
 */
#include "cli/SolverJson.h"

#include "engine/Trials.h"

QJsonObject solverJson(const TrialLog &log, double milliseconds)
{
    return {{"method", QStringLiteral("sparse LDLT, AMD ordering, iterative refinement")},
            {"trials", log.trials()},
            {"factorizations", log.factorizations},
            {"ms", milliseconds}};
}
