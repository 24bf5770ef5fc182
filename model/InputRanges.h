#pragma once

// The one description of an input's range: the input dialogs make their
// validator (dialogs/Delegates.h: `typed(InputRanges::Depth)`) and the hint
// shown while editing from it, and the input check holds a project read from
// a file to the same range (engine/InputValues.cpp: `check.inRange`), so that
// it analyses only what the dialogs could have shown. A new input adds its
// range here and names it in both places.
struct InputRange {
    double least;
    double most;
    // A section size or a spacing must also stay above zero: the least value
    // typed is then one unit of the last decimal.
    bool positive;
    // Decimals the dialogs admit (0 or 1).
    int decimals = 1;
};

namespace InputRanges {
constexpr InputRange Depth{0, 100, false};           // slide and excavation depth (m)
constexpr InputRange PileLength{0.1, 100, false};    // pile length (m)
constexpr InputRange TopElevation{-100, 100, false}; // pile top above the ground (m)
constexpr InputRange SectionSize{0, 10, true};       // diameter, height, width (m)
constexpr InputRange Spacing{0, 20, true};           // pile spacing along the slope (m)
constexpr InputRange RowDistance{0, 20, false};      // distance of the two rows (m)
} // namespace InputRanges

// The design parameters (设计参数) as the design dialog admits them; the
// steel grades and the bar and stirrup diameters are the dialog's choices
// (model/DesignValues.h).
namespace InputRanges {
constexpr InputRange LoadFactor{1, 2, false};            // γ0 and γF
constexpr InputRange StirrupLegs{2, 8, false};           // legs of a rectangular section
constexpr InputRange StirrupSpacing{0, 999.9, false};    // least practical stirrup spacing (mm)
constexpr InputRange CoverToBar{0, 999.9, true};         // as (mm)
constexpr InputRange DisplacementLimit{0, 999.9, false}; // mm, 0 = not checked at the head
constexpr InputRange RockFactor{0, 1, true};             // KH and η
constexpr InputRange RockStrength{0, 999.9, true};       // R (MPa)
constexpr InputRange GivenSigmaH{0, 99999.9, true};      // [σH] (kPa)
constexpr InputRange EmbedRatio{0, 1, false};            // least embedment / pile length, below 1
constexpr InputRange AnchorSafety{1, 3, false};          // Kb and K of the anchors
constexpr InputRange StrandStrength{400, 1500, false};   // fpy of the strands (MPa)
constexpr InputRange BondStrength{10, 2000, false};      // frbk of an anchor's ground (kPa)
constexpr InputRange QuasiPermanent{0, 1, true};         // ψq of the thrust
constexpr InputRange CrackLimit{0, 1, true};             // wlim (mm)
constexpr InputRange CutZones{1, 3, false};              // zones of bars along a face
} // namespace InputRanges

// The slope section as the 滑坡推力 dialog admits it.
namespace InputRanges {
constexpr InputRange BlockWeight{0, 999999.99, false}; // W and U (kN/m)
constexpr InputRange BlockAngle{-90, 90, false};       // β (°)
constexpr InputRange BlockLength{0, 9999.99, false};   // l (m) and c (kPa)
constexpr InputRange FrictionAngle{0, 89.99, false};   // φ (°)
constexpr InputRange ThrustFactor{1, 2, false};        // K
} // namespace InputRanges
