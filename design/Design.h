#pragma once

#include <map>

#include "design/DesignResult.h"

struct Project;
struct AnalysisModel;

// The reinforcement design of the piles and the link beam and the checks of
// the embedded part, from the forces, soil pressures and displacements of an
// analysed project and its design parameters. Reads nothing else and
// changes nothing; an input that makes a member's design impossible leaves
// that member not done with its causes, never numbers that are none.
//
// `DesignDetail::Numbers` gives the same figures, checks and verdicts without
// what only a reader needs: the checks carry their key but no title, clause
// or unit, and the required steel along the members (`along`, the 配筋 view
// and the CSV's column) is not worked out. For a search that designs many
// candidates and keeps the cheapest that holds.
enum class DesignDetail { Full, Numbers };
DesignResult designProject(const Project &project, const AnalysisModel &model,
                           DesignDetail detail = DesignDetail::Full);

// Design forces of a member as the section design takes them: γ0·γF times
// the analysed effect (kN·m, kN, magnitudes; MOther as MemberDesign has it).
struct MemberForce {
    double M = 0;
    double MOther = 0;
    double V = 0;
};
using DesignForces = std::map<DesignMember, MemberForce>;

// The same design with the design forces of the members listed given instead
// of worked out from the analysed ones (the envelope of the load cases);
// everything else is read from the analysis as above. None: as above.
DesignResult designProject(const Project &project, const AnalysisModel &model, DesignDetail detail,
                           const DesignForces *raised);
