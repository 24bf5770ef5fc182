#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "model/Codes.h"
#include "model/SlopeSection.h"

// A load case (工况): one combination of the thrust behind the piles and the
// resistance in front of them under which the project is analysed, with its
// own load factor on the action effects for the section design. Anchors,
// additional forces, piles and layers are the project's, shared by every
// case. A project without cases is one case made of its own inputs.

// The design situation of a case.
enum CaseKind : short { PersistentCase = 0, TransientCase = 1, AccidentalCase = 2 };

// Where a case's thrust comes from.
enum CaseThrustSource : short { GivenThrust = 0, SlopeSectionThrust = 1 };

struct LoadCase {
    QString name;
    short kind = PersistentCase;
    short source = GivenThrust;

    // A given thrust behind the pile row per metre of slope width (kN/m,
    // positive towards the front) with its distribution shape and ratio, as
    // 桩后下滑力.
    double thrust = 480;
    short shape = RectangleDist;
    double ratio = 1;

    // A thrust from the project's slope section: the case's own copy of the
    // block table (none: the project's), its thrust safety factor K and its
    // combined horizontal seismic coefficient αw.
    std::optional<std::vector<SlopeBlock>> blocks;
    double factor = 1.25;
    double alphaW = 0;

    // The resistance in front of the pile per metre (kN/m), as 桩前抗力.
    double resistance = 0;
    // Load factor γF on the action effects of this case.
    double gammaF = 1.35;

    bool operator==(const LoadCase &o) const
    {
        return name == o.name && kind == o.kind && source == o.source && thrust == o.thrust
               && shape == o.shape && ratio == o.ratio && blocks == o.blocks && factor == o.factor
               && alphaW == o.alphaW && resistance == o.resistance && gammaF == o.gammaF;
    }
    bool operator!=(const LoadCase &o) const { return !(*this == o); }
};

// Most cases a project or a command line may hold.
constexpr int kMaxLoadCases = 50;
