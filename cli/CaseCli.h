#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "cases/CaseLines.h"
#include "model/Expected.h"

struct Project;

// Load cases from the command line: each --case DEFINITION gives one case of the
// run instead of the project's. DEFINITION is parts separated by ';', each
// key=value or the word slope:
//   name=暴雨;kind=transient;thrust=620;gammaF=1.35[;shape=trapezoid;ratio=0.5]
//   name=地震;kind=accidental;slope;K=1.15;alphaW=0.05;gammaF=1.0
// with resistance=… (kN/m) for either. Unset parts take the project's values
// (shape, ratio, resistance, γF; K of its slope section); kind is persistent
// unless given.

// The cases of the definitions in their order, or the refusal naming the definition, the
// part and the rule.
Expected<std::vector<LoadCase>> parseCaseDefinitions(const QStringList &definitions,
                                                     const Project &project);

// The case a --case NAME (no '=') chooses for the pictures: one name, of a
// case of the project or 包络 for their envelope, with --png or --svg of a
// result view (`resultPicture`); else the refusal naming the value and the
// rule.
Expected<void> checkDrawnCase(const QStringList &names, const Project &project, bool resultPicture);

// The maxAndMin object as the top-level one is written.
QJsonObject maxAndMinJson(const MaxAndMin &extremes);

// Adds "cases" (one object per case: name, kind, thrust, K, alphaW, gammaF,
// maxAndMin) and "envelope" ({"maxAndMin"}) for a run with cases.
void addCasesJson(QJsonObject &json, const CasesRun &run);
