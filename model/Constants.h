#pragma once

// Mathematical constants of the model, the analysis, the design and the
// drawing, each defined once.

constexpr double kPi = 3.14159265358979323846;
