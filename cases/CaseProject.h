#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "model/Expected.h"
#include "model/Project.h"
#include "slope/TransferCoefficient.h"

// A load case as a variant of its project: the project with the case's
// thrust behind the piles, its resistance in front of them and its load
// factor γF; everything else is the project's.

// The project's cases; a project without any has the one case made of its
// own thrust, resistance and γF (named "基本工况").
std::vector<LoadCase> projectCases(const Project &project);
LoadCase baseCase(const Project &project);

// "持久", "短暂", "偶然"; and the command line's "persistent", "transient",
// "accidental". A kind beyond them has no word.
QString caseKindText(short kind);
QString caseKindKey(short kind);

// Success when the case can be analysed, else the first input of it that
// cannot stand, naming the case, the field (the failure's field where it is
// a number's), the value and the rule. Its slope section is checked where its
// thrust is worked out.
Expected<void> checkLoadCase(const LoadCase &loadCase);

// The slope section a case works its thrust out from: the project's with the
// case's block table, K and αw; none when neither the project nor the case
// has blocks.
std::optional<SlopeSection> caseSection(const Project &project, const LoadCase &loadCase);

// The thrust of a case at the pile row (kN/m), given or from the slope
// section with its calculation.
struct CaseThrust {
    double thrust = 0;
    std::optional<SlopeThrust> slope;
};
// The case's thrust, or why it cannot be had: the case's own refusal, a
// thrust from a slope section without blocks, or the section's refusal.
Expected<CaseThrust> caseThrust(const Project &project, const LoadCase &loadCase);

// The project with the case's thrust, resistance, their distribution shape
// and γF on it, holding no cases of its own; its derived values are not brought up to date.
Project caseProject(const Project &project, const LoadCase &loadCase, double thrust);
