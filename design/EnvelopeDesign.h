#pragma once

#include <QString>
#include <vector>

#include "design/Design.h"

// The design by the envelope of the load cases: for each member the section
// is designed for the largest over the cases of γ0 × the case's γF × its
// effect (moment of either sign and shear), and every check is the worst of
// the cases', naming the case that governs it. Checks are matched across the
// cases by member, name and order, whatever check they are.

struct DesignCase {
    QString name;
    const Project *project;     // the project as this case (its thrust and γF on it)
    const AnalysisModel *model; // its analysis
};

DesignResult designEnvelope(const std::vector<DesignCase> &cases,
                            DesignDetail detail = DesignDetail::Full);
