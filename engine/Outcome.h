#pragma once

#include <vector>

#include "model/AnalysisRecords.h"
#include "model/Expected.h"

// What the solver did in each trial of one run, for benchmarks and tools:
// its code and the size of its last refinement step against the solution;
// how many trials gave a solution (each is one line of the output) and
// whether the spring states settled.
struct TrialLog {
    std::vector<int> codes;
    std::vector<double> corrections;
    int factorizations = 0;
    int solved = 0;
    bool settled = false;

    int trials() const { return int(codes.size()); }
};

// What one analysis came to: whether it ran at all (an outcome nothing was
// run for tells no success and has no lines), whether the input passed its
// checks, the code it ended with (`AnalysisCode`, or `kModelNotMade`) and,
// when it failed, the failure with its line (none when no model was made), the
// trials and, when it succeeded, the extremes of the results. The analysis
// model holds the rest.
struct AnalysisOutcome {
    // The model generation found no model to make; it has no line of its own.
    static constexpr int kModelNotMade = -1;

    bool ran = false;
    bool checked = false;
    int code = 0;
    Failure failure;
    TrialLog trials;
    MaxAndMin extremes;

    bool ok() const { return ran && code == 0; }
};
