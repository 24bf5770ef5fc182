#pragma once

#include <QJsonObject>

struct TrialLog;

// What the solve of one analysis cost, for `--json`: the method, the trials,
// the numeric factorisations and the time of the whole analysis (ms).
QJsonObject solverJson(const TrialLog &log, double milliseconds);
